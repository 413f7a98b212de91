#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>

#include "tests/transport/smtp/event_log.h"
#include "tests/transport/smtp/queue_invoker.h"
#include "tests/transport/smtp/scripted_peer.h"
#include "tests/support/loopback.h"
#include "transport/core/transport_tuning.h"
#include "transport/smtp/smtp_delivery_client.h"

using namespace ostrelan::net;
using namespace ostrelan::net::smtp;
using pellumo::testing::EventLog;
using pellumo::testing::PeerScript;
using pellumo::testing::QueueInvoker;
using pellumo::testing::ScriptedPeer;

namespace {

const std::string kMsg = "Subject: t\r\n\r\nhello\r\n";

void relayTo(SmtpDeliveryClient& client, uint16_t port) {
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(port);
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> withPrefix(const std::vector<std::string>& v, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : v)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(SmtpDeliveryClient, GroupsByDomainKeyAndRaisesOnTheInvokersThread) {
    ScriptedPeer peer(PeerScript{});
    QueueInvoker invoker;
    SmtpDeliveryClient client(&invoker);
    EventLog log(client, true);
    relayTo(client, peer.port());
    std::vector<std::thread::id> completionThreads;
    client.SendAsync({"a@x.test", "b@X.test", "c@x.test", "nobody", "\"N\" <d@x.test>", "other"}, "s@a.test",
                     core::MemoryStream(kMsg), "17");
    ASSERT_TRUE(log.waitFor("completed"));
    auto events = log.events();
    EXPECT_EQ(sorted(withPrefix(events, "started")),
              (std::vector<std::string>{"started 17 \"N\" <d@x.test> via 127.0.0.1",
                                        "started 17 a@x.test,c@x.test via 127.0.0.1",
                                        "started 17 b@X.test via 127.0.0.1",
                                        "started 17 nobody,other via 127.0.0.1"}))  // the empty key
        << testing::PrintToString(events);
    EXPECT_EQ(withPrefix(events, "finished").size(), 4u);
    EXPECT_EQ(withPrefix(events, "completed").size(), 1u);
    EXPECT_EQ(events.back(), "completed busy=0");
    auto threads = log.threads();
    for (std::size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(threads[i], invoker.threadId()) << events[i];
    EXPECT_NE(threads.back(), invoker.threadId());  // JobCompleted is not marshalled
}

// A control that is told of events: the worker never waits for its thread.
// With that thread held, a whole job runs to its end; the events then come
// in the order they were raised, all on the control's thread.
TEST(SmtpDeliveryClient, ATellingControlNeverHoldsTheWorkerBack) {
    ScriptedPeer peer(PeerScript{});
    QueueInvoker invoker(true);
    invoker.hold();
    SmtpDeliveryClient client(&invoker);
    EventLog log(client, true);
    relayTo(client, peer.port());
    client.SendAsync({"a@x.test", "b@x.test"}, "s@a.test", core::MemoryStream(kMsg), "5");
    ASSERT_TRUE(log.waitFor("completed"));
    EXPECT_EQ(log.events(), std::vector<std::string>{"completed busy=0"});
    invoker.release();
    ASSERT_TRUE(log.waitFor("finished"));
    const auto events = log.events();
    ASSERT_GE(events.size(), 4u) << testing::PrintToString(events);
    EXPECT_EQ(events[1], "started 5 a@x.test,b@x.test via 127.0.0.1");
    for (std::size_t i = 2; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].substr(0, 9), "progress ") << i;
    EXPECT_EQ(events.back(), "finished a@x.test,b@x.test failed []");
    const auto threads = log.threads();
    for (std::size_t i = 1; i < threads.size(); ++i) EXPECT_EQ(threads[i], invoker.threadId()) << events[i];
}

TEST(SmtpDeliveryClient, WorkersStayWithinTheLimitPlusOne) {
    PeerScript script;
    script.greetDelayMs = 30;
    ScriptedPeer peer(script);
    SmtpDeliveryClient client;
    EventLog log(client);
    relayTo(client, peer.port());
    client.SetMaxConcurrentGroups(0);
    EXPECT_EQ(client.MaxConcurrentGroups(), 1);
    client.SetMaxConcurrentGroups(2);
    // A worker's connection is open only while it is registered, so the
    // count seen as each group starts bounds the open connections. (The
    // peer's own count lags behind the client's closes.)
    std::atomic<int> most{0};
    client.GroupStarted.Add([&](SmtpDeliveryClient& c, const SendGroupEventArgs&) {
        int n = c.ActiveWorkerCount();
        int seen = most.load();
        while (n > seen && !most.compare_exchange_weak(seen, n)) {
        }
    });
    std::vector<std::string> recipients;
    for (int i = 0; i < 12; ++i) recipients.push_back("r@d" + std::to_string(i) + ".test");
    client.SendAsync(recipients, "s@a.test", core::MemoryStream(kMsg), "1");
    ASSERT_TRUE(log.waitFor("completed"));
    EXPECT_EQ(withPrefix(log.events(), "finished").size(), 12u);
    EXPECT_LE(most.load(), 3);
    EXPECT_GE(most.load(), 2);
    EXPECT_FALSE(client.IsBusy());
    EXPECT_EQ(client.ActiveWorkerCount(), 0);
}

TEST(SmtpDeliveryClient, EmptyJobOnlyCompletes) {
    SmtpDeliveryClient client;
    EventLog log(client);
    client.SendAsync({}, "s@a.test", core::MemoryStream(kMsg), "1");
    ASSERT_TRUE(log.waitFor("completed"));
    EXPECT_EQ(log.events(), std::vector<std::string>{"completed busy=0"});
}

TEST(SmtpDeliveryClient, ErrorsAreRecordedWithoutCallbacks) {
    // Made before the client, so that they outlive the JobCompleted callback
    // of the last call, which may still run while the client closes.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    SmtpDeliveryClient client;
    client.JobCompleted.Add([&](SmtpDeliveryClient&) {
        std::lock_guard l(m);
        done = true;
        cv.notify_all();
    });
    relayTo(client, pellumo::testing::freeTcpPort());
    client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "5");
    std::unique_lock l(m);
    ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(30), [&] { return done; }));
    auto errors = client.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Tag, "5");
    EXPECT_EQ(errors[0].ErrorType, SMTP_ErrorType::UnKnown);
    EXPECT_EQ(errors[0].Recipients, std::vector<std::string>{"r@b.test"});
    l.unlock();
    client.SendAsync({}, "s@a.test", core::MemoryStream(kMsg), "6");  // a new call starts a new list
    EXPECT_TRUE(client.Errors().empty());
}

