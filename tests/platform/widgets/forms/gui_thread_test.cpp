// Work handed to the GUI thread from a worker: where it runs, results,
// exceptions, order of posts, and quitting.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/widgets/forms/gui_thread.h"

using namespace pellumo::platform;

namespace {

// Runs body on a worker thread while the GUI loop turns; bounded by a timer.
void OnWorker(const std::function<void()>& body) {
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        body();
        finished = true;
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec();
    worker.join();
}

}  // namespace

TEST(GuiThread, InvokeRunsOnGuiThreadAndCarriesExceptionsBack) {
    QThread* gui = QCoreApplication::instance()->thread();
    QThread* ranOn = nullptr;
    bool invokeRequired = false;
    std::string caught;
    bool returned = false;
    OnWorker([&] {
        invokeRequired = GuiThread::InvokeRequired();
        returned = GuiThread::Invoke([&] { ranOn = QThread::currentThread(); });
        try {
            GuiThread::Invoke([] { throw std::runtime_error("from the GUI thread"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    EXPECT_TRUE(invokeRequired);
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, gui);
    EXPECT_EQ(caught, "from the GUI thread");
    EXPECT_FALSE(GuiThread::InvokeRequired());
}

TEST(GuiThread, PostsAndInvokesKeepTheWorkersOrder) {
    std::vector<int> seen;
    OnWorker([&] {
        for (int i = 0; i < 50; ++i) {
            if (i % 10 == 9)
                GuiThread::Invoke([&seen, i] { seen.push_back(i); });
            else
                GuiThread::Post([&seen, i] { seen.push_back(i); });
        }
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST(GuiThread, QuittingReleasesAWaitingWorker) {
    // The GUI thread does not turn its loop here: the worker would wait for
    // ever unless quitting releases it.
    std::atomic<bool> ran{false};
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = GuiThread::Invoke([&] { ran = true; }) ? 1 : 0; });
    std::this_thread::yield();
    GuiThread::SetQuitting(true);
    worker.join();
    // Once quitting, calls return at once without running.
    std::thread late([&] { EXPECT_FALSE(GuiThread::Invoke([&] { ran = true; })); });
    late.join();
    GuiThread::SetQuitting(false);
    // The abandoned call never runs, even when the loop turns again.
    QCoreApplication::processEvents();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(ran.load());
}
