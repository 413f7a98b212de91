#include "application/mailing/mapi/simple_mapi.h"

#include "tests/peers/mime_check.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <random>
#include <unistd.h>

#include <sys/stat.h>

using namespace karvolin::pellumo;

namespace {

const char* const kFixture = PELLUMO_SOURCE_DIR "/tests/application/mailing/mapi/fake_sendmail.py";

// Points the bridge at the fixture program for one test.
class FixtureProgram {
public:
    FixtureProgram()
    {
        qputenv("PELLUMO_SENDMAIL", kFixture);
        qputenv("FAKE_SENDMAIL_DIR", QByteArray::fromStdString(dir.path()));
        qunsetenv("FAKE_SENDMAIL_EXIT");
        qunsetenv("FAKE_SENDMAIL_SLEEP");
        unsetAll();
    }
    ~FixtureProgram()
    {
        qunsetenv("PELLUMO_SENDMAIL");
        unsetAll();
    }
    static void unsetAll()
    {
        for (const char* name : {"FAKE_SENDMAIL_EXIT", "FAKE_SENDMAIL_SLEEP", "FAKE_SENDMAIL_NOREAD",
                                 "FAKE_SENDMAIL_STDERR", "FAKE_SENDMAIL_MODE"})
            qunsetenv(name);
    }
    int runs() const
    {
        return int(QDir(QString::fromStdString(dir.path())).entryList({QStringLiteral("*.json")}).size());
    }
    QStringList argv(int n) const
    {
        QFile f(QString::fromStdString(dir.file(QStringLiteral("%1.json").arg(n, 4, 10, QLatin1Char('0')).toStdString())));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList out;
        for (const auto& v : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("argv")).toArray())
            out.append(v.toString());
        return out;
    }
    std::string message(int n) const
    {
        return pellumo::testing::readFile(dir.file(QStringLiteral("%1.eml").arg(n, 4, 10, QLatin1Char('0')).toStdString()));
    }
    pellumo::testing::TempDir dir;
};

TEST(SimpleMapi, ResultTexts)
{
    QSet<QString> seen;
    for (int code = 0; code <= 26; ++code) {
        const QString text = MapiResultText(code);
        EXPECT_FALSE(text.isEmpty());
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 27);
    EXPECT_EQ(MapiResultText(27), QStringLiteral("Error code 27."));
    EXPECT_EQ(MapiResultText(-5), QStringLiteral("Error code -5."));
}

TEST(SimpleMapi, MissingOrUnrunnableProgramIsTheLogonFailure)
{
    pellumo::testing::TempDir dir;
    const std::string plain = dir.write("not-executable", "#!/bin/sh\n");
    for (const std::string& program : {std::string("/nonexistent/sendmail"), plain, dir.path()}) {
        qputenv("PELLUMO_SENDMAIL", QByteArray::fromStdString(program));
        SimpleMapi mapi;
        EXPECT_FALSE(mapi.Logon());
        EXPECT_EQ(mapi.LastResult(), MAPI_E_LOGIN_FAILURE) << program;
        EXPECT_EQ(mapi.Error(), MapiResultText(MAPI_E_LOGIN_FAILURE));
        mapi.Logoff();  // no session: nothing to do
        EXPECT_FALSE(mapi.HasSession());
    }
    qunsetenv("PELLUMO_SENDMAIL");
}

TEST(SimpleMapi, RefusesBeforeRunningTheProgram)
{
    FixtureProgram fixture;
    pellumo::testing::TempDir dir;
    const struct {
        const char* name;
        bool logon;
        const char* address;
        const char* attachment;
        int expected;
    } cases[] = {
        {"no session", false, "a@x.test", nullptr, MAPI_E_INVALID_SESSION},
        {"no recipient", true, nullptr, nullptr, MAPI_E_INVALID_RECIPS},
        {"address list in one argument", true, "a@x.test,b@y.test", nullptr, MAPI_E_INVALID_RECIPS},
        {"address with a line break", true, "a@x.test\nb@y.test", nullptr, MAPI_E_INVALID_RECIPS},
        {"address with a space", true, "a@x.test -t", nullptr, MAPI_E_INVALID_RECIPS},
        {"missing attachment", true, "a@x.test", "/nonexistent/file.pdf", MAPI_E_ATTACHMENT_NOT_FOUND},
        {"attachment is a folder", true, "a@x.test", "/tmp", MAPI_E_ATTACHMENT_OPEN_FAILURE},
    };
    for (const auto& c : cases) {
        SimpleMapi mapi;
        if (c.logon) {
            ASSERT_TRUE(mapi.Logon()) << c.name;
        }
        if (c.address) mapi.AddRecipient(QStringLiteral("A"), QString::fromLatin1(c.address), false);
        if (c.attachment) mapi.Attach(QString::fromLatin1(c.attachment));
        EXPECT_FALSE(mapi.Send(QStringLiteral("s"), QStringLiteral("t"))) << c.name;
        EXPECT_EQ(mapi.LastResult(), c.expected) << c.name;
        mapi.Logoff();
    }
    EXPECT_EQ(fixture.runs(), 0);
}

