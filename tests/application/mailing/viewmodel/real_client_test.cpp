// The view model with the transport's own delivery client, relaying to an
// aiosmtpd peer on loopback: the client's events come back through the
// dispatch service's invoker in the order the view model subscribed them.
#include "view_model_fakes.h"

#include "application/mailing/run/sending_run.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QDir>

#include <gtest/gtest.h>

namespace karvolin::pellumo::test {
namespace {

const std::string kPeer = PELLUMO_SOURCE_DIR "/tests/peers/smtp_peer.py";

TEST(MailingViewModelRealClient, RelayRunThroughAiosmtpd)
{
    ::pellumo::testing::TempDir inbox;
    const uint16_t port = ::pellumo::testing::freeTcpPort();
    ::pellumo::testing::ChildProcess peer(
        {"/usr/bin/python3", kPeer, "--host", "127.0.0.1", "--port", std::to_string(port), "--out", inbox.path()});
    ASSERT_TRUE(peer.waitForOutput("READY", std::chrono::seconds(20))) << peer.errorOutput();

    ViewModelFixture f(false);
    f.vm->SetDeliveryClientFactory({});  // the real client
    f.writeSettings([port](ClassSettings& s) {
        s.IfSendDirect = false;
        s.IfSMTP = true;
        SmtpServer server;
        server.HostID = 7;
        server.Host = QStringLiteral("127.0.0.1");
        server.Port = port;
        s.AppendServer(server);
    });
    f.vm->Initialize();
    auto* real = dynamic_cast<SmtpMailingDeliveryClient*>(f.vm->deliveryClient());
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->Client().LoggingEnabled());

    f.vm->SetFromEmail(QStringLiteral("sender@example.test"));
    f.vm->SetSubject(QStringLiteral("Hello [NAME]"));
    f.vm->SetBody(QStringLiteral("Dear [NAME]"));
    f.window.addRow(QStringLiteral("ann@example.test"), true, QStringLiteral("Ann"));
    f.window.addRow(QStringLiteral("bob@example.test"), true, QStringLiteral("Bob"));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();

    ASSERT_TRUE(pumpUntil(
        [&] { return !f.vm->Run()->workerAlive() && f.vm->sentCount() == 2 && !f.vm->deliveryClient()->IsBusy(); },
        60000))
        << f.window.log.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(pumpUntil([&] { return f.vm->SendState() == PlayState::Stop; }));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(f.window.recipients.Text(row, ColumnStatus), QStringLiteral("Sent"));
        EXPECT_EQ(f.window.recipients.Text(row, ColumnCarrier), QStringLiteral("SMTP #7"));
        EXPECT_FALSE(f.window.recipients.IsChecked(row));
    }
    EXPECT_FALSE(f.vm->isSending());
    const QStringList received =
        QDir(QString::fromStdString(inbox.path())).entryList({QStringLiteral("*.eml")}, QDir::Files);
    EXPECT_EQ(received.size(), 2);
    peer.stop();
}

}  // namespace
}  // namespace karvolin::pellumo::test
