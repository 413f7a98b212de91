#include "run_fakes.h"

#include "application/mailing/run/address_filters.h"
#include "application/mailing/run/relay_rotation.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/sender_addresses.h"
#include "tests/peers/mime_check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace karvolin::pellumo;
using namespace karvolin::pellumo::test;

namespace {

SmtpServer server(int id, bool enabled = true, bool ifLimit = false, int nr = 0)
{
    SmtpServer s;
    s.HostID = id;
    s.Host = QStringLiteral("relay%1.test").arg(id);
    s.Port = 2500 + id;
    s.Enabled = enabled;
    s.IfLimit = ifLimit;
    s.NrPerSession = nr;
    return s;
}

void addRows(FakeHost& host, int n, const QString& domain = QStringLiteral("a.test"))
{
    for (int i = 0; i < n; ++i) host.addRow(QStringLiteral("r%1@%2").arg(i).arg(domain));
}

// ---- pure parts --------------------------------------------------------------

TEST(AddressFilters, FirstMatchingFilterInOrder)
{
    ClassSettings s;
    s.EmailBlackList = {QStringLiteral("Bad@X.test")};
    s.NameBlackList = {QStringLiteral("postmaster")};
    s.NoSendList = {QStringLiteral("quiet@x.test")};
    s.DomainBlackList = {QStringLiteral("spam.test")};
    const struct {
        const char* email;
        FilterResult expected;
    } cases[] = {
        {"bad@x.test", FilterResult::EmailBlackListed},
        {"POSTMASTER@x.test", FilterResult::NameBlackListed},
        {"quiet@x.test", FilterResult::OnNoSendList},
        {"a@spam.test", FilterResult::DomainBlackListed},
        {"a@sub.spam.test", FilterResult::DomainBlackListed},
        {"a@notspam.test", FilterResult::DomainBlackListed},  // ending letters are enough
        {"", FilterResult::InvalidAddress},
        {"a+b@x.test", FilterResult::InvalidAddress},
        {"a@x.museum", FilterResult::InvalidAddress},
        {"a@x.test\n", FilterResult::InvalidAddress},
        {"a b@x.test", FilterResult::InvalidAddress},
        {"ok.name-1@mail.x.test", FilterResult::Pass},
        {"a@[127.0.0.1]", FilterResult::Pass},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckAddressFilters(QString::fromLatin1(c.email), s), c.expected) << c.email;

    s.DomainBlackList = {QString()};
    EXPECT_EQ(CheckAddressFilters(QStringLiteral("ok@x.test"), s), FilterResult::DomainBlackListed);
}

TEST(RelayRotation, LimitsMoveTheRotationOn)
{
    const struct {
        const char* name;
        QList<SmtpServer> servers;
        bool limitPerConn;
        int recipients;
        std::vector<int> expected;  // chosen HostIDs, -1 for none
    } cases[] = {
        {"one server without limits", {server(1)}, false, 4, {1, 1, 1, 1}},
        {"own limit 2 then the next", {server(1, true, true, 2), server(2)}, false, 4, {1, 1, 2, 2}},
        {"limit 0 is left at once", {server(1, true, true, 0), server(2)}, false, 3, {2, 2, 2}},
        {"per-connection limit rotates", {server(1), server(2), server(3)}, true, 16,
         {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 1}},
        {"only one usable keeps going", {server(1, false), server(2, true, true, 1)}, false, 3, {2, 2, 2}},
        {"only disabled servers", {server(1, false), server(2, false)}, false, 1, {-1}},
        {"empty list", {}, false, 1, {-1}},
    };
    for (const auto& c : cases) {
        ClassSettings s;
        s.SMTPServerList = c.servers;
        s.IfLimitPerConn = c.limitPerConn;
        s.LimitPerConn = 5;
        RelayRotation rotation;
        std::vector<int> got;
        for (int i = 0; i < c.recipients; ++i) {
            const auto pos = rotation.Choose(s);
            got.push_back(pos ? s.SMTPServerList[*pos].HostID : -1);
            if (pos) rotation.CountSent();
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(SenderAddresses, EachModeAsTheTableSays)
{
    const MessageSender profile{QStringLiteral(" from@x.test "), QStringLiteral("From"), QString()};
    SenderAddresses relay = RelaySender(profile, server(1));
    EXPECT_EQ(relay.ShownAddress, QStringLiteral("from@x.test"));
    EXPECT_EQ(relay.DisplayName, QStringLiteral("From"));
    EXPECT_EQ(relay.EnvelopeSender, QStringLiteral("from@x.test"));

    MessageSender withReply = profile;
    withReply.Reply = QStringLiteral(" reply@x.test ");
    relay = RelaySender(withReply, server(1));
    EXPECT_EQ(relay.ShownAddress, QStringLiteral("reply@x.test"));
    EXPECT_EQ(relay.EnvelopeSender, QStringLiteral("from@x.test"));

    SmtpServer own = server(2);
    own.IfSpecifySender = true;
    own.SenderEmail = QStringLiteral("srv@r.test");
    own.SenderName = QStringLiteral("Server");
    relay = RelaySender(withReply, own);
    EXPECT_EQ(relay.ShownAddress, QStringLiteral("srv@r.test"));
    EXPECT_EQ(relay.DisplayName, QStringLiteral("Server"));
    EXPECT_EQ(relay.EnvelopeSender, QStringLiteral("srv@r.test"));

    const SenderAddresses direct = DirectSender(profile);
    EXPECT_EQ(direct.EnvelopeSender, QStringLiteral("from@x.test"));  // trimmed
}

// ---- the run -----------------------------------------------------------------

TEST(SendingRun, NothingCheckedStartsNoWorker)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("a@a.test"), false);
    f.run->CommandStart();
    EXPECT_FALSE(f.run->workerAlive());
    EXPECT_EQ(f.host.logCount(runtext::NothingCheckedLog()), 1);
    EXPECT_EQ(f.client.handoverCount(), 0);
    EXPECT_FALSE(f.host.sending());
}

TEST(SendingRun, CancelledSaveStartsNothing)
{
    RunFixture f;
    addRows(f.host, 2);
    f.host.profilePath.clear();
    f.dialogs.Service().QueueCancel();
    f.run->CommandStart();
    EXPECT_FALSE(f.run->workerAlive());
    EXPECT_EQ(f.host.saves, 1);
    EXPECT_EQ(f.host.rows[0].status, QString());
    // Answered with a file, the next Start runs.
    f.dialogs.Service().QueueFiles({QStringLiteral("/profiles/new.pml")});
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 2);
}

TEST(SendingRun, DirectRunSendsEveryCheckedRecipientAndFinishesOnce)
{
    RunFixture f;
    addRows(f.host, 3);
    f.host.addRow(QStringLiteral("skip@a.test"), false);
    f.host.settings.DNS = {QStringLiteral("127.0.0.53")};
    f.run->CommandStart();
    EXPECT_EQ(f.run->totalCount(), 3);
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 3);
    EXPECT_EQ(f.run->failedCount(), 0);
    EXPECT_EQ(f.run->inProgressCount(), 0);
    EXPECT_EQ(f.run->remainingCount(), 0);
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
    EXPECT_EQ(f.host.sendingStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.host.sendState, PlayState::Stop);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.host.rows[i].status, runtext::Sent());
        EXPECT_FALSE(f.host.rows[i].checked);
        EXPECT_EQ(f.host.rows[i].image, 0);
        EXPECT_EQ(f.host.rows[i].carrier, runtext::DirectCarrier());
    }
    EXPECT_TRUE(f.host.row(QStringLiteral("skip@a.test"))->status.isEmpty());
    const auto handovers = f.client.handovers();
    ASSERT_EQ(handovers.size(), 3u);
    for (std::size_t i = 0; i < handovers.size(); ++i) {
        EXPECT_FALSE(handovers[i].settings.UseRelay);
        EXPECT_EQ(handovers[i].settings.Port, 25);
        EXPECT_EQ(handovers[i].settings.DnsServers, std::vector<std::string>{"127.0.0.53"});
        EXPECT_EQ(handovers[i].sender, "sender@example.test");
        EXPECT_EQ(handovers[i].tag, std::to_string(i));
        EXPECT_EQ(handovers[i].recipients, std::vector<std::string>{f.host.rows[i].email.toStdString()});
    }
    ASSERT_EQ(f.composed.size(), 3u);
    EXPECT_EQ(f.composed[1].Subject, "Hello r1");
    EXPECT_EQ(f.composed[1].Body, "Dear r1 <r1@a.test>");
    EXPECT_TRUE(f.composed[1].AlternateBody.empty());
}

