// The run against real peers on loopback: the real SMTP delivery client to
// aiosmtpd relays, the default-client mode through msmtp, and direct
// delivery inside a network namespace of its own.
#include "run_fakes.h"

#include "application/mailing/mapi/simple_mapi.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "tests/peers/mime_check.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace karvolin::pellumo;
using namespace karvolin::pellumo::test;
using pellumo::testing::ChildProcess;

namespace {

const std::string kPeer = PELLUMO_SOURCE_DIR "/tests/peers/smtp_peer.py";

struct Received {
    std::string message;
    QJsonObject envelope;
};

// An aiosmtpd relay writing what it accepts to a folder.
class Relay {
public:
    explicit Relay(std::vector<std::string> extra = {}, std::string host = "127.0.0.1", uint16_t port = 0)
        : host_(std::move(host)), port_(port ? port : pellumo::testing::freeTcpPort())
    {
        std::vector<std::string> argv{"/usr/bin/python3", kPeer, "--host", host_, "--port",
                                      std::to_string(port_), "--out", dir_.path()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        process_ = std::make_unique<ChildProcess>(argv);
        ready_ = process_->waitForOutput("READY", std::chrono::seconds(20));
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }
    std::vector<Received> received() const
    {
        std::vector<Received> out;
        const QDir dir(QString::fromStdString(dir_.path()));
        for (const QString& name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            Received r;
            r.message = pellumo::testing::readFile(dir.filePath(name).toStdString());
            QString json = dir.filePath(name);
            json.replace(QStringLiteral(".eml"), QStringLiteral(".json"));
            r.envelope = QJsonDocument::fromJson(QByteArray::fromStdString(pellumo::testing::readFile(json.toStdString()))).object();
            out.push_back(r);
        }
        return out;
    }

private:
    pellumo::testing::TempDir dir_;
    std::string host_;
    uint16_t port_;
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
};

// The run with the transport's client behind it.
struct RealClientRun {
    karvolin::testkit::ScopedManualTimers timers;
    karvolin::testkit::ScopedManualDispatch ui;
    FakeHost host;
    RunEventPort invoker{host};
    std::unique_ptr<ostrelan::net::smtp::SmtpDeliveryClient> clientPtr =
        std::make_unique<ostrelan::net::smtp::SmtpDeliveryClient>(&invoker);
    ostrelan::net::smtp::SmtpDeliveryClient& client = *clientPtr;
    SmtpClientAdapter adapter{client};
    std::unique_ptr<SendingRun> run;

