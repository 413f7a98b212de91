#pragma once
// The application object. notify() catches every exception that an event
// handler lets out, so none crosses the Qt event loop, and hands it to the
// unexpected-error handler (the start-up code plugs in the error report form).

#include <QApplication>
#include <exception>
#include <functional>

namespace pellumo::platform {

class Application : public QApplication {
    Q_OBJECT
public:
    using UnexpectedErrorHandler = std::function<void(std::exception_ptr)>;

    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The handler for exceptions that reach the event loop. Without one the
    // exception's text goes to the diagnostic output. A handler that throws
    // itself is not called again for that exception.
    static void SetUnexpectedErrorHandler(UnexpectedErrorHandler handler);
    static const UnexpectedErrorHandler& GetUnexpectedErrorHandler();
    // Sends an exception to the handler (also for code that catches an
    // exception outside an event, such as a worker thread's top level).
    static void ReportUnexpected(std::exception_ptr error);

    // The text of an exception for reports: its what(), or a fixed text.
    static QString Describe(std::exception_ptr error);

protected:
    bool event(QEvent* e) override;
};

}  // namespace pellumo::platform