TEST(SendingRun, SendCallsEndingTogetherWriteOneCompletionLine)
{
    RunFixture f;
    addRows(f.host, 3);
    f.host.settings.DNS = {QStringLiteral("127.0.0.53")};
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    const int lines = f.host.logCount(runtext::JobCompleted(0));
    EXPECT_GE(lines, 1);
    // More all-done events with nothing answered in between: no new line.
    f.run->OnJobCompleted();
    f.run->OnJobCompleted();
    EXPECT_EQ(f.host.logCount(runtext::JobCompleted(0)), lines);
}

TEST(SendingRun, HtmlFormatCarriesTheBodyTwiceAndOnlyExistingAttachments)
{
    RunFixture f;
    addRows(f.host, 1);
    f.host.draft.Format = runtext::HtmlFormat();
    f.host.draft.Attachments = {QStringLiteral(PELLUMO_SOURCE_DIR "/CMakeLists.txt"),
                                QStringLiteral("/nonexistent/file.txt")};
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    ASSERT_EQ(f.composed.size(), 1u);
    EXPECT_EQ(f.composed[0].AlternateBody, f.composed[0].Body);
    EXPECT_EQ(f.composed[0].Attachments, QStringList{QStringLiteral(PELLUMO_SOURCE_DIR "/CMakeLists.txt")});
}

