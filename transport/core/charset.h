#pragma once
// Text to bytes in a named character set. Texts are UTF-8 throughout the
// transport; UTF-8 itself needs no conversion, every other set goes through
// iconv.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ostrelan::net::core {

// The character set name is not one this machine can encode into.
class UnknownCharsetError : public std::invalid_argument {
public:
    explicit UnknownCharsetError(std::string charset);
    const std::string& Charset() const { return charset_; }

private:
    std::string charset_;
};

// True for the names of UTF-8 ("utf-8", "UTF8", ...).
bool IsUtf8Charset(std::string_view charset);

// Encodes UTF-8 text into one character set. A character the set cannot hold
// becomes '?', as does a byte that is not valid UTF-8 (for sets other than
// UTF-8, whose bytes pass unchanged). Reusable: each Encode starts from the
// set's initial shift state and ends in it.
class CharsetEncoder {
public:
    // Throws UnknownCharsetError for a name iconv does not know or one that is
    // not a plain MIME charset token (no options such as "//TRANSLIT").
    explicit CharsetEncoder(std::string_view charset);
    ~CharsetEncoder();
    CharsetEncoder(const CharsetEncoder&) = delete;
    CharsetEncoder& operator=(const CharsetEncoder&) = delete;

    std::string Encode(std::string_view utf8);
    // Whether encoding leaves UTF-8 text as it is.
    bool KeepsUtf8() const { return utf8_; }
    // Encodes each character on its own: the result's pieces concatenate to a
    // valid encoding of the whole text, and splitting between pieces never
    // cuts a character.
    std::vector<std::string> EncodeCharacters(std::string_view utf8);

private:
    void EncodeInto(std::string_view utf8, std::string& out);

    bool utf8_ = false;
    void* cd_ = nullptr;  // iconv_t
};

// Length in bytes of the UTF-8 sequence starting at text[i] (1 for a byte
// that does not begin a valid sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace ostrelan::net::core
