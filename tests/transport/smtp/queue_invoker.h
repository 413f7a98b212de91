#pragma once
// The tests' invoker: one thread running a queue of actions, as a user
// interface thread would.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "transport/core/synchronous_invoker.h"

namespace pellumo::testing {

class QueueInvoker : public ostrelan::net::core::ISynchronousInvoker {
public:
    // `telling`: told actions (Post) are queued and the caller goes on;
    // otherwise the caller waits as for Invoke.
    explicit QueueInvoker(bool telling = false) : telling_(telling), thread_([this] { loop(); }) {}
    ~QueueInvoker() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    std::thread::id threadId() const { return thread_.get_id(); }

    void Invoke(const std::function<void()>& action) override {
        if (std::this_thread::get_id() == thread_.get_id()) {
            action();
            return;
        }
        std::exception_ptr error;
        bool done = false;
        {
            std::lock_guard lock(mutex_);
            queue_.push_back([&] {
                try {
                    action();
                } catch (...) {
                    error = std::current_exception();
                }
                std::lock_guard l(mutex_);
                done = true;
                changed_.notify_all();
            });
        }
        changed_.notify_all();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done; });
        if (error) std::rethrow_exception(error);
    }

    void Post(std::function<void()> action) override {
        if (!telling_) {
            Invoke(action);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(action));
        }
        changed_.notify_all();
    }
    // While held the invoker's thread runs nothing, as a busy UI thread.
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stop_ || (!queue_.empty() && !held_); });
            if (queue_.empty()) return;
            auto action = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            action();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    bool held_ = false;
    bool telling_;
    std::thread thread_;
};

}  // namespace pellumo::testing