TEST(SendingRun, PersonalisedValuesCannotAddHeaders)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("eve@a.test"), true, QStringLiteral("Eve\r\nBcc: spy@x.test"));
    f.host.draft.Sender.FromName = QStringLiteral("[NAME]");
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    ASSERT_EQ(f.client.handoverCount(), 1);
    const auto check = pellumo::testing::checkMime(f.client.handovers()[0].message, "none");
    ASSERT_TRUE(check.ran) << check.error;
    EXPECT_EQ(check.number("defects.count"), 0);
    EXPECT_FALSE(check.has("headers.bcc.count"));
    EXPECT_EQ(check.text("headers.from.0.address"), "sender@example.test");
    EXPECT_EQ(check.text("headers.to.0.address"), "eve@a.test");
    EXPECT_EQ(check.text("headers.subject").substr(0, 9), "Hello Eve");
}

TEST(SendingRun, FilteredAndFailedRecipientsAreCountedAndTheRunStillEnds)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("ok@a.test"));
    f.host.addRow(QStringLiteral("down@a.test"));
    f.host.addRow(QStringLiteral("x@spam.test"));
    f.host.addRow(QStringLiteral("bad@a.test"));
    f.host.addRow(QStringLiteral("not an address"));
    f.host.settings.DomainBlackList = {QStringLiteral("spam.test")};
    f.host.settings.EmailBlackList = {QStringLiteral("BAD@a.test")};
    f.client.failures["down@a.test"] = "550 no such user";
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 1);
    EXPECT_EQ(f.run->failedCount(), 4);
    EXPECT_EQ(f.client.handoverCount(), 2);
    EXPECT_EQ(f.host.row(QStringLiteral("down@a.test"))->status, QStringLiteral("550 no such user"));
    EXPECT_EQ(f.host.row(QStringLiteral("x@spam.test"))->status,
              FilterFailureText(FilterResult::DomainBlackListed));
    EXPECT_EQ(f.host.row(QStringLiteral("bad@a.test"))->status,
              FilterFailureText(FilterResult::EmailBlackListed));
    for (const FakeRow& r : f.host.rows) {
        EXPECT_FALSE(r.checked) << r.email.toStdString();
        if (r.email != QStringLiteral("ok@a.test")) EXPECT_EQ(r.image, 6);
    }
    EXPECT_FALSE(f.host.sending());
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
}

TEST(SendingRun, DuplicateCheckUnchecksBeforeTheProfileIsStored)
{
    RunFixture f;
    f.host.checkDuplicate = true;
    f.host.addRow(QStringLiteral("d@a.test"));
    f.host.addRow(QStringLiteral("D@a.test"));
    f.host.addRow(QStringLiteral("d@a.test"));
    f.run->CommandStart();
    EXPECT_EQ(f.run->totalCount(), 2);
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.client.handoverCount(), 2);
    EXPECT_EQ(f.host.rows[2].status, QStringLiteral("Duplicate"));
}

TEST(SendingRun, ThreadLimitHandsOverOnlyAfterAnAnswer)
{
    for (int limit : {0, 1, 3}) {
        RunFixture f;
        addRows(f.host, 6);
        f.host.settings.MaxThreads = limit;
        f.client.setHold(true);
        f.run->CommandStart();
        const int expected = limit < 1 ? 1 : limit;
        ASSERT_TRUE(pumpUntil([&] { return f.client.handoverCount() == expected; }));
        // Nothing more goes until an answer comes.
        pumpUntil([] { return false; }, 50);
        EXPECT_EQ(f.client.handoverCount(), expected) << limit;
        f.client.release(1);
        ASSERT_TRUE(pumpUntil([&] { return f.client.handoverCount() == expected + 1; }));
        f.releaseAll();
        ASSERT_TRUE(f.settle());
        EXPECT_EQ(f.run->sentCount(), 6);
        EXPECT_LE(f.client.maxOutstanding(), expected);
        for (const Handover& h : f.client.handovers()) EXPECT_EQ(h.settings.MaxConcurrentGroups, expected);
    }
}

