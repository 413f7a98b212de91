#pragma once
// Builds DNS datagrams byte by byte for the parser's fixtures.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pellumo::testing {

class DnsBytes {
public:
    DnsBytes& U8(uint8_t v) { bytes.push_back(v); return *this; }
    DnsBytes& U16(uint16_t v) { return U8(static_cast<uint8_t>(v >> 8)).U8(static_cast<uint8_t>(v)); }
    DnsBytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v >> 16)).U16(static_cast<uint16_t>(v)); }
    DnsBytes& Raw(std::initializer_list<uint8_t> v) { bytes.insert(bytes.end(), v); return *this; }
    DnsBytes& Text(std::string_view s) { bytes.insert(bytes.end(), s.begin(), s.end()); return *this; }
    // Labels of a dotted name without the terminating zero.
    DnsBytes& Labels(std::string_view name) {
        size_t start = 0;
        while (start <= name.size()) {
            size_t dot = name.find('.', start);
            if (dot == std::string_view::npos) dot = name.size();
            U8(static_cast<uint8_t>(dot - start)).Text(name.substr(start, dot - start));
            start = dot + 1;
        }
        return *this;
    }
    DnsBytes& Name(std::string_view name) { return Labels(name).U8(0); }
    DnsBytes& Pointer(uint16_t offset) { return U16(static_cast<uint16_t>(0xC000 | offset)); }

    // Header of a response (QR, RD, RA) with one question.
    DnsBytes& Header(uint16_t id, uint16_t answers, uint8_t rcode = 0, uint8_t flagsHigh = 0x81) {
        return U16(id).U8(flagsHigh).U8(static_cast<uint8_t>(0x80 | rcode)).U16(1).U16(answers).U16(0).U16(0);
    }
    DnsBytes& Question(std::string_view name, uint16_t type, uint16_t klass = 1) {
        return Name(name).U16(type).U16(klass);
    }
    // Record head after the owner name: type, class IN, TTL, RDLENGTH.
    DnsBytes& RecordHead(uint16_t type, uint16_t length) { return U16(type).U16(1).U32(3600).U16(length); }

    size_t size() const { return bytes.size(); }
    std::vector<uint8_t> bytes;
};

}  // namespace pellumo::testing