TEST(SimpleMapi, ExitCodesOfTheProgramBecomeResults)
{
    FixtureProgram fixture;
    const struct {
        int exitCode;
        int expected;
    } cases[] = {
        {0, SUCCESS_SUCCESS},          {1, MAPI_E_FAILURE},           {64, MAPI_E_FAILURE},
        {65, MAPI_E_INVALID_MESSAGE},  {67, MAPI_E_UNKNOWN_RECIPIENT}, {68, MAPI_E_UNKNOWN_RECIPIENT},
        {69, MAPI_E_NETWORK_FAILURE},  {70, MAPI_E_FAILURE},           {71, MAPI_E_INSUFFICIENT_MEMORY},
        {73, MAPI_E_DISK_FULL},        {74, MAPI_E_NETWORK_FAILURE},   {75, MAPI_E_NETWORK_FAILURE},
        {76, MAPI_E_NETWORK_FAILURE},  {77, MAPI_E_ACCESS_DENIED},     {78, MAPI_E_LOGIN_FAILURE},
    };
    int runs = 0;
    for (const auto& c : cases) {
        qputenv("FAKE_SENDMAIL_EXIT", QByteArray::number(c.exitCode));
        SimpleMapi mapi;
        ASSERT_TRUE(mapi.Logon());
        mapi.AddRecipient(QStringLiteral("Ann"), QStringLiteral("ann@a.test"), false);
        EXPECT_EQ(mapi.Send(QStringLiteral("s"), QStringLiteral("t")), c.expected == SUCCESS_SUCCESS);
        EXPECT_EQ(mapi.LastResult(), c.expected) << c.exitCode;
        EXPECT_EQ(mapi.Error(), MapiResultText(c.expected));
        mapi.Logoff();
        EXPECT_EQ(fixture.runs(), ++runs);
    }
}

TEST(SimpleMapi, PipesTheComposedMessageWithRecipientsAfterTheOptionEnd)
{
    FixtureProgram fixture;
    pellumo::testing::TempDir files;
    QStringList paths;
    for (int i = 0; i < 101; ++i)
        paths.append(QString::fromStdString(files.write("file" + std::to_string(i) + ".txt", "attachment " + std::to_string(i))));
    SimpleMapi mapi;
    ASSERT_TRUE(mapi.Logon());
    for (const QString& p : paths) mapi.Attach(p);
    mapi.AddRecipient(QStringLiteral("Ann Ärger"), QStringLiteral(" -t@a.test "), false);
    mapi.AddRecipient(QStringLiteral("Bob\r\nBcc: evil@x.test"), QStringLiteral("bob@b.test"), true);
    ASSERT_TRUE(mapi.Send(QStringLiteral("Grüße\r\nBcc: evil@x.test"), QStringLiteral("Hello Ann")))
        << mapi.Error().toStdString();
    EXPECT_EQ(fixture.argv(1),
              (QStringList{QStringLiteral("-i"), QStringLiteral("--"), QStringLiteral("-t@a.test"),
                           QStringLiteral("bob@b.test")}));
    const auto check = pellumo::testing::checkMime(fixture.message(1), "none");
    ASSERT_TRUE(check.ran) << check.error;
    EXPECT_EQ(check.number("defects.count"), 0);
    EXPECT_EQ(check.number("headers.to.count"), 1);
    EXPECT_EQ(check.text("headers.to.0.address"), "-t@a.test");
    EXPECT_EQ(check.text("headers.to.0.name"), "Ann Ärger");
    EXPECT_EQ(check.text("headers.cc.0.address"), "bob@b.test");
    EXPECT_FALSE(check.has("headers.bcc.count"));
    EXPECT_FALSE(check.has("headers.from.count")) << "the program puts in the user's own sender";
    EXPECT_EQ(check.text("headers.subject").substr(0, 7), "Grüße");
    // Every attachment goes out, also beyond a hundred.
    EXPECT_EQ(check.number("leaves.count"), 1 + 101);
    EXPECT_EQ(check.text("leaves.101.filename"), "file100.txt");
    // The lists are emptied by the send.
    EXPECT_FALSE(mapi.Send(QStringLiteral("again"), QStringLiteral("t")));
    EXPECT_EQ(mapi.LastResult(), MAPI_E_INVALID_RECIPS);
}

