/*
 * Timers that tick only when a test fires them; the factory tracks those it handed out without
 * owning them.
 */
#include "tests/testkit/manual_timer.h"

namespace karvolin::testkit {

bool ManualTimer::Fire() {
    if (!enabled_)
        return false;
    ++ticks_;
    emit Tick();
    return true;
}

std::unique_ptr<framework::ITimer> ManualTimerFactory::UITimer() {
    auto t = std::make_unique<ManualTimer>();
    created_ << QPointer<ManualTimer>(t.get());
    return t;
}

int ManualTimerFactory::FireAll() {
    int n = 0;
    // A Tick handler may create timers, so the loop walks a copy; new ones wait for the next
    // FireAll.
    const auto timers = created_;
    for (const auto& t : timers)
        if (t && t->Fire())
            ++n;
    return n;
}

ScopedManualTimers::ScopedManualTimers()
    : factory_(std::make_shared<ManualTimerFactory>()), override_(std::shared_ptr<windows::IUITimerFactory>(factory_)) {}

}  // namespace karvolin::testkit
