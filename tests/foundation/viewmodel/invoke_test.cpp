#include "foundation/viewmodel/ui_dispatch_service.h"
#include "foundation/viewmodel/view_model_base.h"
#include "tests/testkit/manual_dispatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace karvolin::windows;
using karvolin::testkit::ScopedManualDispatch;

namespace {

// Pumps the UI thread's events until done is set, for at most 20 seconds.
// The bound is in time, not rounds: processEvents returns at once when
// nothing is queued, so a round count could run out before the worker posts.
void pumpUntil(const std::atomic<bool>& done) {
    QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// Drops queued calls instead of running them.
class Swallower : public QObject {
public:
    bool swallowed = false;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::MetaCall) {
            swallowed = true;
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

TEST(Invoke, FromWorkerRunsOnUiThreadReturnsAfterAndCarriesException) {
    QObject view;  // lives on this (the UI) thread
    CommandViewModelBase vm;
    vm.SetView(&view);
    EXPECT_FALSE(vm.InvokeRequired());

    std::atomic<bool> done{false};
    QThread* ranOn = nullptr;
    bool requiredOnWorker = false;
    bool sawRunBeforeReturn = false;
    std::string carried;
    int answer = 0;
    std::thread worker([&] {
        requiredOnWorker = vm.InvokeRequired();
        bool ran = false;
        vm.Invoke([&] {
            ranOn = QThread::currentThread();
            ran = true;
        });
        sawRunBeforeReturn = ran;
        try {
            vm.Invoke([] { throw std::runtime_error("from the UI thread"); });
        } catch (const std::runtime_error& e) {
            carried = e.what();
        }
        answer = vm.InvokeResult([] { return 42; }).value_or(0);
        done = true;
    });
    pumpUntil(done);
    worker.join();
    EXPECT_TRUE(requiredOnWorker);
    EXPECT_EQ(ranOn, QThread::currentThread());
    EXPECT_TRUE(sawRunBeforeReturn);
    EXPECT_EQ(carried, "from the UI thread");
    EXPECT_EQ(answer, 42);
}

TEST(Invoke, OnUiThreadRunsDirectly) {
    CommandViewModelBase vm;
    int n = 0;
    EXPECT_TRUE(vm.Invoke([&] { ++n; }));
    EXPECT_EQ(n, 1);
}

TEST(Invoke, ReturnsAtOnceOnceQuittingOrWhenTargetDies) {
    // Quitting: the call is refused without waiting for the UI thread.
    UiThreadInvoker::BeginQuit();
    bool ran = false, answered = true;
    std::thread([&] { answered = UiThreadInvoker::InvokeOn(nullptr, [&] { ran = true; }); }).join();
    UiThreadInvoker::ResetQuitting();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(ran);

    // The queued call is dropped without running (as when its target dies
    // first): the waiter is released and told so.
    Swallower target;
    std::atomic<bool> returned{false};
    bool result = true;
    std::thread worker([&] {
        result = UiThreadInvoker::InvokeOn(&target, [&] { ran = true; });
        returned = true;
    });
    pumpUntil(returned);
    worker.join();
    EXPECT_TRUE(target.swallowed);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(result);
}

TEST(Invoke, ManualDispatchRunsQueuedCallsWhenPumped) {
    ScopedManualDispatch ui;
    CommandViewModelBase vm;
    std::atomic<bool> finished{false};
    std::string carried;
    std::thread worker([&] {
        vm.Invoke([] {});
        try {
            vm.Invoke([] { throw std::logic_error("bad"); });
        } catch (const std::logic_error& e) {
            carried = e.what();
        }
        finished = true;
    });
    ASSERT_TRUE(ui.Service().WaitForPending(1));
    EXPECT_FALSE(finished) << "the worker waits until the test pumps";
    EXPECT_EQ(ui.Service().Pump(1), 1);
    ASSERT_TRUE(ui.Service().WaitForPending(1));
    EXPECT_EQ(ui.Service().Pump(), 1);
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(carried, "bad");
}

TEST(Invoke, QuitDuringARunningCallKeepsItsWaiterUntilTheCallEnds) {
    // The work itself starts the quit: its waiter must not be released while
    // the work still runs (the work may use the waiter's stack).
    std::atomic<bool> returned{false};
    bool result = false;
    bool workEnded = false;
    bool waiterReturnedEarly = false;
    std::thread worker([&] {
        result = UiThreadInvoker::InvokeOn(nullptr, [&] {
            UiThreadInvoker::BeginQuit();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            waiterReturnedEarly = returned.load();
            workEnded = true;
        });
        returned = true;
    });
    pumpUntil(returned);
    worker.join();
    UiThreadInvoker::ResetQuitting();
    EXPECT_TRUE(workEnded);
    EXPECT_FALSE(waiterReturnedEarly);
    EXPECT_TRUE(result);
}
