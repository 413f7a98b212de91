#include "platform/widgets/forms/gui_thread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/widgets/forms/application.h"

namespace pellumo::platform {

namespace {

std::atomic<bool> g_quitting{false};
std::mutex g_mutex;
std::condition_variable g_changed;
QCoreApplication* g_watched = nullptr;

// A call handed over: pending until the GUI thread takes it, then running,
// then done. A waiter released by quitting abandons it only while it is still
// pending, so work never runs after its caller has gone.
struct Call {
    enum State { Pending, Running, Done, Abandoned } state = Pending;
    std::exception_ptr error;
};

// Learns of the application's quit once per application object.
void WatchApplication(QCoreApplication* app) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_watched == app)
        return;
    g_watched = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { GuiThread::SetQuitting(true); },
                     Qt::DirectConnection);
    QObject::connect(app, &QObject::destroyed, [app] {
        GuiThread::SetQuitting(true);
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_watched == app)
            g_watched = nullptr;
    });
}

}  // namespace

bool GuiThread::IsCurrent() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || app->thread() == QThread::currentThread();
}

bool GuiThread::InvokeRequired() { return !IsCurrent(); }

bool GuiThread::IsQuitting() {
    return g_quitting.load() || QCoreApplication::closingDown();
}

void GuiThread::SetQuitting(bool quitting) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_quitting.store(quitting);
    }
    g_changed.notify_all();
}

bool GuiThread::Invoke(const std::function<void()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app->thread() == QThread::currentThread()) {
        // No GUI thread to hand over to, or already on it.
        work();
        return true;
    }
    if (IsQuitting())
        return false;
    WatchApplication(app);
    auto call = std::make_shared<Call>();
    auto task = [call, work] {
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (call->state == Call::Abandoned)
                return;
            call->state = Call::Running;
        }
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            call->state = Call::Done;
            call->error = error;
        }
        g_changed.notify_all();
    };
    // Checked again under the lock so that a quit between the first check
    // and the wait cannot be missed.
    std::unique_lock<std::mutex> lock(g_mutex);
    if (g_quitting.load())
        return false;
    QMetaObject::invokeMethod(app, task, Qt::QueuedConnection);
    g_changed.wait(lock, [&] {
        return call->state == Call::Done || (g_quitting.load() && call->state == Call::Pending);
    });
    if (call->state != Call::Done) {
        call->state = Call::Abandoned;
        return false;
    }
    if (call->error)
        std::rethrow_exception(call->error);
    return true;
}

void GuiThread::Post(std::function<void()> work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        work();
        return;
    }
    if (IsQuitting())
        return;
    WatchApplication(app);
    QMetaObject::invokeMethod(
        app,
        [work = std::move(work)] {
            try {
                work();
            } catch (...) {
                Application::ReportUnexpected(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

}  // namespace pellumo::platform
