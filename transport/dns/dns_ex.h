#pragma once
// DnsEx: a small DNS stub resolver over UDP/IPv4 (TCP for replies too long
// for a datagram) with a process-wide reply cache.
//
// Usage (finding the mail exchangers of a domain for direct delivery):
//
//   using namespace ostrelan::net::dns;
//   // `servers` is this call's own copy of the configured DNS server addresses.
//   DnsReply reply = DnsEx::Query(domain, QTYPE::MX, servers);
//   switch (reply.ResponseCode()) {
//   case RCODE::NO_ERROR:        // try reply.MxRecords() in order (may be empty)
//   case RCODE::NAME_ERROR:      // the domain does not exist
//   case RCODE::SERVER_FAILURE:  // also when no server answered (ConnectionOk() false)
//   ...
//   }
//
// Query throws DnsException when `servers` is empty, and DnsInvalidNameException
// (a DnsException) when the domain is not a valid name; nothing is sent then.
// Any thread may call it at any time: each call uses its own sockets and its
// own server list.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transport/core/cancel_signal.h"
#include "transport/dns/dns_reply.h"
#include "transport/dns/dns_types.h"

namespace ostrelan::net::dns {

// Query identifiers: 100, 101, ..., 65534, then 100 again (65535 never).
class DnsIdSequence {
public:
    uint16_t Next();

private:
    std::atomic<uint32_t> next_{100};
};

class DnsEx {
public:
    // Asks the servers in turn, each twice, round robin (first, second, ...,
    // first, second, ...), until one sends a usable reply, and returns that
    // reply whatever its RCODE. A reply cut short (TC) is asked for again
    // over TCP to the same server within the same attempt's time. Replies
    // with NO_ERROR are kept in the cache and, while fresh, answered from it
    // without traffic. When no attempt gets a usable reply, returns
    // DnsReply::NoServerAnswered(), whose FailureText() tells of a failed
    // retry over TCP. Server entries are IPv4 addresses in dotted form; any
    // other entry fails its attempts. `cancel` (may be null) cuts every wait.
    static DnsReply Query(std::string_view name, QTYPE type, std::vector<std::string> servers,
                          const core::CancelSignal* cancel = nullptr);

    // Consult and fill the cache (on by default; process-wide).
    static bool UseCache();
    static void SetUseCache(bool on);

private:
    static DnsIdSequence& Ids();
};

}  // namespace ostrelan::net::dns
