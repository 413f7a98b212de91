#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace pellumo::testing;

TEST(TestSupport, RunProcessFeedsInputAndCollectsOutput) {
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
