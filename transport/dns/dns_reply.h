#pragma once
// One parsed DNS reply, or the reply made up when no server answered.
#include <string>
#include <vector>

#include "transport/dns/dns_records.h"
#include "transport/dns/dns_types.h"

namespace ostrelan::net::dns {

class DnsReply {
public:
    DnsReply(bool connectionOk, RCODE responseCode, std::vector<DnsRecord> records);

    // What Query returns after every attempt failed; `failure` tells why
    // when it was more than silence (a server answered, but not usably).
    static DnsReply NoServerAnswered(std::string failure = {});

    // True when a reply was received and parsed.
    bool ConnectionOk() const { return connectionOk_; }
    // The reply's RCODE, or SERVER_FAILURE when no server answered.
    RCODE ResponseCode() const { return responseCode_; }
    // The answer section in reply order.
    const std::vector<DnsRecord>& Records() const { return records_; }
    // For a made-up reply: why no usable reply came; empty when none did.
    const std::string& FailureText() const { return failure_; }

    // Views by record class, each in reply order (A and AAAA together).
    std::vector<DnsARecord> AddressRecords() const;
    std::vector<DnsNsRecord> NsRecords() const;
    std::vector<DnsCnameRecord> CnameRecords() const;
    std::vector<DnsPtrRecord> PtrRecords() const;
    std::vector<DnsTxtRecord> TxtRecords() const;
    // The exchangers to try, in order: the first record of each preference,
    // ascending; then the records whose preference was already seen, in reply
    // order. Preferences 20, 10, 10, 30 give 10, 20, 30, 10.
    std::vector<DnsMxRecord> MxRecords() const;

private:
    template <class R>
    std::vector<R> OfKind() const;

    bool connectionOk_;
    RCODE responseCode_;
    std::vector<DnsRecord> records_;
    std::string failure_;
};

}  // namespace ostrelan::net::dns
