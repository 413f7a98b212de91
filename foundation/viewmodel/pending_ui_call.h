#pragma once
// One synchronous call from another thread to the UI thread, as both its
// waiter and the queued work see it. The work claims it with Start; a quit or
// a closing owner gives up only calls that have not begun, because a running
// call may still use its waiter's stack.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace karvolin::windows {

struct PendingUiCall {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    // Mirrors finished for a waiter's short spin before it sleeps.
    std::atomic<bool> done{false};
    bool started = false;
    bool ran = false;
    std::exception_ptr error;

    // Claims the call for running; false when it was already given up.
    bool Start() {
        std::lock_guard lock(mutex);
        if (finished)
            return false;
        started = true;
        return true;
    }
    // Gives up the call unless it has begun.
    void Abandon() {
        std::lock_guard lock(mutex);
        if (finished || started)
            return;
        MarkFinished();
    }
    void Finish(bool hasRun, std::exception_ptr e = nullptr) {
        std::lock_guard lock(mutex);
        if (finished)
            return;
        ran = hasRun;
        error = e;
        MarkFinished();
    }

private:
    void MarkFinished() {
        finished = true;
        done.store(true, std::memory_order_release);
        cv.notify_all();
    }
};

}  // namespace karvolin::windows
