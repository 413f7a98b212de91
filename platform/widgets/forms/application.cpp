#include "platform/widgets/forms/application.h"

#include <QDebug>
#include <QEvent>
#include <mutex>
#include <stdexcept>

#include "platform/widgets/forms/gui_thread.h"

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

thread_local bool t_reporting = false;

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    GuiThread::SetQuitting(false);
    connect(this, &QCoreApplication::aboutToQuit, this, [] { GuiThread::SetQuitting(true); });
}

Application::~Application() { GuiThread::SetQuitting(true); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnexpected(std::current_exception());
    }
    return false;
}

bool Application::event(QEvent* e) {
    // quit() arrives as this event; a synchronous invoke must stop waiting
    // from here on, before the loop actually ends.
    if (e->type() == QEvent::Quit)
        GuiThread::SetQuitting(true);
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
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = Handler();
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
    qWarning().noquote() << "Unexpected error:" << Describe(error);
}

QString Application::Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace pellumo::platform
