// The error report form: details without secrets, the Abort/Cancel result,
// and the report posted to a local HTTP responder.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <stdexcept>

#include "application/windows/error_report/error_report_details.h"
#include "application/windows/error_report/error_report_form.h"
#include "application/windows/error_report/error_report_settings.h"
#include "transport/net/session_log_writer.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/testkit/scripted_services.h"

namespace {

using karvolin::pellumo::ErrorReportDetails;
using karvolin::pellumo::ErrorReportForm;
using karvolin::pellumo::ErrorReportSettings;
using karvolin::testkit::MessageKind;
using karvolin::testkit::ScopedScriptedMessages;
using ::pellumo::platform::DialogResult;
using ::testing::HasSubstr;
using ::testing::Not;

std::exception_ptr failure(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

class ErrorReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static pellumo::testing::TempDir settingsDir;
        karvolin::windows::ApplicationSettingsBaseCommon::SetStorageFileForTests(
            QString::fromStdString(settingsDir.file("settings.ini")));
        QCoreApplication::setApplicationName(QStringLiteral("Pellumo"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
    }
    void SetUp() override { ErrorReportSettings::Default().SetEndpoint(QString()); }
    void TearDown() override { ErrorReportSettings::Default().SetEndpoint(QString()); }

    // Sends and waits (bounded) for the attempt to end.
    static bool sendAndWait(ErrorReportForm& form) {
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&form, &ErrorReportForm::SendFinished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        form.uxSendReport->click();
        if (!finished)
            loop.exec();
        return finished;
    }
};

// A responder on a free loopback port; the address to post to.
struct Responder {
    explicit Responder(const char* mode)
        : port(pellumo::testing::freeTcpPort()),
          process({"/usr/bin/python3", std::string(PELLUMO_SOURCE_DIR) +
                                           "/tests/application/windows/error_report/report_responder.py",
                   std::to_string(port), mode}) {
        ready = process.waitForOutput("listening", std::chrono::seconds(20));
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/report").arg(port); }
    // The first request the responder saw.
    QJsonObject request() {
        process.waitForOutput("\"method\"", std::chrono::seconds(10));
        for (const QString& line : QString::fromStdString(process.output()).split('\n')) {
            if (line.startsWith('{'))
                return QJsonDocument::fromJson(line.toUtf8()).object();
        }
        return {};
    }
    uint16_t port;
    pellumo::testing::ChildProcess process;
    bool ready = false;
};

TEST_F(ErrorReportTest, DetailsNameTheErrorProgramAndMachine) {
    ErrorReportForm form(failure("the list could not be loaded"));
    form.show();
    const QString details = form.uxDetails->toPlainText();
    const QStringList lines = details.split('\n');
    ASSERT_EQ(lines.size(), 8) << details.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("std::runtime_error: the list could not be loaded"));
    EXPECT_EQ(lines[1], QStringLiteral("Product: Pellumo"));
    EXPECT_EQ(lines[2], QStringLiteral("Version: 4.5.6"));
    EXPECT_EQ(lines[3], QStringLiteral("Program file: ") + QCoreApplication::applicationFilePath());
    EXPECT_EQ(lines[4], QStringLiteral("Start-up folder: ") + QCoreApplication::applicationDirPath());
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Culture: ")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("OS: ")));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("OS version: Linux ")));
    EXPECT_TRUE(form.Label1->text().startsWith(QStringLiteral("The application generated a run-time error.")));
    EXPECT_TRUE(form.Label1->text().endsWith(
        QStringLiteral("Information collected will be used only for software debug purpose.")));
    EXPECT_TRUE(form.uxCloseApplication->isChecked());
    EXPECT_FALSE(form.windowIcon().isNull());
    form.uxCloseApplication->setChecked(false);
    form.close();
}

struct SecretCase {
    const char* name;
    const char* text;
    const char* secrets;  // "|"-separated, each must be gone
    const char* kept;     // "|"-separated, each must stay
};

std::vector<std::string> splitBars(const char* text) {
    std::vector<std::string> out;
    std::string part;
    for (const char* p = text; ; ++p) {
        if (*p == '|' || *p == '\0') {
            out.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    return out;
}

class ErrorReportSecrets : public ::testing::TestWithParam<SecretCase> {};

TEST_P(ErrorReportSecrets, SecretsAreMaskedWholeContextStays) {
    const SecretCase& c = GetParam();
    const std::string out = ErrorReportDetails::RemoveSecrets(QString::fromUtf8(c.text)).toStdString();
    for (const std::string& secret : splitBars(c.secrets))
        EXPECT_THAT(out, Not(HasSubstr(secret))) << out;
    for (const std::string& kept : splitBars(c.kept))
        EXPECT_THAT(out, HasSubstr(kept)) << out;
}

// The forms a secret comes in, and every form in which the program or a
// transcript writes an SMTP dialogue.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorReportSecrets,
    ::testing::Values(
        SecretCase{"UrlCredentials", "cannot reach smtp://mailer:s3cr3t!x@relay.example:587/", "s3cr3t",
                   "mailer:***@relay.example:587"},
        SecretCase{"UrlPasswordWithAt", "relay smtp://mailer:p@ss@w0rd@relay.example:587 refused", "p@ss|ss@w0rd|w0rd",
                   "smtp://mailer:***@relay.example:587 refused"},
        SecretCase{"UrlPasswordWithPathCharacters", "smtp://u:p@ss/w#rd?@relay.example:25/x done", "ss/w|w#rd",
                   "smtp://u:***@relay.example:25/x done"},
        SecretCase{"UrlPasswordWithASlash", "imap://u:pa/ss@relay.example", "pa/ss", "u:***@relay.example"},
        SecretCase{"UrlWithoutPassword", "see http://relay.example:8080/status now", "\x01",
                   "http://relay.example:8080/status now"},
        SecretCase{"KeyValue", "login failed (user=ann, password=Tr0ub4dor&3)", "Tr0ub4dor|&3", "user=ann"},
        SecretCase{"KeyValueWithAmpersand", "password=Tr0ub4dor&3xyz", "Tr0ub4dor|&3xyz", "password=***"},
        SecretCase{"KeyValueWithSemicolons", "Server=relay;User Id=ann;Password=abc;def;ghi\nnext line", "abc|def;ghi",
                   "Server=relay;User Id=ann;Password=***|next line"},
        SecretCase{"KeyValueWithSpaces", "passphrase: correct horse battery staple\nHost: x", "horse|battery staple",
                   "passphrase: ***|Host: x"},
        SecretCase{"QuotedColon", "config: {\"api_key\": \"AKIA-123-XYZ\"}", "AKIA-123", "\"api_key\": \"***\"}"},
        SecretCase{"QuotedWithBlanksAndEscapes", "{\"password\": \"a \\\"b\\\" c;d\", \"user\": \"ann\"}",
                   "\\\"b|c;d", "\"password\": \"***\"|\"user\": \"ann\""},
        SecretCase{"SingleQuoted", "token='abc def' rest", "abc def", "token='***' rest"},
        SecretCase{"UnclosedQuote", "password=\"abc def\nnext", "abc|def", "next"},
        SecretCase{"SecretIs", "the secret is hunter2 here\nnext", "hunter2|here", "the secret is ***|next"},
        SecretCase{"XmlElement", "bad line <Password>pa55word</Password> in Settings.xml", "pa55word",
                   "<Password>***</Password> in Settings.xml"},
        SecretCase{"XmlElementHoldingAngles", "<Password>ab<cd ef</Password> rest", "ab<cd|cd ef",
                   "<Password>***</Password> rest"},
        SecretCase{"XmlElementWithAttributes", "<ApiToken kind=\"x\">t0k3n</apitoken>", "t0k3n", "***</apitoken>"},
        SecretCase{"XmlElementNotClosed", "<Password>abc def\nnext", "abc|def", "<Password>***|next"},
        SecretCase{"AuthHeader", "sent:\nAuthorization: Basic YW5uOnRvcHNlY3JldA==\nHost: x", "YW5uOnRvcHNlY3JldA",
                   "Host: x"},
        SecretCase{"ProxyAuthHeader", "Proxy-Authorization: Digest user=\"a\", response=\"9f\"", "9f|user",
                   "Proxy-Authorization: ***"},
        SecretCase{"SmtpAuthPlain", "C: AUTH PLAIN AGFubgB0b3BzZWNyZXQ=\nS: 535 5.7.8 failed", "AGFubgB0b3BzZWNyZXQ",
                   "535 5.7.8 failed"},
        SecretCase{"SmtpAuthPlainInTheTranscript",
                   "[session #2] peer 127.0.0.1:2525 >>> AUTH PLAIN AGFubgB0b3BzZWNyZXQ=\r\n"
                   "[session #2] peer 127.0.0.1:2525 <<< 235 2.7.0 ok\r\n",
                   "AGFubgB0b3BzZWNyZXQ", ">>> AUTH PLAIN ***\r\n|<<< 235 2.7.0 ok"},
        SecretCase{"SmtpChallenge", "S: 334 UGFzc3dvcmQ6\nC: dG9wc2VjcmV0\nS: 235 ok", "dG9wc2VjcmV0",
                   "C: ***|S: 235 ok"},
        SecretCase{"ChallengesInTheTranscript",
                   "[session #1] peer 127.0.0.1:2525 <<< 334 VXNlcm5hbWU6\r\n"
                   "[session #1] peer 127.0.0.1:2525 >>> YW5uQGV4YW1wbGUub3Jn\r\n"
                   "[session #1] peer 127.0.0.1:2525 <<< 334 UGFzc3dvcmQ6\r\n"
                   "[session #1] peer 127.0.0.1:2525 *** a note between\r\n"
                   "[session #1] peer 127.0.0.1:2525 >>> dG9wc2VjcmV0\r\n"
                   "[session #1] peer 127.0.0.1:2525 <<< 235 2.7.0 ok\r\n"
                   "[session #1] peer 127.0.0.1:2525 >>> MAIL FROM:<a@b.test>\r\n",
                   "YW5uQGV4YW1wbGUub3Jn|dG9wc2VjcmV0",
                   "<<< 334 UGFzc3dvcmQ6|peer 127.0.0.1:2525 >>> ***\r\n|>>> MAIL FROM:<a@b.test>"},
        SecretCase{"ChallengesOfTwoSessions",
                   "[session #1] peer (not connected) <<< 334 VXNlcm5hbWU6\n"
                   "[session #2] peer 127.0.0.2:25 >>> MAIL FROM:<a@b.test>\n"
                   "[session #1] peer (not connected) >>> YW5u\n",
                   "YW5u", "[session #2] peer 127.0.0.2:25 >>> MAIL FROM:<a@b.test>"},
        SecretCase{"ChallengesWithArrows", "<<< 334 VXNlcm5hbWU6\n>>> YW5u\n<<< 334 UGFzc3dvcmQ6\n>>> c2VjcmV0\n<<< 235 ok",
                   "YW5u|c2VjcmV0", "<<< 235 ok"},
        SecretCase{"ChallengesWithOneArrow", "< 334 VXNlcm5hbWU6\n> YW5u\n< 250 ok\n> QUIT", "YW5u", "> QUIT"},
        SecretCase{"ChallengesServerClient", "server: 334 VXNlcm5hbWU6\nclient: YW5u\nserver: 235 ok", "YW5u",
                   "server: 235 ok"},
        SecretCase{"BareChallenges", "334 VXNlcm5hbWU6\nYW5u\n334 UGFzc3dvcmQ6\nc2VjcmV0\n235 ok", "YW5u|c2VjcmV0",
                   "235 ok"},
        SecretCase{"MultiLineChallenge", "S: 334-first\nS: 334 second\nC: c2VjcmV0\nS: 235 ok\nC: QUIT", "c2VjcmV0",
                   "C: QUIT"},
        SecretCase{"PlainTextStays", "The password was wrong for relay 2", "\x01", "The password was wrong"}),
    [](const auto& info) { return std::string(info.param.name); });

// The transcript exactly as the program's transcript writer writes it.
TEST(ErrorReportTranscript, AnswersToChallengesAreMaskedInTheProgramsOwnTranscript) {
    std::string text;
    ostrelan::net::SessionLogWriter log([] { return std::string("127.0.0.1:2525"); },
                                        [&text](auto&, const ostrelan::net::LogTextEventArgs& e) { text = e.Text; });
    log.SetSessionID("7");
    log.AddReceived("220 relay ready\r\n");
    log.AddSent("AUTH LOGIN\r\n");
    log.AddReceived("334 VXNlcm5hbWU6\r\n");
    log.AddSent("YW5uQGV4YW1wbGUub3Jn\r\n");
    log.AddReceived("334 UGFzc3dvcmQ6\r\n");
    log.AddSent("dG9wc2VjcmV0\r\n");
    log.AddReceived("235 2.7.0 Authentication successful\r\n");
    log.AddSent("MAIL FROM:<ann@example.org>\r\n");
    log.Flush();
    ASSERT_THAT(text, HasSubstr("dG9wc2VjcmV0"));
    const std::string out = ErrorReportDetails::RemoveSecrets(QString::fromStdString(text)).toStdString();
    EXPECT_THAT(out, Not(HasSubstr("YW5uQGV4YW1wbGUub3Jn")));
    EXPECT_THAT(out, Not(HasSubstr("dG9wc2VjcmV0")));
    EXPECT_THAT(out, HasSubstr("[session #7] peer 127.0.0.1:2525 >>> ***\r\n"));
    EXPECT_THAT(out, HasSubstr(">>> MAIL FROM:<ann@example.org>"));
    EXPECT_THAT(out, HasSubstr("<<< 235 2.7.0 Authentication successful"));
    // Nothing but the two answers changed.
    EXPECT_EQ(QString::fromStdString(out).count(QStringLiteral("***")), 2);
}

TEST_F(ErrorReportTest, DetailsShownHoldNoSecretFromTheError) {
    ErrorReportForm form(failure("relay smtp://ann:topsecret@127.0.0.1:2525 refused password=topsecret\n"
                                 "relay smtp://ann:top@secret@127.0.0.1:2525 refused password=top secret;x\n"
                                 "[session #1] peer 127.0.0.1:2525 <<< 334 UGFzc3dvcmQ6\r\n"
                                 "[session #1] peer 127.0.0.1:2525 >>> dG9wc2VjcmV0\r\n"));
    form.show();
    const std::string details = form.uxDetails->toPlainText().toStdString();
    for (const char* secret : {"topsecret", "secret@", "secret;x", ";x", "dG9wc2VjcmV0"})
        EXPECT_THAT(details, Not(HasSubstr(secret))) << details;
    EXPECT_THAT(details, HasSubstr("<<< 334 UGFzc3dvcmQ6"));
    form.uxCloseApplication->setChecked(false);
    form.close();
}

struct CloseCase {
    const char* name;
    bool ticked;
    bool byCancelButton;
    DialogResult result;
};

class ErrorReportClosing : public ErrorReportTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ErrorReportClosing, TickedCheckBoxTurnsAnyCloseIntoAbort) {
    const CloseCase& c = GetParam();
    ErrorReportForm form(failure("x"));
    form.uxCloseApplication->setChecked(c.ticked);
    QTimer::singleShot(0, &form, [&] {
        if (c.byCancelButton)
            form.uxCancel->click();
        else
            form.close();  // the close box
    });
    EXPECT_EQ(form.ShowDialog(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Ways, ErrorReportClosing,
                         ::testing::Values(CloseCase{"TickedCancel", true, true, DialogResult::Abort},
                                           CloseCase{"TickedCloseBox", true, false, DialogResult::Abort},
                                           CloseCase{"UntickedCancel", false, true, DialogResult::Cancel},
                                           CloseCase{"UntickedCloseBox", false, false, DialogResult::Cancel}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mend: without a usable endpoint nothing is posted and the button says so.
class ErrorReportNotSetUp : public ErrorReportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ErrorReportNotSetUp, NothingIsSent) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    ErrorReportSettings::Default().SetEndpoint(QString::fromUtf8(GetParam()).arg(listener.serverPort()));
    ErrorReportForm form(failure("x"));
    form.show();
    EXPECT_FALSE(form.SendingSetUp());
    EXPECT_FALSE(form.uxSendReport->isEnabled());
    EXPECT_EQ(form.uxSendReport->text(), QStringLiteral("Sending not set up"));
    form.SendReport();
    EXPECT_FALSE(form.IsSending());
    EXPECT_FALSE(listener.waitForNewConnection(300));
    EXPECT_TRUE(form.isVisible());
    form.uxCloseApplication->setChecked(false);
    form.close();
}

INSTANTIATE_TEST_SUITE_P(Addresses, ErrorReportNotSetUp,
                         ::testing::Values("", "   ", "ftp://127.0.0.1:%1/report", "file:///tmp/report-%1",
                                           "127.0.0.1:%1/report", "http:///report%1", "gopher://127.0.0.1:%1/"));

TEST_F(ErrorReportTest, ReportIsPostedFormEncodedWithItsHeadersAndClosesTheForm) {
    Responder responder("ok");
    ASSERT_TRUE(responder.ready);
    ErrorReportSettings::Default().SetEndpoint(responder.address());
    ScopedScriptedMessages messages;
    ErrorReportForm form(failure("Müller's list ✓ failed & stopped = 100%"));
    QTimer::singleShot(0, &form, [&] { EXPECT_TRUE(sendAndWait(form)); });
    // The check box stays ticked: after the send the form closes with Abort.
    EXPECT_EQ(form.ShowDialog(), DialogResult::Abort);
    EXPECT_TRUE(messages.Service().Asked().isEmpty());

    const QJsonObject request = responder.request();
    ASSERT_FALSE(request.isEmpty());
    EXPECT_EQ(request["method"].toString(), QStringLiteral("POST"));
    EXPECT_EQ(request["path"].toString(), QStringLiteral("/report"));
    const QJsonObject headers = request["headers"].toObject();
    EXPECT_EQ(headers["content-type"].toString(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(headers["user-agent"].toString(), QStringLiteral("Pellumo"));
    EXPECT_EQ(headers["content-length"].toString().toInt(), request["body"].toString().size());
    EXPECT_FALSE(headers.contains("authorization"));
    EXPECT_FALSE(headers.contains("cookie"));
    // Python's parser reads exactly one field, the details, non-ASCII as "?".
    const QJsonObject fields = request["fields"].toObject();
    ASSERT_EQ(fields.keys(), QStringList{QStringLiteral("report")});
    const QString sent = fields["report"].toArray().at(0).toString();
    EXPECT_EQ(sent.split('\n').first(), QStringLiteral("std::runtime_error: M?ller's list ? failed & stopped = 100%"));
    EXPECT_EQ(sent.split('\n').size(), 8);
}

struct FailCase {
    const char* name;
    const char* mode;  // responder mode; none: nothing listens
    const char* reason;
};

class ErrorReportFailures : public ErrorReportTest, public ::testing::WithParamInterface<FailCase> {};

// Mend: a failed post is shown, never taken for success; the form stays
// open with the send button enabled again.
TEST_P(ErrorReportFailures, FailureIsShownAndTheFormStaysOpen) {
    const FailCase& c = GetParam();
    std::unique_ptr<Responder> responder;
    QString address;
    if (c.mode != nullptr) {
        responder = std::make_unique<Responder>(c.mode);
        ASSERT_TRUE(responder->ready);
        address = responder->address();
    } else {
        address = QStringLiteral("http://127.0.0.1:%1/report").arg(pellumo::testing::freeTcpPort());
    }
    ErrorReportSettings::Default().SetEndpoint(address);
    ScopedScriptedMessages messages;
    ErrorReportForm form(failure("x"));
    // Only the silent responder waits this out; the others answer well within it.
    form.SetRequestTimeout(2000);
    form.show();
    ASSERT_TRUE(sendAndWait(form));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.uxSendReport->isEnabled());
    const auto errors = messages.Service().OfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].Caption, form.windowTitle());
    EXPECT_THAT(errors[0].Text.toStdString(), HasSubstr("could not be sent"));
    EXPECT_THAT(errors[0].Text.toStdString(), HasSubstr(c.reason));
    form.uxCloseApplication->setChecked(false);
    form.close();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ErrorReportFailures,
                         ::testing::Values(FailCase{"ServerError", "fail", "Internal Server Error"},
                                           FailCase{"Refused", nullptr, "refused"},
                                           FailCase{"NoAnswer", "silent", "no answer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorReportTest, ClosingWhileSendingDropsTheSendWithoutAWord) {
    Responder responder("silent");
    ASSERT_TRUE(responder.ready);
    ErrorReportSettings::Default().SetEndpoint(responder.address());
    ScopedScriptedMessages messages;
    int finished = 0;
    {
        ErrorReportForm form(failure("x"));
        QObject::connect(&form, &ErrorReportForm::SendFinished, [&] { ++finished; });
        // Long enough that the request is still out when the responder
        // holds it, also on a loaded machine.
        form.SetRequestTimeout(1500);
        form.uxCloseApplication->setChecked(false);
        form.show();
        form.uxSendReport->click();
        // Wait (bounded in time) until the responder holds the request, then close.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline &&
               !responder.process.waitForOutput("\"method\"", std::chrono::milliseconds(5)))
            QCoreApplication::processEvents();
        EXPECT_TRUE(form.IsSending());
        form.close();
        EXPECT_FALSE(form.IsSending());
        // Past the request's time-out: nothing may come back to the user.
        QEventLoop loop;
        QTimer::singleShot(1800, &loop, &QEventLoop::quit);
        loop.exec();
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(messages.Service().Asked().isEmpty());
}

TEST(ErrorReportBody, NonAsciiBecomesQuestionMarksAndIsPercentEncoded) {
    EXPECT_EQ(ErrorReportForm::BuildBody(QStringLiteral("a b&c=d\u00e9\U0001F600\n")),
              QByteArray("report=a%20b%26c%3Dd%3F%3F%0A"));
}

}  // namespace
