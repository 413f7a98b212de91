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
        std::lock_guard lock(mutex_);
        const Token t = ++next_;
        handlers_.emplace_back(t, std::move(handler));
        return t;
    }
    bool Remove(Token token) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == token) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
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
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 0;
};

}  // namespace karvolin::framework
