#pragma once
// Runs the mail submission program: no shell, the message on its standard
// input, a time-out for the whole exchange.
#include <cstddef>
#include <string>
#include <vector>

namespace karvolin::pellumo {

struct SubmissionOutcome {
    bool started = false;
    bool timedOut = false;
    bool exited = false;  // ended by itself (not by a signal)
    int exitCode = -1;
    // Bytes of the input the program took; less than the input when it ended
    // or closed its input early.
    std::size_t written = 0;
    bool wholeInputWritten = false;
    std::string errorOutput;  // the program's standard error, at most 64 KB

    // Ended by itself with status 0 after taking the whole message.
    bool Succeeded() const { return started && !timedOut && exited && exitCode == 0 && wholeInputWritten; }
};

// The program runs in a process group of its own; on the time-out the whole
// group is ended. The outcome is decided by the program's exit status: its
// error output may close early, or stay open in a child it leaves behind.
SubmissionOutcome RunSubmissionProgram(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& input, int timeoutMs);

}  // namespace karvolin::pellumo
