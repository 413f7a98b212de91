// The UI dispatch service from worker threads, the delivery client's Qt
// invoker, and the UI timers.
#include <gmock/gmock.h>

#include <QThread>
#include <stdexcept>

#include "foundation/viewmodel/ui_dispatch_service.h"
#include "support.h"
#include "toolkit/controls/services/synchronize_invoke.h"
#include "toolkit/controls/services/ui_dispatch_service.h"
#include "toolkit/controls/services/ui_timer_factory.h"

using namespace karvolin::windows::forms;
using testing_support::OnWorker;

TEST(UIDispatchService, WorkerCallsRunOnTheGuiThreadWithOrWithoutWindows) {
    QThread* gui = QCoreApplication::instance()->thread();
    struct Case {
        const char* name;
        bool withWindow;
    };
    for (const Case& c : {Case{"open window", true}, Case{"every window closed", false}}) {
        std::unique_ptr<Form> window;
        if (c.withWindow) {
            window = std::make_unique<Form>();
            window->Show();
        }
        ASSERT_EQ(UIDispatchService::MainForm() != nullptr, c.withWindow) << c.name;
        UIDispatchService service;
        QThread* ranOn = nullptr;
        bool required = false, returned = false;
        std::string caught;
        OnWorker([&] {
            required = service.InvokeRequired();
            returned = service.Invoke([&] { ranOn = QThread::currentThread(); });
            try {
                service.Invoke([] { throw std::runtime_error("thrown on the GUI thread"); });
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
        });
        EXPECT_TRUE(required) << c.name;
        EXPECT_TRUE(returned) << c.name;
        EXPECT_EQ(ranOn, gui) << c.name;
        EXPECT_EQ(caught, "thrown on the GUI thread") << c.name;
        EXPECT_FALSE(service.InvokeRequired()) << c.name;
        if (window)
            window->Close();
    }
}

TEST(UIDispatchService, PostsKeepTheWorkersOrderWithInvokes) {
    Form window;
    window.Show();
    UIDispatchService service;
    std::vector<int> seen;
    OnWorker([&] {
        for (int i = 0; i < 60; ++i) {
            // Alternate targets and kinds: one queue keeps them in order.
            QObject* view = i % 2 ? static_cast<QObject*>(&window) : nullptr;
            if (i % 7 == 6)
                service.Invoke([&seen, i] { seen.push_back(i); }, view);
            else
                service.BeginInvoke([&seen, i] { seen.push_back(i); }, view);
        }
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(seen[i], i);
    window.Close();
}

TEST(UIDispatchService, QuittingReleasesAWaitingWorker) {
    // The GUI thread does not turn its loop: only the quit releases the worker.
    UIDispatchService service;
    std::atomic<int> answer{-1};
    std::atomic<bool> ran{false};
    std::thread worker([&] { answer = service.Invoke([&] { ran = true; }) ? 1 : 0; });
    for (int i = 0; i < 200 && answer.load() < 0; ++i)
        QThread::msleep(1);
    karvolin::windows::UiThreadInvoker::BeginQuit();
    worker.join();
    std::thread late([&] { EXPECT_FALSE(service.Invoke([&] { ran = true; })); });
    late.join();
    karvolin::windows::UiThreadInvoker::ResetQuitting();
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(ran.load());
}

TEST(UIDispatchService, MainFormFallsBackFromDisposedDefaultView) {
    auto* first = new Form();
    Form second;
    first->Show();
    second.Show();
    UIDispatchService::SetDefaultView(&second);
    EXPECT_EQ(UIDispatchService::MainForm(), &second);
    UIDispatchService::SetDefaultView(new QObject(first));  // not a form: none
    EXPECT_EQ(UIDispatchService::DefaultView(), nullptr);
    UIDispatchService::SetDefaultView(&second);
    second.Close();
    // The default view is gone: the active form or the first usable open one.
    EXPECT_EQ(UIDispatchService::MainForm(), first);
    delete first;
    EXPECT_EQ(UIDispatchService::MainForm(), nullptr);
}

TEST(QtInvoker, DeliveryEventsArriveOnTheGuiThread) {
    QThread* gui = QCoreApplication::instance()->thread();
    QtInvoker invoker;  // no control: the GUI thread all the same
    QThread* ranOn = nullptr;
    std::string caught;
    OnWorker([&] {
        invoker.Invoke([&] { ranOn = QThread::currentThread(); });
        try {
            invoker.Invoke([] { throw std::logic_error("event handler failed"); });
        } catch (const std::logic_error& e) {
            caught = e.what();
        }
    });
    EXPECT_EQ(ranOn, gui);
    EXPECT_EQ(caught, "event handler failed");
}

TEST(UITimerFactory, TimerMadeAndStartedOnAWorkerTicksOnTheGuiThread) {
    QThread* gui = QCoreApplication::instance()->thread();
    UITimerFactory factory;
    std::unique_ptr<karvolin::framework::ITimer> timer;
    OnWorker([&] {
        timer = factory.UITimer();
        timer->SetInterval(5);
        timer->Start();
    });
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->thread(), gui);
    QEventLoop loop;
    QThread* tickedOn = nullptr;
    int ticks = 0;
    QObject::connect(timer.get(), &karvolin::framework::ITimer::Tick, &loop, [&] {
        tickedOn = QThread::currentThread();
        if (++ticks == 3)
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(tickedOn, gui);
    OnWorker([&] { timer->Stop(); });
    EXPECT_FALSE(timer->Enabled());
}
