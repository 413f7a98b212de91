/*
 * Queues calls from other threads until the test pumps them on the thread that created the
 * service. Invoke blocks on changed_ until Pump has run its call or AbandonAll has dropped it,
 * while BeginInvoke returns at once. The queue and the outcome of each call are guarded by mutex_.
 */
#include "tests/testkit/manual_dispatch.h"

#include "foundation/framework/trace_log.h"

#include <chrono>

namespace karvolin::testkit {

// Shared by the queue, Pump and a waiting Invoke. A dropped call is finished but not ran, which is
// how Invoke comes to return false.
struct ManualDispatchService::Call {
    std::function<void()> op;
    bool synchronous = false;
    bool finished = false;
    bool ran = false;
    std::exception_ptr error;
};

ManualDispatchService::ManualDispatchService() : uiThread_(std::this_thread::get_id()) {}

ManualDispatchService::~ManualDispatchService() { AbandonAll(); }

bool ManualDispatchService::InvokeRequired() { return std::this_thread::get_id() != uiThread_; }

bool ManualDispatchService::IsInvokeRequired(QObject*) { return InvokeRequired(); }

bool ManualDispatchService::Invoke(const std::function<void()>& op, QObject*) {
    if (!InvokeRequired()) {
        // Queuing here would deadlock, as the thread that pumps would be waiting for itself.
        op();
        return true;
    }
    auto call = std::make_shared<Call>();
    call->op = op;
    call->synchronous = true;
    std::unique_lock lock(mutex_);
    queue_.push_back(call);
    changed_.notify_all();
    // changed_ also signals new entries and other finished calls, so each caller checks its own
    // flag.
    changed_.wait(lock, [&] { return call->finished; });
    if (call->error)
        std::rethrow_exception(call->error);
    return call->ran;
}

// Queues even on the UI thread, unlike Invoke.
void ManualDispatchService::BeginInvoke(std::function<void()> op, QObject*) {
    auto call = std::make_shared<Call>();
    call->op = std::move(op);
    std::lock_guard lock(mutex_);
    queue_.push_back(call);
    changed_.notify_all();
}

int ManualDispatchService::Pump(int maxCalls) {
    int ran = 0;
    while (ran < maxCalls) {
        std::shared_ptr<Call> call;
        {
            // The lock is released before the operation runs, so it may queue further calls; if A
            // queues B, one Pump runs both and returns 2.
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                break;
            call = queue_.front();
            queue_.pop_front();
        }
        std::exception_ptr error;
        try {
            call->op();
        } catch (...) {
            error = std::current_exception();
        }
        ++ran;
        // No caller waits for a BeginInvoke call, so its exception is reported here; that of an
        // Invoke is rethrown in the calling thread.
        if (!call->synchronous && error)
            framework::ExceptionReporter::Report(error);
        std::lock_guard lock(mutex_);
        call->finished = true;
        call->ran = true;
        call->error = call->synchronous ? error : nullptr;
        changed_.notify_all();
    }
    return ran;
}

std::size_t ManualDispatchService::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool ManualDispatchService::WaitForPending(std::size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return queue_.size() >= count; });
}

// A call Pump has already taken off the queue is not affected and still finishes normally.
void ManualDispatchService::AbandonAll() {
    std::lock_guard lock(mutex_);
    for (auto& c : queue_)
        c->finished = true;
    queue_.clear();
    changed_.notify_all();
}

ScopedManualDispatch::ScopedManualDispatch()
    : service_(std::make_shared<ManualDispatchService>()),
      override_(std::shared_ptr<windows::IUIDispatchService>(service_)) {}

// Others may still share the service, so waiting callers are released here rather than left to its
// destructor.
ScopedManualDispatch::~ScopedManualDispatch() { service_->AbandonAll(); }

}  // namespace karvolin::testkit
