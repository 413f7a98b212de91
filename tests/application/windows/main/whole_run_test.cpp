// A whole run driven from the window against aiosmtpd on loopback: import a
// recipient file, fill in sender and subject, start, pause, resume, stop and
// start again; rows, counters and log follow, and every message that arrived
// parses cleanly with Python's email package.
#include "main_window_fixture.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/sending_run.h"
#include "application/windows/main/log_list_model.h"
#include "platform/core/data_protection.h"
#include "tests/peers/mime_check.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <set>

namespace karvolin::pellumo::test {
namespace {

const std::string kPeer = PELLUMO_SOURCE_DIR "/tests/peers/smtp_peer.py";

class RelayPeer {
public:
    // Each message's answer waits dataDelayMs, so a run of a dozen lasts long
    // enough for the test's Stop to land in its middle even on a busy machine.
    explicit RelayPeer(int dataDelayMs = 0) : port_(::pellumo::testing::freeTcpPort())
    {
        process_ = std::make_unique<::pellumo::testing::ChildProcess>(std::vector<std::string>{
            "/usr/bin/python3", kPeer, "--host", "127.0.0.1", "--port", std::to_string(port_), "--out", out_.path(),
            "--delay-ms", std::to_string(dataDelayMs)});
        ready_ = process_->waitForOutput("READY", std::chrono::seconds(20));
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }
    // (rcpt, message bytes) of each message received, in arrival order.
    std::vector<std::pair<QString, std::string>> received() const
    {
        std::vector<std::pair<QString, std::string>> out;
        const QDir dir(Q(out_.path()));
        for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const QJsonObject env =
                QJsonDocument::fromJson(QByteArray::fromStdString(::pellumo::testing::readFile(dir.filePath(name).toStdString())))
                    .object();
            QString eml = dir.filePath(name);
            eml.replace(QStringLiteral(".json"), QStringLiteral(".eml"));
            out.emplace_back(env.value("to").toArray().at(0).toString(),
                             ::pellumo::testing::readFile(eml.toStdString()));
        }
        return out;
    }

private:
    TempDir out_;
    uint16_t port_;
    std::unique_ptr<::pellumo::testing::ChildProcess> process_;
    bool ready_ = false;
};

class WholeRun : public MainWindowFixture {
protected:
    void Configure(MailingViewModel& model) override { model.SetRunSecondMs(1); }

    int RowsWithStatus(const QString& status) const
    {
        int n = 0;
        for (int i = 0; i < form->Recipients().RowCount(); ++i)
            n += form->Recipients().Text(i, ColumnStatus) == status;
        return n;
    }
    bool Idle() const
    {
        return !vm->isSending() && !vm->IsRunSending() && !(vm->deliveryClient() && vm->deliveryClient()->IsBusy());
    }
    std::string LogText() const
    {
        auto* log = qobject_cast<LogListModel*>(form->lvLog->model());
        std::string out;
        for (int i = 0; log && i < log->Count(); ++i)
            out += log->Text(i).toStdString() + "\n";
        return out;
    }
};

TEST_F(WholeRun, ImportStartPauseResumeStopAndStartAgain)
{
    if (!::pellumo::testing::haveProgram("/usr/bin/python3"))
        GTEST_SKIP() << "no python3";
    RelayPeer relay(150);
    ASSERT_TRUE(relay.ready());

    ClassSettings settings;
    settings.IfSendDirect = false;
    settings.IfSMTP = true;
    settings.MaxThreads = 2;
    SmtpServer server;
    server.HostID = 1;
    server.Host = "127.0.0.1";
    server.Port = relay.port();
    settings.AppendServer(server);
    ASSERT_TRUE(SettingsFile::Save(path("settings.xml"), settings, ::pellumo::platform::DataProtection(path("keys"))).Ok);

    // Import: keyed blocks, the dialog's first format.
    const int count = 12;
    QByteArray file;
    for (int i = 0; i < count; ++i)
        file += QStringLiteral("%1. Company %1\r\nE-mail: r%1@example.org\r\nContact: Name %1\r\n\r\n").arg(i).toUtf8();
    QFile f(path("recipients.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    dialogs.Service().QueueFiles({path("recipients.txt")});
    form->menus.import->trigger();
    ASSERT_EQ(form->Recipients().RowCount(), count);

    form->txtFromEmail->setFocus();
    QTest::keyClicks(form->txtFromEmail, "sender@example.org");
    QTest::keyClicks(form->txtFromName, "The Sender");
    QTest::keyClicks(form->txtSubject, "Hello [NAME]");
    form->txtBody->setFocus();
    QTest::keyClicks(form->txtBody, "Dear [NAME]");
    EXPECT_EQ(vm->Subject(), "Hello [NAME]");

    // Start; pause at once, before the worker gets its first hand-over through.
    dialogs.Service().QueueFiles({path("campaign.xml")});
    form->menus.start->trigger();
    // The profile is written on another thread; the run begins after it.
    ASSERT_TRUE(PumpUntil([&] { return vm->isSending(); }));
    EXPECT_EQ(form->panels.state->text(), MainForm::SendingStateText());
    EXPECT_FALSE(form->SortingAllowed());
    ASSERT_TRUE(form->menus.pause->isEnabled());
    form->tools.pause->trigger();
    ASSERT_TRUE(PumpUntil([&] { return RowsWithStatus(runtext::Paused()) > 0; }));
    // What was handed over before the pause still arrives; then nothing more.
    ASSERT_TRUE(PumpUntil([&] { return !vm->deliveryClient()->IsBusy(); }));
    QTest::qWait(300);
    const size_t duringPause = relay.received().size();
    EXPECT_LT(duringPause, size_t(count));
    QTest::qWait(300);
    EXPECT_EQ(relay.received().size(), duringPause);
    // Closing is refused while paused.
    EXPECT_FALSE(form->Close());

    // Resume from the tool bar: its start follows the menu's.
    ASSERT_TRUE(form->menus.start->isEnabled());
    ASSERT_TRUE(form->tools.start->isEnabled());
    EXPECT_FALSE(form->tools.pause->isEnabled());
    form->tools.start->trigger();
    ASSERT_TRUE(PumpUntil([&] { return relay.received().size() >= duringPause + 3 || RowsWithStatus(runtext::Sent()) == count; }));
    form->tools.stop->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !vm->isSending() && !vm->IsRunSending(); }, 60000));
    const bool clientIdle = PumpUntil([&] { return Idle(); }, 10000);
    EXPECT_TRUE(clientIdle) << LogText();
    EXPECT_EQ(form->panels.state->text(), MainForm::IdleStateText());
    // The last answers may still wait in the run's queue for the next frame.
    vm->Run()->DrainUiQueue();
    const int sentFirst = RowsWithStatus(runtext::Sent());
    EXPECT_GT(sentFirst, 0);
    ASSERT_LT(sentFirst, count) << "the run ended before Stop reached it";

