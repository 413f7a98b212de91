#pragma once
// Codes of the DNS wire format (RFC 1035, RFC 3596) and the errors of the resolver.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ostrelan::net::dns {

enum class QTYPE : uint16_t {
    A = 1,
    NS = 2,
    CNAME = 5,
    PTR = 12,
    MX = 15,
    TXT = 16,
    AAAA = 28,
};

// Other values of the four-bit field are carried through unnamed.
enum class RCODE : uint8_t {
    NO_ERROR = 0,
    FORMAT_ERRROR = 1,
    SERVER_FAILURE = 2,
    NAME_ERROR = 3,
    NOT_IMPLEMENTED = 4,
    REFUSED = 5,
};

enum class OPCODE : uint8_t {
    QUERY = 0,
    IQUERY = 1,
    STATUS = 2,
};

// A failure of the resolver itself (no server given, a name that cannot be
// asked for). Its message is meant for the user.
class DnsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The queried name is not a valid domain name; nothing was sent.
class DnsInvalidNameException : public DnsException {
public:
    using DnsException::DnsException;
};

// A datagram that is not an acceptable reply to our query. Ends one attempt only.
class DnsReplyException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ostrelan::net::dns
