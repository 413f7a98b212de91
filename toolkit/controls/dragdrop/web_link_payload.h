// The bytes of a web link in a drag: the internet shortcut file, its file
// group descriptor, and the reading of a link from whatever a drag source
// put into the data (shell entries or the formats of Linux programs).
// QtCore only, so that the reader can be fuzzed on its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QMimeData;

namespace karvolin::windows::forms {

struct WebLink {
    QString Url;
    QString Title;  // null when the payload names none
};

class WebLinkPayload {
public:
    WebLinkPayload() = delete;

    static constexpr int kDescriptorSize = 336;
    static constexpr int kNameOffset = 76;
    static constexpr int kNameField = 260;
    static constexpr int kSizeOffset = 72;

    static QString ShortcutExtension() { return QStringLiteral(".url"); }
    // "[InternetShortcut]", CR LF, "URL=" + url, CR LF, in the ANSI code page.
    static QByteArray ShortcutText(const QString& url);
    // The descriptor of one shortcut file named title + ".url". Throws
    // std::invalid_argument when the name and its terminator do not fit the
    // 260-byte name field.
    static QByteArray Descriptor(const QString& title, int contentLength);
    // Fills data with every entry a link carries: the four shell entries and
    // text/uri-list, text/x-moz-url and text/plain.
    static void Fill(QMimeData& data, const QString& url, const QString& title);

    // The link a drag carries, or none without a URL.
    static std::optional<WebLink> Read(const QMimeData& data);
    static bool IsWebLink(const QMimeData& data);
    // The old shell form: the plain text "url\title" next to the shell URL.
    static std::optional<WebLink> ParseLegacy(const QMimeData& data);
    // The name in a descriptor, read within the stream and the name field;
    // none when it is short or unterminated.
    static std::optional<QByteArray> DescriptorName(const QByteArray& descriptor);
    // The descriptor's file name without the shortcut extension. Throws
    // std::runtime_error when it names no shortcut file.
    static QString ReadShortcutName(const QMimeData& data);
    // The title the descriptor gives, or a null text.
    static QString TitleFromDescriptor(const QMimeData& data);
};

}  // namespace karvolin::windows::forms
