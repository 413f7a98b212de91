// Start writes the profile on another thread and begins the run once the file
// is written: what the file holds and what the run sends is the window as it
// was when Start was pressed, and nothing that happens meanwhile (edits, a
// close, a stop, a failed write) is lost or runs out of order.
#include "tests/application/windows/main/main_window_fixture.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/sending_run.h"
#include "platform/core/data_protection.h"
#include "tests/support/loopback.h"

#include <QLineEdit>

namespace karvolin::pellumo::test {
namespace {

using testkit::MessageKind;

class StartSave : public MainWindowFixture {
protected:
    void Configure(MailingViewModel& model) override { model.SetRunSecondMs(1); }

    void SetUp() override
    {
        // A relay nobody listens on: every send fails at once, no peer needed.
        ClassSettings settings;
        settings.IfSendDirect = false;
        settings.IfSMTP = true;
        SmtpServer server;
        server.HostID = 1;
        server.Host = "127.0.0.1";
        server.Port = ::pellumo::testing::freeTcpPort();
        settings.AppendServer(server);
        ASSERT_TRUE(
            SettingsFile::Save(path("settings.xml"), settings, ::pellumo::platform::DataProtection(path("keys"))).Ok);
        MainWindowFixture::SetUp();
        form->txtSubject->setText(QStringLiteral("Before"));
        for (int i = 0; i < 4; ++i)
            AddRow(QStringLiteral("r%1@example.org").arg(i), i != 3);
        vm->SetIsModified(true);
    }

    bool Idle() const
    {
        return !vm->isSending() && !vm->IsRunSending() && !(vm->deliveryClient() && vm->deliveryClient()->IsBusy());
    }
    QString Status(int row) const { return form->Recipients().Text(row, ColumnStatus); }
};

TEST_F(StartSave, TheFileAndTheRunAreTheWindowAtStartWhateverIsEditedMeanwhile)
{
    dialogs.Service().QueueFiles({path("campaign.xml")});
    form->menus.start->trigger();
    // Before the run begins (no event has run yet): edits of the message and
    // the rows, as a quick user makes them.
    form->txtSubject->setText(QStringLiteral("After"));
    form->Recipients().SetChecked(0, false);
    form->Recipients().SetChecked(3, true);
    EXPECT_FALSE(form->menus.pause->isEnabled());
    // A second Start while the first is writing does nothing.
    form->menus.start->trigger();
    // The run begins once the file is written (it may end at once too: no
    // relay listens).
    ASSERT_TRUE(PumpUntil([&] { return LogLines().count(runtext::RunStartedLog()) > 0 || !vm->IsRunSending(); }));
    EXPECT_EQ(LogLines().count(runtext::RunStartedLog()), 1);

    const auto loaded = ProfileFile::Load(path("campaign.xml"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Message.toStdString();
    EXPECT_EQ(loaded.Loaded->Subject, "Before");
    const RecipientTable& stored = loaded.Loaded->AddressRows;
    ASSERT_EQ(stored.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stored.checked(i), i != 3) << i;
    // The edits came after the stored state: the profile stays modified.
    EXPECT_TRUE(vm->IsModified());
    EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*'))) << form->windowTitle().toStdString();

    // The run walks the stored recipients: rows 0 to 2, not row 3.
    EXPECT_EQ(vm->totalCount(), 3);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 60000));
    vm->Run()->DrainUiQueue();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form->Recipients().Image(i), 6) << i << " " << Status(i).toStdString();
    EXPECT_EQ(Status(3), QString());
    EXPECT_EQ(vm->failedCount(), 3);
    EXPECT_EQ(LogLines().count(runtext::RunStartedLog()), 1);
}

TEST_F(StartSave, AFailedWriteIsReportedAndNothingRuns)
{
    // The profile's folder cannot be made: a file stands where it would be.
    const QString blocker = Q(dir.write("blocker", "x"));
    dialogs.Service().QueueFiles({blocker + QStringLiteral("/campaign.xml")});
    const int errorsBefore = messages.Service().OfKind(MessageKind::Error).size();
    form->menus.start->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !vm->IsRunSending(); }));
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Error).size(), errorsBefore + 1);
    EXPECT_FALSE(vm->isSending());
    EXPECT_TRUE(vm->IsModified());
    EXPECT_TRUE(vm->ProfilePath().isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Status(i), runtext::Queued()) << i;
    EXPECT_EQ(LogLines().count(runtext::RunStartedLog()), 0);
    EXPECT_TRUE(form->menus.start->isEnabled());
}

TEST_F(StartSave, AStopWhileTheFileIsWrittenKeepsTheSaveAndSendsNothing)
{
    dialogs.Service().QueueFiles({path("campaign.xml")});
    form->menus.start->trigger();
    vm->Run()->CommandStop();
    ASSERT_TRUE(PumpUntil([&] { return !vm->IsRunSending(); }));
    EXPECT_FALSE(vm->isSending());
    EXPECT_FALSE(vm->IsModified());
    EXPECT_TRUE(ProfileFile::Load(path("campaign.xml")).Ok());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Status(i), runtext::Queued()) << i;
    EXPECT_EQ(LogLines().count(runtext::RunStartedLog()), 0);
    // The next Start runs.
    form->menus.start->trigger();
    // The run begins once the file is written (it may end at once too: no
    // relay listens).
    ASSERT_TRUE(PumpUntil([&] { return LogLines().count(runtext::RunStartedLog()) > 0 || !vm->IsRunSending(); }));
    EXPECT_EQ(LogLines().count(runtext::RunStartedLog()), 1);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 60000));
}

TEST_F(StartSave, ClosingWhileTheFileIsWrittenWaitsForItAndThenRefusesAsForARun)
{
    dialogs.Service().QueueFiles({path("campaign.xml")});
    form->menus.start->trigger();
    const int infos = messages.Service().OfKind(MessageKind::Info).size();
    EXPECT_FALSE(form->Close());
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Info).size(), infos + 1);
    EXPECT_TRUE(vm->isSending());
    const auto loaded = ProfileFile::Load(path("campaign.xml"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Message.toStdString();
    EXPECT_EQ(loaded.Loaded->AddressRows.size(), 4);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 60000));
}

TEST_F(StartSave, TheWindowGoingWhileTheFileIsWrittenLeavesTheWholeFile)
{
    dialogs.Service().QueueFiles({path("campaign.xml")});
    form->menus.start->trigger();
    vm->SetIsModified(false);
    windows::UiThreadInvoker::BeginQuit();
    form.reset();
    windows::UiThreadInvoker::ResetQuitting();
    const auto loaded = ProfileFile::Load(path("campaign.xml"));
    ASSERT_TRUE(loaded.Ok()) << loaded.Message.toStdString();
    EXPECT_EQ(loaded.Loaded->Subject, "Before");
    EXPECT_EQ(loaded.Loaded->AddressRows.size(), 4);
}

}  // namespace
}  // namespace karvolin::pellumo::test
