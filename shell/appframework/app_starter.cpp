/*
 * Runs a widget program from start to exit code: it applies the names, makes or adopts the
 * application object, shows a splash, creates the main form, turns the event loop until that form
 * closes and then takes everything down in order. Errors from creating and showing the form, and
 * those passed to the unexpected-error handler, meet in one method that moves to the GUI thread
 * and shows a report. An Abort answer there ends the run. The flags tell nested calls which stage
 * the run is in, and exitCode_ carries the outcome.
 */
#include "shell/appframework/app_starter.h"

#include <QApplication>
#include <QThread>
#include <stdexcept>
#include <string>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "shell/appframework/app_context_common.h"
#include "shell/appframework/exception_text.h"
#include "platform/widgets/forms/application.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/skinning/toolstrips/tool_strip_style.h"

namespace karvolin::appframework {

using framework::ExceptionReporter;
using framework::TraceLog;
using ::pellumo::platform::Application;
using ::pellumo::platform::DialogResult;

namespace {

// Returns a reference so that Run and the destructor can assign through it. It is null between
// runs.
AppStarter*& current() {
    static AppStarter* starter = nullptr;
    return starter;
}

// The application object gets the program's name only: the command line is
// not passed on.
struct ProgramArguments {
    // argv[0] points into this string's buffer, so the object must not be copied or moved, nor the
    // name changed, once constructed.
    std::string name;
    char* argv[2] = {nullptr, nullptr};
    int argc = 1;
    ProgramArguments() {
        name = AppContextCommon::ProductName().toLower().toStdString();
        if (name.empty())
            name = "application";
        argv[0] = name.data();
    }
};

}  // namespace

AppStarter::AppStarter() = default;

AppStarter::~AppStarter() {
    if (current() == this)
        current() = nullptr;
}

AppStarter* AppStarter::Current() { return current(); }

AppStarter::Form* AppStarter::MainForm() const { return mainForm_.data(); }

QPixmap AppStarter::GetSplashImage() { return {}; }

// Null makes ShowError fall back to a message box. A form returned by an override is owned and
// deleted by ShowError.
AppStarter::Form* AppStarter::CreateErrorReportForm(std::exception_ptr) { return nullptr; }

int AppStarter::Run() { return Run(QStringList()); }

int AppStarter::Run(const QStringList& arguments) {
    if (running_)
        throw std::logic_error("The application is already running");
    arguments_ = arguments;

    // The names first: the application object and the settings read them.
    AppContextCommon::ApplyToApplication();
    // Kept for the life of the process because QApplication holds on to argc and argv. A later run
    // that makes its own application reuses it, with the name taken the first time.
    static ProgramArguments* programArguments = nullptr;
    std::unique_ptr<Application> ownApplication;
    if (QCoreApplication::instance() == nullptr) {
        if (programArguments == nullptr)
            programArguments = new ProgramArguments();
        ownApplication = std::make_unique<Application>(programArguments->argc, programArguments->argv);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // Thrown before running_ is set, so the starter can be run again after this failure.
        throw std::logic_error("The application starter needs a widget application object");
    } else if (qobject_cast<Application*>(QCoreApplication::instance()) == nullptr) {
        TraceLog::Write(QStringLiteral("application object of another kind: errors in event handlers are not caught"));
    }
    // With the application object now in place, this second pass can install the translator too.
    AppContextCommon::ApplyToApplication();
    // Only the main window's close ends the run (or an Abort, or a quit).
    const bool quitOnLastClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    windows::UiThreadInvoker::ResetQuitting();

    running_ = true;
    aborted_ = false;
    exitCode_ = ExitCodeClosed;
    current() = this;
    auto previousHandler = Application::GetUnexpectedErrorHandler();
    // Guards against the starter being deleted while the handler is still installed; the error is
    // then reported without it.
    QPointer<AppStarter> self(this);
    Application::SetUnexpectedErrorHandler([self](std::exception_ptr error) {
        if (self)
            self->HandleUnexpectedError(error);
        else
            ExceptionReporter::Report(error);
    });

    // Every view model reaches the toolkit through these registrations, so
    // they come before the first window.
    windows::forms::ToolkitStartup::Startup(true);
    // Menus, tool bars and status bars are drawn by the tool strip renderers.
    windows::forms::ToolStripStyle::InstallApplicationStyle();

    ShowSplash();
    Form* form = nullptr;
    try {
        form = CreateMainForm();
    } catch (...) {
        // The form stays null after a throw, so the run ends with ExitCodeNotStarted unless the
        // report was answered with Abort.
        HandleUnexpectedError(std::current_exception());
    }
    if (form != nullptr) {
        mainForm_ = form;
        // An Abort during creation skips the loop, yet the form is still disposed and deleted
        // below.
        if (!aborted_)
            RunLoop(form);
    } else if (!aborted_) {
        exitCode_ = ExitCodeNotStarted;
    }
    CloseSplash();

    // The main window lives until the run ends.
    if (mainForm_) {
        Form* owned = mainForm_.data();
        // Cleared first so that code run by the disposal finds no main form. Dispose comes before
        // delete because virtual calls made from a base destructor no longer reach the derived
        // overrides.
        mainForm_ = nullptr;
        owned->Dispose();
        delete owned;
    }
    if (splash_)
        delete splash_.data();
    Application::SetUnexpectedErrorHandler(std::move(previousHandler));
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastClosed);
    current() = nullptr;
    running_ = false;
    looping_ = false;
    // Comes after the form and splash are deleted, as widgets must not outlive their QApplication.
    // An adopted application object is left alone.
    ownApplication.reset();
    return exitCode_;
}

