/*
 * Resumes coroutines on one thread when their socket becomes ready, their deadline passes or the
 * cancel signal is given. Add registers a descriptor in a slot; awaiting a WaitAwaiter stores the
 * coroutine there and lists the slot in waiting_; RunOnce collects epoll events, resumes the
 * waiters concerned, then handles cancellation, deadlines and posted work in that order. Slots and
 * waits have no lock and belong to the loop's thread. Other threads go through Post, whose queue
 * is guarded by a mutex and whose write to wake_ ends the loop's sleep.
 */
#include "transport/net/reactor.h"

#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace ostrelan::net {
namespace {
// Event data of the two descriptors the loop itself watches.
constexpr uint64_t kWakeTag = ~uint64_t{0};
constexpr uint64_t kCancelTag = ~uint64_t{0} - 1;

static_assert(Reactor::kReadableEvents == EPOLLIN && Reactor::kEndedEvents == (EPOLLERR | EPOLLHUP | EPOLLRDHUP));

// Slot 3 in generation 2 becomes 0x0000000200000003; RunOnce takes the low half as the slot and
// compares the high half with the slot's current generation.
uint64_t tagOf(uint32_t slot, uint32_t generation) { return (uint64_t{generation} << 32) | slot; }
}  // namespace

Reactor::Reactor(const core::CancelSignal* cancel, core::BlockingPool* pool)
    : cancel_(cancel), pool_(pool), loopThread_(std::this_thread::get_id()) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) throw SocketError(std::string("epoll: ") + std::strerror(errno), errno);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        ::close(epoll_);
        throw SocketError(std::string("eventfd: ") + std::strerror(errno), errno);
    }
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = kWakeTag;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
    if (cancel_) {
        e.data.u64 = kCancelTag;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, cancel_->Fd(), &e);
    }
}

Reactor::~Reactor() {
    ::close(wake_);
    ::close(epoll_);
}

// ---- registrations -----------------------------------------------------------

Reactor::Registration::Registration(Registration&& other) noexcept
    : reactor_(std::exchange(other.reactor_, nullptr)), slot_(other.slot_) {}

Reactor::Registration& Reactor::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        reactor_ = std::exchange(other.reactor_, nullptr);
        slot_ = other.slot_;
    }
    return *this;
}

void Reactor::Registration::Reset() {
    if (reactor_) reactor_->remove(slot_, false);
    reactor_ = nullptr;
}

// For a descriptor about to be closed: epoll drops it by itself once it is fully closed, so the
// explicit removal is skipped.
void Reactor::Registration::ResetForClose() {
    if (reactor_) reactor_->remove(slot_, true);
    reactor_ = nullptr;
}

Reactor::Registration Reactor::Add(int fd) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    ++s.generation;
    s.fd = fd;
    s.ready = 0;
    epoll_event e{};
    // Edge-triggered, for both directions at once: a change is reported once, not for as long as
    // it lasts. A user therefore has to read or send until EAGAIN before waiting, and RunOnce
    // keeps the reported bits in ready.
    e.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    e.data.u64 = tagOf(slot, s.generation);
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e) != 0) {
        const int err = errno;
        s.fd = -1;
        freeSlots_.push_back(slot);
        throw SocketError(std::string("epoll: ") + std::strerror(err), err);
    }
    Registration r;
    r.reactor_ = this;
    r.slot_ = slot;
    return r;
}

void Reactor::remove(uint32_t slot, bool closing) {
    Slot& s = slots_[slot];
    // Events still reported for a closed descriptor (while a forked child
    // holds it) carry the old generation and are dropped.
    if (s.fd >= 0 && !closing) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, s.fd, nullptr);
    s.fd = -1;
    ++s.generation;  // events already read for the old descriptor are dropped
    if (s.waiter) std::erase(waiting_, slot);
    s.waiter = {};
    s.result = nullptr;
    freeSlots_.push_back(slot);
}

// ---- waits -------------------------------------------------------------------

bool Reactor::WaitAwaiter::await_ready() noexcept {
    // Once cancelled, a wait does not suspend at all. The cancellation loop in RunOnce relies on
    // this: a coroutine it resumes cannot get back into waiting_.
    if (reactor.Cancelled()) {
        result = core::WaitResult::Cancelled;
        return true;
    }
    return false;
}

void Reactor::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    // A slot has room for one waiter, so two waits on the same registration must not overlap.
    // result lies in the awaiter, which lives as long as the coroutine is suspended in it.
    Slot& s = reactor.slots_[slot];
    s.waiter = h;
    s.events = events;
    s.deadline = deadline;
    s.result = &result;
    reactor.waiting_.push_back(slot);
}

