#include "application/mailing/campaign/class_settings.h"
#include "campaign_test_util.h"
#include "platform/core/data_protection.h"
#include "platform/core/nameserver_source.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <climits>
#include <sys/stat.h>

using namespace karvolin::pellumo;
using namespace campaign_test;
using ::pellumo::platform::DataProtection;
using ::pellumo::platform::ScopedNameserverFixture;
using pellumo::testing::TempDir;

namespace {

struct SettingsEnv {
    TempDir dir;
    ScopedNameserverFixture dns{"# machine\nnameserver 192.0.2.53\nsearch example\n"};
    DataProtection protection{Q(dir.file("keys"))};
    QString path = Q(dir.file("MailSettings.xml"));
};

int modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return int(st.st_mode & 0777);
}

}  // namespace

TEST(Settings, NoFileGivesTheDefaults)
{
    SettingsEnv env;
    auto r = SettingsFile::Load(env.path, env.protection);
    ASSERT_EQ(r.FileStatus, SettingsFile::Status::Missing);
    ASSERT_TRUE(r.Settings);
    const ClassSettings& s = *r.Settings;
    EXPECT_TRUE(s.IfSendDirect);
    EXPECT_FALSE(s.IfSMTP);
    EXPECT_FALSE(s.IfSendMAPI);
    EXPECT_EQ(s.EffectiveMaxThreads(), 1);
    EXPECT_FALSE(s.IfRetryFail);
    EXPECT_EQ(s.RetryFail, 60);
    EXPECT_FALSE(s.IfAutoSave);
    EXPECT_EQ(s.AutoSaveInterval, 120);
    EXPECT_TRUE(s.IfReplaceDup);
    EXPECT_TRUE(s.CheckDuplicate);
    EXPECT_EQ(s.LimitPerConn, 5);
    EXPECT_EQ(s.PerConnDelay, 2);
    EXPECT_EQ(s.DNS, QStringList({"192.0.2.53"}));
    EXPECT_EQ(s.ServerCount(), 0);
}

TEST(Settings, ReadsTheOriginalLayout)
{
    SettingsEnv env;
    auto r = SettingsFile::Load(Fixture("original_settings.xml"), env.protection);
    ASSERT_EQ(r.FileStatus, SettingsFile::Status::Ok) << r.Message.toStdString();
    const ClassSettings& s = *r.Settings;
    EXPECT_FALSE(s.CheckDuplicate);
    EXPECT_TRUE(s.IfRetryFail);
    EXPECT_EQ(s.RetryFail, 100);  // 300 in the file: above the dialog's range
    EXPECT_TRUE(s.IfSMTP);
    EXPECT_FALSE(s.IfSendDirect);
    EXPECT_TRUE(s.IfCreateDup);
    EXPECT_FALSE(s.IfReplaceDup);
    EXPECT_EQ(s.MaxThreads, 1);  // 0 in the file
    EXPECT_EQ(s.EffectiveMaxThreads(), 1);
    EXPECT_EQ(r.AdjustedText().toStdString(), "Settings outside their ranges: RetryFail 300 is used as 100, "
                                              "MaxThreads 0 is used as 1, AutoSaveInterval 0 is used as 1.");
    EXPECT_EQ(s.EmailBlackList, QStringList({"spam@example.com", "abuse@example.com"}));
    EXPECT_EQ(s.NoSendList, QStringList({"boss@example.com"}));
    EXPECT_EQ(s.NameBlackList, QStringList({"postmaster"}));
    EXPECT_EQ(s.DomainBlackList, QStringList({".invalid"}));
    // The machine's servers first, then the stored ones.
    EXPECT_EQ(s.DNS, QStringList({"192.0.2.53", "192.0.2.1", "192.0.2.2"}));
    ASSERT_EQ(s.ServerCount(), 2);
    const SmtpServer& a = s.SMTPServerList[0];
    EXPECT_EQ(a.HostID, 1);
    EXPECT_EQ(a.Host, "relay.example.org");
    EXPECT_EQ(a.Port, 587);
    EXPECT_TRUE(a.IfAuth);
    EXPECT_EQ(a.UserID, "mailer");
    EXPECT_EQ(a.Password, "clear-secret");
    EXPECT_TRUE(a.IfLimit);
    EXPECT_EQ(a.NrPerSession, 50);
    EXPECT_TRUE(a.IfSpecifySender);
    EXPECT_EQ(a.SenderEmail, "relay-sender@example.org");
    EXPECT_EQ(a.SenderName, "Relay Sender");
    EXPECT_EQ(a.ReplyEmail, "relay-reply@example.org");
    EXPECT_FALSE(a.Enabled);
    // Absent elements: port 25, enabled.
    const SmtpServer& b = s.SMTPServerList[1];
    EXPECT_EQ(b.Port, 25);
    EXPECT_TRUE(b.Enabled);
    // A Windows-protected password: empty, with a notice, never shown.
    EXPECT_EQ(b.Password, "");
    EXPECT_TRUE(b.PasswordUnreadable());
    ASSERT_EQ(r.Notices.size(), 1);
    EXPECT_TRUE(r.Notices[0].contains("backup.example.org"));
    EXPECT_FALSE(r.Notices[0].contains("AQAAAN"));
}

