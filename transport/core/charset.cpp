#include "transport/core/charset.h"

#include <cerrno>
#include <iconv.h>

namespace ostrelan::net::core {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The charset goes into headers verbatim, so only MIME token characters
// (RFC 2978) are accepted; this also keeps iconv's "//" options out.
bool IsCharsetToken(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("!#$%&'+-^_`{}~.:").find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

iconv_t AsIconv(void* p) { return static_cast<iconv_t>(p); }

}  // namespace

UnknownCharsetError::UnknownCharsetError(std::string charset)
    : std::invalid_argument("Unknown character set \"" + charset +
                            "\": it cannot be used to encode the message"),
      charset_(std::move(charset)) {}

bool IsUtf8Charset(std::string_view charset) {
    return EqualsIgnoreCase(charset, "utf-8") || EqualsIgnoreCase(charset, "utf8");
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t n;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    else return 1;
    if (i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

CharsetEncoder::CharsetEncoder(std::string_view charset) {
    if (!IsCharsetToken(charset)) throw UnknownCharsetError(std::string(charset));
    if (IsUtf8Charset(charset)) {
        utf8_ = true;
        return;
    }
    iconv_t cd = iconv_open(std::string(charset).c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw UnknownCharsetError(std::string(charset));
    cd_ = cd;
}

CharsetEncoder::~CharsetEncoder() {
    if (cd_) iconv_close(AsIconv(cd_));
}

std::string CharsetEncoder::Encode(std::string_view utf8) {
    if (utf8_) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 8);
    EncodeInto(utf8, out);
    return out;
}

std::vector<std::string> CharsetEncoder::EncodeCharacters(std::string_view utf8) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = Utf8SequenceLength(utf8, i);
        std::string_view one = utf8.substr(i, n);
        if (utf8_) {
            pieces.emplace_back(one);
        } else {
            std::string piece;
            EncodeInto(one, piece);
            pieces.push_back(std::move(piece));
        }
        i += n;
    }
    return pieces;
}

void CharsetEncoder::EncodeInto(std::string_view utf8, std::string& out) {
    iconv_t cd = AsIconv(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    auto flushBuffer = [&](char* end) { out.append(buffer, std::size_t(end - buffer)); };
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    while (inLeft > 0) {
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            flushBuffer(o);
            o = buffer;
            oLeft = sizeof buffer;
        } else {
            // Not representable (EILSEQ) or cut short (EINVAL): one '?' for
            // the character, then go on after it.
            std::size_t skip = Utf8SequenceLength(std::string_view(in, inLeft), 0);
            if (oLeft < 1) {
                flushBuffer(o);
                o = buffer;
                oLeft = sizeof buffer;
            }
            // Put the '?' through the converter so stateful sets shift back.
            char q = '?';
            char* qp = &q;
            std::size_t qLeft = 1;
            if (iconv(cd, &qp, &qLeft, &o, &oLeft) == static_cast<std::size_t>(-1)) {
                flushBuffer(o);
                o = buffer;
                oLeft = sizeof buffer;
                qp = &q;
                qLeft = 1;
                iconv(cd, &qp, &qLeft, &o, &oLeft);
            }
            in += skip;
            inLeft -= skip;
        }
    }
    // Return to the initial shift state.
    while (iconv(cd, nullptr, nullptr, &o, &oLeft) == static_cast<std::size_t>(-1) && errno == E2BIG) {
        flushBuffer(o);
        o = buffer;
        oLeft = sizeof buffer;
    }
    flushBuffer(o);
}

}  // namespace ostrelan::net::core
