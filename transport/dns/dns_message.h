#pragma once
// The DNS wire format the resolver speaks: one question out, one reply in.
// Kept apart from the sockets so that the parser can be fed any bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "transport/dns/dns_reply.h"
#include "transport/dns/dns_types.h"

namespace ostrelan::net::dns {

// Checks a name before it is asked for and returns it as it goes on the wire:
// one trailing dot is dropped; an empty name or label, a label over 63 bytes
// or a name over 255 bytes in wire form throws DnsInvalidNameException.
std::string NormalizeQueryName(std::string_view name);

// Header and question only (RD set, OPCODE QUERY, class IN) for a name that
// NormalizeQueryName accepted.
std::vector<uint8_t> BuildQuery(uint16_t id, std::string_view name, QTYPE type);

// True for a reply whose header says it was cut short (TC).
bool IsTruncated(std::span<const uint8_t> reply);

// Parses a datagram as the reply to the query (id, name, type). Throws
// DnsReplyException unless it is a response with that id and that one
// question (name compared without case) whose every part lies inside the
// datagram. Records whose own data holds an unreadable name are left out.
DnsReply ParseReply(std::span<const uint8_t> datagram, uint16_t id, std::string_view name, QTYPE type);

}  // namespace ostrelan::net::dns
