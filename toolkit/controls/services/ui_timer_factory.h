#pragma once
// Makes the UI timers of view models (registered for IUITimerFactory).

#include "foundation/viewmodel/timer_factory.h"

namespace karvolin::windows::forms {

class UITimerFactory : public karvolin::windows::IUITimerFactory {
public:
    // A new, stopped timer that ticks on the GUI thread.
    std::unique_ptr<karvolin::framework::ITimer> UITimer() override;
    // The same, owned by container (the caller must not delete it).
    karvolin::framework::ITimer* UITimer(QObject* container);
};

}  // namespace karvolin::windows::forms