// Whether a process is gone (a zombie waiting for its reaper counts as gone).
bool processGone(pid_t pid)
{
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

bool waitGone(pid_t pid)
{
    for (int i = 0; i < 500; ++i) {
        if (processGone(pid)) return true;
        ::usleep(10000);
    }
    return false;
}

// A message of the size that once arrived cut short, with a file of known bytes.
struct BigMessage {
    BigMessage()
    {
        std::mt19937 random(17);
        std::string bytes(2737630, '\0');
        for (char& c : bytes) c = char(random());
        path = QString::fromStdString(files.write("big.bin", bytes));
        sha256 = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
    }
    pellumo::testing::TempDir files;
    QString path;
    std::string sha256;
};

TEST(SimpleMapi, TheExitStatusAndTheWholeMessageDecide)
{
    FixtureProgram fixture;
    BigMessage big;
    const struct {
        const char* name;
        const char* mode;
        const char* exitCode;
        bool noRead;
        const char* stderrText;
        int timeoutMs;
        int expected;
        const char* errorHas;  // in Error(), beside the result text
    } cases[] = {
        // Its error output closes at once; the message still goes whole.
        {"closes its error output", "close-stderr", "0", false, "", 20000, SUCCESS_SUCCESS, nullptr},
        // A child holds the error output long after the program ended.
        {"leaves a background child", "background", "0", false, "", 20000, SUCCESS_SUCCESS, nullptr},
        {"ends without reading, status 0", "", "0", true, "", 20000, MAPI_E_FAILURE, "took only "},
        {"ends without reading, status 75", "", "75", true, "", 20000, MAPI_E_NETWORK_FAILURE, ""},
        {"first line of its error output", "", "69", false,
         "\nsendmail: cannot connect to relay.test\x1b[31m, port 25\nsecond line\n", 20000, MAPI_E_NETWORK_FAILURE,
         "(sendmail: cannot connect to relay.test [31m, port 25)"},
        {"hangs", "hang", "0", false, "sendmail: the queue is locked\n", 700, MAPI_E_FAILURE,
         "did not finish within 0.7 s and was ended; sendmail: the queue is locked)"},
    };
    int run = 0;
    for (const auto& c : cases) {
        FixtureProgram::unsetAll();
        qputenv("FAKE_SENDMAIL_MODE", c.mode);
        qputenv("FAKE_SENDMAIL_EXIT", c.exitCode);
        qputenv("FAKE_SENDMAIL_STDERR", c.stderrText);
        if (c.noRead) qputenv("FAKE_SENDMAIL_NOREAD", "1");
        SimpleMapi mapi;
        mapi.setTimeoutMs(c.timeoutMs);
        ASSERT_TRUE(mapi.Logon());
        mapi.AddRecipient(QString(), QStringLiteral("a@a.test"), false);
        mapi.Attach(big.path);
        EXPECT_EQ(mapi.Send(QStringLiteral("s"), QStringLiteral("t")), c.expected == SUCCESS_SUCCESS) << c.name;
        EXPECT_EQ(mapi.LastResult(), c.expected) << c.name << ": " << mapi.Error().toStdString();
        ++run;
        if (c.expected == SUCCESS_SUCCESS) {
            EXPECT_EQ(mapi.Error(), MapiResultText(SUCCESS_SUCCESS)) << c.name;
            const auto check = pellumo::testing::checkMime(fixture.message(run), "none");
            ASSERT_TRUE(check.ran) << check.error;
            EXPECT_EQ(check.number("defects.count"), 0) << c.name;
            EXPECT_EQ(check.number("leaves.1.size"), 2737630) << c.name;
            EXPECT_EQ(check.text("leaves.1.sha256"), big.sha256) << c.name;
        } else {
            EXPECT_TRUE(mapi.Error().startsWith(MapiResultText(c.expected))) << c.name;
            EXPECT_TRUE(mapi.Error().contains(QString::fromUtf8(c.errorHas))) << c.name << ": " << mapi.Error().toStdString();
            EXPECT_FALSE(mapi.Error().contains(QStringLiteral("second line"))) << c.name;
        }
        // A child the program started: ended with it on the time-out, else
        // left to finish (and ended here).
        QFile childFile(QString::fromStdString(fixture.dir.file(QStringLiteral("%1.child").arg(run, 4, 10, QLatin1Char('0')).toStdString())));
        if (childFile.open(QIODevice::ReadOnly)) {
            const pid_t child = pid_t(childFile.readAll().toInt());
            ASSERT_GT(child, 1);
            if (c.timeoutMs < 1000) {
                EXPECT_TRUE(waitGone(child)) << c.name << ": the program's child outlived the time-out";
            } else {
                EXPECT_FALSE(processGone(child)) << c.name;
                ::kill(child, SIGKILL);
            }
        }
        mapi.Logoff();
    }
    EXPECT_EQ(fixture.runs(), run);
}

}  // namespace
