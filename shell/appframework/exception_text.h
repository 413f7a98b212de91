#pragma once
// The full text form of an error that reached the top: its type and message,
// then each error it was raised from (std::nested_exception), one per line.
//
//   std::runtime_error: The profile could not be saved
//    ---> std::system_error: No space left on device
//
// C++ keeps no call stack in an exception, so none is written.
#include <QString>
#include <exception>

namespace karvolin::appframework {

class ExceptionText {
public:
    static QString FullText(std::exception_ptr error);
    // The readable type name of the exception (demangled), or a generic text.
    static QString TypeName(std::exception_ptr error);
};

}  // namespace karvolin::appframework
