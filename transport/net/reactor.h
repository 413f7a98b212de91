#pragma once
// One thread's event loop over many non-blocking sockets (epoll): a coroutine
// that finds its socket not ready waits here, until the socket is ready, its
// deadline passes or the loop's cancel signal is given, while the loop serves
// the others. Work from other threads is posted to it.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "transport/core/blocking_pool.h"
#include "transport/core/cancel_signal.h"
#include "transport/net/byte_channel.h"

namespace ostrelan::net {

class Reactor {
public:
    // `cancel` (may be null): once given, every wait ends with Cancelled.
    // `pool` (may be null): where Blocking calls run; without one they run
    // on the loop's thread and hold it.
    explicit Reactor(const core::CancelSignal* cancel = nullptr, core::BlockingPool* pool = nullptr);
    ~Reactor();
    Reactor(const Reactor&) = delete;
    Reactor& operator=(const Reactor&) = delete;

    // A registered descriptor: its readiness reaches the coroutine waiting
    // on it. Edge-triggered: wait only after a call found it not ready.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { Reset(); }
        void Reset();
        // As Reset, for a descriptor about to be closed: closing takes it out
        // of the epoll set, so that costs no call.
        void ResetForClose();
        bool Valid() const { return reactor_ != nullptr; }

    private:
        friend class Reactor;
        Reactor* reactor_ = nullptr;
        uint32_t slot_ = 0;
    };
    // Throws SocketError when epoll refuses the descriptor.
    Registration Add(int fd);

    // Waits until the descriptor reports one of `events` (EPOLLIN/EPOLLOUT),
    // an error or a hang-up, or the deadline passes, or the cancel signal.
    struct WaitAwaiter {
        Reactor& reactor;
        uint32_t slot;
        uint32_t events;
        Deadline deadline;
        core::WaitResult result = core::WaitResult::Ready;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> h) noexcept;
        core::WaitResult await_resume() noexcept { return result; }
    };
    WaitAwaiter Wait(const Registration& r, uint32_t events, Deadline deadline) {
        return WaitAwaiter{*this, r.slot_, events, deadline};
    }

    // Whether a read may find something: input, end or an error was reported
    // since the last MarkDrained. Nothing is assumed at registration (epoll
    // reports what is ready when a descriptor is added), so a reply is waited
    // for without first trying a read that would find nothing.
    bool MayRead(const Registration& r) const {
        return (slots_[r.slot_].ready & (kReadableEvents | kEndedEvents)) != 0;
    }
    // A read found the input drained (it returned less than asked, or would
    // block): with edge-triggered events, new input is reported anew.
    void MarkDrained(const Registration& r) { slots_[r.slot_].ready &= ~kReadableEvents; }

    // The epoll bits of readiness, spelled out so this header needs no
    // system header.
    static constexpr uint32_t kReadableEvents = 0x001;               // EPOLLIN
    static constexpr uint32_t kEndedEvents = 0x008 | 0x010 | 0x2000;  // EPOLLERR | EPOLLHUP | EPOLLRDHUP

    // Runs `call` where blocking is allowed and resumes the awaiting
    // coroutine on the loop with its result (or its exception).
    template <class F>
    auto Blocking(F call);

    // Runs `action` on the loop's thread, in the order posted; from any thread.
    void Post(std::function<void()> action);

    // One turn: waits for readiness, a deadline or posted work, then
    // resumes and runs what is due.
    void RunOnce();
    bool Cancelled() const { return cancel_ && cancel_->Cancelled(); }
    const core::CancelSignal* Cancel() const { return cancel_; }

private:
    struct Slot {
        uint32_t generation = 0;
        int fd = -1;
        uint32_t ready = 0;  // events reported since the last drain
        std::coroutine_handle<> waiter;
        uint32_t events = 0;
        Deadline deadline{};
        core::WaitResult* result = nullptr;
    };
    void remove(uint32_t slot, bool closing);
    void resume(Slot& s, core::WaitResult result);
    void runPosted();
    void offload(std::function<void()> call);

    const core::CancelSignal* cancel_;
    core::BlockingPool* pool_;
    int epoll_ = -1;
    int wake_ = -1;  // eventfd: posted work waits
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> waiting_;  // slots with a waiter (few: scanned for deadlines)
    std::atomic<std::thread::id> loopThread_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

template <class F>
auto Reactor::Blocking(F call) {
    using R = std::invoke_result_t<F>;
    struct Awaiter {
        Reactor& reactor;
        F call;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
        std::exception_ptr error;

        void invoke() {
            try {
                if constexpr (std::is_void_v<R>) {
                    call();
                    value = true;
                } else {
                    value.emplace(call());
                }
            } catch (...) {
                error = std::current_exception();
            }
        }
        bool await_ready() {
            if (reactor.pool_) return false;
            invoke();
            return true;
        }
        void await_suspend(std::coroutine_handle<> h) {
            reactor.offload([this, h] {
                invoke();
                reactor.Post([h] { h.resume(); });
            });
        }
        R await_resume() {
            if (error) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<R>) return std::move(*value);
        }
    };
    return Awaiter{*this, std::move(call), {}, nullptr};
}

}  // namespace ostrelan::net
