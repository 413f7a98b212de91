// Runs in the "default mail client" mode started from the window, with mail
// programs that misbehave (fixtures) and with msmtp against a relay that
// refuses a recipient: what the user sees in the rows and the log is what
// happened to each message.
#include "main_window_fixture.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/mapi/simple_mapi.h"
#include "application/mailing/run/run_texts.h"
#include "platform/core/data_protection.h"
#include "tests/peers/mime_check.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cerrno>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace karvolin::pellumo::test {
namespace {

const char* const kFixture = PELLUMO_SOURCE_DIR "/tests/application/mailing/mapi/fake_sendmail.py";

class MailProgramRun : public MainWindowFixture {
protected:
    void Configure(MailingViewModel& model) override { model.SetRunSecondMs(1); }

    void SetUp() override
    {
        ClassSettings settings;
        settings.IfSendDirect = false;
        settings.IfSendMAPI = true;
        ASSERT_TRUE(SettingsFile::Save(path("settings.xml"), settings, ::pellumo::platform::DataProtection(path("keys"))).Ok);
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        for (const char* name : {"PELLUMO_SENDMAIL", "FAKE_SENDMAIL_DIR", "FAKE_SENDMAIL_MODE", "FAKE_SENDMAIL_STDERR"})
            qunsetenv(name);
        SimpleMapi::SetDefaultTimeoutMs(120000);
    }

