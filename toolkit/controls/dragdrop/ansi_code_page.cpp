/*
 * Converts one byte to one UTF-16 unit and back, using the table for 0x80..0x9F and the plain
 * value elsewhere. A character held as a surrogate pair therefore encodes as two '?'.
 */
#include "toolkit/controls/dragdrop/ansi_code_page.h"

#include <array>

namespace karvolin::windows::forms {

namespace {

// 0x80..0x9F; 0xFFFD marks the unassigned bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

QString AnsiCodePage::Decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // char may be signed, and a negative value would fail the range test below; as unsigned,
        // 0x85 reads kHigh[5].
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}

QByteArray AnsiCodePage::Encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        // Searches the table backwards from character to byte. 0xFFFD is excluded because it only
        // marks gaps; otherwise it would match index 1 and encode as 0x81.
        for (std::size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u && u != 0xFFFD) {
                b = char(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

}  // namespace karvolin::windows::forms
