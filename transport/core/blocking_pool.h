#pragma once
// Threads for calls that can only block (name look-ups, the DNS resolver):
// a call goes to an idle thread or gets a new one, and a thread that gets no
// call for a while ends.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrelan::net::core {

class BlockingPool {
public:
    explicit BlockingPool(std::chrono::milliseconds linger = std::chrono::seconds(2));
    // Waits for the calls still running (they end by their own deadlines or
    // cancel signals) and for the threads.
    ~BlockingPool();
    BlockingPool(const BlockingPool&) = delete;
    BlockingPool& operator=(const BlockingPool&) = delete;

    // Runs `call` on a thread of the pool. Throws when no thread can be made.
    void Run(std::function<void()> call);

private:
    void loop();

    std::chrono::milliseconds linger_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> calls_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> ended_;  // threads that left their loop
    int idle_ = 0;
    int running_ = 0;  // threads inside their loop
    bool stopping_ = false;
};

}  // namespace ostrelan::net::core
