#pragma once
// The application object. notify() catches every exception that an event
// handler lets out, so none crosses the Qt event loop, and hands it to the
// unexpected-error handler (the start-up code plugs in the error report form).

#include <QApplication>
#include <exception>
#include <functional>

namespace pellumo::platform {

class Form;

class Application : public QApplication {
    Q_OBJECT
public:
    using UnexpectedErrorHandler = std::function<void(std::exception_ptr)>;

    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The handler for exceptions that reach the event loop. Without one the
    // exception goes to the error sink (ExceptionReporter). A handler that throws
    // itself is not called again for that exception.
    static void SetUnexpectedErrorHandler(UnexpectedErrorHandler handler);
    static const UnexpectedErrorHandler& GetUnexpectedErrorHandler();
    // Sends an exception to the handler (also for code that catches an
    // exception outside an event, such as a worker thread's top level).
    static void ReportUnexpected(std::exception_ptr error);
    // Observers told of every unexpected error before the handler (the
    // application host's ThreadException). Answers a token for removal.
    static int AddErrorObserver(std::function<void(std::exception_ptr)> observer);
    static void RemoveErrorObserver(int token);

    // Runs an event loop until form has closed (or the application quits):
    // the form is the main window for that loop. Shows it when hidden.
    static void RunWithMainForm(Form* form);

    // Closes every open form for the end of the session (their closing
    // events carry WindowsShutDown); false when one refused, which cancels
    // the session's end where the session manager allows it.
    static bool CloseFormsForSessionEnd();

protected:
    bool event(QEvent* e) override;
};

}  // namespace pellumo::platform
