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
    const char* secret;  // must be gone
    const char* kept;    // must stay
};

class ErrorReportSecrets : public ::testing::TestWithParam<SecretCase> {};

TEST_P(ErrorReportSecrets, SecretsAreMaskedContextStays) {
    const SecretCase& c = GetParam();
    const QString out = ErrorReportDetails::RemoveSecrets(QString::fromUtf8(c.text));
    EXPECT_THAT(out.toStdString(), Not(HasSubstr(c.secret))) << out.toStdString();
    EXPECT_THAT(out.toStdString(), HasSubstr(c.kept)) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorReportSecrets,
    ::testing::Values(
        SecretCase{"UrlCredentials", "cannot reach smtp://mailer:s3cr3t!x@relay.example:587/", "s3cr3t",
                   "mailer:***@relay.example:587"},
        SecretCase{"KeyValue", "login failed (user=ann, password=Tr0ub4dor&3)", "Tr0ub4dor", "user=ann"},
        SecretCase{"QuotedColon", "config: {\"api_key\": \"AKIA-123-XYZ\"}", "AKIA-123", "api_key"},
        SecretCase{"SecretIs", "the secret is hunter2 here", "hunter2", "here"},
        SecretCase{"XmlElement", "bad line <Password>pa55word</Password> in Settings.xml", "pa55word",
                   "in Settings.xml"},
        SecretCase{"AuthHeader", "sent:\nAuthorization: Basic YW5uOnRvcHNlY3JldA==\nHost: x", "YW5uOnRvcHNlY3JldA",
                   "Host: x"},
        SecretCase{"SmtpAuthPlain", "C: AUTH PLAIN AGFubgB0b3BzZWNyZXQ=\nS: 535 5.7.8 failed", "AGFubgB0b3BzZWNyZXQ",
                   "535 5.7.8 failed"},
        SecretCase{"SmtpChallenge", "S: 334 UGFzc3dvcmQ6\nC: dG9wc2VjcmV0\nS: 235 ok", "dG9wc2VjcmV0", "235 ok"},
        SecretCase{"PlainTextStays", "The password was wrong for relay 2", "\x01", "The password was wrong"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorReportTest, DetailsShownHoldNoSecretFromTheError) {
    ErrorReportForm form(failure("relay smtp://ann:topsecret@127.0.0.1:2525 refused password=topsecret"));
    form.show();
    EXPECT_THAT(form.uxDetails->toPlainText().toStdString(), Not(HasSubstr("topsecret")));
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
    form.SetRequestTimeout(400);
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
        form.SetRequestTimeout(300);
        form.uxCloseApplication->setChecked(false);
        form.show();
        form.uxSendReport->click();
        // Wait (bounded) until the responder holds the request, then close.
        for (int i = 0; i < 400 && !responder.process.waitForOutput("\"method\"", std::chrono::milliseconds(5)); ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(form.IsSending());
        form.close();
        EXPECT_FALSE(form.IsSending());
        // Past the request's time-out: nothing may come back to the user.
        QEventLoop loop;
        QTimer::singleShot(600, &loop, &QEventLoop::quit);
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
