#include "foundation/viewmodel/ui_dispatch_service.h"

#include "foundation/viewmodel/pending_ui_call.h"

#include "foundation/framework/service_registry.h"
#include "foundation/framework/trace_log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <set>

namespace karvolin::windows {

using framework::ServiceRegistry;
using framework::TraceLog;

namespace {

constexpr auto kSpin = std::chrono::microseconds(100);

using CallState = PendingUiCall;

struct Pending {
    std::mutex mutex;
    std::set<std::shared_ptr<CallState>> calls;
    std::atomic<bool> quitting{false};
    std::once_flag hooked;
};
Pending& pending() {
    static Pending* p = new Pending();
    return *p;
}

void hookQuit() {
    std::call_once(pending().hooked, [] {
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &UiThreadInvoker::BeginQuit,
                             Qt::DirectConnection);
    });
}

// Lives inside the queued functor; when the event is dropped without running
// (target deleted, application gone) its destruction releases the waiter.
struct CallGuard {
    std::shared_ptr<CallState> state;
    std::function<void()> op;
    ~CallGuard() { state->Finish(false); }
};

QObject* resolve(QObject* target) { return target ? target : QCoreApplication::instance(); }

}  // namespace

bool UiThreadInvoker::IsQuitting() { return pending().quitting.load(); }

void UiThreadInvoker::BeginQuit() {
    Pending& p = pending();
    p.quitting = true;
    std::set<std::shared_ptr<CallState>> calls;
    {
        std::lock_guard lock(p.mutex);
        calls.swap(p.calls);
    }
    for (auto& c : calls)
        c->Abandon();
}

void UiThreadInvoker::ResetQuitting() { pending().quitting = false; }

bool UiThreadInvoker::IsInvokeRequired(QObject* target) {
    QObject* t = resolve(target);
    return t && t->thread() != QThread::currentThread();
}

bool UiThreadInvoker::InvokeOn(QObject* target, const std::function<void()>& op) {
    QObject* t = resolve(target);
    if (!t || t->thread() == QThread::currentThread()) {
        op();
        return true;
    }
    hookQuit();
    Pending& p = pending();
    if (p.quitting) {
        TraceLog::Write(QStringLiteral("synchronous invoke skipped: the application is quitting"));
        return false;
    }
    auto state = std::make_shared<CallState>();
    {
        std::lock_guard lock(p.mutex);
        p.calls.insert(state);
    }
    auto guard = std::make_shared<CallGuard>();  // built in place: a temporary would release at once
    guard->state = state;
    guard->op = op;
    const bool posted = QMetaObject::invokeMethod(
        t,
        [guard] {
            if (!guard->state->Start())
                return;
            try {
                guard->op();
                guard->state->Finish(true);
            } catch (...) {
                guard->state->Finish(true, std::current_exception());
            }
        },
        Qt::QueuedConnection);
    guard.reset();  // the queued copy is the only owner now
    if (!posted)
        state->Finish(false);
    // A quit that began between the check above and the insertion.
    if (p.quitting)
        state->Abandon();
    // Most calls are short (a row update, a log line) and the UI thread
    // answers within tens of microseconds: a brief spin spares the waiter
    // the sleep and wake-up, which cost as much again per call.
    {
        const auto spinUntil = std::chrono::steady_clock::now() + kSpin;
        while (!state->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < spinUntil)
            std::this_thread::yield();
        std::unique_lock lock(state->mutex);
        state->cv.wait(lock, [&] { return state->finished; });
    }
    {
        std::lock_guard lock(p.mutex);
        p.calls.erase(state);
    }
    if (state->error)
        std::rethrow_exception(state->error);
    return state->ran;
}

void UiThreadInvoker::PostTo(QObject* target, std::function<void()> op) {
    QObject* t = resolve(target);
    if (!t) {
        op();
        return;
    }
    QMetaObject::invokeMethod(
        t,
        [op = std::move(op)] {
            try {
                op();
            } catch (...) {
                framework::ExceptionReporter::ReportCurrent();
            }
        },
        Qt::QueuedConnection);
}

bool CoreUIDispatchService::InvokeRequired() { return UiThreadInvoker::IsInvokeRequired(nullptr); }

bool CoreUIDispatchService::IsInvokeRequired(QObject* view) { return UiThreadInvoker::IsInvokeRequired(view); }

bool CoreUIDispatchService::Invoke(const std::function<void()>& op, QObject* view) {
    return UiThreadInvoker::InvokeOn(view, op);
}

void CoreUIDispatchService::BeginInvoke(std::function<void()> op, QObject* view) {
    UiThreadInvoker::PostTo(view, std::move(op));
}

std::shared_ptr<IUIDispatchService> CurrentDispatchService() {
    static const auto fallback = std::make_shared<CoreUIDispatchService>();
    if (auto s = ServiceRegistry::Get<IUIDispatchService>())
        return s;
    return fallback;
}

}  // namespace karvolin::windows
