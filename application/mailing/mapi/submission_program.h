#pragma once
// Runs the mail submission program: no shell, the message on its standard
// input, a time-out for the whole exchange.
#include <string>
#include <vector>

namespace karvolin::pellumo {

struct SubmissionOutcome {
    bool started = false;
    bool timedOut = false;
    bool exited = false;  // ended by itself (not by a signal)
    int exitCode = -1;
    std::string errorOutput;  // the program's standard error, at most 64 KB
};

SubmissionOutcome RunSubmissionProgram(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& input, int timeoutMs);

}  // namespace karvolin::pellumo
