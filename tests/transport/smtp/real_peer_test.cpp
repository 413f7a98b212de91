#include <gtest/gtest.h>

#include "tests/peers/mime_check.h"
#include "tests/transport/smtp/event_log.h"
#include "tests/transport/smtp/real_peers.h"
#include "transport/core/transport_tuning.h"
#include "transport/mime/mime_composer.h"
#include "transport/smtp/smtp_delivery_client.h"

using namespace ostrelan::net;
using namespace ostrelan::net::smtp;
using namespace pellumo::testing;

namespace {

const std::string kMessage =
    "From: s@a.test\r\nTo: r@b.test\r\nSubject: real peer\r\n\r\n"
    "first line\r\n.line with a dot\r\n..two dots\r\n\r\nlast line\r\n";

struct Delivery {
    std::vector<std::string> events;
    std::string transcript;
};

Delivery deliver(SmtpDeliveryClient& client, const std::vector<std::string>& to,
                 const std::string& message = kMessage) {
    EventLog log(client);
    Delivery d;
    std::mutex m;
    auto token = client.SessionLog.Add([&](SessionLogWriter&, const LogTextEventArgs& e) {
        std::lock_guard l(m);
        d.transcript += e.Text;
    });
    client.SetLoggingEnabled(true);
    client.SendAsync(to, "s@a.test", core::MemoryStream(message), "t");
    EXPECT_TRUE(log.waitFor("completed")) << testing::PrintToString(log.events());
    d.events = log.events();
    client.SessionLog.Remove(token);
    return d;
}

void relay(SmtpDeliveryClient& client, uint16_t port, std::string user = {}, std::string password = {}) {
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(port);
    client.SetAuthUserName(user);
    client.SetPassword(password);
}

}  // namespace

TEST(RealPeer, StartTlsVerifiedAuthSizeAndRefusals) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok);
    AiosmtpdPeer peer({"user:pässword", certs.certFile, certs.keyFile, {"bad@b.test"}, 0});
    ASSERT_TRUE(peer.ready()) << peer.log();
    TransportTuning tuning;
    tuning.extraCaFile = certs.caFile;
    ScopedTransportTuning scoped(tuning);

    SmtpDeliveryClient client;
    relay(client, peer.port(), "user", "pässword");
    Delivery d = deliver(client, {"r@b.test", "bad@b.test"});
    EXPECT_EQ(d.events.back(), "completed busy=0");
    ASSERT_EQ(d.events.size(), 4u) << testing::PrintToString(d.events);
    EXPECT_EQ(d.events[1], "error InvalidEmailAddress bad@b.test: 550 5.1.1 no such user here");
    EXPECT_EQ(d.events[2], "finished r@b.test,bad@b.test failed [bad@b.test]");
    auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].bytes, kMessage);
    EXPECT_NE(messages[0].envelope.find("\"tls\": true"), std::string::npos) << messages[0].envelope;
    EXPECT_NE(messages[0].envelope.find("\"auth\": true"), std::string::npos);
    EXPECT_NE(messages[0].envelope.find("SIZE=" + std::to_string(kMessage.size())), std::string::npos);
    EXPECT_NE(d.transcript.find(">>> STARTTLS"), std::string::npos);
    EXPECT_EQ(d.transcript.find("cMOkc3N3b3Jk"), std::string::npos);  // the password's Base64
}

TEST(RealPeer, RelayCertificateNotTrustedFailsBeforeCredentials) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok);
    AiosmtpdPeer peer({"user:secret", certs.certFile, certs.keyFile, {}, 0});
    ASSERT_TRUE(peer.ready()) << peer.log();
    TransportTuning tuning;
    tuning.extraCaFile = certs.otherCaFile;
    ScopedTransportTuning scoped(tuning);

    SmtpDeliveryClient client;
    relay(client, peer.port(), "user", "secret");
    Delivery d = deliver(client, {"r@b.test"});
    ASSERT_EQ(d.events.size(), 3u) << testing::PrintToString(d.events);
    EXPECT_EQ(d.events[1].rfind("error NotAuthenticated r@b.test: The relay's encryption could not be set up: "
                                "the server's certificate was not accepted", 0),
              0u)
        << d.events[1];
    EXPECT_TRUE(peer.messages().empty());
    EXPECT_EQ(d.transcript.find("AUTH"), std::string::npos);
}

TEST(RealPeer, WithoutCredentialsEncryptionIsOpportunistic) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok);
    AiosmtpdPeer peer({"", certs.certFile, certs.keyFile, {}, 0});
    ASSERT_TRUE(peer.ready()) << peer.log();
    SmtpDeliveryClient client;  // the test authority is not trusted: no check without credentials
    relay(client, peer.port());
    Delivery d = deliver(client, {"r@b.test"});
    EXPECT_EQ(d.events[1], "finished r@b.test failed []") << testing::PrintToString(d.events);
    auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].envelope.find("\"tls\": true"), std::string::npos);
}