TEST(SmtpDeliveryClient, EachCallKeepsItsSettingsSnapshot) {
    PeerScript first, second;
    second.bindAddress = "127.0.0.2";
    ScriptedPeer a(first), b(second);
    QueueInvoker invoker;
    SmtpDeliveryClient client(&invoker);
    EventLog log(client);
    client.SetMaxConcurrentGroups(4);
    relayTo(client, a.port());
    // Each call takes its snapshot when it is made.
    client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "first");
    client.SetRelayHost("127.0.0.2");
    client.SetPort(b.port());
    client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "second");
    ASSERT_TRUE(log.waitFor("completed", 2));
    EXPECT_TRUE(a.waitForConnections(1, std::chrono::seconds(5)));
    EXPECT_TRUE(b.waitForConnections(1, std::chrono::seconds(5)));
    EXPECT_EQ(a.connections(), 1);
    EXPECT_EQ(b.connections(), 1);
    EXPECT_EQ(sorted(withPrefix(log.events(), "started")),
              (std::vector<std::string>{"started first r@b.test via 127.0.0.1",
                                        "started second r@b.test via 127.0.0.2"}));
}

TEST(SmtpDeliveryClient, OverlappingJobsCompleteTogether) {
    TransportTuning tuning;
    // The quick job's replies must come within this even on a loaded machine.
    tuning.smtpReadTimeout = std::chrono::seconds(2);
    ScopedTransportTuning scoped(tuning);
    PeerScript slow;
    slow.stallAt = "MAIL";
    ScriptedPeer stalled(slow), quick{PeerScript{}};
    SmtpDeliveryClient client;
    EventLog log(client);
    relayTo(client, stalled.port());
    client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "1");
    ASSERT_TRUE(log.waitFor("started"));
    client.SetPort(quick.port());
    client.SendAsync({"q@b.test"}, "s@a.test", core::MemoryStream(kMsg), "2");
    ASSERT_TRUE(log.waitFor("completed", 2));
    auto events = log.events();
    ASSERT_EQ(events.size(), 6u) << testing::PrintToString(events);
    // Neither job completes while the stalled worker still runs.
    EXPECT_EQ(withPrefix(std::vector<std::string>(events.begin(), events.begin() + 4), "completed").size(), 0u)
        << testing::PrintToString(events);
    EXPECT_EQ(withPrefix(events, "error UnKnown r@b.test: TimeOut").size(), 1u);
    EXPECT_EQ(withPrefix(events, "finished q@b.test").size(), 1u);
}

