// libFuzzer target over the reading of web links from drag data. The input
// is a list of entries: one byte choosing the format, two bytes of length
// (little endian), then that many bytes (cut at the end of the input).
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "toolkit/controls/dragdrop/shell_formats.h"
#include "toolkit/controls/dragdrop/web_link_payload.h"

using karvolin::windows::forms::ShellFormats;
using karvolin::windows::forms::WebLinkPayload;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const QString formats[] = {
        ShellFormats::InternetUrlW(), ShellFormats::ShellUrl(),   ShellFormats::FileGroupDescriptor(),
        ShellFormats::MozillaUrl(),   ShellFormats::UriList(),    ShellFormats::PlainText(),
        ShellFormats::FileContents(),
    };
    QMimeData data;
    size_t at = 0;
    while (at + 3 <= size) {
        const QString& format = formats[bytes[at] % (sizeof formats / sizeof formats[0])];
        size_t length = size_t(bytes[at + 1]) | (size_t(bytes[at + 2]) << 8);
        at += 3;
        if (length > size - at)
            length = size - at;
        data.setData(format, QByteArray(reinterpret_cast<const char*>(bytes + at), qsizetype(length)));
        at += length;
    }
    (void)WebLinkPayload::Read(data);
    (void)WebLinkPayload::IsWebLink(data);
    (void)WebLinkPayload::ParseLegacy(data);
    (void)WebLinkPayload::TitleFromDescriptor(data);
    try {
        (void)WebLinkPayload::ReadShortcutName(data);
    } catch (const std::exception&) {
        // Data that names no shortcut file is refused with an error.
    }
    return 0;
}
