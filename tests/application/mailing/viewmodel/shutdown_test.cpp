// Closing the view model while a thread of the delivery client waits for the
// UI thread: the UI thread joins that thread, so the wait must give up.
#include "view_model_fakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace karvolin::pellumo::test {
namespace {

// Its destructor joins a thread of its own, as the real client joins its
// dispatcher and workers.
class ClientWithAThread : public FakeDeliveryClient {
public:
    std::thread raiser;
    ~ClientWithAThread() override
    {
        if (raiser.joinable())
            raiser.join();
    }
};

TEST(MailingViewModelShutdown, ClientThreadsWaitingForTheUiThreadAreReleased)
{
    ViewModelFixture f(false);
    ClientWithAThread* client = nullptr;
    f.vm->SetDeliveryClientFactory([&](ostrelan::net::core::ISynchronousInvoker* control) {
        auto c = std::make_unique<ClientWithAThread>();
        c->control = control;
        client = c.get();
        return std::unique_ptr<IMailingDeliveryClient>(std::move(c));
    });
    f.vm->Initialize();
    ASSERT_NE(client, nullptr);
    std::atomic<int> returned{0};
    client->raiser = std::thread([client, &returned] {
        client->jobCompleted();  // told to the run's queue: no wait
        ++returned;
        client->control->Invoke([] { ADD_FAILURE() << "ran after the view model was gone"; });
        ++returned;
        client->sessionLog(QStringLiteral("late"));
        ++returned;
    });
    // The queue's drain and the asked call wait for the UI thread, which
    // never pumps them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (f.ui.Service().Pending() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(f.ui.Service().Pending(), 2u);
    EXPECT_EQ(returned.load(), 1);

    f.vm.reset();  // hangs if the waiting call is not given up

    EXPECT_EQ(returned.load(), 3);
    // What was queued before no longer runs against the gone run.
    f.ui.Service().Pump();
}

}  // namespace
}  // namespace karvolin::pellumo::test
