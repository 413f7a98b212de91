#pragma once
// The process-wide cache of successful replies, keyed by the queried name
// (exactly, case matters) and the query type.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "transport/dns/dns_reply.h"

namespace ostrelan::net::dns {

struct DnsCacheEntry {
    DnsReply Reply;
    std::chrono::system_clock::time_point Time;  // when it was stored
};

class DnsCache {
public:
    static constexpr std::chrono::milliseconds Lifetime{1'000'000};

    // The cache the resolver uses.
    static DnsCache& Shared();

    // The stored reply while it is fresh (younger than Lifetime by the
    // transport's clock); nothing otherwise. Never throws.
    std::optional<DnsReply> Get(std::string_view name, QTYPE type) const;
    // Stores the reply in place of any entry of the same key, and drops the
    // entries that have gone stale so that a long run does not keep every
    // domain it ever asked for. Never throws.
    void Add(std::string_view name, QTYPE type, const DnsReply& reply);

    void Clear();
    std::size_t Count() const;

private:
    using Key = std::pair<std::string, uint16_t>;
    using Clock = std::chrono::system_clock;

    static bool Fresh(Clock::time_point stored, Clock::time_point now);
    void DropStale(Clock::time_point now);

    mutable std::mutex mutex_;
    std::map<Key, DnsCacheEntry, std::less<>> entries_;
    // Keys in the order they were stored, oldest first; an item whose entry
    // has since been replaced is skipped when it comes up.
    std::deque<std::pair<Clock::time_point, Key>> stored_;
};

}  // namespace ostrelan::net::dns
