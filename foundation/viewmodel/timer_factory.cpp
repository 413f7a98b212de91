#include "foundation/viewmodel/timer_factory.h"

#include "foundation/framework/service_registry.h"

namespace karvolin::windows {

std::unique_ptr<ITimer> TimerFactory::UITimer() {
    if (auto f = framework::ServiceRegistry::Get<IUITimerFactory>())
        if (auto t = f->UITimer())
            return t;
    return std::make_unique<framework::QtTimer>();
}

}  // namespace karvolin::windows
