#pragma once
// UI timers for view models: TimerFactory::UITimer() gives a new, stopped
// timer whose ticks run on the UI thread. The toolkit registers its
// IUITimerFactory; without one a QtTimer made on the calling thread is used
// (create it on the UI thread). Tests register a hand-driven factory.
#include "foundation/framework/timer.h"

#include <memory>

namespace karvolin::windows {

using framework::ITimer;

class IUITimerFactory {
public:
    virtual ~IUITimerFactory() = default;
    virtual std::unique_ptr<ITimer> UITimer() = 0;
};

class TimerFactory {
public:
    static std::unique_ptr<ITimer> UITimer();
};

}  // namespace karvolin::windows
