#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace pellumo::testing;

TEST(TestSupport, RunProcessFeedsInputAndCollectsOutput) {
    // cat ends only when its stdin is closed, so this also shows that runProcess closes the pipe
    // after the input.
    auto r = runProcess({"/bin/sh", "-c", "cat; echo err >&2; exit 3"}, "hello");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "hello");
    EXPECT_EQ(r.err, "err\n");
}

TEST(TestSupport, RunProcessKillsAtTimeout) {
    auto r = runProcess({"/bin/sleep", "10"}, {}, std::chrono::milliseconds(100));
    EXPECT_TRUE(r.timedOut);
}

TEST(TestSupport, ChildProcessStopsAndSeesOutput) {
    // exec puts sleep in the shell's place under the same pid, so stop() signals sleep itself.
    ChildProcess p({"/bin/sh", "-c", "echo ready; exec sleep 30"});
    EXPECT_TRUE(p.waitForOutput("ready", std::chrono::seconds(5)));
    EXPECT_TRUE(p.running());
    p.stop();
    EXPECT_FALSE(p.running());
}

TEST(TestSupport, FreePortsAreOnLoopback) {
    EXPECT_GT(freeTcpPort(), 0);
    EXPECT_GT(freeUdpPort(), 0);
}

namespace {
// True once the process is gone or only a zombie waiting for its new parent.
bool ended(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    // The name in parentheses may itself contain ')', so the last one counts. In "42 (sleep) Z 1"
    // it is at index 9 and the state at 11.
    auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}
}  // namespace

TEST(TestSupport, APeerEndsWithTheTestThatStartedIt) {
    // The test process is killed (as at a ctest time-out) while its peer runs.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        close(fds[0]);
        ChildProcess peer({"/bin/sleep", "60"});
        pid_t pid = peer.pid();
        if (write(fds[1], &pid, sizeof pid) != sizeof pid) _exit(1);
        // SIGKILL arrives here, so the destructor of peer never runs and only the death signal can
        // end the sleep.
        pause();
        _exit(0);
    }
    close(fds[1]);
    pid_t peer = 0;
    ASSERT_EQ(read(fds[0], &peer, sizeof peer), static_cast<ssize_t>(sizeof peer));
    close(fds[0]);
    kill(test, SIGKILL);
    waitpid(test, nullptr, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The peer is not a child of this process and cannot be waited for, hence the polling.
    while (!ended(peer) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ended(peer));
    if (!ended(peer)) kill(peer, SIGKILL);
}