    RealClientRun()
    {
        run = std::make_unique<SendingRun>(host, adapter, nullptr);
        run->setSecondMs(1);
        adapter.Subscribe(*run);
        host.run = run.get();
    }
    ~RealClientRun()
    {
        EXPECT_EQ(host.offThreadTouches.load(), 0);
        run->CommandStop();
        settle(30000);
        // Its threads may still call the UI thread, which must keep answering.
        runOffUi([&] { clientPtr.reset(); });
        run.reset();
    }
    bool settle(int timeoutMs = 60000)
    {
        return pumpUntil([&] { return !run->workerAlive() && !client.IsBusy() && !run->runActive(); },
                         timeoutMs);
    }
};

// Checks one received message against the row it was personalised for.
void expectPersonalised(const Received& r, const QString& email, const QString& name)
{
    const auto check = pellumo::testing::checkMime(r.message);
    ASSERT_TRUE(check.ran) << check.error;
    EXPECT_EQ(check.number("defects.count"), 0) << r.message.substr(0, 400);
    EXPECT_EQ(check.text("headers.to.0.address"), email.toStdString());
    EXPECT_EQ(check.text("headers.subject"), ("Hello " + name).toStdString());
    EXPECT_EQ(check.text("leaves.0.text"), ("Dear " + name + " <" + email + ">").toStdString() + "\r\n");
    ASSERT_EQ(r.envelope.value(QStringLiteral("to")).toArray().size(), 1);
    EXPECT_EQ(r.envelope.value(QStringLiteral("to")).toArray().at(0).toString(), email);
}

QString rcptOf(const Received& r)
{
    return r.envelope.value(QStringLiteral("to")).toArray().at(0).toString();
}

TEST(RunWithPeers, RelayRotationAuthenticatesPerServer)
{
    Relay a({"--auth", "ua:pa"});
    Relay b({"--auth", "ub:pb"});
    ASSERT_TRUE(a.ready() && b.ready());
    const uint16_t closedPort = pellumo::testing::freeTcpPort();  // nothing listens there
    RealClientRun f;
    for (int i = 0; i < 7; ++i) f.host.addRow(QStringLiteral("r%1@dest%2.test").arg(i).arg(i % 2));
    ClassSettings& s = f.host.settings;
    s.IfSendDirect = false;
    s.IfSMTP = true;
    s.MaxThreads = 3;
    auto relay = [](int id, uint16_t port, const char* user, const char* password, int limit) {
        SmtpServer r;
        r.HostID = id;
        r.Host = QStringLiteral("127.0.0.1");
        r.Port = port;
        r.IfAuth = true;
        r.UserID = QString::fromLatin1(user);
        r.Password = QString::fromLatin1(password);
        r.IfLimit = true;
        r.NrPerSession = limit;
        return r;
    };
    s.SMTPServerList = {relay(1, a.port(), "ua", "pa", 2), relay(2, b.port(), "ub", "pb", 2),
                     relay(3, closedPort, "uc", "pc", 1)};
    s.SMTPServerList[1].IfSpecifySender = true;
    s.SMTPServerList[1].SenderEmail = QStringLiteral("b-sender@relay.test");
    f.run->CommandStart();
    ASSERT_TRUE(f.settle()) << f.host.log.join(QLatin1Char('\n')).toStdString() << "\nalive "
                            << f.run->workerAlive() << " busy " << f.client.IsBusy() << " inprogress "
                            << f.run->inProgressCount();

    // Rotation: A A B B C A A; C cannot be reached.
    EXPECT_EQ(f.run->totalCount(), 7);
    EXPECT_EQ(f.run->sentCount(), 6);
    EXPECT_EQ(f.run->failedCount(), 1);
    EXPECT_EQ(f.run->sentCount() + f.run->failedCount(), f.run->totalCount());
    const auto atA = a.received(), atB = b.received();
    ASSERT_EQ(atA.size(), 4u);
    ASSERT_EQ(atB.size(), 2u);
    QStringList toA, toB;
    for (const auto& r : atA) {
        EXPECT_TRUE(r.envelope.value(QStringLiteral("auth")).toBool());
        EXPECT_EQ(r.envelope.value(QStringLiteral("from")).toString(), QStringLiteral("sender@example.test"));
        toA << rcptOf(r);
    }
    for (const auto& r : atB) {
        EXPECT_EQ(r.envelope.value(QStringLiteral("from")).toString(), QStringLiteral("b-sender@relay.test"));
        toB << rcptOf(r);
    }
    toA.sort();
    toB.sort();
    EXPECT_EQ(toA, (QStringList{QStringLiteral("r0@dest0.test"), QStringLiteral("r1@dest1.test"),
                                QStringLiteral("r5@dest1.test"), QStringLiteral("r6@dest0.test")}));
    EXPECT_EQ(toB, (QStringList{QStringLiteral("r2@dest0.test"), QStringLiteral("r3@dest1.test")}));
    for (const auto* list : {&atA, &atB}) {
        for (const auto& r : *list) {
            const QString email = rcptOf(r);
            expectPersonalised(r, email, email.section(QLatin1Char('@'), 0, 0));
        }
    }
    const FakeRow* failed = f.host.row(QStringLiteral("r4@dest0.test"));
    EXPECT_EQ(failed->image, 6);
    EXPECT_FALSE(failed->status.isEmpty());
    EXPECT_EQ(failed->carrier, runtext::RelayCarrier(3));
    for (const FakeRow& row : f.host.rows) {
        if (row.email == failed->email) continue;
        EXPECT_EQ(row.status, runtext::Sent()) << row.email.toStdString();
    }
    EXPECT_FALSE(f.host.sending());
}

// HOME with an msmtp configuration that relays to the given port.
class MsmtpHome {
public:
    explicit MsmtpHome(uint16_t port)
    {
        const std::string rc = dir_.write(".msmtprc",
                                          "defaults\nauth off\ntls off\n"
                                          "account default\nhost 127.0.0.1\nport " +
                                              std::to_string(port) +
                                              "\nfrom user@sender.test\n");
        ::chmod(rc.c_str(), 0600);
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(dir_.path()));
        qputenv("PELLUMO_SENDMAIL", "msmtp");
    }
    ~MsmtpHome()
    {
        qputenv("HOME", oldHome_);
        qunsetenv("PELLUMO_SENDMAIL");
    }

private:
    pellumo::testing::TempDir dir_;
    QByteArray oldHome_;
};

TEST(RunWithPeers, DefaultClientModeThroughMsmtp)
{
    if (!pellumo::testing::haveProgram("msmtp")) GTEST_SKIP() << "msmtp is not installed";
    Relay peer({"--refuse", "gone@b.test"});
    ASSERT_TRUE(peer.ready());
    MsmtpHome home(peer.port());
    RunFixture f;  // the fake client must see no hand-over in this mode
    f.host.addRow(QStringLiteral("ann@a.test"), true, QStringLiteral("Ann"));
    f.host.addRow(QStringLiteral("gone@b.test"), true, QStringLiteral("Gone"));
    f.host.addRow(QStringLiteral("bob@b.test"), true, QStringLiteral("Bob"));
    f.host.settings.IfSendDirect = false;
    f.host.settings.IfSendMAPI = true;
    f.run->CommandStart();
    ASSERT_TRUE(f.settle(60000));
    EXPECT_EQ(f.client.handoverCount(), 0);
    EXPECT_EQ(f.run->sentCount(), 2);
    EXPECT_EQ(f.run->failedCount(), 1);
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 2u);
    expectPersonalised(got[0], QStringLiteral("ann@a.test"), QStringLiteral("Ann"));
    expectPersonalised(got[1], QStringLiteral("bob@b.test"), QStringLiteral("Bob"));
    EXPECT_EQ(got[0].envelope.value(QStringLiteral("from")).toString(), QStringLiteral("user@sender.test"));
    const FakeRow* gone = f.host.row(QStringLiteral("gone@b.test"));
    EXPECT_EQ(gone->image, 6);
    EXPECT_EQ(gone->carrier, runtext::MapiCarrier());
    EXPECT_EQ(f.host.logCountStartingWith(QStringLiteral("Mail program send failed")), 1);
    EXPECT_EQ(f.host.row(QStringLiteral("ann@a.test"))->status, runtext::Sent());
    EXPECT_FALSE(f.host.sending());
}

