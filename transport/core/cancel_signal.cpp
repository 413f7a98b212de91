#include "transport/core/cancel_signal.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ostrelan::net::core {

CancelSignal::CancelSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::runtime_error("cannot create an event descriptor");
}

CancelSignal::~CancelSignal() {
    if (fd_ >= 0) ::close(fd_);
}

void CancelSignal::Cancel() {
    cancelled_.store(true, std::memory_order_release);
    uint64_t one = 1;
    // The counter only has to be non-zero; a full counter is just as good.
    [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
}

bool CancelSignal::Cancelled() const {
    return cancelled_.load(std::memory_order_acquire);
}

WaitResult WaitForDescriptor(int fd, short events, std::chrono::steady_clock::time_point deadline,
                             const CancelSignal* cancel) {
    using namespace std::chrono;
    pollfd p[2] = {{fd, events, 0}, {cancel ? cancel->Fd() : -1, POLLIN, 0}};
    for (;;) {
        auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        // Round up so that a wait never ends just before its deadline.
        if (deadline > steady_clock::now() && left.count() == 0) left = milliseconds(1);
        if (left.count() <= 0) {
            // Past the deadline: only what is ready right now counts.
            left = milliseconds(0);
        }
        int n = ::poll(p, cancel ? 2 : 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return WaitResult::Failed;
        }
        if (cancel && p[1].revents) return WaitResult::Cancelled;
        if (p[0].revents) return WaitResult::Ready;
        if (left.count() == 0) return WaitResult::TimedOut;
    }
}

}  // namespace ostrelan::net::core
