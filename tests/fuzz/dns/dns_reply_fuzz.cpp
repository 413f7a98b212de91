// libFuzzer target: the DNS reply parser on any bytes. The expected ID is taken
// from the input so that mutations get past the first check; the question is
// the one the seeds answer ("mx.test", MX).
#include <cstddef>
#include <cstdint>
#include <span>

#include "transport/dns/dns_message.h"

using namespace ostrelan::net::dns;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint16_t id = static_cast<uint16_t>(data[0] << 8 | data[1]);
    try {
        DnsReply reply = ParseReply(std::span<const uint8_t>(data, size), id, "mx.test", QTYPE::MX);
        (void)reply.MxRecords();
        (void)reply.AddressRecords();
        (void)reply.NsRecords();
        (void)reply.CnameRecords();
        (void)reply.PtrRecords();
        (void)reply.TxtRecords();
    } catch (const DnsReplyException&) {
    }
    return 0;
}