TEST(SendingRun, RelayRotationSettingsPerHandover)
{
    RunFixture f;
    addRows(f.host, 4);
    f.host.settings.IfSendDirect = false;
    f.host.settings.IfSMTP = true;
    f.host.settings.MaxThreads = 4;
    SmtpServer a = server(1, true, true, 2);
    a.IfAuth = true;
    a.UserID = QStringLiteral("ua");
    a.Password = QStringLiteral("pa");
    SmtpServer b = server(2);
    b.IfSpecifySender = true;
    b.SenderEmail = QStringLiteral("b@relay.test");
    b.UserID = QStringLiteral("unused");
    f.host.settings.SMTPServerList = {a, b};
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    const auto h = f.client.handovers();
    ASSERT_EQ(h.size(), 4u);
    const char* hosts[] = {"relay1.test", "relay1.test", "relay2.test", "relay2.test"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(h[i].settings.UseRelay);
        EXPECT_EQ(h[i].settings.RelayHost, hosts[i]);
    }
    EXPECT_EQ(h[0].settings.Port, 2501);
    EXPECT_EQ(h[0].settings.AuthUserName, "ua");
    EXPECT_EQ(h[0].settings.Password, "pa");
    EXPECT_EQ(h[0].sender, "sender@example.test");
    EXPECT_EQ(h[3].settings.AuthUserName, "");  // no IfAuth: no credentials
    EXPECT_EQ(h[3].sender, "b@relay.test");
    EXPECT_EQ(f.host.rows[0].carrier, runtext::RelayCarrier(1));
    EXPECT_EQ(f.host.rows[3].carrier, runtext::RelayCarrier(2));
    EXPECT_EQ(f.run->sentCount(), 4);
}

TEST(SendingRun, NoUsableServerEndsTheRunOnceWithoutRetry)
{
    RunFixture f;
    addRows(f.host, 3);
    f.host.settings.IfSendDirect = false;
    f.host.settings.IfSMTP = true;
    f.host.settings.IfRetryFail = true;
    f.host.settings.SMTPServerList = {server(1, false)};
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.errors(), QStringList{runtext::NoUsableServer()});
    EXPECT_EQ(f.client.handoverCount(), 0);
    EXPECT_FALSE(f.host.sending());
    EXPECT_FALSE(f.host.retryTimerRunning());
    EXPECT_EQ(f.host.retryStarts, 0);
    EXPECT_EQ(f.host.logCount(runtext::Stopped()), 1);
    EXPECT_EQ(f.host.rows[2].status, runtext::Stopped());
    // The window is not stuck: a later Start runs again.
    f.host.settings.SMTPServerList = {server(2)};
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 3);
}

TEST(SendingRun, ThrottlePausesBeforeEachLaterGroup)
{
    RunFixture f;
    addRows(f.host, 7);
    f.host.settings.IfLimitPerConn = true;
    f.host.settings.LimitPerConn = 3;
    f.host.settings.PerConnDelay = 2;
    f.host.settings.MaxThreads = 10;
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.host.logCount(runtext::Throttle(2)), 2);
    EXPECT_EQ(f.run->sentCount(), 7);
    // Throttle lines come before the fourth and the seventh hand-over.
    int sentBefore = 0;
    std::vector<int> at;
    for (const QString& l : f.host.journal) {
        if (l.startsWith(QStringLiteral("row ")) && l.endsWith(runtext::Sending())) ++sentBefore;
        if (l == QStringLiteral("log ") + runtext::Throttle(2)) at.push_back(sentBefore);
    }
    EXPECT_EQ(at, (std::vector<int>{3, 6}));
}

