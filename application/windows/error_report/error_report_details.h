#pragma once
// The text of an error report: the error's full text and the details of the
// program and the machine, one item per line. Passwords and other secrets
// that an error message may carry (credentials in addresses, key=value
// pairs, authorisation headers, SMTP AUTH arguments) are masked before the
// text is shown or sent, each to the end of its value (a quoted one to its
// closing quote, any other to the end of the line), and so is every client
// line that answers an SMTP 334 challenge, in the transcript forms.
#include <QString>
#include <exception>

namespace karvolin::pellumo {

class ErrorReportDetails {
public:
    static QString Collect(std::exception_ptr error);
    static QString RemoveSecrets(const QString& text);
    // The name of the operating-system release ("Debian GNU/Linux 12
    // (bookworm)"); empty when the system does not tell.
    static QString ReleaseName();
    // The kernel's name and version ("Linux 6.1.0-18-amd64").
    static QString SystemVersion();
};

}  // namespace karvolin::pellumo
