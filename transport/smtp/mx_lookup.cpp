#include "transport/dns/dns_ex.h"
#include "transport/smtp/smtp_dialogue.h"

namespace ostrelan::net::smtp {

MxLookupResult ResolveMailExchangers(const std::string& domain,
                                     const std::optional<std::vector<std::string>>& servers,
                                     const core::CancelSignal* cancel) {
    // The list is this call's own copy; an empty one makes the resolver
    // fail with its "no DNS server" error, which the dialogue reports.
    MxLookupResult result;
    std::optional<dns::DnsReply> answer;
    try {
        answer.emplace(dns::DnsEx::Query(domain, dns::QTYPE::MX, servers.value_or(std::vector<std::string>{}), cancel));
    } catch (const dns::DnsInvalidNameException& e) {
        // A domain from an imported list that is no DNS name: a bad address.
        result.code = MxLookupResult::Code::InvalidName;
        result.text = e.what();
        return result;
    }
    const dns::DnsReply& reply = *answer;
    switch (reply.ResponseCode()) {
        case dns::RCODE::NO_ERROR:
            result.code = MxLookupResult::Code::NoError;
            for (const auto& mx : reply.MxRecords()) result.exchangers.push_back(mx.Host);
            break;
        case dns::RCODE::NAME_ERROR:
            result.code = MxLookupResult::Code::NameError;
            break;
        case dns::RCODE::SERVER_FAILURE:
            result.code = MxLookupResult::Code::ServerFailure;
            result.text = reply.FailureText();
            break;
        default:
            result.code = MxLookupResult::Code::Other;
            break;
    }
    return result;
}

}  // namespace ostrelan::net::smtp
