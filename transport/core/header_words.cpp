#include "transport/core/header_words.h"

#include "transport/core/base64.h"
#include "transport/core/charset.h"

#include <vector>

namespace ostrelan::net::core {

bool HasOnlyAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 127) return false;
    return true;
}

bool IsPlainHeaderValue(std::string_view text) {
    if (text.size() > kMaxPlainHeaderValue) return false;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b > 126 || (b < 32 && b != '\t')) return false;
    }
    return true;
}

std::string EncodeHeaderValue(std::string_view text, std::string_view charset) {
    if (IsPlainHeaderValue(text)) return std::string(text);
    CharsetEncoder encoder(charset);
    return EncodeWords(text, charset, encoder);
}

std::string EncodeHeaderValue(std::string_view text, std::string_view charset,
                              CharsetEncoder& encoder) {
    if (IsPlainHeaderValue(text)) return std::string(text);
    return EncodeWords(text, charset, encoder);
}

std::string EncodeWords(std::string_view text, std::string_view charset, CharsetEncoder& encoder) {
    std::string out;
    if (text.empty()) return out;
    const std::string prefix = "=?" + std::string(charset) + "?B?";
    constexpr std::string_view suffix = "?=";
    // Bytes per word: as many whole 3-byte groups as fit in 75 characters.
    std::size_t room = kMaxEncodedWordLength > prefix.size() + suffix.size()
                           ? kMaxEncodedWordLength - prefix.size() - suffix.size()
                           : 0;
    std::size_t maxBytes = room / 4 * 3;

    std::vector<std::string> pieces = encoder.EncodeCharacters(text);
    std::string chunk;
    auto emit = [&] {
        if (!out.empty()) out += kEncodedWordFold;
        out += prefix;
        out += Base64Encode(chunk);
        out += suffix;
        chunk.clear();
    };
    for (const std::string& piece : pieces) {
        // A character too long for any word still gets a word of its own.
        if (!chunk.empty() && chunk.size() + piece.size() > maxBytes) emit();
        chunk += piece;
    }
    if (!chunk.empty()) emit();
    return out;
}

}  // namespace ostrelan::net::core
