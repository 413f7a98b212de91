#pragma once
// A coroutine that yields a value (or an exception) to the coroutine that
// awaits it. It starts when awaited and hands control straight back to its
// awaiter when it ends, so a chain of calls that finish without waiting
// costs no trip through an event loop.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <utility>

namespace ostrelan::net::core {

template <class T>
class Task;

namespace detail {

// Coroutine frames come and go by the dozen for every message (one per
// awaited call), in a handful of sizes: each thread keeps the frames it
// freed, by size class, and hands them out again instead of asking the heap.
class FrameCache {
public:
    static void* Allocate(std::size_t size) {
        const std::size_t c = classOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (gone()) return ::operator new((c + 1) * kGrain);
        FrameCache& cache = local();
        if (Block* b = cache.free_[c]) {
            cache.free_[c] = b->next;
            --cache.count_[c];
            return b;
        }
        return ::operator new((c + 1) * kGrain);
    }
    static void Free(void* p, std::size_t size) noexcept {
        const std::size_t c = classOf(size);
        if (c >= kClasses || gone()) return ::operator delete(p);
        FrameCache& cache = local();
        if (cache.count_[c] >= kKeptPerClass) return ::operator delete(p);
        auto* b = static_cast<Block*>(p);
        b->next = cache.free_[c];
        cache.free_[c] = b;
        ++cache.count_[c];
    }
    ~FrameCache() {
        // Frames that end later on this thread (in other thread-local or
        // static destructors) go straight back to the heap.
        gone() = true;
        for (Block*& head : free_)
            while (Block* b = head) {
                head = b->next;
                ::operator delete(b);
            }
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KB
    static constexpr int kKeptPerClass = 256;
    static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    static FrameCache& local() {
        static thread_local FrameCache cache;
        return cache;
    }
    // Trivially destructible, so still readable after the cache is gone.
    static bool& gone() {
        static thread_local bool destroyed = false;
        return destroyed;
    }
    Block* free_[kClasses] = {};
    int count_[kClasses] = {};
};

struct PromiseBase {
    static void* operator new(std::size_t size) { return FrameCache::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { FrameCache::Free(p, size); }

    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            std::coroutine_handle<> next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
    void rethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() {
        rethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
    void take() { rethrowIfFailed(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept {
        handle_.promise().continuation = awaiter;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

private:
    Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

// A coroutine nobody awaits: it starts at once and frees itself at its end.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

inline Detached runDetached(Task<void> task, std::function<void(std::exception_ptr)> done) {
    std::exception_ptr error;
    {
        Task<void> t = std::move(task);
        try {
            co_await t;
        } catch (...) {
            error = std::current_exception();
        }
    }
    done(error);
}
}  // namespace detail

// Starts `task` on the calling thread; `done` runs (on whichever thread
// resumes the task last) once it has ended, with its escaped exception or
// null. The task's frame is gone by then.
inline void Spawn(Task<void> task, std::function<void(std::exception_ptr)> done) {
    detail::runDetached(std::move(task), std::move(done));
}

}  // namespace ostrelan::net::core
