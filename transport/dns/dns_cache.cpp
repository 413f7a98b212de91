#include "transport/dns/dns_cache.h"

#include "transport/core/transport_tuning.h"

namespace ostrelan::net::dns {

DnsCache& DnsCache::Shared() {
    static DnsCache cache;
    return cache;
}

bool DnsCache::Fresh(Clock::time_point stored, Clock::time_point now) {
    // A clock that went back makes the entry stale rather than fresh for ever.
    return now >= stored && now - stored < Lifetime;
}

std::optional<DnsReply> DnsCache::Get(std::string_view name, QTYPE type) const {
    try {
        auto now = CurrentTransportTuning().now();
        std::lock_guard lock(mutex_);
        auto it = entries_.find(Key(std::string(name), static_cast<uint16_t>(type)));
        if (it == entries_.end() || !Fresh(it->second.Time, now)) return std::nullopt;
        return it->second.Reply;
    } catch (...) {
        return std::nullopt;
    }
}

void DnsCache::DropStale(Clock::time_point now) {
    while (!stored_.empty() && !Fresh(stored_.front().first, now)) {
        auto it = entries_.find(stored_.front().second);
        if (it != entries_.end() && it->second.Time == stored_.front().first) entries_.erase(it);
        stored_.pop_front();
    }
}

void DnsCache::Add(std::string_view name, QTYPE type, const DnsReply& reply) {
    try {
        auto now = CurrentTransportTuning().now();
        Key key(std::string(name), static_cast<uint16_t>(type));
        std::lock_guard lock(mutex_);
        DropStale(now);
        entries_.insert_or_assign(key, DnsCacheEntry{reply, now});
        stored_.emplace_back(now, std::move(key));
    } catch (...) {
        // A cache that could not be written only costs a query later.
    }
}

void DnsCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    stored_.clear();
}

std::size_t DnsCache::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace ostrelan::net::dns
