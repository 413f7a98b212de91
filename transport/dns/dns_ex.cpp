#include "transport/dns/dns_ex.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include "transport/core/transport_tuning.h"
#include "transport/dns/dns_cache.h"
#include "transport/dns/dns_message.h"

namespace ostrelan::net::dns {
namespace {

constexpr size_t kMaxReply = 512;  // no EDNS is offered, so no reply is longer

std::atomic<bool> g_useCache{true};

class UdpSocket {
public:
    UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~UdpSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// What one attempt at one server gave.
struct AttemptResult {
    std::optional<DnsReply> reply;
    // Set when the server answered with TC and the retry over TCP failed.
    std::string tcpFailure;
    bool cut = false;
};

std::string CutText() { return "The DNS query was cut (the client is closing)."; }

// Why a wait ended without the socket being ready, as a reader would put it.
std::string WaitFailure(core::WaitResult r) {
    switch (r) {
        case core::WaitResult::TimedOut: return "no reply in time";
        case core::WaitResult::Cancelled: return CutText();
        default: return std::strerror(errno);
    }
}

// The query again over TCP (two-byte length before each message), within
// what is left of the attempt's deadline; the reply passes the same checks.
std::optional<DnsReply> RetryOverTcp(const sockaddr_in& addr, const std::vector<uint8_t>& query, uint16_t id,
                                     std::string_view name, QTYPE type, Clock::time_point deadline,
                                     const core::CancelSignal* cancel, std::string& why, bool& cut) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    auto wait = [&](short events) {
        core::WaitResult r = core::WaitForDescriptor(fd, events, deadline, cancel);
        if (r == core::WaitResult::Ready) return true;
        cut = r == core::WaitResult::Cancelled;
        why = WaitFailure(r);
        return false;
    };
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (!wait(POLLOUT)) return std::nullopt;
        int err = 0;
        socklen_t length = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length);
        if (err != 0) {
            why = std::strerror(err);
            return std::nullopt;
        }
    }
    std::vector<uint8_t> out = {static_cast<uint8_t>(query.size() >> 8), static_cast<uint8_t>(query.size())};
    out.insert(out.end(), query.begin(), query.end());
    for (size_t sent = 0; sent < out.size();) {
        if (!wait(POLLOUT)) return std::nullopt;
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        sent += static_cast<size_t>(n);
    }
    auto readExactly = [&](uint8_t* into, size_t count) {
        for (size_t got = 0; got < count;) {
            if (!wait(POLLIN)) return false;
            ssize_t n = ::recv(fd, into + got, count - got, 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n < 0) {
                why = std::strerror(errno);
                return false;
            }
            if (n == 0) {
                why = "the server closed the connection before its reply was complete";
                return false;
            }
            got += static_cast<size_t>(n);
        }
        return true;
    };
    uint8_t prefix[2];
    if (!readExactly(prefix, 2)) return std::nullopt;
    std::vector<uint8_t> reply(static_cast<size_t>(prefix[0] << 8 | prefix[1]));
    if (!readExactly(reply.data(), reply.size())) return std::nullopt;
    try {
        DnsReply parsed = ParseReply(reply, id, name, type);
        if (IsTruncated(reply)) {
            why = "the reply over TCP was truncated as well";
            return std::nullopt;
        }
        return parsed;
    } catch (const DnsReplyException& e) {
        why = e.what();
        return std::nullopt;
    }
}

// One attempt at one server: a reply that parsed, or nothing.
AttemptResult Attempt(const std::string& server, const std::vector<uint8_t>& query, uint16_t id,
                      std::string_view name, QTYPE type, const TransportTuning& tuning,
                      const core::CancelSignal* cancel) {
    AttemptResult result;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(tuning.dnsPort);
    if (::inet_pton(AF_INET, server.c_str(), &addr.sin_addr) != 1) return result;

    UdpSocket sock;
    if (sock.fd() < 0) return result;
    // Connected, so that only the server's own datagrams reach us and an
    // unreachable port shows as an error at once.
    if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return result;
    auto deadline = Clock::now() + tuning.dnsAttemptTimeout;
    ssize_t sent;
    do {
        sent = ::send(sock.fd(), query.data(), query.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(query.size())) return result;

    uint8_t buffer[kMaxReply];
    ssize_t got;
    do {
        core::WaitResult waited = core::WaitForDescriptor(sock.fd(), POLLIN, deadline, cancel);
        if (waited == core::WaitResult::Cancelled) result.cut = true;
        if (waited != core::WaitResult::Ready) return result;
        got = ::recv(sock.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
    } while (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK));
    if (got < 0) return result;
    std::span<const uint8_t> datagram(buffer, static_cast<size_t>(got));
    // The whole answer did not fit: ask the same server again over TCP.
    if (IsTruncated(datagram) && (datagram[0] << 8 | datagram[1]) == id) {
        std::string why;
        result.reply = RetryOverTcp(addr, query, id, name, type, deadline, cancel, why, result.cut);
        if (!result.reply)
            result.tcpFailure = "The DNS reply for " + std::string(name) + " from " + server +
                                " was too long for UDP and the retry over TCP failed: " + why;
        return result;
    }
    try {
        result.reply = ParseReply(datagram, id, name, type);
    } catch (const DnsReplyException&) {
    }
    return result;
}

}  // namespace

uint16_t DnsIdSequence::Next() {
    uint32_t current = next_.load();
    for (;;) {
        uint32_t use = current >= 65535 ? 100 : current;
        if (next_.compare_exchange_weak(current, use + 1)) return static_cast<uint16_t>(use);
    }
}

DnsIdSequence& DnsEx::Ids() {
    static DnsIdSequence ids;
    return ids;
}

bool DnsEx::UseCache() { return g_useCache.load(); }
void DnsEx::SetUseCache(bool on) { g_useCache.store(on); }

DnsReply DnsEx::Query(std::string_view name, QTYPE type, std::vector<std::string> servers,
                       const core::CancelSignal* cancel) {
    if (servers.empty()) throw DnsException("No DNS server is configured.");
    const std::string wireName = NormalizeQueryName(name);
    const bool useCache = UseCache();
    if (useCache) {
        if (auto cached = DnsCache::Shared().Get(wireName, type)) return *cached;
    }

    const TransportTuning tuning = CurrentTransportTuning();
    const uint16_t id = Ids().Next();
    const std::vector<uint8_t> query = BuildQuery(id, wireName, type);
    std::string failure;
    for (size_t attempt = 0; attempt < 2 * servers.size(); ++attempt) {
        AttemptResult r = Attempt(servers[attempt % servers.size()], query, id, wireName, type, tuning, cancel);
        if (r.cut) return DnsReply::NoServerAnswered(CutText());
        if (!r.tcpFailure.empty()) failure = r.tcpFailure;
        if (!r.reply) continue;
        if (useCache && r.reply->ResponseCode() == RCODE::NO_ERROR) DnsCache::Shared().Add(wireName, type, *r.reply);
        return std::move(*r.reply);
    }
    // A server that answered with a truncated reply is not a dead one.
    return DnsReply::NoServerAnswered(failure);
}

}  // namespace ostrelan::net::dns
