// Base64, charset conversion and the header-word rule.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "transport/core/base64.h"
#include "transport/core/charset.h"
#include "transport/core/net_core.h"

namespace {

using namespace ostrelan::net::core;

// Straightforward reference, bit by bit.
std::string ReferenceBase64(const std::string& in) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = 0;
        std::size_t n = std::min<std::size_t>(3, in.size() - i);
        for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? uint8_t(in[i + k]) : 0);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? a[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::string ReferenceDecode(const std::string& b64) {
    std::string out;
    uint32_t v = 0;
    int bits = 0;
    for (char c : b64) {
        const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* p = std::strchr(a, c);
        if (c == '=' || !p) continue;
        v = (v << 6) | uint32_t(p - a);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((v >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(Base64, KnownVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (auto [in, out] : cases) EXPECT_EQ(Base64Encode(in), out) << in;
}

TEST(Base64, MatchesReferenceForEverySizeAndCutsLinesAt76) {
    std::mt19937 rng(7);
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size <= 300; ++size) sizes.push_back(size);
    // Around the encoder's internal chunk of 64 lines of 57 bytes.
    for (std::size_t size : {3647, 3648, 3649, 7296 + 5, 20000}) sizes.push_back(size);
    for (std::size_t size : sizes) {
        std::string data(size, '\0');
        for (char& c : data) c = char(rng());
        std::string plain = ReferenceBase64(data);
        ASSERT_EQ(Base64Encode(data), plain) << size;

        std::string expected;
        for (std::size_t i = 0; i < plain.size(); i += 76) expected += plain.substr(i, 76) + "\r\n";
        std::string lines = "x";
        AppendBase64Lines(lines, data);
        ASSERT_EQ(lines, "x" + expected) << size;
        ASSERT_EQ(lines.size() - 1, Base64LinesLength(size)) << size;

        // A tail is encoded as if it were part of the data.
        std::string joined, split;
        AppendBase64Lines(joined, data + "\r\n");
        AppendBase64Lines(split, data, "\r\n");
        ASSERT_EQ(split, joined) << size;
    }
}

TEST(Base64, LineCountsAtTheLineEdges) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {57, 78}, {58, 78 + 6}, {114, 156}};
    for (auto [bytes, length] : cases) EXPECT_EQ(Base64LinesLength(bytes), length) << bytes;
}

TEST(Charset, EncodesIntoNamedSetsAndReplacesWhatTheSetLacks) {
    const struct {
        const char* charset;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"utf-8", "Grüße €", "Grüße €"},
        {"UTF8", "ä", "ä"},
        {"iso-8859-1", "Grüße", "Gr\xFC\xDF" "e"},
        {"iso-8859-1", "a€b", "a?b"},
        {"windows-1251", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"windows-1251", "x\xFFy", "x?y"},  // not UTF-8
    };
    for (const auto& c : cases) {
        CharsetEncoder encoder(c.charset);
        EXPECT_EQ(encoder.Encode(c.text), c.bytes) << c.charset << " " << c.text;
    }
}

TEST(Charset, UnknownOrOptionCarryingNamesFailWithTheName) {
    for (const char* name : {"x-no-such-charset", "utf-8//TRANSLIT", "", "iso-8859-1\r\nX: y"}) {
        try {
            CharsetEncoder encoder(name);
            ADD_FAILURE() << "accepted " << name;
        } catch (const UnknownCharsetError& e) {
            EXPECT_EQ(e.Charset(), name);
            EXPECT_NE(std::string(e.what()).find("Unknown character set \"" + std::string(name) + "\""),
                      std::string::npos);
        }
    }
    EXPECT_THROW(EncodeHeaderValue("Grüße", "x-no-such-charset"), UnknownCharsetError);
}

TEST(HeaderWords, PlainTextStaysAndAnythingElseBecomesEncodedWords) {
    const struct {
        const char* charset;
        std::string text;
        std::string expected;
    } cases[] = {
        {"utf-8", "Hello, world", "Hello, world"},
        {"utf-8", "", ""},
        {"utf-8", "tab\there", "tab\there"},
        {"utf-8", "ä", "=?utf-8?B?w6Q=?="},
        {"utf-8", "Grüße", "=?utf-8?B?R3LDvMOfZQ==?="},
        {"iso-8859-1", "Grüße", "=?iso-8859-1?B?R3L832U=?="},
        {"windows-1251", "Привет", "=?windows-1251?B?z/Do4uXy?="},
        // CR, LF and other controls never stand raw in a header.
        {"utf-8", "a\r\nBcc: x@y", "=?utf-8?B?YQ0KQmNjOiB4QHk=?="},
        {"utf-8", std::string("a\0b", 3), "=?utf-8?B?YQBi?="},
        {"utf-8", "del\x7f", "=?utf-8?B?ZGVsfw==?="},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeHeaderValue(c.text, c.charset), c.expected) << c.text;
    EXPECT_TRUE(HasOnlyAscii("abc\r\n"));
    EXPECT_FALSE(HasOnlyAscii("äbc"));
}

// Splits a folded value into its words and decodes each on its own.
std::vector<std::string> DecodeWords(const std::string& value, const std::string& charset) {
    std::vector<std::string> out;
    const std::string prefix = "=?" + charset + "?B?";
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find("\r\n ", start);
        std::string word = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(word.size(), kMaxEncodedWordLength) << word;
        EXPECT_EQ(word.rfind(prefix, 0), 0u) << word;
        EXPECT_EQ(word.substr(word.size() - 2), "?=") << word;
        out.push_back(ReferenceDecode(word.substr(prefix.size(), word.size() - prefix.size() - 2)));
        if (end == std::string::npos) break;
        start = end + 3;
    }
    return out;
}

TEST(HeaderWords, LongTextsSplitIntoWordsOfWholeCharacters) {
    std::string utf8;
    for (int i = 0; i < 40; ++i) utf8 += "Grüße € 😀 ";
    std::vector<std::string> words = DecodeWords(EncodeHeaderValue(utf8, "utf-8"), "utf-8");
    ASSERT_GT(words.size(), 5u);
    std::string joined;
    for (const std::string& w : words) {
        // Every word is valid UTF-8 on its own: no character was cut.
        for (std::size_t i = 0; i < w.size(); i += Utf8SequenceLength(w, i))
            ASSERT_TRUE(Utf8SequenceLength(w, i) > 1 || uint8_t(w[i]) < 0x80) << i;
        joined += w;
    }
    EXPECT_EQ(joined, utf8);

    std::string russian;
    for (int i = 0; i < 30; ++i) russian += "Привет мир ";
    words = DecodeWords(EncodeHeaderValue(russian, "windows-1251"), "windows-1251");
    joined.clear();
    for (const std::string& w : words) joined += w;
    EXPECT_EQ(joined, CharsetEncoder("windows-1251").Encode(russian));

    // A plain text too long for one header line is encoded as well.
    std::string ascii(kMaxPlainHeaderValue + 1, 'a');
    words = DecodeWords(EncodeHeaderValue(ascii, "utf-8"), "utf-8");
    joined.clear();
    for (const std::string& w : words) joined += w;
    EXPECT_EQ(joined, ascii);
    std::string fits(kMaxPlainHeaderValue, 'a');
    EXPECT_EQ(EncodeHeaderValue(fits, "utf-8"), fits);
}

}  // namespace
