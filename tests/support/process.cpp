/*
 * Runs child programs for tests in two ways: runProcess feeds one program through pipes until it
 * ends and returns what it wrote, while ChildProcess keeps a peer running in the background with
 * its output in files in a private folder. Both prepare arguments and environment before forking
 * and share one polling wait. A process can be reaped only once, so ChildProcess keeps the exit
 * code in status_, and running, stop and wait look there first.
 */
#include "tests/support/process.h"

#include "tests/support/temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <sys/prctl.h>
#include <unistd.h>

extern char** environ;

namespace pellumo::testing {
namespace {

// The pointers lead into the strings of v, so v must stay alive and unchanged until the exec. The
// closing null marks the end of the list for execvpe.
std::vector<char*> cStrings(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (auto& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Inherited entries that extra also names are left out, so an override appears once: PATH=/bin
// with extra PATH=/x yields only PATH=/x.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        auto eq = entry.find('=');
        if (eq != std::string::npos && extra.count(entry.substr(0, eq))) continue;
        env.push_back(entry);
    }
    for (const auto& [k, v] : extra) env.push_back(k + "=" + v);
    return env;
}

std::string makeTempDir() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // folder name. An empty TMPDIR counts as unset.
    std::string templ = std::string(base && *base ? base : "/tmp") + "/pellumo-proc-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    return templ;
}

// Looks at the process before the clock, so even a zero timeout gets one check. A waitpid error
// other than EINTR also ends the wait, leaving status as the caller set it.
bool waitWithTimeout(pid_t pid, std::chrono::milliseconds timeout, int& status) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A process that called exit(3) gives 3; one ended by a signal has no exit code and gives -1.
int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, std::map<std::string, std::string> extraEnv)
    : dir_(makeTempDir()) {
    if (argv.empty()) throw std::invalid_argument("ChildProcess: no program");
    // All strings and arrays are built before the fork: in a copy of a multi-threaded process
    // another thread may have held the allocator's lock, so the child must not allocate.
    auto env = environmentWith(extraEnv);
    auto cargv = cStrings(argv);
    auto cenv = cStrings(env);
    std::string outPath = dir_ + "/stdout", errPath = dir_ + "/stderr";
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Leading its own group lets stop() signal the peer together with the helpers it started.
        setpgid(0, 0);
        // In its own group a peer outlives a test that is killed (a ctest
        // time-out); it goes with the thread that started it instead.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal is not sent for a parent that ended before prctl ran; a changed parent
        // id reveals that case.
        if (getppid() != parent) _exit(127);
        int in = open("/dev/null", O_RDONLY);
        // Files, unlike pipes, never fill up and block a peer whose output nobody is reading, and
        // they can be read again from the start.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execvpe(cargv[0], cargv.data(), cenv.data());
        // Reached only if the exec failed. _exit skips the exit handlers and stdio buffers copied
        // from the test.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (running()) stop(std::chrono::milliseconds(1000));
    // rmdir removes only an empty folder, so both files go first.
    std::remove((dir_ + "/stdout").c_str());
    std::remove((dir_ + "/stderr").c_str());
    rmdir(dir_.c_str());
}

bool ChildProcess::running() {
    if (status_) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // The process has now been reaped and a second waitpid would fail, so the code is kept; -1
    // stands for a failed waitpid.
    status_ = r == pid_ ? exitCodeOf(status) : -1;
    return false;
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
    // Whenever running() returns false it has left a value in status_.
    if (!running()) return *status_;
    kill(-pid_, SIGTERM);
    // Reaches the child even if it has not yet run setpgid, when the group of the line before does
    // not exist.
    kill(pid_, SIGTERM);
    int status = 0;
    if (!waitWithTimeout(pid_, grace, status)) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitWithTimeout(pid_, std::chrono::milliseconds(5000), status);
    }
    status_ = exitCodeOf(status);
    return *status_;
}

