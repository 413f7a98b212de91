// Direct delivery: mail exchangers from a dnsmasq on loopback whose MX
// records point at 127.x addresses, one closed and one listening.
#include <gtest/gtest.h>

#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/transport/smtp/event_log.h"
#include "tests/transport/smtp/scripted_peer.h"
#include "transport/core/transport_tuning.h"
#include "transport/smtp/smtp_delivery_client.h"

using namespace ostrelan::net;
using namespace ostrelan::net::smtp;
using namespace pellumo::testing;

namespace {

const std::string kMsg = "Subject: direct\r\n\r\nhello\r\n";

class DirectMode : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveProgram("/usr/sbin/dnsmasq")) GTEST_SKIP() << "dnsmasq is not installed";
        // The listening exchanger has the higher preference value, so the
        // closed one (127.0.0.3) is tried first.
        PeerScript script;
        script.bindAddress = "127.0.0.2";
        script.ehlo = "250-mx\r\n250 STARTTLS\r\n";
        script.replies["STARTTLS"] = "220 go ahead\r\n";  // then garbage instead of a handshake
        peer_ = std::make_unique<ScriptedPeer>(script);
        dnsPort_ = freeUdpPort();
        std::vector<std::string> argv = {
            "/usr/sbin/dnsmasq", "--no-resolv", "--no-hosts", "--keep-in-foreground", "--conf-file=/dev/null",
            "--log-facility=-", "--pid-file=", "--bind-interfaces", "--listen-address=127.0.0.1",
            "--port=" + std::to_string(dnsPort_), "--local=/test/",
            "--mx-host=two.test,127.0.0.2,20", "--mx-host=two.test,127.0.0.3,10",
            "--mx-host=closed.test,127.0.0.3,10", "--mx-host=other.test,127.0.0.3,10",
            // An MX set too long for a datagram (asked again over TCP); the
            // listening exchanger comes first.
            "--mx-host=many.test,127.0.0.2,1"};
        for (int i = 10; i < 50; ++i)
            argv.push_back("--mx-host=many.test,127.0.0." + std::to_string(i) + "," + std::to_string(i));
        dnsmasq_ = std::make_unique<ChildProcess>(argv);
        ASSERT_TRUE(dnsmasq_->waitForOutput("started, version", std::chrono::seconds(10)))
            << dnsmasq_->errorOutput();
        tuning_.dnsPort = dnsPort_;
        // dnsmasq answers every name here, so this bound is only reached when
        // it is slow to answer (a loaded machine).
        tuning_.dnsAttemptTimeout = std::chrono::seconds(2);
        tuning_.smtpReadTimeout = std::chrono::milliseconds(1000);
        scoped_ = std::make_unique<ScopedTransportTuning>(tuning_);
        client_.SetUseRelay(false);
        client_.SetPort(peer_->port());
        client_.SetDnsServers(std::vector<std::string>{"127.0.0.1"});
        client_.SetLoggingEnabled(true);
        client_.SessionLog.Add([this](SessionLogWriter&, const LogTextEventArgs& e) {
            std::lock_guard l(m_);
            transcript_ += e.Text;
        });
    }
    std::string transcript() {
        std::lock_guard l(m_);
        return transcript_;
    }

    std::unique_ptr<ScriptedPeer> peer_;
    uint16_t dnsPort_ = 0;
    std::unique_ptr<ChildProcess> dnsmasq_;
    TransportTuning tuning_;
    std::unique_ptr<ScopedTransportTuning> scoped_;
    SmtpDeliveryClient client_;
    std::mutex m_;
    std::string transcript_;
};

}  // namespace

