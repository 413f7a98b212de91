#pragma once
// Timers that tick only when the test says so.
//
//   ScopedManualTimers timers;               // registered as the UI timer factory
//   auto vm = std::make_unique<JobViewModel>();   // makes its timers now
//   ManualTimer* retry = timers.Factory().Created().at(1);
//   EXPECT_TRUE(retry->Enabled());
//   retry->Fire();                           // one tick, if running
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/timer_factory.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace karvolin::testkit {

class ManualTimer : public framework::ITimer {
    Q_OBJECT
public:
    using ITimer::ITimer;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    // Raises Tick once when the timer runs; answers whether it did.
    bool Fire();
    int Ticks() const { return ticks_; }

protected:
    void OnIntervalChanged(int) override {}

private:
    bool enabled_ = false;
    int ticks_ = 0;
};

class ManualTimerFactory : public windows::IUITimerFactory {
public:
    std::unique_ptr<framework::ITimer> UITimer() override;
    // Every timer made, in order; destroyed ones are empty entries.
    QList<QPointer<ManualTimer>> Created() const { return created_; }
    ManualTimer* At(int index) const { return created_.value(index).data(); }
    // Fires every running timer once; answers how many ticked.
    int FireAll();

private:
    QList<QPointer<ManualTimer>> created_;
};

// Registers a ManualTimerFactory for its scope.
class ScopedManualTimers {
public:
    ScopedManualTimers();
    ManualTimerFactory& Factory() { return *factory_; }

private:
    std::shared_ptr<ManualTimerFactory> factory_;
    framework::ScopedServiceOverride<windows::IUITimerFactory> override_;
};

}  // namespace karvolin::testkit