TEST(SendingRun, StopRightAfterStartHandsNothingOver)
{
    RunFixture f;
    addRows(f.host, 3);
    f.run->CommandStop();  // idle: nothing to stop
    EXPECT_TRUE(f.host.sendingStates.empty());
    // A worker that gets as far as composing before the Stop waits there
    // until Stop has returned; nothing may be handed over after it.
    std::atomic<bool> stopped{false};
    f.run->setHandOverProbe([&](SendingRun::HandOverStep step) {
        if (step != SendingRun::HandOverStep::Composing) return;
        for (int i = 0; i < 500 && !stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    f.run->CommandStart();
    f.run->CommandStop();
    stopped = true;
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.client.handoverCount(), 0);
    EXPECT_EQ(f.host.logCount(runtext::Stopped()), 1);
    for (const FakeRow& r : f.host.rows) EXPECT_EQ(r.status, runtext::Stopped());
    EXPECT_FALSE(f.host.sending());
}

// Stop, or Pause and then Resume, pressed while the worker is at each step
// of the second hand-over. Before the hand-over lock the command lands
// first; with the lock held it takes effect once the hand-over is made.
TEST(SendingRun, StopPauseAndResumeAtEachStepOfAHandOver)
{
    using Step = SendingRun::HandOverStep;
    const struct {
        Step step;
        const char* name;
        bool locked;
    } steps[] = {
        {Step::Composing, "composing", false}, {Step::Composed, "composed", false},
        {Step::Waiting, "thread-limit wait", false}, {Step::Marked, "row marked", true},
        {Step::HandedOver, "after SendAsync", true},
    };
    for (const auto& at : steps) {
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(std::string(at.name) + (stop ? ", stop" : ", pause and resume"));
            RunFixture f;
            addRows(f.host, 3);
            f.host.settings.MaxThreads = 1;
            // The first hand-over is answered, the second waits: the worker
            // cannot get past the third's thread-limit wait on its own.
            f.client.setHold(true);
            f.client.release(1);
            std::atomic<int> seen{0};
            std::atomic<bool> landed{false};
            f.run->setHandOverProbe([&](Step step) {
                if (step != at.step || ++seen != 2) return;
                f.ui.Service().BeginInvoke([&] {
                    if (stop)
                        f.run->CommandStop();
                    else
                        f.run->CommandPause();
                    landed = true;
                });
                // With the lock held the command cannot run before the
                // worker goes on; otherwise it runs first.
                if (at.locked) return;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!landed && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            f.run->CommandStart();
            ASSERT_TRUE(pumpUntil([&] { return landed.load(); }));
            f.releaseAll();
            const int handedOver = at.locked ? 2 : 1;
            if (stop) {
                ASSERT_TRUE(f.settle());
                EXPECT_EQ(f.client.handoverCount(), handedOver);
                EXPECT_EQ(f.run->sentCount(), handedOver);
                for (int i = handedOver; i < 3; ++i) EXPECT_EQ(f.host.rows[i].status, runtext::Stopped()) << i;
                EXPECT_EQ(f.host.logCount(runtext::Stopped()), 1);
                EXPECT_FALSE(f.host.sending());
                continue;
            }
            ASSERT_TRUE(pumpUntil([&] { return f.run->sentCount() == handedOver && !f.client.IsBusy(); }));
            pumpUntil([] { return false; }, 30);
            EXPECT_EQ(f.client.handoverCount(), handedOver) << "nothing is handed over while paused";
            for (int i = handedOver; i < 3; ++i) EXPECT_EQ(f.host.rows[i].status, runtext::Paused()) << i;
            EXPECT_NE(f.host.rows[1].status, at.locked ? runtext::Paused() : runtext::Sent());
            f.run->CommandStart();
            ASSERT_TRUE(f.settle());
            std::vector<std::string> tags;
            for (const Handover& h : f.client.handovers()) tags.push_back(h.tag);
            EXPECT_EQ(tags, (std::vector<std::string>{"0", "1", "2"})) << "each remaining row once";
            EXPECT_EQ(f.run->sentCount(), 3);
            EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
        }
    }
}

// What the window sees over a long run with answers coming from the
// client's own thread while the worker hands over: every row's states in
// their order, its sending state before anything of its hand-over, the
// worker's order of hand-overs, progress merged per batch, counters that
// add up.
TEST(SendingRun, TheWindowSeesTheWorkersOrderOverARunOfAThousand)
{
    RunFixture f;
    const int n = 1000;
    addRows(f.host, n);
    f.host.settings.MaxThreads = 4;
    for (int i = 0; i < n; i += 7) f.client.failures[QStringLiteral("r%1@a.test").arg(i).toStdString()] = "550 no";
    f.run->CommandStart();
    ASSERT_TRUE(f.settle(60000));
    const int failures = int(f.client.failures.size());
    EXPECT_EQ(f.run->sentCount(), n - failures);
    EXPECT_EQ(f.run->failedCount(), failures);
    EXPECT_EQ(f.run->sentCount() + f.run->failedCount(), f.run->totalCount());
    EXPECT_EQ(f.client.handoverCount(), n);

    // Per row: queued, sending, started, progress..., sent or the error.
    std::map<QString, QStringList> states;
    std::map<QString, std::set<int>> progressBatches;
    std::map<QString, int> firstSeen;  // journal position of the row's sending state
    QStringList sendingOrder;
    for (int j = 0; j < f.host.journal.size(); ++j) {
        const QString& e = f.host.journal[j];
        if (!e.startsWith(QStringLiteral("row "))) continue;
        const QString email = e.section(QLatin1Char(' '), 1, 1);
        const QString status = e.section(QLatin1Char(' '), 2);
        if (status.startsWith(runtext::RunStarted() + QLatin1Char(' '))) {
            EXPECT_TRUE(progressBatches[email].insert(f.host.journalBatch[size_t(j)]).second)
                << "two progress updates of " << email.toStdString() << " in one batch";
            if (states[email].value(states[email].size() - 1) != QStringLiteral("progress"))
                states[email] << QStringLiteral("progress");
            continue;
        }
        if (status == runtext::Sending()) {
            sendingOrder << email;
            firstSeen[email] = j;
        }
        states[email] << status;
    }
    for (int i = 0; i < n; ++i) {
        const QString email = QStringLiteral("r%1@a.test").arg(i);
        const QString tag = QString::number(i);
        const bool fails = i % 7 == 0;
        QStringList expected{runtext::Queued(), runtext::Sending(), runtext::GroupStarted(tag, QString())};
        if (states[email].contains(QStringLiteral("progress"))) expected << QStringLiteral("progress");
        expected << (fails ? QStringLiteral("550 no") : runtext::Sent());
        EXPECT_EQ(states[email], expected) << email.toStdString();
        // The row shows its sending state before the log has anything of
        // its hand-over.
        const int started = int(f.host.journal.indexOf(QStringLiteral("log ") + runtext::GroupStarted(tag, QString())));
        const int answered = int(f.host.journal.indexOf(
            QStringLiteral("log ") + (fails ? runtext::ErrorLog(tag, QStringLiteral("550 no")) : runtext::SentLog(tag))));
        ASSERT_GE(started, 0) << i;
        EXPECT_LT(firstSeen[email], started) << i;
        EXPECT_LT(started, answered) << i;
        if (i > 0) ASSERT_EQ(sendingOrder[i], email);
    }
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
}

// The run composes from the draft as last published: a subject edited while
// the run goes reaches the messages handed over after the edit, also the
// one that was already composed and waited for the thread limit.
TEST(SendingRun, ASubjectEditedDuringTheRunReachesTheFollowingMessages)
{
    RunFixture f;
    addRows(f.host, 3);
    f.host.settings.MaxThreads = 1;
    ASSERT_TRUE(f.startHeld(1));
    f.host.draft.Subject = QStringLiteral("Changed for [NAME]");
    f.host.publishDraft();
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    const auto h = f.client.handovers();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_NE(h[0].message.find("Subject: Hello r0"), std::string::npos);
    EXPECT_NE(h[1].message.find("Subject: Changed for r1"), std::string::npos);
    EXPECT_NE(h[2].message.find("Subject: Changed for r2"), std::string::npos);
}

TEST(SendingRun, HugeAndNegativeSecondsNeitherOverflowNorHang)
{
    RunFixture f;
    addRows(f.host, 3);
    f.host.settings.IfLimitPerConn = true;
    f.host.settings.LimitPerConn = 1;
    f.host.settings.PerConnDelay = -5;
    f.host.settings.IfRetryFail = true;
    f.host.settings.RetryFail = 2000000000;
    f.client.failures["r2@a.test"] = "451 later";
    f.run->setSecondMs(1000);
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 2);
    EXPECT_TRUE(f.host.retryTimerRunning());
    EXPECT_GT(f.host.retryPeriodMs(), 0);
}

TEST(SendingRun, StopInterruptsEveryWaitAtOnce)
{
    // Throttle delay of an hour, thread-limit wait with no answer, pause.
    for (int point = 0; point < 3; ++point) {
        RunFixture f;
        addRows(f.host, 5);
        f.run->setSecondMs(1000);
        if (point == 0) {
            f.host.settings.IfLimitPerConn = true;
            f.host.settings.LimitPerConn = 1;
            f.host.settings.PerConnDelay = 3600;
        }
        f.client.setHold(point == 1);
        f.run->CommandStart();
        if (point == 0)
            ASSERT_TRUE(pumpUntil([&] { return f.host.logCount(runtext::Throttle(3600)) == 1; }));
        if (point == 1) ASSERT_TRUE(pumpUntil([&] { return f.client.handoverCount() == 1; }));
        if (point == 2) {
            f.client.setHold(true);
            f.run->CommandPause();
        }
        pumpUntil([] { return false; }, 30);
        f.run->CommandStop();
        ASSERT_TRUE(pumpUntil([&] { return !f.run->workerAlive(); }, 5000)) << point;
        EXPECT_FALSE(f.host.sending()) << point;
        EXPECT_EQ(f.host.logCount(runtext::Stopped()), 1) << point;
        EXPECT_EQ(f.host.rows[4].status, runtext::Stopped()) << point;
        EXPECT_EQ(f.host.sendState, PlayState::Stop);
        f.releaseAll();
        ASSERT_TRUE(f.settle());
        EXPECT_EQ(f.host.logCount(runtext::Stopped()), 1) << "stop reset runs once";
        EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 0);
        EXPECT_EQ(f.run->inProgressCount(), 0);
    }
}

TEST(SendingRun, PauseHoldsTheWorkerAndResumeGoesOn)
{
    RunFixture f;
    addRows(f.host, 4);
    ASSERT_TRUE(f.startHeld(1));
    f.run->CommandPause();
    EXPECT_EQ(f.host.sendState, PlayState::Pause);
    EXPECT_EQ(f.host.rows[3].status, runtext::Paused());
    f.client.release(1);
    ASSERT_TRUE(pumpUntil([&] { return f.run->sentCount() == 1; }));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(f.client.handoverCount(), 1) << "nothing is handed over while paused";
    EXPECT_TRUE(f.run->workerAlive());
    // Pausing again changes nothing; Start resumes without a new thread.
    f.run->CommandPause();
    f.run->CommandStart();
    EXPECT_EQ(f.host.rows[3].status, runtext::Queued());
    EXPECT_EQ(f.host.logCount(runtext::Resumed()), 1);
    EXPECT_EQ(f.host.saves, 1);
    EXPECT_EQ(f.run->totalCount(), 4);
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 4);
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
}

