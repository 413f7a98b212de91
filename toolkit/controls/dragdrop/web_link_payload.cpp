/*
 * Turns a link into the entries a drag carries and reads a link back out of such entries. Fill
 * builds the shortcut text first, because the descriptor records its byte count, and then stores
 * the same URL in shell, Mozilla, URI list and plain text form. Read goes the other way: ReadUrl
 * picks the URL by a fixed order of formats, then the title comes from the Mozilla lines or from
 * the descriptor's file name. The functions share no state; what they agree on is the byte layout
 * fixed by the header's offsets.
 */
#include "toolkit/controls/dragdrop/web_link_payload.h"

#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <stdexcept>

#include "toolkit/controls/dragdrop/ansi_code_page.h"
#include "toolkit/controls/dragdrop/shell_formats.h"

namespace karvolin::windows::forms {

namespace {

// Low byte first, whatever the host's byte order: 0x8040 is stored as 40 80 00 00. The four bytes
// must already exist in the array.
void PutUInt32(QByteArray& bytes, int offset, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Low byte first and without a terminator, so 'A' becomes 41 00 and an empty text gives an empty
// array.
QByteArray Utf16(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QString FromUtf16(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size() / 2);
    // The i + 1 bound drops an odd last byte: five bytes give two characters. The quint8 casts
    // keep bytes above 0x7F from being sign-extended.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return out;
}

QString CutAtZero(QString text) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// A source that wrote the URL twice, on two lines, means it once.
QString SingleUrl(const QString& text) {
    const QStringList parts = text.split(QChar('\n'), Qt::SkipEmptyParts);
    if (parts.size() == 2 && parts.at(0) == parts.at(1))
        return parts.at(0).trimmed();
    return text.trimmed();
}

// Browsers write text/x-moz-url as UTF-16 ("url\ntitle"); a source that
// sends UTF-8 is read too.
QStringList MozillaLines(const QMimeData& data) {
    const QByteArray bytes = data.data(ShellFormats::MozillaUrl());
    if (bytes.isEmpty())
        return {};
    // Latin letters have a zero high byte in UTF-16, so "u\nt" arrives as six bytes with NULs
    // among them, but as three without any in UTF-8.
    const bool wide = bytes.size() % 2 == 0 && bytes.contains('\0');
    QString text = wide ? FromUtf16(bytes) : QString::fromUtf8(bytes);
    return CutAtZero(text).split(QChar('\n'));
}

QString FirstUri(const QMimeData& data) {
    const QString text = QString::fromUtf8(data.data(ShellFormats::UriList()));
    for (const QString& line : text.split(QChar('\n'))) {
        // Trimming also removes the CR of a CR LF line end; lines starting with '#' are comments
        // in a URI list.
        const QString l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith(QChar('#')))
            return l;
    }
    return {};
}

// The order matters: the wide shell entry comes before the ANSI one, which is limited to its code
// page. A shell entry that is present decides the result, while a blank first Mozilla line lets
// the search go on.
QString ReadUrl(const QMimeData& data) {
    if (data.hasFormat(ShellFormats::InternetUrlW()))
        return SingleUrl(CutAtZero(FromUtf16(data.data(ShellFormats::InternetUrlW()))));
    if (data.hasFormat(ShellFormats::ShellUrl()))
        return SingleUrl(CutAtZero(AnsiCodePage::Decode(data.data(ShellFormats::ShellUrl()))));
    if (const QStringList lines = MozillaLines(data); !lines.isEmpty() && !lines.at(0).trimmed().isEmpty())
        return lines.at(0).trimmed();
    if (data.hasFormat(ShellFormats::UriList()))
        return FirstUri(data);
    return SingleUrl(CutAtZero(QString::fromUtf8(data.data(ShellFormats::PlainText()))));
}

}  // namespace

QByteArray WebLinkPayload::ShortcutText(const QString& url) {
    return AnsiCodePage::Encode(QStringLiteral("[InternetShortcut]\r\nURL=") + url + QStringLiteral("\r\n"));
}

QByteArray WebLinkPayload::Descriptor(const QString& title, int contentLength) {
    const QByteArray name = AnsiCodePage::Encode(title + ShortcutExtension());
    // The terminator needs one of the 260 bytes, so 259 remain for the name; with ".url" taken
    // off, the encoded title may use 255.
    if (name.size() + 1 > kNameField)
        throw std::invalid_argument("The link title is too long for a file name");
    QByteArray bytes(kDescriptorSize, '\0');
    PutUInt32(bytes, 0, 1);                 // one file
    PutUInt32(bytes, 4, 0x0040 | 0x8000);   // size given, shown as a link
    PutUInt32(bytes, kSizeOffset, quint32(contentLength));
    // Replaces as many bytes as it inserts, so the size stays 336; the zero fill behind the name
    // is its terminator.
    bytes.replace(kNameOffset, name.size(), name);
    return bytes;
}

void WebLinkPayload::Fill(QMimeData& data, const QString& url, const QString& title) {
    const QByteArray content = ShortcutText(url);
    data.setData(ShellFormats::FileGroupDescriptor(), Descriptor(title, int(content.size())));
    data.setData(ShellFormats::FileContents(), content);
    data.setData(ShellFormats::ShellUrl(), AnsiCodePage::Encode(url));
    data.setData(ShellFormats::InternetUrlW(), Utf16(url));
    data.setData(ShellFormats::UriList(), QUrl(url).toEncoded() + "\r\n");
    data.setData(ShellFormats::MozillaUrl(), Utf16(url + QChar('\n') + title));
    data.setData(ShellFormats::PlainText(), url.toUtf8());
}

std::optional<QByteArray> WebLinkPayload::DescriptorName(const QByteArray& descriptor) {
    if (descriptor.size() <= kNameOffset)
        return std::nullopt;
    // mid stops at the end of a shorter stream, so a NUL must be found within the bytes that are
    // really there. A NUL in first place gives an empty name, not none.
    const QByteArray field = descriptor.mid(kNameOffset, kNameField);
    const qsizetype zero = field.indexOf('\0');
    if (zero < 0)
        return std::nullopt;
    return field.left(zero);
}

QString WebLinkPayload::TitleFromDescriptor(const QMimeData& data) {
    if (!data.hasFormat(ShellFormats::FileGroupDescriptor()))
        return {};
    const std::optional<QByteArray> name = DescriptorName(data.data(ShellFormats::FileGroupDescriptor()));
    if (!name)
        return {};
    QString title = AnsiCodePage::Decode(*name);
    if (title.endsWith(ShortcutExtension(), Qt::CaseInsensitive))
        title.chop(ShortcutExtension().size());
    return title;
}

std::optional<WebLink> WebLinkPayload::Read(const QMimeData& data) {
    WebLink link;
    link.Url = ReadUrl(data);
    if (link.Url.isEmpty())
        return std::nullopt;
    // The Mozilla title is preferred even when the URL came from a shell entry, since it is not
    // bound to the ANSI code page or the name field.
    const QStringList lines = MozillaLines(data);
    if (lines.size() > 1 && !lines.at(1).trimmed().isEmpty())
        link.Title = lines.at(1).trimmed();
    else
        link.Title = TitleFromDescriptor(data);
    return link;
}

bool WebLinkPayload::IsWebLink(const QMimeData& data) {
    return data.hasFormat(ShellFormats::ShellUrl()) || data.hasFormat(ShellFormats::InternetUrlW()) ||
           data.hasFormat(ShellFormats::MozillaUrl());
}

std::optional<WebLink> WebLinkPayload::ParseLegacy(const QMimeData& data) {
    if (!data.hasFormat(ShellFormats::ShellUrl()))
        return std::nullopt;
    const QString text = CutAtZero(QString::fromUtf8(data.data(ShellFormats::PlainText())));
    WebLink link;
    // Splits at the first backslash: "u\t" gives the URL "u" and the title "t". Without one, the
    // whole text is the URL.
    const qsizetype slash = text.indexOf(QChar('\\'));
    if (slash >= 0) {
        link.Url = text.left(slash);
        link.Title = text.mid(slash + 1);
    } else {
        link.Url = text;
        link.Title = TitleFromDescriptor(data);
    }
    return link;
}

QString WebLinkPayload::ReadShortcutName(const QMimeData& data) {
    // A missing entry reads as empty bytes, which yield no name and so end in the exception below.
    // The cut at 512 still covers the 336 bytes of a full descriptor.
    const std::optional<QByteArray> name = DescriptorName(data.data(ShellFormats::FileGroupDescriptor()).left(512));
    const QString text = name ? AnsiCodePage::Decode(*name) : QString();
    if (!text.endsWith(ShortcutExtension()))
        throw std::runtime_error("The data holds no internet link");
    return text.left(text.size() - ShortcutExtension().size());
}

}  // namespace karvolin::windows::forms