TEST(RunWithPeers, DefaultClientModeWithoutAProgramFailsEveryRecipientAtLogon)
{
    qputenv("PELLUMO_SENDMAIL", "/nonexistent/sendmail");
    RunFixture f;
    f.host.addRow(QStringLiteral("ann@a.test"));
    f.host.addRow(QStringLiteral("bob@b.test"));
    f.host.settings.IfSendDirect = false;
    f.host.settings.IfSendMAPI = true;
    f.host.settings.IfRetryFail = true;
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    qunsetenv("PELLUMO_SENDMAIL");
    EXPECT_EQ(f.run->failedCount(), 2);
    for (const FakeRow& row : f.host.rows) {
        EXPECT_EQ(row.status, MapiResultText(MAPI_E_LOGIN_FAILURE));
        EXPECT_TRUE(row.checked);  // kept for the retry
    }
    EXPECT_EQ(f.host.logCount(runtext::MapiRetryScheduled(60)), 1);
    EXPECT_TRUE(f.host.retryTimerRunning());
    f.run->CommandStop();
    EXPECT_FALSE(f.host.retryTimerRunning());
    // A delivery run after it starts clean.
    f.host.settings.IfSendMAPI = false;
    f.host.settings.IfSendDirect = true;
    f.run->CommandStart();
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.run->sentCount(), 2);
    EXPECT_EQ(f.run->inProgressCount(), 0);
    EXPECT_EQ(f.client.handoverCount(), 2);
}

}  // namespace
