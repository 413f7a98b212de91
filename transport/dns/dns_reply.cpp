#include "transport/dns/dns_reply.h"

#include <algorithm>
#include <set>

namespace ostrelan::net::dns {

DnsReply::DnsReply(bool connectionOk, RCODE responseCode, std::vector<DnsRecord> records)
    : connectionOk_(connectionOk), responseCode_(responseCode), records_(std::move(records)) {}

DnsReply DnsReply::NoServerAnswered(std::string failure) {
    DnsReply reply(false, RCODE::SERVER_FAILURE, {});
    reply.failure_ = std::move(failure);
    return reply;
}

template <class R>
std::vector<R> DnsReply::OfKind() const {
    std::vector<R> out;
    for (const DnsRecord& r : records_) {
        if (const R* p = std::get_if<R>(&r)) out.push_back(*p);
    }
    return out;
}

std::vector<DnsARecord> DnsReply::AddressRecords() const { return OfKind<DnsARecord>(); }
std::vector<DnsNsRecord> DnsReply::NsRecords() const { return OfKind<DnsNsRecord>(); }
std::vector<DnsCnameRecord> DnsReply::CnameRecords() const { return OfKind<DnsCnameRecord>(); }
std::vector<DnsPtrRecord> DnsReply::PtrRecords() const { return OfKind<DnsPtrRecord>(); }
std::vector<DnsTxtRecord> DnsReply::TxtRecords() const { return OfKind<DnsTxtRecord>(); }

std::vector<DnsMxRecord> DnsReply::MxRecords() const {
    std::vector<DnsMxRecord> firsts;
    std::vector<DnsMxRecord> repeats;
    std::set<int32_t> seen;
    for (DnsMxRecord& mx : OfKind<DnsMxRecord>()) {
        if (seen.insert(mx.Preference).second) {
            firsts.push_back(std::move(mx));
        } else {
            repeats.push_back(std::move(mx));
        }
    }
    std::stable_sort(firsts.begin(), firsts.end(),
                     [](const DnsMxRecord& a, const DnsMxRecord& b) { return a.Preference < b.Preference; });
    firsts.insert(firsts.end(), std::make_move_iterator(repeats.begin()),
                  std::make_move_iterator(repeats.end()));
    return firsts;
}

}  // namespace ostrelan::net::dns
