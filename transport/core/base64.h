#pragma once
// Base64 (RFC 4648, standard alphabet, with padding), plain or cut into MIME
// body lines of 76 characters each followed by CRLF (RFC 2045).
#include <cstddef>
#include <string>
#include <string_view>

namespace ostrelan::net::core {

constexpr std::size_t kBase64LineLength = 76;

constexpr std::size_t Base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

// Length of the line-cut form: every line, the short last one too, ends in CRLF.
constexpr std::size_t Base64LinesLength(std::size_t bytes) {
    std::size_t chars = Base64Length(bytes);
    return chars + 2 * ((chars + kBase64LineLength - 1) / kBase64LineLength);
}

// Writes exactly Base64Length(size) characters to `out`.
void Base64Encode(const unsigned char* data, std::size_t size, char* out);
// Writes exactly Base64LinesLength(size) characters to `out`.
void Base64EncodeLines(const unsigned char* data, std::size_t size, char* out);

std::string Base64Encode(std::string_view data);
// Appends the line-cut Base64 of `data` followed by `tail` to `out`, as if
// they were one text (one allocation at most; `tail` is meant to be short).
void AppendBase64Lines(std::string& out, std::string_view data, std::string_view tail = {});

}  // namespace ostrelan::net::core
