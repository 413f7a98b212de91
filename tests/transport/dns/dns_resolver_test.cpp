// The resolver against real DNS servers (dnsmasq on loopback addresses, never
// forwarding anywhere) and against silent loopback sockets.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "transport/core/transport_tuning.h"
#include "transport/dns/dns_cache.h"
#include "transport/dns/dns_ex.h"

namespace ostrelan::net::dns {
namespace {

using namespace std::chrono_literals;
using pellumo::testing::ChildProcess;

// If this program is missing, SetUp skips the tests of the fixture instead of failing them.
const char* const kDnsmasq = "/usr/sbin/dnsmasq";
// Nothing listens there: attempts fail at once with "connection refused".
const char* const kRefused = "127.0.0.9";

// A dnsmasq answering only from its command line: names under .test that it
// was not told about are NXDOMAIN, everything else is refused.
class Dnsmasq {
public:
    // Blocks until the server reports its start or ten seconds pass. A constructor cannot use
    // ASSERT, so the outcome is kept in started_ and each test has to check it before querying.
    Dnsmasq(const std::string& address, uint16_t port, const std::vector<std::string>& records)
        : process_(Argv(address, port, records)) {
        started_ = process_.waitForOutput("started, version", 10s);
    }
    bool started() const { return started_; }
    // Joins both output streams, so that a failed start shows dnsmasq's own message in the test
    // result.
    std::string log() const { return process_.output() + process_.errorOutput(); }

private:
    static std::vector<std::string> Argv(const std::string& address, uint16_t port,
                                         const std::vector<std::string>& records) {
        std::vector<std::string> argv = {kDnsmasq, "--no-resolv", "--no-hosts", "--keep-in-foreground",
                                         "--conf-file=/dev/null", "--log-facility=-", "--pid-file=",
                                         "--bind-interfaces", "--listen-address=" + address,
                                         "--port=" + std::to_string(port), "--local=/test/"};
        // The records are complete dnsmasq options, such as "--mx-host=...", and are passed on
        // unchanged.
        argv.insert(argv.end(), records.begin(), records.end());
        return argv;
    }
    ChildProcess process_;
    bool started_ = false;
};

// Loopback UDP sockets that read queries and never answer (or, with `echo`,
// send each query back unchanged: a datagram that is not a response); they
// note which address each datagram reached, in arrival order.
class SilentServers {
public:
    SilentServers(const std::vector<std::string>& addresses, uint16_t port, bool echo = false) : echo_(echo) {
        for (const std::string& a : addresses) {
            int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(port);
            inet_pton(AF_INET, a.c_str(), &addr.sin_addr);
            if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
                ADD_FAILURE() << "cannot bind " << a << ":" << port;
            }
            // fds_ and addresses_ run in parallel: Read uses the index of a ready socket to find
            // its address. A failed bind marks the test as failed but still adds its entry, so the
            // two stay in step.
            fds_.push_back({fd, POLLIN, 0});
            addresses_.push_back(a);
        }
        // Has to come last: Read goes through fds_ and addresses_ without a lock, so neither may
        // change once the thread runs. The sockets are already bound, so a query sent before the
        // first poll waits in the socket's queue.
        reader_ = std::thread([this] { Read(); });
    }
    // The reader must be joined before the sockets are closed, or it could poll and read
    // descriptors that are no longer its own. It notices stop_ within about 20 ms, the poll
    // time-out.
    ~SilentServers() {
        stop_ = true;
        reader_.join();
        for (pollfd& p : fds_) close(p.fd);
    }
    // The addresses reached so far, once `count` datagrams came in or the
    // time-out passed.
    std::vector<std::string> arrivals(size_t count, std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(mutex_);
        // The predicate also covers datagrams that came in before the call. On a time-out the list
        // is returned as it stands, so the caller's comparison shows which arrivals are lacking.
        arrived_.wait_for(lock, timeout, [&] { return arrivals_.size() >= count; });
        return arrivals_;
    }
    // Does not wait, so call it after arrivals has seen the expected number of datagrams.
    std::vector<size_t> sizes() {
        std::lock_guard lock(mutex_);
        return sizes_;
    }

private:
    void Read() {
        while (!stop_) {
            // Zero means that nothing came within 20 ms and a negative value is an error; both go
            // back to the check of stop_.
            if (poll(fds_.data(), fds_.size(), 20) <= 0) continue;
            for (size_t i = 0; i < fds_.size(); ++i) {
                if (!(fds_[i].revents & POLLIN)) continue;
                char buf[1024];
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                auto* peer = reinterpret_cast<sockaddr*>(&from);
                ssize_t n = recvfrom(fds_[i].fd, buf, sizeof buf, 0, peer, &fromLength);
                // The echoed bytes carry the right ID and question, but the response bit is still
                // clear, so the parser refuses them as a query.
                if (echo_ && n > 0) sendto(fds_[i].fd, buf, static_cast<size_t>(n), 0, peer, fromLength);
                // Address and size are added under one lock, so entry i of both lists belongs to
                // the same datagram.
                std::lock_guard lock(mutex_);
                arrivals_.push_back(addresses_[i]);
                sizes_.push_back(n < 0 ? 0 : static_cast<size_t>(n));
                arrived_.notify_all();
            }
        }
    }
    bool echo_;
    std::vector<pollfd> fds_;
    std::vector<std::string> addresses_;
    // Atomic because the destructor sets it while the reader tests it without holding mutex_.
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> arrivals_;
    std::vector<size_t> sizes_;
};

class DnsResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pellumo::testing::haveProgram(kDnsmasq)) GTEST_SKIP() << "dnsmasq is not installed";
        // The shared cache and the use-cache switch outlive a single test, so both are put into a
        // known state here, in case an earlier test ended before it restored them.
        DnsCache::Shared().Clear();
        DnsEx::SetUseCache(true);
        TransportTuning t;
        // There is one port for all servers, so the tests tell servers apart by loopback address
        // only.
        t.dnsPort = port_;
        // Only the silent servers ever wait it out; long enough that a busy
        // machine does not turn a slow answer into a skipped server.
        t.dnsAttemptTimeout = 1000ms;
        t.now = [ms = now_] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms->load())); };
        tuning_ = std::make_unique<ScopedTransportTuning>(std::move(t));
    }
    void TearDown() override { DnsCache::Shared().Clear(); }

    void Advance(std::chrono::milliseconds by) { *now_ += by.count(); }

    // Keeps the order of MxRecords, so comparing the result also checks the order of the
    // exchangers.
    static std::vector<std::string> Hosts(const DnsReply& reply) {
        std::vector<std::string> hosts;
        for (const DnsMxRecord& mx : reply.MxRecords()) hosts.push_back(mx.Host);
        return hosts;
    }

    uint16_t port_ = pellumo::testing::freeUdpPort();
    // This clock moves only through Advance, so cache ages are exact however long the real queries
    // take.
    std::shared_ptr<std::atomic<int64_t>> now_ = std::make_shared<std::atomic<int64_t>>(7'000'000'000);
    std::unique_ptr<ScopedTransportTuning> tuning_;
};

