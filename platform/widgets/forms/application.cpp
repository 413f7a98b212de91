/*
 * Keeps exceptions out of the Qt event loop and coordinates how forms close when the application
 * or the session ends. Errors caught in notify() go to ReportUnexpected, which tells the observers
 * first, then the handler, and falls back to ExceptionReporter. The handler and the observers are
 * process-wide state behind one mutex. Quitting and session end set a close reason for the
 * duration of a scope, so the forms closed within it can see why.
 */
#include "platform/widgets/forms/application.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSessionManager>
#include <map>
#include <vector>

#include "platform/widgets/forms/form.h"
#include <mutex>
#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/ui_dispatch_service.h"

namespace pellumo::platform {

namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

Application::UnexpectedErrorHandler& Handler() {
    static Application::UnexpectedErrorHandler handler;
    return handler;
}

// Per thread: an error reported from inside the handler goes to ExceptionReporter instead of
// entering the handler again, while other threads can still reach it.
thread_local bool t_reporting = false;

std::map<int, std::function<void(std::exception_ptr)>>& Observers() {
    static std::map<int, std::function<void(std::exception_ptr)>> observers;
    return observers;
}
int g_nextObserver = 0;

}  // namespace

using karvolin::windows::UiThreadInvoker;

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    UiThreadInvoker::ResetQuitting();
    connect(this, &QCoreApplication::aboutToQuit, this, [] { UiThreadInvoker::BeginQuit(); });
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager& manager) {
        // A refusal cancels the session's end only if the session manager permits interaction.
        if (!CloseFormsForSessionEnd() && manager.allowsInteraction())
            manager.cancel();
    });
}

// aboutToQuit comes from the end of exec(), so this covers an application destroyed without having
// run its loop.
Application::~Application() { UiThreadInvoker::BeginQuit(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnexpected(std::current_exception());
    }
    // Reached only after an exception; the event then counts as not handled.
    return false;
}

bool Application::event(QEvent* e) {
    // quit() arrives as this event; a synchronous invoke must stop waiting
    // from here on, before the loop actually ends.
    if (e->type() == QEvent::Quit) {
        UiThreadInvoker::BeginQuit();
        // The windows that quitting closes learn why.
        Form::CloseReasonScope scope(CloseReason::ApplicationExitCall);
        return QApplication::event(e);
    }
    return QApplication::event(e);
}

void Application::SetUnexpectedErrorHandler(UnexpectedErrorHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    Handler() = std::move(handler);
}

const Application::UnexpectedErrorHandler& Application::GetUnexpectedErrorHandler() {
    return Handler();
}

void Application::ReportUnexpected(std::exception_ptr error) {
    if (!error)
        return;
    UnexpectedErrorHandler handler;
    std::vector<std::function<void(std::exception_ptr)>> observers;
    {
        // Copies under the lock and calls after releasing it. The mutex is not recursive, so an
        // observer that adds or removes observers would otherwise deadlock. An observer removed
        // meanwhile can still receive this one error.
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = Handler();
        for (const auto& [token, o] : Observers())
            observers.push_back(o);
    }
    for (const auto& o : observers) {
        // A throwing observer is ignored, so the remaining observers and the handler still get the
        // error.
        try {
            o(error);
        } catch (...) {
        }
    }
    if (handler && !t_reporting) {
        t_reporting = true;
        try {
            handler(error);
            t_reporting = false;
            return;
        } catch (...) {
            // A failing report must not take the loop down; fall back below.
        }
        t_reporting = false;
    }
    // No handler (or a failing one): the error sink still gets it.
    karvolin::framework::ExceptionReporter::Report(error);
}

int Application::AddErrorObserver(std::function<void(std::exception_ptr)> observer) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    // Tokens count up from 1, and the map is ordered by token, so observers run in the order they
    // were added.
    const int token = ++g_nextObserver;
    Observers()[token] = std::move(observer);
    return token;
}

void Application::RemoveErrorObserver(int token) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    Observers().erase(token);
}

bool Application::CloseFormsForSessionEnd() {
    Form::CloseReasonScope scope(CloseReason::WindowsShutDown);
    // Works on a copy of guarded pointers, because closing one form can change the open list or
    // delete another form. Hidden forms are skipped. The first refusal stops the loop, and forms
    // closed before it stay closed.
    for (const QPointer<Form>& form : [] {
             QList<QPointer<Form>> forms;
             for (Form* f : Form::OpenForms())
                 forms << f;
             return forms;
         }()) {
        if (form && form->isVisible() && !form->Close())
            return false;
    }
    return true;
}

void Application::RunWithMainForm(Form* form) {
    if (form == nullptr || form->IsDisposed())
        return;
    // Showing the form runs its handlers, which may close or delete it, so it is checked again
    // through this guard before the loop starts.
    QPointer<Form> guard(form);
    QEventLoop loop;
    // Queued, so the form's other close handlers finish before the loop is told to quit. The
    // second connection covers a form deleted without being closed.
    auto c1 = QObject::connect(form, &Form::FormClosed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    auto c2 = QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!form->isVisible())
        form->Show();
    // Entering the loop for a form that is already gone could leave nothing to end it.
    if (guard && !guard->IsDisposed() && guard->isVisible())
        loop.exec();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
}

}  // namespace pellumo::platform