// An empty result means the process is still running, and a later call may wait again.
std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (status_) return status_;
    int status = 0;
    if (!waitWithTimeout(pid_, timeout, status)) return std::nullopt;
    status_ = exitCodeOf(status);
    return status_;
}

std::string ChildProcess::output() const { return readFile(dir_ + "/stdout"); }
std::string ChildProcess::errorOutput() const { return readFile(dir_ + "/stderr"); }

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Both files are read whole on each pass, so text that arrived in several writes is still
        // found.
        if (output().find(text) != std::string::npos || errorOutput().find(text) != std::string::npos)
            return true;
        if (!running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

ProcessResult runProcess(const std::vector<std::string>& argvIn, const std::string& input,
                         std::chrono::milliseconds timeout,
                         const std::map<std::string, std::string>& extraEnv) {
    ProcessResult result;
    std::vector<std::string> argv = argvIn;
    auto env = environmentWith(extraEnv);
    auto cargv = cStrings(argv);
    auto cenv = cStrings(env);
    int inPipe[2], outPipe[2], errPipe[2];
    // Close-on-exec keeps the spare pipe ends out of the program; holding the write end of its own
    // stdin, it would never see end of input. The dup2 copies do not carry the flag.
    if (pipe2(inPipe, O_CLOEXEC) || pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        execvpe(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    // With the child's ends still open here, the reads below would never report end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // A blocking write of a large input could hang while the child is itself stuck writing output
    // that is not being read.
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (input.empty()) { close(inPipe[1]); inPipe[1] = -1; }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true, errOpen = true;
    char buf[65536];
    // The loop ends when both outputs are closed, not when the program exits: a helper that
    // inherited them keeps it going until the timeout.
    while (outOpen || errOpen) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) { result.timedOut = true; break; }
        pollfd fds[3];
        int n = 0;
        int outIdx = -1, errIdx = -1, inIdx = -1;
        if (outOpen) { fds[n] = {outPipe[0], POLLIN, 0}; outIdx = n++; }
        if (errOpen) { fds[n] = {errPipe[0], POLLIN, 0}; errIdx = n++; }
        if (inPipe[1] >= 0) { fds[n] = {inPipe[1], POLLOUT, 0}; inIdx = n++; }
        int r = poll(fds, n, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A hang-up also sets revents; the remaining data is read first, and a read of 0 then
        // closes this side.
        if (outIdx >= 0 && fds[outIdx].revents) {
            ssize_t k = read(outPipe[0], buf, sizeof buf);
            if (k > 0) result.out.append(buf, k); else outOpen = false;
        }
        if (errIdx >= 0 && fds[errIdx].revents) {
            ssize_t k = read(errPipe[0], buf, sizeof buf);
            if (k > 0) result.err.append(buf, k); else errOpen = false;
        }
        if (inIdx >= 0 && fds[inIdx].revents) {
            ssize_t k = write(inPipe[1], input.data() + written, input.size() - written);
            if (k > 0) written += k;
            // Any error but a full pipe gives up the remaining input, so the next line closes the
            // pipe.
            if (k < 0 && errno != EAGAIN) written = input.size();
            if (written >= input.size()) { close(inPipe[1]); inPipe[1] = -1; }
        }
    }
    if (inPipe[1] >= 0) close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    // Once its outputs are closed the program has 100 ms to exit; after that it counts as timed
    // out and is killed.
    if (result.timedOut || !waitWithTimeout(pid, std::chrono::milliseconds(100), status)) {
        result.timedOut = true;
        kill(pid, SIGKILL);
        waitWithTimeout(pid, std::chrono::milliseconds(5000), status);
        result.exitCode = -1;
    } else {
        result.exitCode = exitCodeOf(status);
    }
    return result;
}

bool haveProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "/usr/bin:/bin" the start goes 0, 9, 14; 14 is past the length of 13, which ends the
    // search after the last folder.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace pellumo::testing