TEST(SendingRun, PauseThenStopThenStartBeginsANewRun)
{
    RunFixture f;
    addRows(f.host, 3);
    ASSERT_TRUE(f.startHeld(1));
    f.run->CommandPause();
    f.run->CommandStop();
    ASSERT_TRUE(pumpUntil([&] { return !f.run->workerAlive(); }));
    EXPECT_FALSE(f.host.sending());
    // The hand-over in flight is still unanswered: no second run over it.
    f.run->CommandStart();
    EXPECT_EQ(f.host.logCount(runtext::ClientBusyLog()), 1);
    EXPECT_FALSE(f.run->workerAlive());
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 1);
    f.run->CommandStart();
    EXPECT_EQ(f.host.logCount(runtext::Resumed()), 0);
    EXPECT_TRUE(f.host.sending());
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->totalCount(), 2);
    EXPECT_EQ(f.run->sentCount(), 2);
    EXPECT_FALSE(f.host.sending());
}

TEST(SendingRun, PauseAfterTheLastHandoverDefersTheFinishToTheResume)
{
    RunFixture f;
    addRows(f.host, 1);
    f.host.settings.MaxThreads = 2;  // the worker ends right after its one hand-over
    f.client.setHold(true);
    f.run->CommandStart();
    ASSERT_TRUE(pumpUntil([&] { return !f.run->workerAlive(); }));
    f.run->CommandPause();
    f.client.release(1);
    ASSERT_TRUE(pumpUntil([&] { return f.run->sentCount() == 1 && !f.client.IsBusy(); }));
    pumpUntil([] { return false; }, 30);
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 0);
    EXPECT_TRUE(f.host.sending());
    f.run->CommandStart();
    EXPECT_EQ(f.host.logCount(runtext::FinishedLog()), 1);
    EXPECT_FALSE(f.host.sending());
}

