#include "transport/core/blocking_pool.h"

#include <algorithm>

namespace ostrelan::net::core {

BlockingPool::BlockingPool(std::chrono::milliseconds linger) : linger_(linger) {}

BlockingPool::~BlockingPool() {
    std::vector<std::thread> threads;
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
        // Calls already given still run to their end.
        changed_.wait(lock, [&] { return running_ == 0; });
        threads.swap(threads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

void BlockingPool::Run(std::function<void()> call) {
    std::vector<std::thread> done;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        if (idle_ > 0) {
            changed_.notify_one();
            return;
        }
        // Threads that ended are joined here, out of the lock below.
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (std::find(ended_.begin(), ended_.end(), it->get_id()) != ended_.end()) {
                std::erase(ended_, it->get_id());
                done.push_back(std::move(*it));
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
        ++running_;
        try {
            threads_.emplace_back([this] { loop(); });
        } catch (...) {
            --running_;
            calls_.pop_back();
            throw;
        }
    }
    for (auto& t : done) t.join();
}

void BlockingPool::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (calls_.empty()) {
            if (stopping_) break;
            ++idle_;
            const bool woken = changed_.wait_for(lock, linger_, [&] { return !calls_.empty() || stopping_; });
            --idle_;
            if (!woken) break;
            continue;
        }
        std::function<void()> call = std::move(calls_.front());
        calls_.pop_front();
        lock.unlock();
        call();
        call = nullptr;
        lock.lock();
    }
    ended_.push_back(std::this_thread::get_id());
    --running_;
    changed_.notify_all();
}

}  // namespace ostrelan::net::core