TEST(Settings, RoundTripProtectsPasswordsAndKeepsTheDnsListFromGrowing)
{
    SettingsEnv env;
    auto first = SettingsFile::Load(Fixture("original_settings.xml"), env.protection);
    ASSERT_TRUE(first.Usable());
    for (int round = 0; round < 3; ++round) {
        auto loaded = SettingsFile::Load(round == 0 ? Fixture("original_settings.xml") : env.path, env.protection);
        ASSERT_TRUE(loaded.Usable()) << loaded.Message.toStdString();
        auto w = SettingsFile::Save(env.path, *loaded.Settings, env.protection);
        ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    }
    const QByteArray text = ReadBytes(env.path);
    EXPECT_FALSE(text.contains("clear-secret"));
    EXPECT_EQ(text.count("<DNS>"), 3);
    qsizetype at = 0;
    for (const char* el : {"<CheckDuplicate>", "<IfRetryFail>", "<RetryFail>", "<IfLimitPerConn>", "<LimitPerConn>",
                           "<PerConnDelay>", "<MaxThreads>", "<IfSendDirect>", "<IfSendMAPI>", "<IfSMTP>",
                           "<IfReplaceDup>", "<IfNoImportDup>", "<IfCreateDup>", "<IfAutoSave>", "<AutoSaveInterval>",
                           "<EmailBlackList>", "<NoSendList>", "<NameBlackList>", "<DomainBlackList>", "<DNS>",
                           "<SMTPServers>", "<HostID>", "<Host>", "<Port>", "<IfAuth>", "<UserID>", "<Password>",
                           "<IfLimit>", "<NrPerSession>", "<IfSpecifySender>", "<SenderEmail>", "<SenderName>",
                           "<ReplyEmail>", "<Enabled>"}) {
        const qsizetype next = text.indexOf(el, at);
        EXPECT_GT(next, at) << el;  // in the order of the original layout
        at = next;
    }
    // The unreadable Windows value is written back as it was.
    EXPECT_TRUE(text.contains("AQAAANCMnd8BFdERjHoAwE/Cl+sBAAAAZXhhbXBsZQ=="));
    EXPECT_EQ(modeOf(env.path), 0600);

    auto back = SettingsFile::Load(env.path, env.protection);
    ASSERT_EQ(back.FileStatus, SettingsFile::Status::Ok);
    const ClassSettings& s = *back.Settings;
    EXPECT_EQ(s.DNS, QStringList({"192.0.2.53", "192.0.2.1", "192.0.2.2"}));
    EXPECT_EQ(s.SMTPServerList[0].Password, "clear-secret");
    EXPECT_EQ(s.RetryFail, 100);
    EXPECT_TRUE(back.Adjusted.isEmpty());  // the clamped values were saved
    EXPECT_EQ(s.EmailBlackList, first.Settings->EmailBlackList);
    EXPECT_EQ(s.SMTPServerList[1].Host, "backup.example.org");
}

