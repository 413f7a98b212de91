#pragma once
// The answer records the resolver keeps. TTL and class are read past, not kept.
#include <cstdint>
#include <string>
#include <variant>

namespace ostrelan::net::dns {

// Made from A (dotted decimal) and from AAAA (eight hexadecimal groups joined
// by colons, no zero compression; empty when the data is not 16 bytes).
struct DnsARecord {
    std::string IP;
    bool operator==(const DnsARecord&) const = default;
};

struct DnsNsRecord {
    std::string NameServer;
    bool operator==(const DnsNsRecord&) const = default;
};

struct DnsCnameRecord {
    std::string Alias;
    bool operator==(const DnsCnameRecord&) const = default;
};

struct DnsPtrRecord {
    std::string DomainName;
    bool operator==(const DnsPtrRecord&) const = default;
};

struct DnsMxRecord {
    int32_t Preference = 0;
    std::string Host;
    bool operator==(const DnsMxRecord&) const = default;
};

// The whole record data, bytes as received.
struct DnsTxtRecord {
    std::string Text;
    bool operator==(const DnsTxtRecord&) const = default;
};

using DnsRecord =
    std::variant<DnsARecord, DnsNsRecord, DnsCnameRecord, DnsPtrRecord, DnsMxRecord, DnsTxtRecord>;

}  // namespace ostrelan::net::dns
