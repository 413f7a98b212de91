#pragma once
// How the transport hands a callback over to the thread that owns the
// caller's user interface. The application gives one at creation of the
// delivery client; without one, callbacks run on the raising thread.
#include <functional>

namespace ostrelan::net::core {

class ISynchronousInvoker {
public:
    virtual ~ISynchronousInvoker() = default;
    // Runs `action` on the target thread and returns after it has run; when
    // called on the target thread it runs `action` directly. An exception
    // thrown by `action` reaches the caller of Invoke.
    virtual void Invoke(const std::function<void()>& action) = 0;
    // Tells the target about `action` without waiting for it: actions told
    // by one thread run in the order they were told. `action` owns what it
    // needs. A control that cannot do better asks instead (Invoke).
    virtual void Post(std::function<void()> action) { Invoke(action); }
};

}  // namespace ostrelan::net::core
