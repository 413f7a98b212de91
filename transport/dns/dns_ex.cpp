#include "transport/dns/dns_ex.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// Waits until the socket is readable or the deadline passes.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (r > 0) return true;
        if (r == 0) continue;
        if (errno != EINTR) return false;
    }
}

// One attempt at one server: a reply that parsed, or nothing.
std::optional<DnsReply> Attempt(const std::string& server, const std::vector<uint8_t>& query, uint16_t id,
                                std::string_view name, QTYPE type, const TransportTuning& tuning) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(tuning.dnsPort);
    if (::inet_pton(AF_INET, server.c_str(), &addr.sin_addr) != 1) return std::nullopt;

    UdpSocket sock;
    if (sock.fd() < 0) return std::nullopt;
    // Connected, so that only the server's own datagrams reach us and an
    // unreachable port shows as an error at once.
    if (::connect(sock.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return std::nullopt;
    auto deadline = std::chrono::steady_clock::now() + tuning.dnsAttemptTimeout;
    ssize_t sent;
    do {
        sent = ::send(sock.fd(), query.data(), query.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(query.size())) return std::nullopt;

    uint8_t buffer[kMaxReply];
    ssize_t got;
    do {
        if (!WaitReadable(sock.fd(), deadline)) return std::nullopt;
        got = ::recv(sock.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
    } while (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK));
    if (got < 0) return std::nullopt;
    try {
        return ParseReply(std::span<const uint8_t>(buffer, static_cast<size_t>(got)), id, name, type);
    } catch (const DnsReplyException&) {
        return std::nullopt;
    }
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

DnsReply DnsEx::Query(std::string_view name, QTYPE type, std::vector<std::string> servers) {
    if (servers.empty()) throw DnsException("No DNS server is configured.");
    const std::string wireName = NormalizeQueryName(name);
    const bool useCache = UseCache();
    if (useCache) {
        if (auto cached = DnsCache::Shared().Get(wireName, type)) return *cached;
    }

    const TransportTuning tuning = CurrentTransportTuning();
    const uint16_t id = Ids().Next();
    const std::vector<uint8_t> query = BuildQuery(id, wireName, type);
    for (size_t attempt = 0; attempt < 2 * servers.size(); ++attempt) {
        std::optional<DnsReply> reply = Attempt(servers[attempt % servers.size()], query, id, wireName, type, tuning);
        if (!reply) continue;
        if (useCache && reply->ResponseCode() == RCODE::NO_ERROR) DnsCache::Shared().Add(wireName, type, *reply);
        return std::move(*reply);
    }
    return DnsReply::NoServerAnswered();
}

}  // namespace ostrelan::net::dns