TEST_F(DirectMode, OutcomesByDomain) {
    struct Case {
        std::string recipient;
        std::vector<std::string> events;
        std::vector<std::string> notes;
    } const cases[] = {
        {"r@two.test",
         {"finished r@two.test failed []"},
         {"*** Trying mail exchanger 127.0.0.3", "*** Connect failed: 127.0.0.3", "*** Trying mail exchanger 127.0.0.2",
          "127.0.0.2 >>> STARTTLS", "*** Encryption failed, reconnecting without it", "127.0.0.2 >>> QUIT"}},
        {"r@many.test", {"finished r@many.test failed []"}, {"*** Trying mail exchanger 127.0.0.2"}},
        {"r@closed.test", {"error UnKnown r@closed.test: Could not connect to the mail server"}, {}},
        {"r@gone.test",
         {"error InvalidEmailAddress r@gone.test: The domain gone.test cannot be found"},
         {"(not connected) *** Cannot find the domain gone.test"}},
        {"r@bad..test",
         {"error InvalidEmailAddress r@bad..test: The domain bad..test cannot be found: "},
         {"(not connected) *** Not a valid domain name: bad..test"}},
        {"r@",
         {"error InvalidEmailAddress r@: The domain  cannot be found"},
         {"(not connected) *** No domain in address r@, nothing to send to", " ends "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipient);
        {
            std::lock_guard l(m_);
            transcript_.clear();
        }
        EventLog log(client_);
        client_.SendAsync({c.recipient}, "s@a.test", core::MemoryStream(kMsg), "t");
        ASSERT_TRUE(log.waitFor("completed"));
        auto events = log.events();
        ASSERT_EQ(events.size(), c.events.size() + 2) << testing::PrintToString(events);
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(events[i + 1].substr(0, c.events[i].size()), c.events[i]) << events[i + 1];
        std::string t = transcript();
        for (const auto& n : c.notes) EXPECT_NE(t.find(n), std::string::npos) << n << "\n" << t;
    }
}

TEST_F(DirectMode, SendDeliversEveryDomainThroughTheFirstOnesExchanger) {
    EventLog log(client_);
    core::MemoryStream message(kMsg);
    EXPECT_TRUE(client_.Send({"a@two.test", "b@other.test"}, "s@a.test", message));
    EXPECT_EQ(log.events(), std::vector<std::string>{"finished a@two.test,b@other.test failed []"});
    ASSERT_TRUE(peer_->waitForConnections(2, std::chrono::seconds(10)));  // the failed handshake, then plain
    std::string received = peer_->received();
    EXPECT_NE(received.find("RCPT TO:<a@two.test>\r\nRCPT TO:<b@other.test>\r\n"), std::string::npos) << received;
}

TEST_F(DirectMode, NoDnsServerConfigured) {
    EventLog log(client_);
    client_.SetDnsServers(std::nullopt);
    core::MemoryStream message(kMsg);
    EXPECT_FALSE(client_.Send({"a@two.test"}, "s@a.test", message));
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].rfind("error UnKnown a@two.test: ", 0), 0u) << log.events()[0];
}

TEST_F(DirectMode, SilentDnsServerIsAServerFailure) {
    EventLog log(client_);
    // Nothing answers UDP on this address and port. (A name never asked
    // before: answers are cached for the whole process.)
    client_.SetDnsServers(std::vector<std::string>{"127.0.0.4"});
    core::MemoryStream message(kMsg);
    EXPECT_FALSE(client_.Send({"a@silent.test"}, "s@a.test", message));
    EXPECT_EQ(log.events(), std::vector<std::string>{"error UnKnown a@silent.test: No DNS server answered"});
}

TEST_F(DirectMode, FailedRetryOverTcpIsReportedAsSuch) {
    // Its UDP replies are cut short, and nothing listens on its TCP side.
    ChildProcess truncating({"/usr/bin/python3", std::string(PELLUMO_SOURCE_DIR) + "/tests/peers/dns_tc_peer.py",
                             "--host", "127.0.0.5", "--port", std::to_string(dnsPort_), "--tcp", "refuse"});
    ASSERT_TRUE(truncating.waitForOutput("READY", std::chrono::seconds(20))) << truncating.errorOutput();
    EventLog log(client_);
    client_.SetDnsServers(std::vector<std::string>{"127.0.0.5"});
    core::MemoryStream message(kMsg);
    EXPECT_FALSE(client_.Send({"a@cut.test"}, "s@a.test", message));
    EXPECT_EQ(log.events(), std::vector<std::string>{
                                "error UnKnown a@cut.test: The DNS reply for cut.test from 127.0.0.5 was too long "
                                "for UDP and the retry over TCP failed: Connection refused"});
}