TEST(SendingRun, RetryRunsAgainOverFailedRowsUntilTheySucceed)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("ok@a.test"));
    f.host.addRow(QStringLiteral("later@a.test"));
    f.host.settings.IfRetryFail = true;
    f.host.settings.RetryFail = 7;
    f.client.failures["later@a.test"] = "451 try later";
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_TRUE(f.host.retryTimerRunning());
    EXPECT_EQ(f.host.retryPeriodMs(), 7);  // 7 run-seconds of 1 ms
    EXPECT_TRUE(f.host.sending());
    EXPECT_TRUE(f.host.row(QStringLiteral("later@a.test"))->checked);
    EXPECT_EQ(f.host.logCount(runtext::RetryScheduled(7)), 1);

    f.client.failures.clear();
    ASSERT_TRUE(f.retryTimer()->Fire());
    EXPECT_FALSE(f.host.retryTimerRunning());
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->totalCount(), 1);
    EXPECT_EQ(f.run->sentCount(), 1);
    EXPECT_EQ(f.host.retryStarts, 1);
    EXPECT_FALSE(f.host.sending());
    EXPECT_EQ(f.client.handoverCount(), 3);
}

TEST(SendingRun, StopDuringTheRetryWaitStopsTheTimer)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("later@a.test"));
    f.host.settings.IfRetryFail = true;
    f.client.failures["later@a.test"] = "451 try later";
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    ASSERT_TRUE(f.host.retryTimerRunning());
    f.run->CommandStop();
    EXPECT_FALSE(f.host.retryTimerRunning());
    EXPECT_FALSE(f.host.sending());
    EXPECT_FALSE(f.retryTimer()->Fire());
    f.run->RetryTick();  // a tick already queued does nothing
    pumpUntil([] { return false; }, 30);
    EXPECT_EQ(f.client.handoverCount(), 1);
    EXPECT_FALSE(f.run->workerAlive());
}

TEST(SendingRun, PauseDuringTheRetryWaitLeavesStartUsable)
{
    RunFixture f;
    f.host.addRow(QStringLiteral("later@a.test"));
    f.host.settings.IfRetryFail = true;
    f.client.failures["later@a.test"] = "451 try later";
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    f.run->CommandPause();
    EXPECT_FALSE(f.host.retryTimerRunning());
    f.client.failures.clear();
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 1);
    EXPECT_FALSE(f.host.sending());
}

