#include "transport/core/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ostrelan::net::core {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two output characters for every 12 input bits: one table look-up per half
// of a 3-byte group instead of four.
struct PairTable {
    std::array<char, 4096 * 2> chars{};
    constexpr PairTable() {
        for (int v = 0; v < 4096; ++v) {
            chars[std::size_t(v) * 2] = kAlphabet[v >> 6];
            chars[std::size_t(v) * 2 + 1] = kAlphabet[v & 63];
        }
    }
};
constexpr PairTable kPairs;

inline void EncodeGroup(const unsigned char* in, char* out) {
    uint32_t v = (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
    std::memcpy(out, &kPairs.chars[(v >> 12) * 2], 2);
    std::memcpy(out + 2, &kPairs.chars[(v & 0xFFF) * 2], 2);
}

// Two groups at a time from one 8-byte load where the input allows it.
inline void EncodeGroups(const unsigned char* in, std::size_t groups, char* out) {
    std::size_t g = 0;
    for (; g + 2 <= groups; g += 2) {
        uint64_t v = (uint64_t(in[0]) << 40) | (uint64_t(in[1]) << 32) | (uint64_t(in[2]) << 24) |
                     (uint64_t(in[3]) << 16) | (uint64_t(in[4]) << 8) | uint64_t(in[5]);
        std::memcpy(out, &kPairs.chars[((v >> 36) & 0xFFF) * 2], 2);
        std::memcpy(out + 2, &kPairs.chars[((v >> 24) & 0xFFF) * 2], 2);
        std::memcpy(out + 4, &kPairs.chars[((v >> 12) & 0xFFF) * 2], 2);
        std::memcpy(out + 6, &kPairs.chars[(v & 0xFFF) * 2], 2);
        in += 6;
        out += 8;
    }
    if (g < groups) EncodeGroup(in, out);
}

inline char* EncodeTail(const unsigned char* in, std::size_t rest, char* out) {
    if (rest == 0) return out;
    uint32_t v = uint32_t(in[0]) << 16;
    if (rest == 2) v |= uint32_t(in[1]) << 8;
    out[0] = kAlphabet[(v >> 18) & 63];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out[3] = '=';
    return out + 4;
}

}  // namespace

void Base64Encode(const unsigned char* data, std::size_t size, char* out) {
    std::size_t groups = size / 3;
    EncodeGroups(data, groups, out);
    EncodeTail(data + groups * 3, size % 3, out + groups * 4);
}

void Base64EncodeLines(const unsigned char* data, std::size_t size, char* out) {
    constexpr std::size_t kLineBytes = kBase64LineLength / 4 * 3;  // 57
    while (size >= kLineBytes) {
        EncodeGroups(data, kLineBytes / 3, out);
        out[kBase64LineLength] = '\r';
        out[kBase64LineLength + 1] = '\n';
        data += kLineBytes;
        size -= kLineBytes;
        out += kBase64LineLength + 2;
    }
    if (size == 0) return;
    std::size_t groups = size / 3;
    EncodeGroups(data, groups, out);
    out = EncodeTail(data + groups * 3, size % 3, out + groups * 4);
    out[0] = '\r';
    out[1] = '\n';
}

std::string Base64Encode(std::string_view data) {
    std::string out(Base64Length(data.size()), '\0');
    Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
    return out;
}

void AppendBase64Lines(std::string& out, std::string_view data) {
    std::size_t at = out.size();
    out.resize(at + Base64LinesLength(data.size()));
    Base64EncodeLines(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data() + at);
}

}  // namespace ostrelan::net::core
