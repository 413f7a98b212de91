// The "ANSI" code page of desktop shell payloads: windows-1252. It is Latin-1
// except for 0x80..0x9F, which carry the typographic characters (five of
// those bytes are unassigned and read as the replacement character).
#pragma once

#include <QByteArray>
#include <QString>

namespace karvolin::windows::forms {

class AnsiCodePage {
public:
    AnsiCodePage() = delete;
    static QString Decode(const QByteArray& bytes);
    // Characters the code page lacks become '?'.
    static QByteArray Encode(const QString& text);
};

}  // namespace karvolin::windows::forms
