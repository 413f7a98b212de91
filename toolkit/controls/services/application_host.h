#pragma once
// The application host on this platform (registered for
// IApplicationService): the Qt application's loop, its quit, idle and
// activation, and the unexpected errors that reach the loop.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <memory>

#include "foundation/viewmodel/view_contracts.h"

namespace karvolin::windows::forms {

// A QObject, so that it is the sender of its own events.
class QtApplicationHost : public QObject, public karvolin::windows::IApplicationService {
public:
    QtApplicationHost();
    ~QtApplicationHost() override;

    // The loop without main window, until the application quits.
    void Run() override;
    // The loop with view as main window (a form; anything else is not
    // supported: std::logic_error), until it closes.
    void Run(QObject* view) override;
    // Asks the application to quit; never fails.
    void Shutdown() override;
    void DoEvents() override;
    QString StartupPath() const override;
    QObject* MainView() const override;
    QObject* ActiveView() const override;
    // True while an event loop runs on the calling thread.
    bool IsUIThread() const override;

    karvolin::framework::Event<QObject*>& Exit() override { return exit_; }
    // Raised each time the GUI thread's loop has nothing left to do.
    karvolin::framework::Event<QObject*>& Idle() override { return idle_; }
    karvolin::framework::Event<QObject*, std::exception_ptr>& ThreadException() override { return threadException_; }
    // Raised once, sender the host, at the first idle after its first
    // subscriber came; removing the last subscriber before that drops the
    // wait. Subscribers after it are never called.
    karvolin::framework::Event<QObject*>& Startup() override { return startup_; }
    // The application became active or inactive, sender the host; the
    // first subscriber to either starts watching.
    karvolin::framework::Event<QObject*>& Activated() override { return activated_; }
    karvolin::framework::Event<QObject*>& Deactivated() override { return deactivated_; }

private:
    void StartupSubscribers(std::size_t count);
    void WatchActivation();

    QTimer* startupWait_ = nullptr;
    bool watchingActivation_ = false;
    karvolin::framework::Event<QObject*> exit_, idle_, startup_, activated_, deactivated_;
    karvolin::framework::Event<QObject*, std::exception_ptr> threadException_;
    QList<QMetaObject::Connection> connections_;
    int errorObserver_ = 0;
    bool startupRaised_ = false;
};

}  // namespace karvolin::windows::forms
