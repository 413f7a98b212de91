#pragma once
// A UI dispatch service the test drives: calls from other threads wait in a
// queue until the test pumps it on the "UI" thread (the thread that made the
// service). Calls made on that thread run at once.
//
//   ScopedManualDispatch ui;
//   std::thread worker([&] { vm.Invoke([&] { ... }); });
//   ui.Service().WaitForPending(1);     // the worker is now blocked in Invoke
//   ui.Service().Pump();                // runs it here; the worker goes on
//   worker.join();
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/ui_dispatch_service.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace karvolin::testkit {

class ManualDispatchService : public windows::IUIDispatchService {
public:
    ManualDispatchService();
    // Releases every waiting caller without running its call.
    ~ManualDispatchService() override;

    bool InvokeRequired() override;
    bool IsInvokeRequired(QObject* view) override;
    bool Invoke(const std::function<void()>& op, QObject* view = nullptr) override;
    void BeginInvoke(std::function<void()> op, QObject* view = nullptr) override;

    // Runs queued calls (also those queued while pumping, at most maxCalls);
    // answers how many ran. Call on the UI thread.
    int Pump(int maxCalls = 10000);
    std::size_t Pending() const;
    // Waits until at least count calls are queued; false after the timeout.
    bool WaitForPending(std::size_t count, int timeoutMs = 10000) const;
    // Drops every queued call; waiting callers return false.
    void AbandonAll();

    std::thread::id UiThread() const { return uiThread_; }

private:
    struct Call;
    std::thread::id uiThread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::shared_ptr<Call>> queue_;
};

class ScopedManualDispatch {
public:
    ScopedManualDispatch();
    ~ScopedManualDispatch();
    ManualDispatchService& Service() { return *service_; }

private:
    std::shared_ptr<ManualDispatchService> service_;
    framework::ScopedServiceOverride<windows::IUIDispatchService> override_;
};

}  // namespace karvolin::testkit