    // Start again: the rows still ticked go out.
    form->tools.start->trigger();
    ASSERT_TRUE(PumpUntil([&] { return Idle() && RowsWithStatus(runtext::Sent()) == count; }, 60000))
        << RowsWithStatus(runtext::Sent()) << "\n" << LogText();
    EXPECT_TRUE(form->SortingAllowed());
    for (int i = 0; i < count; ++i) {
        EXPECT_FALSE(form->Recipients().IsChecked(i)) << i;  // sent rows lose their tick
        EXPECT_EQ(form->Recipients().Image(i), 0) << i;
        EXPECT_FALSE(form->Recipients().Text(i, ColumnCarrier).isEmpty()) << i;
    }
    EXPECT_EQ(form->panels.sent->text(), MainForm::tr("Sent: %1").arg(vm->sentCount()));
    EXPECT_EQ(vm->sentCount() + sentFirst, count);
    auto* log = qobject_cast<LogListModel*>(form->lvLog->model());
    ASSERT_NE(log, nullptr);
    EXPECT_GT(log->Count(), count);

    const auto received = relay.received();
    ASSERT_EQ(received.size(), size_t(count));
    std::set<QString> addresses;
    for (const auto& [rcpt, message] : received) {
        addresses.insert(rcpt);
        const auto check = ::pellumo::testing::checkMime(message);
        ASSERT_TRUE(check.ran) << check.error;
        EXPECT_EQ(check.number("defects.count"), 0) << message.substr(0, 300);
        const QString n = rcpt.mid(1, rcpt.indexOf('@') - 1);
        EXPECT_EQ(check.text("headers.subject"), ("Hello Name " + n).toStdString());
        EXPECT_EQ(check.text("headers.to.0.address"), rcpt.toStdString());
        EXPECT_EQ(check.text("headers.from.0.address"), "sender@example.org");
    }
    EXPECT_EQ(addresses.size(), size_t(count));
    // The client's last all-done callbacks land before the window goes.
    QTest::qWait(300);

    // The run's results are unsaved changes: the title says so, closing
    // asks, and saving writes the sent rows unticked.
    EXPECT_TRUE(vm->IsModified());
    EXPECT_TRUE(form->windowTitle().endsWith('*')) << form->windowTitle().toStdString();
    const int asked = messages.Service().OfKind(testkit::MessageKind::QuestionOrCancel).size();
    messages.Service().QueueAnswer(testkit::MessageAnswer::Yes);
    EXPECT_TRUE(form->Close());
    EXPECT_EQ(messages.Service().OfKind(testkit::MessageKind::QuestionOrCancel).size(), asked + 1);
    const ProfileFile::LoadResult saved = ProfileFile::Load(path("campaign.xml"));
    ASSERT_TRUE(saved.Ok()) << saved.Message.toStdString();
    ASSERT_EQ(saved.Loaded->AddressCount(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_FALSE(saved.Loaded->AddressRows.checked(i)) << i;
        EXPECT_EQ(saved.Loaded->AddressRows.text(i, ColumnStatus), runtext::Sent()) << i;
    }
}

}  // namespace
}  // namespace karvolin::pellumo::test