TEST_F(DnsResolverTest, AnswersMxAddressOnlyAndMissingNames) {
    Dnsmasq server("127.0.0.1", port_,
                   {"--mx-host=mx.test,127.0.0.30,30", "--mx-host=mx.test,127.0.0.10,10",
                    "--mx-host=mx.test,127.0.0.20,20", "--host-record=aonly.test,127.0.0.5"});
    ASSERT_TRUE(server.started()) << server.log();
    const std::vector<std::string> servers = {"127.0.0.1"};

    DnsReply mx = DnsEx::Query("mx.test", QTYPE::MX, servers);
    EXPECT_TRUE(mx.ConnectionOk());
    EXPECT_EQ(mx.ResponseCode(), RCODE::NO_ERROR);
    // The server was given the preferences 30, 10 and 20, so this order comes from the preferences
    // and not from the command line.
    EXPECT_EQ(Hosts(mx), (std::vector<std::string>{"127.0.0.10", "127.0.0.20", "127.0.0.30"}));

    // The question comes back in our letter case whatever the server keeps.
    EXPECT_EQ(Hosts(DnsEx::Query("MX.Test.", QTYPE::MX, servers)).size(), 3u);

    DnsReply aOnly = DnsEx::Query("aonly.test", QTYPE::MX, servers);
    // The name exists but has no MX record: that is NO_ERROR with an empty list, which a caller
    // must keep apart from NAME_ERROR for a name that does not exist.
    EXPECT_EQ(aOnly.ResponseCode(), RCODE::NO_ERROR);
    EXPECT_TRUE(aOnly.MxRecords().empty());
    EXPECT_EQ(DnsEx::Query("aonly.test", QTYPE::A, servers).AddressRecords(),
              std::vector<DnsARecord>{{"127.0.0.5"}});

    DnsReply missing = DnsEx::Query("nowhere.test", QTYPE::MX, servers);
    EXPECT_TRUE(missing.ConnectionOk());
    EXPECT_EQ(missing.ResponseCode(), RCODE::NAME_ERROR);

    // Outside .test the server has nothing to forward to.
    EXPECT_EQ(DnsEx::Query("example.invalid", QTYPE::MX, servers).ResponseCode(), RCODE::REFUSED);
}

