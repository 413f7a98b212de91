#pragma once
// The header-word rule: header values that cannot stand in a header as they
// are become RFC 2047 encoded words (B encoding) in a given charset.
#include <cstddef>
#include <string>
#include <string_view>

namespace ostrelan::net::core {

class CharsetEncoder;

// Longest encoded word (RFC 2047 section 2).
constexpr std::size_t kMaxEncodedWordLength = 75;
// A plain value longer than this is written as encoded words too, so that its
// header line stays under the 998-byte limit of RFC 5322.
constexpr std::size_t kMaxPlainHeaderValue = 900;
// Between two encoded words of one value: a fold onto a continuation line.
constexpr std::string_view kEncodedWordFold = "\r\n ";

// True when no character of the text has a code above 127.
bool HasOnlyAscii(std::string_view text);

// True when the text can be written into a header unchanged: ASCII, no
// control character other than TAB (so no CR or LF that could start a header
// of its own), and not longer than kMaxPlainHeaderValue.
bool IsPlainHeaderValue(std::string_view text);

// The text unchanged when IsPlainHeaderValue holds; otherwise the whole text
// as encoded words in `charset`, each at most 75 characters, split only
// between characters, joined by kEncodedWordFold. Throws UnknownCharsetError.
std::string EncodeHeaderValue(std::string_view text, std::string_view charset);
std::string EncodeHeaderValue(std::string_view text, std::string_view charset,
                              CharsetEncoder& encoder);

// Always the encoded-word form (empty text gives an empty result).
std::string EncodeWords(std::string_view text, std::string_view charset, CharsetEncoder& encoder);

}  // namespace ostrelan::net::core