TEST(Settings, PasswordTable)
{
    SettingsEnv env;
    ClassSettings s;
    SmtpServer server;
    server.Host = "relay";
    server.Password = QString::fromUtf8("pä55<&>word");
    s.AppendServer(server);
    ASSERT_TRUE(SettingsFile::Save(env.path, s, env.protection).Ok);
    const QByteArray text = ReadBytes(env.path);
    EXPECT_FALSE(text.contains("55<"));
    EXPECT_FALSE(text.contains("55&lt;"));

    // Protected -> clear in memory.
    auto mine = SettingsFile::Load(env.path, env.protection);
    EXPECT_EQ(mine.Settings->SMTPServerList[0].Password, server.Password);
    EXPECT_TRUE(mine.Notices.isEmpty());

    // Another user's key: empty password and a notice.
    DataProtection other(Q(env.dir.file("other-keys")));
    ASSERT_FALSE(other.Protect("x").isEmpty());
    auto foreign = SettingsFile::Load(env.path, other);
    ASSERT_TRUE(foreign.Usable());
    EXPECT_EQ(foreign.Settings->SMTPServerList[0].Password, "");
    EXPECT_TRUE(foreign.Settings->SMTPServerList[0].PasswordUnreadable());
    EXPECT_EQ(foreign.Notices.size(), 1);

    // The key file and its folder are the user's alone.
    EXPECT_EQ(modeOf(env.protection.KeyFilePath()), 0600);
    EXPECT_EQ(modeOf(env.protection.KeyFolder()), 0700);
    EXPECT_EQ(modeOf(env.path), 0600);
}

TEST(Settings, IntervalsAreClampedInSixtyFourBits)
{
    struct Case {
        qint64 seconds;
        qint64 ms;
    } cases[] = {{0, 1000}, {-5, 1000}, {1, 1000}, {120, 120000}, {INT_MAX, INT_MAX}, {2147484, INT_MAX},
                 {2147483, 2147483000}};
    for (const Case& c : cases)
        EXPECT_EQ(SecondsToTimerMs(c.seconds), c.ms) << c.seconds;
    ClassSettings s;
    s.AutoSaveInterval = 0;
    s.RetryFail = INT_MAX;
    s.PerConnDelay = -1;
    EXPECT_EQ(s.AutoSaveIntervalMs(), 1000);
    EXPECT_EQ(s.RetryFailMs(), INT_MAX);
    EXPECT_EQ(s.PerConnDelayMs(), 1000);
}

TEST(Settings, NumbersOfTheFileAreBroughtIntoTheDialogsRanges)
{
    SettingsEnv env;
    struct Case {
        const char* element;
        const char* stored;
        int used;
        int ClassSettings::*field;
    };
    const Case cases[] = {
        {"MaxThreads", "2147483647", 512, &ClassSettings::MaxThreads},
        {"MaxThreads", "-2147483648", 1, &ClassSettings::MaxThreads},
        {"MaxThreads", "512", 512, &ClassSettings::MaxThreads},
        {"RetryFail", "0", 1, &ClassSettings::RetryFail},
        {"RetryFail", "101", 100, &ClassSettings::RetryFail},
        {"RetryFail", "100", 100, &ClassSettings::RetryFail},
        {"LimitPerConn", "-1", 0, &ClassSettings::LimitPerConn},
        {"LimitPerConn", "1000000", 999999, &ClassSettings::LimitPerConn},
        {"PerConnDelay", "-7", 0, &ClassSettings::PerConnDelay},
        {"PerConnDelay", "2000000000", 999999, &ClassSettings::PerConnDelay},
        {"AutoSaveInterval", "0", 1, &ClassSettings::AutoSaveInterval},
        {"AutoSaveInterval", "999999", 999999, &ClassSettings::AutoSaveInterval},
    };
    for (const Case& c : cases) {
        WriteBytes(env.path, QStringLiteral("<Settings><%1>%2</%1></Settings>").arg(c.element, c.stored).toUtf8());
        auto r = SettingsFile::Load(env.path, env.protection);
        ASSERT_EQ(r.FileStatus, SettingsFile::Status::Ok) << r.Message.toStdString();
        EXPECT_EQ(r.Settings.get()->*c.field, c.used) << c.element << " " << c.stored;
        const bool changed = QString::number(c.used) != c.stored;
        EXPECT_EQ(r.Adjusted.size(), changed ? 1 : 0) << c.element << " " << c.stored;
        if (changed)
            EXPECT_EQ(r.AdjustedText(), QStringLiteral("Settings outside their ranges: %1 %2 is used as %3.")
                                            .arg(c.element, c.stored)
                                            .arg(c.used));
        EXPECT_EQ(r.WasRaised(c.element), c.used > QString(c.stored).toLongLong()) << c.element;
    }
    // The relay servers' numbers as their dialog's fields, named by position.
    WriteBytes(env.path, "<Settings><MaxThreads>3000</MaxThreads>"
                         "<SMTPServers><Host>a</Host><Port>70000</Port><NrPerSession>100</NrPerSession></SMTPServers>"
                         "<SMTPServers><Host>b</Host><Port>-1</Port><NrPerSession>5000</NrPerSession></SMTPServers>"
                         "</Settings>");
    auto r = SettingsFile::Load(env.path, env.protection);
    ASSERT_TRUE(r.Usable());
    EXPECT_EQ(r.Settings->MaxThreads, 512);
    EXPECT_EQ(r.Settings->SMTPServerList[0].Port, 65535);
    EXPECT_EQ(r.Settings->SMTPServerList[0].NrPerSession, 100);
    EXPECT_EQ(r.Settings->SMTPServerList[1].Port, 0);
    EXPECT_EQ(r.Settings->SMTPServerList[1].NrPerSession, 100);
    EXPECT_EQ(r.AdjustedText(), "Settings outside their ranges: MaxThreads 3000 is used as 512, "
                                "SMTPServers[1].Port 70000 is used as 65535, SMTPServers[2].Port -1 is used as 0, "
                                "SMTPServers[2].NrPerSession 5000 is used as 100.");
    // A record made in code is held to the same top.
    ClassSettings s;
    s.MaxThreads = 3000;
    EXPECT_EQ(s.EffectiveMaxThreads(), 512);
}