TEST(SendingRun, RowsFoundByKeyAndGoneRowsAreIgnored)
{
    RunFixture f;
    addRows(f.host, 3);
    f.client.setHold(true);
    f.host.settings.MaxThreads = 3;
    f.run->CommandStart();
    ASSERT_TRUE(pumpUntil([&] { return f.client.handoverCount() == 3; }));
    // The user removes the first row and re-sorts the rest.
    f.host.removeRow(QStringLiteral("r0@a.test"));
    std::swap(f.host.rows[0], f.host.rows[1]);
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 3);
    EXPECT_EQ(f.run->inProgressCount(), 0);
    EXPECT_EQ(f.host.row(QStringLiteral("r1@a.test"))->status, runtext::Sent());
    EXPECT_EQ(f.host.row(QStringLiteral("r2@a.test"))->status, runtext::Sent());
    EXPECT_FALSE(f.host.sending());
}

TEST(SendingRun, StrayAndRepeatedAnswersDoNotDriveCountersNegative)
{
    RunFixture f;
    addRows(f.host, 1);
    ASSERT_TRUE(f.startHeld(1));
    f.run->OnGroupFinished(QStringLiteral("99"));
    f.run->OnSendError(QStringLiteral("x"), QStringLiteral("junk"));
    EXPECT_EQ(f.run->inProgressCount(), 1);
    f.run->OnSendError(QStringLiteral("0"), QStringLiteral("550 refused"));
    f.run->OnGroupFinished(QStringLiteral("0"));  // a second answer of the same hand-over
    EXPECT_EQ(f.run->inProgressCount(), 0);
    f.run->DrainUiQueue();
    EXPECT_EQ(f.run->failedCount(), 1);
    EXPECT_EQ(f.run->sentCount(), 0);
    EXPECT_EQ(f.host.rows[0].status, QStringLiteral("550 refused"));
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->inProgressCount(), 0);
    EXPECT_EQ(f.run->failedCount(), 1);
}

TEST(SendingRun, StartWhileTheClientIsBusyOnlyLogs)
{
    RunFixture f;
    addRows(f.host, 2);
    ASSERT_TRUE(f.startHeld(1));
    f.run->CommandStop();
    ASSERT_TRUE(pumpUntil([&] { return !f.run->workerAlive(); }));
    const int reloads = f.host.reloads;
    f.run->CommandStart();
    EXPECT_EQ(f.host.logCount(runtext::ClientBusyLog()), 1);
    EXPECT_EQ(f.host.reloads, reloads);
    EXPECT_FALSE(f.run->workerAlive());
}

TEST(SendingRun, ComposerFailureMarksTheRecipientFailed)
{
    karvolin::testkit::ScopedManualTimers timers;
    karvolin::testkit::ScopedManualDispatch ui;
    FakeHost host;
    FakeClient client(host);
    SendingRun run(host, client, [](const OutgoingMessage& m) -> ostrelan::net::core::MemoryStream {
        if (m.To.startsWith(QLatin1Char('b'))) throw std::runtime_error("cannot read attachment");
        return ostrelan::net::core::MemoryStream("x");
    });
    client.setRun(&run);
    host.addRow(QStringLiteral("a@a.test"));
    host.addRow(QStringLiteral("b@a.test"));
    run.CommandStart();
    ASSERT_TRUE(pumpUntil([&] { return !run.workerAlive() && client.quiet() && !run.runActive(); }));
    EXPECT_EQ(run.sentCount(), 1);
    EXPECT_EQ(run.failedCount(), 1);
    EXPECT_EQ(host.rows[1].status, QStringLiteral("cannot read attachment"));
    EXPECT_EQ(host.offThreadTouches.load(), 0);
}

}  // namespace

namespace {

TEST(SendingRun, AutoSaveDuringARunLeavesTheRunOnItsSnapshot)
{
    RunFixture f;
    addRows(f.host, 2);
    f.client.setHold(true);
    f.host.autoSaveTimer->SetInterval(120000);
    f.host.autoSaveTimer->Start();
    f.run->CommandStart();
    ASSERT_TRUE(pumpUntil([&] { return f.client.handoverCount() == 1; }));
    f.host.addRow(QStringLiteral("late@a.test"));
    ASSERT_TRUE(f.autoSaveTimer()->Fire());
    EXPECT_EQ(f.host.saves, 2);
    f.releaseAll();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.client.handoverCount(), 2);
    EXPECT_EQ(f.run->totalCount(), 2);
    EXPECT_EQ(f.host.row(QStringLiteral("late@a.test"))->status, QString());
}

TEST(SendingRun, AnAbandonedUiCallEndsTheWorker)
{
    // The default-mail-client mode is where the worker waits for the UI
    // thread: its send runs there.
    RunFixture f;
    addRows(f.host, 3);
    f.host.settings.IfSendMAPI = true;
    f.run->CommandStart();
    // The worker waits in its first call to the UI thread; the application quits.
    ASSERT_TRUE(f.ui.Service().WaitForPending(1));
    f.ui.Service().AbandonAll();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (f.run->workerAlive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(f.run->workerAlive());
    EXPECT_EQ(f.host.rows[0].status, runtext::Queued());
}

}  // namespace