void AppStarter::ShowSplash() {
    QPixmap picture;
    try {
        picture = GetSplashImage();
    } catch (...) {
        // A missing picture is no reason not to start.
        ExceptionReporter::ReportCurrent();
    }
    if (picture.isNull())
        return;
    splash_ = new SplashScreen(picture, splashTopMost_);
    splash_->ShowNow();
}

void AppStarter::CloseSplash() {
    if (splash_ && splash_->isVisible())
        splash_->close();
}

void AppStarter::RunLoop(Form* form) {
    // Show runs the form's own handlers, which may close or delete it, so the check after it goes
    // through this pointer.
    QPointer<Form> guard(form);
    // Queued, so the close finishes before the loop is told to exit. exitCode_ is read when the
    // call runs, which keeps the code of an Abort made in between.
    auto closed = connect(form, &Form::FormClosed, this, [this] { QCoreApplication::exit(exitCode_); },
                          Qt::QueuedConnection);
    // Covers a form deleted without passing through FormClosed; otherwise the loop would have
    // nothing left to end it.
    auto destroyed = connect(form, &QObject::destroyed, this, [this] { QCoreApplication::exit(exitCode_); },
                             Qt::QueuedConnection);
    if (splash_)
        splash_->CloseWhenShown(form);
    try {
        form->Show();
    } catch (...) {
        HandleUnexpectedError(std::current_exception());
    }
    // A window closed while loading leaves nothing to run.
    if (guard && !guard->IsDisposed() && guard->isVisible() && !aborted_) {
        TraceLog::Write(QStringLiteral("application started: main window \"{0}\" shown"), {form->Text()});
        looping_ = true;
        QApplication::exec();
        looping_ = false;
    }
    disconnect(closed);
    disconnect(destroyed);
}

void AppStarter::HandleUnexpectedError(std::exception_ptr error) {
    if (!error)
        return;
    if (QCoreApplication::instance() == nullptr) {
        ExceptionReporter::Report(error);
        return;
    }
    // Widgets belong to the GUI thread, so a worker's error is posted there and the worker goes on
    // without waiting. The exception_ptr keeps the exception alive until then.
    if (QThread::currentThread() != qApp->thread()) {
        QPointer<AppStarter> self(this);
        QMetaObject::invokeMethod(
            qApp,
            [self, error] {
                if (self)
                    self->HandleUnexpectedError(error);
                else
                    ExceptionReporter::Report(error);
            },
            Qt::QueuedConnection);
        return;
    }
    TraceLog::Write(QStringLiteral("unexpected error: {0}"), {ExceptionText::FullText(error)});
    if (reporting_ || aborted_) {
        // One report at a time; a later error while it is open is only traced.
        return;
    }
    // ShowDialog turns its own event loop, so another error can re-enter this method before
    // ShowError returns.
    reporting_ = true;
    try {
        ShowError(error);
    } catch (...) {
        // Caught here so that reporting_ is cleared again; left set, it would silence the reports
        // of all later errors.
        ExceptionReporter::ReportCurrent();
    }
    reporting_ = false;
}

void AppStarter::ShowError(std::exception_ptr error) {
    // The splash would cover the report.
    CloseSplash();
    std::unique_ptr<Form> form;
    try {
        form.reset(CreateErrorReportForm(error));
    } catch (...) {
        ExceptionReporter::ReportCurrent();
    }
    if (!form) {
        windows::MessageService::Error(ExceptionText::FullText(error), AppContextCommon::ProductName());
        return;
    }
    // While the main form is being created or is hidden, the report has no owner.
    Form* owner = mainForm_ && mainForm_->isVisible() ? mainForm_.data() : nullptr;
    const DialogResult result = form->ShowDialog(owner);
    form->Dispose();
    form.reset();
    if (result == DialogResult::Abort)
        Abort();
}

void AppStarter::Abort() {
    aborted_ = true;
    exitCode_ = ExitCodeAborted;
    // An exit call before exec has no effect, so outside the loop aborted_ alone stops the run:
    // Run and RunLoop test it before going on.
    if (looping_)
        QCoreApplication::exit(exitCode_);
}

}  // namespace karvolin::appframework
