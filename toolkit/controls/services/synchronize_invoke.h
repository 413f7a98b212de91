#pragma once
// Synchronising invoke over a control: calls made from any thread run on the
// control's (the GUI) thread. ControlSynchronizer uses a given control while
// it is usable, else the application's first open form; OwnerFormLocator
// uses that form. With no control they do nothing (InvokeRequired false).
//
// QtInvoker is the same for the delivery client: the transport takes it as
// its synchronous invoker, so its events arrive on the GUI thread.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <future>

#include "transport/core/synchronous_invoker.h"

namespace karvolin::windows::forms {

class SynchronizeInvokeBase {
public:
    virtual ~SynchronizeInvokeBase() = default;
    virtual QWidget* GetControl() const = 0;

    bool InvokeRequired() const;
    // Runs on the control's thread and waits; false when there is no control
    // or the call was abandoned (the application quits).
    bool Invoke(const std::function<void()>& op) const;
    // Posts to the control's thread; the future completes when it has run
    // (EndInvoke waits for it). Without a control the future is empty.
    std::shared_future<void> BeginInvoke(std::function<void()> op) const;
    static void EndInvoke(const std::shared_future<void>& pending);
};

class ControlSynchronizer : public SynchronizeInvokeBase {
public:
    explicit ControlSynchronizer(QWidget* control) : control_(control) {}
    QWidget* GetControl() const override;

private:
    QPointer<QWidget> control_;
};

class OwnerFormLocator : public SynchronizeInvokeBase {
public:
    static OwnerFormLocator& Default();
    QWidget* GetControl() const override;
};

// The Qt invoker of the delivery client. Work runs on the GUI thread (the
// control's, when a control is given and usable); while the application
// quits the call returns without running.
class QtInvoker : public ostrelan::net::core::ISynchronousInvoker {
public:
    explicit QtInvoker(QWidget* control = nullptr) : synchronizer_(control) {}
    void Invoke(const std::function<void()>& action) override;

private:
    ControlSynchronizer synchronizer_;
};

}  // namespace karvolin::windows::forms
