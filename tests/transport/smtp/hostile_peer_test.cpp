// Peers that try to hold a send for ever (tests/peers/hostile_smtp_peer.py):
// every wait of the dialogue ends at its deadline, and closing the client
// cuts what is still open.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/transport/smtp/event_log.h"
#include "transport/core/transport_tuning.h"
#include "transport/smtp/smtp_delivery_client.h"

using namespace std::chrono_literals;
using namespace ostrelan::net;
using namespace ostrelan::net::smtp;
using namespace pellumo::testing;

namespace {

class HostilePeer {
public:
    explicit HostilePeer(const std::string& mode)
        : port_(freeTcpPort()),
          process_({"/usr/bin/python3", std::string(PELLUMO_SOURCE_DIR) + "/tests/peers/hostile_smtp_peer.py",
                    "--port", std::to_string(port_), "--mode", mode}) {
        ready_ = process_.waitForOutput("READY", 20s) && waitForTcpPort("127.0.0.1", port_, 10s);
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }
    bool saw(const std::string& event, std::chrono::milliseconds timeout = 10s) {
        return process_.waitForOutput(event, timeout);
    }
    std::string log() const { return process_.output() + process_.errorOutput(); }

private:
    uint16_t port_;
    ChildProcess process_;
    bool ready_ = false;
};

// Larger than every socket buffer between the two ends, so that a peer that
// stops reading stalls the message's blocks.
std::string bigMessage() {
    std::string m = "Subject: big\r\n\r\n";
    while (m.size() < (8u << 20)) m += "a line of the message body that goes on and on\r\n";
    return m;
}

void relayTo(SmtpDeliveryClient& client, uint16_t port) {
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(port);
}

}  // namespace

TEST(HostilePeer, EveryWaitEndsAtItsDeadline) {
    struct Case {
        const char* mode;
        std::chrono::milliseconds readTimeout, sendTimeout;
        bool bigMessage;
        std::string error;     // the text of the one error event
        const char* peerSees;  // what the peer notes at the end, or null
    } const cases[] = {
        // Read at once to the cap, then the connection is dropped: nothing
        // more of the stream is read, however long the read time-out.
        {"flood", 60s, 60s, false, "LengthExceeded", "CLIENT CLOSED"},
        // One byte a second never completes a reply within the time-out,
        // though each byte comes well inside it.
        {"trickle", 2s, 60s, false, "TimeOut", "CLIENT CLOSED"},
        // Lines keep coming, but the reply as a whole is late.
        {"endless", 1s, 60s, false, "TimeOut", nullptr},
        // A block must be written within the send time-out from its first byte.
        {"stop-reading", 60s, 1s, true, "send: timed out", nullptr},
        {"drip", 60s, 1s, true, "send: timed out", nullptr},
    };
    const std::string big = bigMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HostilePeer peer(c.mode);
        ASSERT_TRUE(peer.ready()) << peer.log();
        TransportTuning tuning;
        tuning.smtpReadTimeout = c.readTimeout;
        tuning.smtpSendTimeout = c.sendTimeout;
        ScopedTransportTuning scoped(tuning);
        SmtpDeliveryClient client;
        EventLog log(client);
        relayTo(client, peer.port());
        client.SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(c.bigMessage ? big : "Subject: x\r\n\r\nhi\r\n"),
                         "1");
        ASSERT_TRUE(log.waitFor("completed")) << testing::PrintToString(log.events()) << peer.log();
        EXPECT_EQ(log.events(), (std::vector<std::string>{"started 1 r@b.test via 127.0.0.1",
                                                          "error UnKnown r@b.test: " + c.error,
                                                          "completed busy=0"}));
        if (c.peerSees) EXPECT_TRUE(peer.saw(c.peerSees)) << peer.log();
    }
}

TEST(HostilePeer, ClosingTheClientCutsWhatIsStillOpen) {
    // Time-outs far beyond the test's own bounds: only the cut can end these.
    TransportTuning tuning;
    tuning.smtpReadTimeout = 1h;
    tuning.smtpSendTimeout = 1h;
    tuning.dnsAttemptTimeout = 1h;
    // A DNS server that reads queries and never answers.
    const uint16_t dnsPort = freeUdpPort();
    int dns = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(dnsPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(dns, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    tuning.dnsPort = dnsPort;
    ScopedTransportTuning scoped(tuning);

    struct Case {
        const char* what;
        const char* mode;  // of the SMTP peer; null for the DNS case
        const char* stalledAt;
    } const cases[] = {
        {"waiting for a reply", "silent", "EHLO"},
        {"writing the message", "stop-reading", "DATA STARTED"},
        {"waiting for the DNS server", nullptr, nullptr},
    };
    const std::string big = bigMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<HostilePeer> peer;
        auto client = std::make_unique<SmtpDeliveryClient>();
        if (c.mode) {
            peer = std::make_unique<HostilePeer>(c.mode);
            ASSERT_TRUE(peer->ready()) << peer->log();
            relayTo(*client, peer->port());
        } else {
            client->SetUseRelay(false);
            client->SetDnsServers(std::vector<std::string>{"127.0.0.1"});
        }
        client->SendAsync({"r@b.test"}, "s@a.test", core::MemoryStream(big), "1");
        if (c.mode) {
            ASSERT_TRUE(peer->saw(c.stalledAt)) << peer->log();
        } else {
            pollfd p{dns, POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 10000), 1);
        }
        auto closed = std::async(std::launch::async, [&] { client.reset(); });
        EXPECT_EQ(closed.wait_for(20s), std::future_status::ready);
        closed.get();
    }
    ::close(dns);
}