TEST(SmtpDeliveryClient, FailingCallbackBecomesAnErrorEvent) {
    ScriptedPeer peer(PeerScript{});
    SmtpDeliveryClient client;
    EventLog log(client);
    client.GroupStarted.Add([](SmtpDeliveryClient&, const SendGroupEventArgs&) {
        throw std::runtime_error("callback broke");
    });
    relayTo(client, peer.port());
    client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "1");
    ASSERT_TRUE(log.waitFor("completed"));
    EXPECT_EQ(withPrefix(log.events(), "error UnKnown r@b.test: callback broke").size(), 1u);
}

// One loop thread serves every dialogue of the client: a peer that stops
// answering holds its own dialogue only, and closing the client cuts it.
TEST(SmtpDeliveryClient, AStalledDialogueHoldsOnlyItself) {
    TransportTuning tuning;
    tuning.smtpReadTimeout = std::chrono::hours(1);  // only the cut ends the stall
    ScopedTransportTuning scoped(tuning);
    PeerScript slow;
    slow.stallAt = "MAIL";
    ScriptedPeer stalled(slow), quick{PeerScript{}};
    // Made before the client: its last events come while it closes.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> events;
    auto record = [&](std::string e) {
        std::lock_guard l(m);
        events.push_back(std::move(e));
        cv.notify_all();
    };
    auto client = std::make_unique<SmtpDeliveryClient>();
    client->GroupFinished.Add([&](SmtpDeliveryClient&, const SendGroupEventArgs& e) { record("finished " + e.Tag); });
    client->SendError.Add([&](SmtpDeliveryClient&, const SendErrorEventArgs& e) { record("error " + e.Tag + ": " + e.Text); });
    client->SetMaxConcurrentGroups(4);
    relayTo(*client, stalled.port());
    client->SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(kMsg), "stalled");
    client->SetPort(quick.port());
    for (int i = 0; i < 6; ++i) client->SendAsync({"q@b.test"}, "s@a.test", core::MemoryStream(kMsg), "quick");
    {
        std::unique_lock l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(30), [&] { return events.size() >= 6; }))
            << testing::PrintToString(events);
        EXPECT_EQ(events, std::vector<std::string>(6, "finished quick"));
    }
    EXPECT_TRUE(client->IsBusy());
    auto closed = std::async(std::launch::async, [&] { client.reset(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    closed.get();
    std::lock_guard l(m);
    ASSERT_EQ(events.size(), 7u) << testing::PrintToString(events);
    EXPECT_EQ(events.back(), "error stalled: UnKnownError");
}
