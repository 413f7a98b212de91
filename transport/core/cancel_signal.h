#pragma once
// Cuts waits on sockets from another thread: every wait polls its own
// descriptor and this signal's, so one Cancel() ends all of them at once.
#include <atomic>
#include <chrono>

namespace ostrelan::net::core {

class CancelSignal {
public:
    CancelSignal();
    ~CancelSignal();
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    // From now on every wait given this signal ends at once. Idempotent.
    void Cancel();
    bool Cancelled() const;
    // Readable once cancelled (never read from).
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    // Read without a system call by senders that try before they wait.
    std::atomic<bool> cancelled_{false};
};

enum class WaitResult { Ready, TimedOut, Cancelled, Failed };

// Waits until `fd` reports one of `events` (or an error or hang-up, left for
// the following call to report), the deadline passes, or `cancel` (may be
// null) is cancelled.
WaitResult WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline,
                             const CancelSignal* cancel);

}  // namespace ostrelan::net::core
