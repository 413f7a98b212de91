#pragma once
// Argument guards.
#include <memory>
#include <stdexcept>
#include <string>

namespace karvolin::framework {

// The argument error of a missing (empty) reference.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& parameter)
        : std::invalid_argument("argument must not be empty: " + parameter), parameter_(parameter) {}
    const std::string& Parameter() const { return parameter_; }

private:
    std::string parameter_;
};

struct Check {
    // Fails with ArgumentNullError when value is empty; returns it otherwise.
    template <class P>
    static P NotNull(P value, const char* parameter) {
        if (value == nullptr)
            throw ArgumentNullError(parameter ? parameter : "value");
        return value;
    }
};

}  // namespace karvolin::framework
