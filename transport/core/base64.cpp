#include "transport/core/base64.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
// Four groups (12 bytes in, 16 characters out) per step with byte shuffles:
// the bytes are spread so that each 32-bit lane holds one group, the four
// 6-bit values are moved into their own bytes by two multiplies, and each
// value is turned into its character by adding the offset of its range of
// the alphabet. A step reads 16 bytes, so it runs while that many remain.
__attribute__((target("ssse3"))) void EncodeGroupsSsse3(const unsigned char* in, std::size_t groups, char* out) {
    const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
    const __m128i highMask = _mm_set1_epi32(0x0fc0fc00);
    const __m128i highShift = _mm_set1_epi32(0x04000040);
    const __m128i lowMask = _mm_set1_epi32(0x003f03f0);
    const __m128i lowShift = _mm_set1_epi32(0x01000010);
    // Range of a value: 0 for 0-25 (upper case), 1 for 26-51 (lower case),
    // 2 to 11 for the digits, 12 for '+' and 13 for '/'; then its offset.
    const __m128i offsets = _mm_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    std::size_t g = 0;
    for (; g + 6 <= groups; g += 4) {
        __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), spread);
        const __m128i high = _mm_mulhi_epu16(_mm_and_si128(v, highMask), highShift);
        const __m128i low = _mm_mullo_epi16(_mm_and_si128(v, lowMask), lowShift);
        const __m128i values = _mm_or_si128(high, low);
        __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
        range = _mm_sub_epi8(range, _mm_cmpgt_epi8(values, _mm_set1_epi8(25)));
        const __m128i chars = _mm_add_epi8(values, _mm_shuffle_epi8(offsets, range));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chars);
        in += 12;
        out += 16;
    }
    EncodeGroups(in, groups - g, out);
}

// Read during start-up, possibly before the processor probe's own
// constructor has run: the probe is started here.
const bool kHasSsse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#endif

// The fastest encoder of whole groups this processor runs.
inline void EncodeWholeGroups(const unsigned char* in, std::size_t groups, char* out) {
#if defined(__x86_64__)
    if (kHasSsse3) return EncodeGroupsSsse3(in, groups, out);
#endif
    EncodeGroups(in, groups, out);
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
    EncodeWholeGroups(data, groups, out);
    EncodeTail(data + groups * 3, size % 3, out + groups * 4);
}

void Base64EncodeLines(const unsigned char* data, std::size_t size, char* out) {
    constexpr std::size_t kLineBytes = kBase64LineLength / 4 * 3;  // 57
    while (size >= kLineBytes) {
        EncodeWholeGroups(data, kLineBytes / 3, out);
        out[kBase64LineLength] = '\r';
        out[kBase64LineLength + 1] = '\n';
        data += kLineBytes;
        size -= kLineBytes;
        out += kBase64LineLength + 2;
    }
    if (size == 0) return;
    std::size_t groups = size / 3;
    EncodeWholeGroups(data, groups, out);
    out = EncodeTail(data + groups * 3, size % 3, out + groups * 4);
    out[0] = '\r';
    out[1] = '\n';
}

std::string Base64Encode(std::string_view data) {
    std::string out(Base64Length(data.size()), '\0');
    Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
    return out;
}

void AppendBase64Lines(std::string& out, std::string_view data, std::string_view tail) {
    constexpr std::size_t kLineBytes = kBase64LineLength / 4 * 3;  // 57
    constexpr std::size_t kChunkLines = 64;
    out.reserve(out.size() + Base64LinesLength(data.size() + tail.size()));
    // Encoded into a small buffer that stays in the cache and appended from
    // there: growing `out` first would fill it with zeros only to overwrite
    // them.
    char chunk[kChunkLines * (kBase64LineLength + 2)];
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // With a tail, the last part line of `data` is encoded together with it.
    const std::size_t direct = tail.empty() ? data.size() : data.size() / kLineBytes * kLineBytes;
    for (std::size_t at = 0; at < direct;) {
        const std::size_t n = std::min(direct - at, kLineBytes * kChunkLines);
        Base64EncodeLines(bytes + at, n, chunk);
        out.append(chunk, Base64LinesLength(n));
        at += n;
    }
    if (tail.empty()) return;
    std::string last(data.substr(direct));
    last += tail;
    AppendBase64Lines(out, last);
}

}  // namespace ostrelan::net::core