TEST(RealPeer, PlainLoopbackRelayAuthAndSizeLimit) {
    AiosmtpdPeer peer({"user:secret", "", "", {}, 200});
    ASSERT_TRUE(peer.ready()) << peer.log();
    SmtpDeliveryClient client;
    relay(client, peer.port(), "user", "secret");
    Delivery ok = deliver(client, {"r@b.test"});
    EXPECT_EQ(ok.events[1], "finished r@b.test failed []") << testing::PrintToString(ok.events);
    Delivery big = deliver(client, {"r@b.test"}, kMessage + std::string(300, 'x') + "\r\n");
    ASSERT_EQ(big.events.size(), 3u) << testing::PrintToString(big.events);
    EXPECT_EQ(big.events[1].rfind("error UnKnown r@b.test: 552", 0), 0u) << big.events[1];
    ASSERT_EQ(peer.messages().size(), 1u);
    EXPECT_EQ(peer.messages()[0].bytes, kMessage);
}

TEST(RealPeer, SmtpSinkTakesManyParallelSessions) {
    SmtpSink sink;
    ASSERT_TRUE(sink.ready());
    SmtpDeliveryClient client;
    EventLog log(client);
    relay(client, sink.port());
    client.SetMaxConcurrentGroups(8);
    std::vector<std::string> recipients;
    for (int i = 0; i < 40; ++i) recipients.push_back("r@d" + std::to_string(i) + ".test");
    // One job of 40 groups, and 20 more jobs of one recipient each.
    client.SendAsync(recipients, "s@a.test", core::MemoryStream(kMessage), "many");
    for (int i = 0; i < 20; ++i)
        client.SendAsync({"q" + std::to_string(i) + "@e.test"}, "s@a.test", core::MemoryStream(kMessage),
                         std::to_string(i));
    ASSERT_TRUE(log.waitFor("completed", 21, std::chrono::seconds(60)));
    auto events = log.events();
    int finished = 0, errors = 0;
    for (const auto& e : events) {
        finished += e.rfind("finished", 0) == 0;
        errors += e.rfind("error", 0) == 0;
    }
    EXPECT_EQ(finished, 60);
    EXPECT_EQ(errors, 0) << testing::PrintToString(events);
    EXPECT_TRUE(client.Errors().empty());
}

TEST(RealPeer, ComposedMessagesArriveByteForByte) {
    TestCertificates certs;
    ASSERT_TRUE(certs.ok);
    AiosmtpdPeer peer({"", certs.certFile, certs.keyFile, {}, 0});
    ASSERT_TRUE(peer.ready()) << peer.log();
    SmtpDeliveryClient client;
    relay(client, peer.port());

    // Large enough that the socket's buffer fills and TLS has to wait for it.
    const int size = 6000000;
    std::string binary;
    for (int i = 0; i < size; ++i) binary += static_cast<char>((i * 7) % 256);
    std::vector<std::string> composed;
    EventLog log(client);
    for (int i = 0; i < 3; ++i) {
        mime::MimeComposer composer;
        composer.SetFrom("Sender <s@a.test>");
        composer.SetTo({"r" + std::to_string(i) + "@b.test"});
        composer.SetSubject("Grüße Nr. " + std::to_string(i));
        composer.SetBody(".a line with a dot\r\n..and two\r\nEnde.\r\n");
        composer.SetAlternateBody("<p>.html</p>");
        composer.Attachments().Add(mime::Attachment("data.bin", binary));
        core::MemoryStream stream = composer.ToStream();  // fresh boundaries at every call
        composed.push_back(stream.Bytes());
        client.SendAsync({"r" + std::to_string(i) + "@b.test"}, "s@a.test", stream, std::to_string(i));
    }
    ASSERT_TRUE(log.waitFor("completed", 3));
    auto messages = peer.messages();
    ASSERT_EQ(messages.size(), 3u) << testing::PrintToString(log.events());
    std::sort(composed.begin(), composed.end());
    std::vector<std::string> received;
    for (const auto& m : messages) received.push_back(m.bytes);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, composed);
    MimeCheck check = checkMime(messages[0].bytes, "none");
    ASSERT_TRUE(check.ran) << check.error;
    EXPECT_EQ(check.number("defects.count"), 0);
    EXPECT_EQ(check.text("leaves.2.filename"), "data.bin");
    EXPECT_EQ(check.number("leaves.2.size"), size);
}
