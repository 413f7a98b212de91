// The application object: exceptions from event handlers go to the
// unexpected-error handler and never cross the loop; quitting releases a
// worker waiting in a synchronous invoke.
#include <gmock/gmock.h>

#include <QTimer>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "foundation/viewmodel/ui_dispatch_service.h"
#include "platform/widgets/forms/application.h"

using ::pellumo::platform::Application;

namespace {

QString MessageOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

}  // namespace

TEST(Application, ExceptionsOfEventHandlersReachTheHandlerAndTheLoopGoesOn) {
    QStringList seen;
    int observed = 0;
    Application::SetUnexpectedErrorHandler([&](std::exception_ptr e) { seen << MessageOf(e); });
    const int token = Application::AddErrorObserver([&](std::exception_ptr) { ++observed; });
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("first"); });
    QTimer::singleShot(0, qApp, [] { throw std::logic_error("second"); });
    QTimer::singleShot(0, qApp, [&] {
        after = true;
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(after);
    EXPECT_THAT(seen, ::testing::ElementsAre("first", "second"));
    EXPECT_EQ(observed, 2);
    Application::RemoveErrorObserver(token);
    // A handler that throws itself does not take the loop down either.
    Application::SetUnexpectedErrorHandler([](std::exception_ptr) { throw std::runtime_error("handler"); });
    EXPECT_NO_THROW(Application::ReportUnexpected(std::make_exception_ptr(std::runtime_error("x"))));
    Application::SetUnexpectedErrorHandler({});
}

TEST(Application, QuitReleasesAWorkerInASynchronousInvoke) {
    // Runs last: the application is quitting afterwards.
    std::atomic<int> answer{-1};
    std::atomic<bool> entered{false};
    std::thread worker;
    QTimer::singleShot(0, qApp, [&] {
        worker = std::thread([&] {
            entered = true;
            answer = karvolin::windows::UiThreadInvoker::InvokeOn(qApp, [] {}) ? 1 : 0;
        });
        while (!entered)
            std::this_thread::yield();
        // The GUI thread asks to quit instead of running the worker's call.
        QCoreApplication::quit();
    });
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    QCoreApplication::exec();
    worker.join();
    EXPECT_NE(answer.load(), -1);
    EXPECT_TRUE(karvolin::windows::UiThreadInvoker::IsQuitting());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