void Reactor::resume(Slot& s, core::WaitResult result) {
    std::coroutine_handle<> h = std::exchange(s.waiter, {});
    *s.result = result;
    s.result = nullptr;
    const auto slot = static_cast<uint32_t>(&s - slots_.data());
    std::erase(waiting_, slot);
    // Comes last because the coroutine may wait again, reset its registration or add one, which
    // can move slots_; s must not be used after this.
    h.resume();
}

// ---- posted work and blocking calls ------------------------------------------

void Reactor::Post(std::function<void()> action) {
    bool wasEmpty;
    {
        std::lock_guard lock(postedMutex_);
        wasEmpty = posted_.empty();
        posted_.push_back(std::move(action));
    }
    // The loop reads the counter before it takes the posted work, so one
    // write per batch is enough; from the loop's own thread none is needed.
    if (wasEmpty && std::this_thread::get_id() != loopThread_.load(std::memory_order_relaxed)) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

void Reactor::runPosted() {
    {
        std::lock_guard lock(postedMutex_);
        // Taken under the lock but run outside it, so an action can call Post itself; what it
        // posts runs in the next turn.
        running_.swap(posted_);
    }
    for (auto& action : running_) action();
    running_.clear();
}

void Reactor::offload(std::function<void()> call) {
    try {
        pool_->Run(std::move(call));
    } catch (...) {
        // No thread to be had: the call holds the loop instead of failing.
        call();
    }
}

// ---- the loop ----------------------------------------------------------------

void Reactor::RunOnce() {
    using namespace std::chrono;
    const std::thread::id self = std::this_thread::get_id();
    if (loopThread_.load(std::memory_order_relaxed) != self) loopThread_.store(self, std::memory_order_relaxed);
    bool posted;
    {
        std::lock_guard lock(postedMutex_);
        // Work posted from the loop's own thread wrote nothing to wake_, so it has to be noticed
        // before sleeping; the timeout of 0 then only polls.
        posted = !posted_.empty();
    }
    int timeout = -1;
    if (posted) {
        timeout = 0;
    } else {
        const auto now = steady_clock::now();
        std::optional<Deadline> first;
        for (uint32_t slot : waiting_)
            if (!first || slots_[slot].deadline < *first) first = slots_[slot].deadline;
        if (first) {
            // Rounded up, so a wait never wakes just before its deadline.
            const auto left = *first <= now ? 0 : duration_cast<milliseconds>(*first - now).count() + 1;
            // With 2.3 ms left the cast gives 2 and the timeout is 3. A wait longer than the cap
            // wakes early, finds its deadline not reached and sleeps again.
            timeout = static_cast<int>(std::min<long long>(left, 1 << 30));
        }
    }
    epoll_event events[64];
    int n = ::epoll_wait(epoll_, events, 64, timeout);
    if (n < 0) n = 0;  // EINTR: the deadlines are checked below all the same
    bool cancelNow = false;
    for (int i = 0; i < n; ++i) {
        const uint64_t tag = events[i].data.u64;
        if (tag == kWakeTag) {
            uint64_t count;
            // Resets the counter; left readable, wake_ would end each following epoll_wait at
            // once.
            [[maybe_unused]] ssize_t r = ::read(wake_, &count, sizeof count);
            continue;
        }
        if (tag == kCancelTag) {
            // Stays readable: watched no longer, or every turn would end at
            // once. Every wait from now on sees the signal before it waits.
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, cancel_->Fd(), nullptr);
            cancelNow = true;
            continue;
        }
        const auto slot = static_cast<uint32_t>(tag);
        if (slot >= slots_.size()) continue;
        Slot& s = slots_[slot];
        // A coroutine resumed earlier in this batch may have released or reused the slot; its
        // leftover events fail this test.
        if (s.generation != static_cast<uint32_t>(tag >> 32)) continue;
        s.ready |= events[i].events;
        if (!s.waiter) continue;
        // Errors and hang-ups wake a waiter whatever it asked for, so that its next socket call
        // can report them.
        if (events[i].events & (s.events | EPOLLERR | EPOLLHUP | EPOLLRDHUP)) resume(s, core::WaitResult::Ready);
    }
    if (cancelNow || Cancelled()) {
        while (!waiting_.empty()) resume(slots_[waiting_.front()], core::WaitResult::Cancelled);
    }
    const auto now = steady_clock::now();
    for (std::size_t i = 0; i < waiting_.size();) {
        Slot& s = slots_[waiting_[i]];
        if (s.deadline <= now) {
            resume(s, core::WaitResult::TimedOut);  // removes it from waiting_
            // The resumed coroutine may have changed waiting_, so the scan starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    runPosted();
}

}  // namespace ostrelan::net
