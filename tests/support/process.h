#pragma once
// A child process started without a shell, for the real peers the tests talk to
// (mail servers, DNS servers, Python checkers). Ended by its own process id.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace pellumo::testing {

struct ProcessResult {
    int exitCode = -1;        // -1 when killed by a signal or timed out
    bool timedOut = false;
    std::string out;          // standard output
    std::string err;          // standard error
};

class ChildProcess {
public:
    // Starts argv[0] (searched on PATH) with the given arguments. Standard
    // output and error go to files under a fresh temporary folder.
    // It is killed when the thread that started it ends, so that a killed
    // test leaves no peer behind: start peers from the test's own thread.
    explicit ChildProcess(std::vector<std::string> argv,
                          std::map<std::string, std::string> extraEnv = {});
    ~ChildProcess();                       // terminates the process if alive
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Sends SIGTERM, then SIGKILL after the grace time; returns the exit code.
    int stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // Waits for the process to end by itself.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    std::string output() const;            // what it wrote to stdout so far
    std::string errorOutput() const;       // what it wrote to stderr so far
    // Waits until stdout or stderr holds the text; false on time-out or exit.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string dir_;
};

// Runs a program to its end with stdin fed from `input`; kills it after `timeout`.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(60),
                         const std::map<std::string, std::string>& extraEnv = {});

// True when the program can be found on PATH (or is an executable path).
bool haveProgram(const std::string& name);

}  // namespace pellumo::testing