TEST_F(DnsResolverTest, TriesServersInListOrder) {
    // The two servers give different hosts for the same name, so the host in the reply tells which
    // of them answered.
    Dnsmasq first("127.0.0.1", port_, {"--mx-host=order.test,127.0.0.41,10"});
    Dnsmasq second("127.0.0.2", port_, {"--mx-host=order.test,127.0.0.42,10"});
    ASSERT_TRUE(first.started()) << first.log();
    ASSERT_TRUE(second.started()) << second.log();
    SilentServers echo({"127.0.0.3"}, port_, true);

    struct Case {
        std::vector<std::string> servers;
        std::string host;
    };
    // Each list has a single right outcome: the first entry that can answer wins, and entries that
    // refuse, echo or are no usable address are passed over.
    const Case cases[] = {
        {{"127.0.0.1", "127.0.0.2"}, "127.0.0.41"},
        {{"127.0.0.2", "127.0.0.1"}, "127.0.0.42"},
        {{kRefused, "127.0.0.2"}, "127.0.0.42"},
        {{"127.0.0.3", "127.0.0.2"}, "127.0.0.42"},  // an unusable datagram ends that attempt only
        {{"not an address", "::1", "127.0.0.1"}, "127.0.0.41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        DnsCache::Shared().Clear();
        EXPECT_EQ(Hosts(DnsEx::Query("order.test", QTYPE::MX, c.servers)), std::vector<std::string>{c.host});
    }
}

TEST_F(DnsResolverTest, SilentServersAreEachTriedTwiceRoundRobin) {
    SilentServers silent({"127.0.0.3", "127.0.0.4"}, port_);
    const std::vector<std::string> servers = {"127.0.0.3", "127.0.0.4"};

    // A bad name and an empty list fail before anything is sent.
    EXPECT_THROW(DnsEx::Query("bad..test", QTYPE::MX, servers), DnsInvalidNameException);
    // Both failing calls come before the real query, so if either had sent something, it would
    // show up as extra entries in the arrivals and sizes checked below.
    EXPECT_THROW(DnsEx::Query("mx.test", QTYPE::MX, {}), DnsException);

    DnsReply reply = DnsEx::Query("silent.test", QTYPE::MX, servers);
    EXPECT_FALSE(reply.ConnectionOk());
    EXPECT_EQ(reply.ResponseCode(), RCODE::SERVER_FAILURE);
    EXPECT_TRUE(reply.Records().empty());
    // The order 3, 4, 3, 4 shows full rounds through the list, not two attempts in a row at one
    // server. The wait is needed because the query can return before the reader thread has noted
    // the last datagram.
    EXPECT_EQ(silent.arrivals(4), (std::vector<std::string>{"127.0.0.3", "127.0.0.4", "127.0.0.3", "127.0.0.4"}));
    // Header and question only: 12 + 13 ("silent.test" on the wire) + 4.
    EXPECT_EQ(silent.sizes(), (std::vector<size_t>(4, 29)));
}

TEST_F(DnsResolverTest, CachesSuccessfulRepliesOnly) {
    Dnsmasq server("127.0.0.1", port_, {"--mx-host=cache.test,127.0.0.50,10"});
    ASSERT_TRUE(server.started()) << server.log();
    const std::vector<std::string> live = {"127.0.0.1"};
    // Nothing answers at this address, so ConnectionOk being true for this list can only mean that
    // the reply came from the cache.
    const std::vector<std::string> dead = {kRefused};

    ASSERT_EQ(Hosts(DnsEx::Query("cache.test", QTYPE::MX, live)), std::vector<std::string>{"127.0.0.50"});
    ASSERT_EQ(DnsEx::Query("gone.test", QTYPE::MX, live).ResponseCode(), RCODE::NAME_ERROR);

    // Fresh: answered without traffic (the only server given does not exist).
    Advance(DnsCache::Lifetime - 1ms);
    EXPECT_EQ(Hosts(DnsEx::Query("cache.test", QTYPE::MX, dead)), std::vector<std::string>{"127.0.0.50"});
    // The trailing dot is dropped before the key is formed, so both spellings find the same entry.
    EXPECT_EQ(Hosts(DnsEx::Query("cache.test.", QTYPE::MX, dead)), std::vector<std::string>{"127.0.0.50"});
    // Keys keep their letter case; NAME_ERROR was never stored.
    EXPECT_FALSE(DnsEx::Query("CACHE.test", QTYPE::MX, dead).ConnectionOk());
    EXPECT_FALSE(DnsEx::Query("gone.test", QTYPE::MX, dead).ConnectionOk());

    // Stale: asked again.
    Advance(1ms);
    // The clock now stands exactly one Lifetime after the entry was stored, the first moment at
    // which it no longer counts.
    EXPECT_FALSE(DnsEx::Query("cache.test", QTYPE::MX, dead).ConnectionOk());

    // With the cache off nothing is served from it or stored.
    ASSERT_TRUE(DnsEx::Query("cache.test", QTYPE::MX, live).ConnectionOk());
    // The query just above has stored a fresh entry, so the failure that follows shows that the
    // switch stops reading from the cache too, not just writing to it.
    DnsEx::SetUseCache(false);
    EXPECT_FALSE(DnsEx::Query("cache.test", QTYPE::MX, dead).ConnectionOk());
    // Removes that entry, so the live query below is the only one that could put the name back.
    // The last query, with the cache on again, then shows that it did not.
    DnsCache::Shared().Clear();
    EXPECT_TRUE(DnsEx::Query("cache.test", QTYPE::MX, live).ConnectionOk());
    DnsEx::SetUseCache(true);
    EXPECT_FALSE(DnsEx::Query("cache.test", QTYPE::MX, dead).ConnectionOk());
}

TEST_F(DnsResolverTest, ConcurrentQueriesWithTheirOwnServerLists) {
    Dnsmasq first("127.0.0.1", port_, {"--mx-host=one.test,127.0.0.61,10", "--mx-host=two.test,127.0.0.61,10"});
    Dnsmasq second("127.0.0.2", port_, {"--mx-host=one.test,127.0.0.62,10", "--mx-host=two.test,127.0.0.62,10"});
    ASSERT_TRUE(first.started()) << first.log();
    ASSERT_TRUE(second.started()) << second.log();
    // Must be off here: even and odd workers ask for the same names and types, so a shared entry
    // would hand the answer of one server to workers that expect the other.
    DnsEx::SetUseCache(false);

    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 8; ++w) {
        workers.emplace_back([w, &wrong] {
            const bool odd = w % 2;
            const std::vector<std::string> servers = {odd ? "127.0.0.2" : "127.0.0.1"};
            const std::string expected = odd ? "127.0.0.62" : "127.0.0.61";
            for (int i = 0; i < 25; ++i) {
                DnsReply r = DnsEx::Query(i % 2 ? "one.test" : "two.test", QTYPE::MX, servers);
                // The size is tested first, so element 0 is read only if it exists.
                if (r.MxRecords().size() != 1 || r.MxRecords()[0].Host != expected) ++wrong;
            }
        });
    }
    // The workers have to be finished before the cache is switched on again, or their last queries
    // could use it.
    for (std::thread& t : workers) t.join();
    DnsEx::SetUseCache(true);
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(DnsResolverTest, LongReplyIsFetchedOverTcpFromTheSameServer) {
    // Far more than a datagram holds: dnsmasq cuts the UDP reply and sets TC.
    std::vector<std::string> records;
    // With names compressed, a record still takes at least 2 + 10 + 2 + 12 + 2 = 28 bytes, so
    // forty need 1120 or more, well over the 512 bytes of a plain DNS datagram. The preferences 1
    // to 40 are distinct, which fixes the first and last host.
    for (int i = 1; i <= 40; ++i)
        records.push_back("--mx-host=big.test,exchanger-" + std::to_string(i) + ".with-a-long-name.test," +
                          std::to_string(i));
    Dnsmasq server("127.0.0.1", port_, records);
    ASSERT_TRUE(server.started()) << server.log();
    DnsReply reply = DnsEx::Query("big.test", QTYPE::MX, {"127.0.0.1"});
    EXPECT_TRUE(reply.ConnectionOk());
    EXPECT_EQ(reply.ResponseCode(), RCODE::NO_ERROR);
    std::vector<std::string> hosts = Hosts(reply);
    // Fatal on purpose: front() and back() below must not be called on an empty vector.
    ASSERT_EQ(hosts.size(), 40u);
    EXPECT_EQ(hosts.front(), "exchanger-1.with-a-long-name.test");
    EXPECT_EQ(hosts.back(), "exchanger-40.with-a-long-name.test");
}

// Against a server whose UDP replies are always cut short and whose TCP side
// misbehaves as told (tests/peers/dns_tc_peer.py).
TEST_F(DnsResolverTest, RetryOverTcpPassesTheReplyChecksOrSaysWhyItFailed) {
    // The tcp text goes to the peer as its mode and also into the queried name; why is the part of
    // the failure text that follows "failed: ".
    struct Case {
        const char* tcp;
        std::string why;  // empty: the retry succeeds
    } const cases[] = {
        {"answer", ""},
        {"refuse", "Connection refused"},
        {"close", "the server closed the connection before its reply was complete"},
        {"silent", "no reply in time"},
        {"wrong-id", "The DNS reply does not carry our query's ID."},
        {"truncated", "the reply over TCP was truncated as well"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tcp);
        ChildProcess peer({"/usr/bin/python3", std::string(PELLUMO_SOURCE_DIR) + "/tests/peers/dns_tc_peer.py",
                           "--port", std::to_string(port_), "--tcp", c.tcp});
        // The peer has to be ready before the query; otherwise the attempt could fail for a reason
        // other than the one under test.
        ASSERT_TRUE(peer.waitForOutput("READY", 20s)) << peer.errorOutput();
        // A name of its own for each case, such as "tc-answer.test", keeps the reply cached by the
        // successful case from answering a later one.
        const std::string name = std::string("tc-") + c.tcp + ".test";
        DnsReply reply = DnsEx::Query(name, QTYPE::MX, {"127.0.0.1"});
        if (c.why.empty()) {
            EXPECT_TRUE(reply.ConnectionOk());
            EXPECT_EQ(Hosts(reply), (std::vector<std::string>{"mx1." + name, "mx2." + name, "mx3." + name,
                                                              "mx4." + name}));
        } else {
            EXPECT_FALSE(reply.ConnectionOk());
            EXPECT_EQ(reply.ResponseCode(), RCODE::SERVER_FAILURE);
            // Compares the whole text, so it has to name the query and the server as well as the
            // cause.
            EXPECT_EQ(reply.FailureText(), "The DNS reply for " + name +
                                               " from 127.0.0.1 was too long for UDP and the retry over TCP "
                                               "failed: " + c.why);
        }
    }
    // Silence alone is no such failure.
    SilentServers silent({"127.0.0.3"}, port_);
    // A plain time-out leaves FailureText empty, so a text there points to something more specific
    // than a server that did not answer.
    EXPECT_EQ(DnsEx::Query("quiet.test", QTYPE::MX, {"127.0.0.3"}).FailureText(), "");
}

}  // namespace
}  // namespace ostrelan::net::dns