TEST(Settings, AnUnreadableFileIsReportedKeptAndCopiedAside)
{
    SettingsEnv env;
    WriteBytes(env.path, "<Settings><RetryFail>12</Retry");
    auto r = SettingsFile::Load(env.path, env.protection);
    EXPECT_EQ(r.FileStatus, SettingsFile::Status::Failed);
    EXPECT_FALSE(r.Usable());
    EXPECT_FALSE(r.Settings);
    EXPECT_TRUE(r.Message.contains(env.path));
    // The file is not replaced silently; a save copies it aside first.
    EXPECT_EQ(ReadBytes(env.path), "<Settings><RetryFail>12</Retry");
    auto w = SettingsFile::Save(env.path, ClassSettings(), env.protection);
    ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    EXPECT_EQ(ReadBytes(env.path + ".bak"), "<Settings><RetryFail>12</Retry");
}

TEST(Settings, BadValuesAndHugeFilesAreRefused)
{
    SettingsEnv env;
    const char* bodies[] = {"", "<Settings><MaxThreads>many</MaxThreads></Settings>",
                            "<Settings><MaxThreads>99999999999</MaxThreads></Settings>", "\x01\x02\xff\xfe garbage"};
    for (const char* b : bodies) {
        WriteBytes(env.path, b);
        auto r = SettingsFile::Load(env.path, env.protection);
        EXPECT_EQ(r.FileStatus, SettingsFile::Status::Failed) << b;
        EXPECT_TRUE(r.Message.contains(env.path)) << r.Message.toStdString();
    }
    QFile f(env.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(2) << 30));
    f.close();
    EXPECT_EQ(SettingsFile::Load(env.path, env.protection).FileStatus, SettingsFile::Status::Failed);
}

TEST(DnsServerInfo, TakesTheNameserverLinesOfTheFixture)
{
    ScopedNameserverFixture dns(
        "; comment\nnameserver 192.0.2.1\n  nameserver   2001:db8::1  # v6\nnameserver fe80::1%eth0\n"
        "nameserver not-an-address\noptions ndots:1\nnameserver\n#nameserver 192.0.2.9\n");
    EXPECT_EQ(DnsServerInfo().Servers, QStringList({"192.0.2.1", "2001:db8::1", "fe80::1%eth0"}));
    EXPECT_EQ(ClassSettings().DNS, DnsServerInfo().Servers);
    ScopedNameserverFixture none("");
    EXPECT_TRUE(ClassSettings().DNS.isEmpty());
}