    // Two recipients, one attachment of the size that once arrived cut short;
    // Start from the menu and wait for the run to end.
    bool RunWithAttachment(const QString& attachment)
    {
        AddRow(QStringLiteral("ann@a.test"));
        AddRow(QStringLiteral("bob@b.test"));
        form->Attachments().AddFile(attachment);
        form->txtSubject->setText(QStringLiteral("Report"));
        dialogs.Service().QueueFiles({path("campaign.xml")});
        form->menus.start->trigger();
        return PumpUntil([&] { return !vm->isSending() && !vm->IsRunSending(); }, 60000);
    }
    QString Status(int row) const { return form->Recipients().Text(row, ColumnStatus); }
};

std::string bigFile(TempDir& dir, std::string* sha256)
{
    std::mt19937 random(3);
    std::string bytes(2737630, '\0');
    for (char& c : bytes)
        c = char(random());
    *sha256 = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
    return dir.write("report.bin", bytes);
}

bool processGone(pid_t pid)
{
    if (::kill(pid, 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

struct ProgramCase {
    const char* name;
    const char* mode;
    const char* stderrText;
    int timeoutMs;
    bool sent;
    const char* logHas;  // in the failure line of each recipient
};

class MisbehavingMailProgram : public MailProgramRun, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(MisbehavingMailProgram, RowsAndLogTellWhatHappened)
{
    const ProgramCase& c = GetParam();
    TempDir out;
    std::string sha256;
    const QString attachment = Q(bigFile(out, &sha256));
    TempDir received;
    qputenv("PELLUMO_SENDMAIL", kFixture);
    qputenv("FAKE_SENDMAIL_DIR", QByteArray::fromStdString(received.path()));
    qputenv("FAKE_SENDMAIL_MODE", c.mode);
    qputenv("FAKE_SENDMAIL_STDERR", c.stderrText);
    SimpleMapi::SetDefaultTimeoutMs(c.timeoutMs);

    ASSERT_TRUE(RunWithAttachment(attachment)) << LogLines().join('\n').toStdString();
    const QStringList log = LogLines();
    for (int row = 0; row < 2; ++row) {
        const QString email = form->Recipients().Text(row, ColumnEmail);
        if (c.sent) {
            EXPECT_EQ(Status(row), runtext::Sent()) << email.toStdString() << "\n" << log.join('\n').toStdString();
            EXPECT_EQ(log.count(runtext::MapiSent(email)), 1) << email.toStdString();
            const std::string message = ::pellumo::testing::readFile(
                received.file(QStringLiteral("%1.eml").arg(row + 1, 4, 10, QLatin1Char('0')).toStdString()));
            const auto check = ::pellumo::testing::checkMime(message, "none");
            ASSERT_TRUE(check.ran) << check.error;
            EXPECT_EQ(check.number("defects.count"), 0);
            EXPECT_EQ(check.text("headers.to.0.address"), email.toStdString());
            EXPECT_EQ(check.number("leaves.1.size"), 2737630);
            EXPECT_EQ(check.text("leaves.1.sha256"), sha256);
        } else {
            EXPECT_EQ(form->Recipients().Image(row), 6) << email.toStdString();
            EXPECT_TRUE(Status(row).contains(QString::fromUtf8(c.logHas))) << Status(row).toStdString();
        }
    }
    if (!c.sent) {
        const QString failed = runtext::MapiSendFailed(MapiResultText(MAPI_E_FAILURE));
        int lines = 0;
        for (const QString& line : log)
            lines += line.startsWith(failed) && line.contains(QString::fromUtf8(c.logHas));
        EXPECT_EQ(lines, 2) << log.join('\n').toStdString();
    }
    // Children the program started: gone with it after a time-out, else left
    // to finish (ended here).
    for (int n = 1; n <= 2; ++n) {
        QFile child(Q(received.file(QStringLiteral("%1.child").arg(n, 4, 10, QLatin1Char('0')).toStdString())));
        if (!child.open(QIODevice::ReadOnly))
            continue;
        const pid_t pid = pid_t(child.readAll().toInt());
        ASSERT_GT(pid, 1);
        if (c.sent) {
            ::kill(pid, SIGKILL);
            continue;
        }
        EXPECT_TRUE(PumpUntil([&] { return processGone(pid); }, 5000)) << "the program's child outlived the time-out";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, MisbehavingMailProgram,
    ::testing::Values(ProgramCase{"ClosesItsErrorOutputEarly", "close-stderr", "", 20000, true, ""},
                      ProgramCase{"LeavesABackgroundChild", "background", "", 20000, true, ""},
                      ProgramCase{"Hangs", "hang", "sendmail: the queue is locked\nmore\n", 700, false,
                                  "did not finish within 0.7 s and was ended; sendmail: the queue is locked)"}),
    [](const auto& info) { return std::string(info.param.name); });

// HOME with an msmtp configuration that relays to the given port.
class MsmtpHome {
public:
    explicit MsmtpHome(uint16_t port)
    {
        const std::string rc = dir_.write(".msmtprc", "defaults\nauth off\ntls off\naccount default\nhost 127.0.0.1\n"
                                                      "port " + std::to_string(port) + "\nfrom user@sender.test\n");
        ::chmod(rc.c_str(), 0600);
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(dir_.path()));
        qputenv("PELLUMO_SENDMAIL", "msmtp");
    }
    ~MsmtpHome() { qputenv("HOME", oldHome_); }

private:
    TempDir dir_;
    QByteArray oldHome_;
};

TEST_F(MailProgramRun, MsmtpsOwnReasonStandsBesideTheResultInTheLog)
{
    if (!::pellumo::testing::haveProgram("msmtp") || !::pellumo::testing::haveProgram("/usr/bin/python3"))
        GTEST_SKIP() << "msmtp or python3 is not installed";
    TempDir relayOut;
    const uint16_t port = ::pellumo::testing::freeTcpPort();
    ::pellumo::testing::ChildProcess relay({"/usr/bin/python3", PELLUMO_SOURCE_DIR "/tests/peers/smtp_peer.py", "--host",
                                            "127.0.0.1", "--port", std::to_string(port), "--out", relayOut.path(),
                                            "--refuse", "bob@b.test"});
    ASSERT_TRUE(relay.waitForOutput("READY", std::chrono::seconds(20)));
    MsmtpHome home(port);
    TempDir files;
    std::string sha256;
    ASSERT_TRUE(RunWithAttachment(Q(bigFile(files, &sha256)))) << LogLines().join('\n').toStdString();

    EXPECT_EQ(Status(0), runtext::Sent());
    EXPECT_EQ(form->Recipients().Image(1), 6);
    const QStringList log = LogLines();
    QString failure;
    for (const QString& line : log)
        if (line.startsWith(runtext::MapiSendFailed(QString())))
            failure = line;
    // The result text, then msmtp's first line in parentheses.
    EXPECT_TRUE(failure.contains(QStringLiteral(" (msmtp: ")) && failure.endsWith(QStringLiteral("bob@b.test not accepted by the server)")))
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("msmtp:")).size(), 1);
    const QDir dir(Q(relayOut.path()));
    const QStringList messages = dir.entryList({QStringLiteral("*.eml")}, QDir::Files);
    ASSERT_EQ(messages.size(), 1);
    const auto check = ::pellumo::testing::checkMime(
        ::pellumo::testing::readFile(dir.filePath(messages[0]).toStdString()), "none");
    ASSERT_TRUE(check.ran) << check.error;
    EXPECT_EQ(check.number("leaves.1.size"), 2737630);
    EXPECT_EQ(check.text("leaves.1.sha256"), sha256);
}

}  // namespace
}  // namespace karvolin::pellumo::test
