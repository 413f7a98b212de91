#pragma once
// A list of callbacks that plain interfaces (not QObjects) use for their
// events, e.g. IWindow::Closed or IScrollBar::ValueChanged.
//
//   Event<QObject*> Closed;
//   auto token = window->Closed().Add([](QObject* sender) { ... });
//   window->Closed().Remove(token);
//   Closed.Raise(this);
//
// Raising calls a snapshot of the handlers, so a handler may add or remove
// handlers. Thread-safe.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace karvolin::framework {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Add(Handler handler) {
        Token t;
        std::size_t count;
        {
            std::lock_guard lock(mutex_);
            t = ++next_;
            handlers_.emplace_back(t, std::move(handler));
            count = handlers_.size();
        }
        Notify(count);
        return t;
    }
    bool Remove(Token token) {
        std::size_t count;
        {
            std::lock_guard lock(mutex_);
            auto it = handlers_.begin();
            while (it != handlers_.end() && it->first != token)
                ++it;
            if (it == handlers_.end())
                return false;
            handlers_.erase(it);
            count = handlers_.size();
        }
        Notify(count);
        return true;
    }
    void Clear() {
        {
            std::lock_guard lock(mutex_);
            handlers_.clear();
        }
        Notify(0);
    }
    // Told the number of handlers after each Add, Remove and Clear, for an
    // owner that starts work with its first subscriber and stops it with
    // its last. Set it before anyone subscribes.
    void SetCountObserver(std::function<void(std::size_t)> observer) { countObserver_ = std::move(observer); }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (auto& h : snapshot)
            h.second(args...);
    }

private:
    void Notify(std::size_t count) {
        if (countObserver_)
            countObserver_(count);
    }

    std::function<void(std::size_t)> countObserver_;
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 0;
};

}  // namespace karvolin::framework
