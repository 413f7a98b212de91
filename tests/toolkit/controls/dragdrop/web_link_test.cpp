// Web links in drags: the bytes written for the shell, and the reading of
// links from what browsers, file managers and the shell put into a drag.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <memory>
#include <stdexcept>

#include "toolkit/controls/dragdrop/ansi_code_page.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/shell_formats.h"
#include "toolkit/controls/dragdrop/web_link_drag_data.h"
#include "toolkit/controls/dragdrop/web_link_payload.h"

using namespace karvolin::windows::forms;

namespace {

QByteArray Utf16(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QByteArray DescriptorNamed(const QByteArray& name) {
    QByteArray d(336, '\0');
    d[0] = 1;
    d.replace(76, name.size(), name);
    return d;
}

quint32 UInt32At(const QByteArray& b, int offset) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b[offset + i]);
    return v;
}

}  // namespace

TEST(WebLinkBytes, DescriptorForDocsHoldsTheNameTheSizeAndNothingElse) {
    const WebLinkDragData link(QStringLiteral("https://example.org/docs"), QStringLiteral("Docs"));
    std::unique_ptr<QMimeData> data(link.CreateDataObject());
    const QByteArray d = data->data(ShellFormats::FileGroupDescriptor());
    const QByteArray content = data->data(ShellFormats::FileContents());
    ASSERT_EQ(d.size(), 336);
    EXPECT_EQ(content, QByteArray("[InternetShortcut]\r\nURL=https://example.org/docs\r\n"));
    EXPECT_EQ(UInt32At(d, 0), 1u);
    EXPECT_EQ(quint8(d[4]), 64);
    EXPECT_EQ(quint8(d[5]), 128);
    EXPECT_EQ(UInt32At(d, 72), quint32(content.size()));
    EXPECT_EQ(d.mid(76, 9), QByteArray("Docs.url\0", 9));
    // Every byte that no field above sets is zero.
    for (int i = 0; i < d.size(); ++i) {
        const bool set = i == 0 || i == 4 || i == 5 || (i >= 72 && i < 76) || (i >= 76 && i < 84);
        if (!set)
            EXPECT_EQ(d[i], '\0') << "offset " << i;
    }
    EXPECT_EQ(data->data(ShellFormats::ShellUrl()), QByteArray("https://example.org/docs"));
    EXPECT_EQ(data->data(ShellFormats::InternetUrlW()), Utf16(QStringLiteral("https://example.org/docs")));
    EXPECT_EQ(data->data(ShellFormats::UriList()), QByteArray("https://example.org/docs\r\n"));
    EXPECT_EQ(data->data(ShellFormats::MozillaUrl()), Utf16(QStringLiteral("https://example.org/docs\nDocs")));
    EXPECT_EQ(data->text(), QStringLiteral("https://example.org/docs"));
}

TEST(WebLinkBytes, AnsiEntriesUseWindows1252) {
    EXPECT_EQ(AnsiCodePage::Encode(QStringLiteral("Caf\u00e9 \u20ac \u2013 \u4e2d")), QByteArray("Caf\xe9 \x80 \x96 ?"));
    EXPECT_EQ(AnsiCodePage::Decode(QByteArray("\x80\x93q\x94\xe9")), QStringLiteral("\u20ac\u201cq\u201d\u00e9"));
    const WebLinkDragData link(QStringLiteral("https://example.org/\u00e9"), QStringLiteral("Men\u00fc \u20ac"));
    std::unique_ptr<QMimeData> data(link.CreateDataObject());
    EXPECT_EQ(data->data(ShellFormats::ShellUrl()), QByteArray("https://example.org/\xe9"));
    EXPECT_EQ(data->data(ShellFormats::FileGroupDescriptor()).mid(76, 11), QByteArray("Men\xfc \x80.url\0", 11));
}

TEST(WebLinkBytes, TitleMustLeaveRoomForTheExtensionAndTerminator) {
    const QString url = QStringLiteral("https://example.org/");
    // 255 characters + ".url" + the terminator fill the 260-byte field.
    std::unique_ptr<QMimeData> fits(WebLinkDragData(url, QString(255, QChar('a'))).CreateDataObject());
    EXPECT_EQ(fits->data(ShellFormats::FileGroupDescriptor())[76 + 258], 'l');
    EXPECT_EQ(fits->data(ShellFormats::FileGroupDescriptor())[76 + 259], '\0');
    EXPECT_THROW(WebLinkDragData(url, QString(256, QChar('a'))).CreateDataObject(), std::invalid_argument);
}

TEST(WebLinkBytes, WrittenLinkReadsBack) {
    const WebLinkDragData link(QStringLiteral("https://example.org/a?b=c"), QStringLiteral("A & B"));
    std::unique_ptr<QMimeData> data(link.CreateDataObject());
    const auto back = WebLinkDragData::Create(data.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->URL(), link.URL());
    EXPECT_EQ(back->Title(), link.Title());
    EXPECT_TRUE(WebLinkDragData::IsWebLink(data.get()));
    EXPECT_EQ(WebLinkDragData::ReadShortcutName(data.get()), QStringLiteral("A & B"));
}

// One inbound payload: the entries a source wrote and what is read from it.
struct Inbound {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> entries;
    const char* url;    // nullptr: no link
    const char* title;  // nullptr: no title
};

class InboundPayloads : public ::testing::TestWithParam<Inbound> {};

TEST_P(InboundPayloads, GiveTheExpectedLink) {
    const Inbound& c = GetParam();
    QMimeData data;
    for (const auto& [format, bytes] : c.entries)
        data.setData(format, bytes);
    const auto link = WebLinkDragData::Create(&data);
    if (c.url == nullptr) {
        EXPECT_FALSE(link);
        return;
    }
    ASSERT_TRUE(link);
    EXPECT_EQ(link->URL(), QString::fromUtf8(c.url));
    if (c.title == nullptr)
        EXPECT_TRUE(link->Title().isNull()) << link->Title().toStdString();
    else
        EXPECT_EQ(link->Title(), QString::fromUtf8(c.title));
}

const QString kW = ShellFormats::InternetUrlW();
const QString kShell = ShellFormats::ShellUrl();
const QString kDesc = ShellFormats::FileGroupDescriptor();

INSTANTIATE_TEST_SUITE_P(
    Table, InboundPayloads,
    ::testing::Values(
        Inbound{"PlainTextOnly", {{QStringLiteral("text/plain"), "https://example.org/p"}}, "https://example.org/p", nullptr},
        Inbound{"ShellUrlInAnsi", {{kShell, "https://example.org/caf\xe9"}}, "https://example.org/caf\xc3\xa9", nullptr},
        Inbound{"WideWithTrailingZeros",
                {{kW, Utf16(QStringLiteral("https://example.org/w")) + QByteArray(4, '\0') + Utf16(QStringLiteral("junk"))}},
                "https://example.org/w", nullptr},
        Inbound{"WidePreferredOverShell",
                {{kShell, "https://example.org/old"}, {kW, Utf16(QStringLiteral("https://example.org/new"))}},
                "https://example.org/new", nullptr},
        Inbound{"DoubledLine", {{kW, Utf16(QStringLiteral("https://example.org/d\nhttps://example.org/d"))}},
                "https://example.org/d", nullptr},
        Inbound{"TitleFromDescriptor",
                {{kShell, "https://example.org/t"}, {kDesc, DescriptorNamed("Release notes.URL")}},
                "https://example.org/t", "Release notes"},
        Inbound{"DescriptorInAnsi", {{kShell, "https://example.org/t"}, {kDesc, DescriptorNamed("Men\xfc.url")}},
                "https://example.org/t", "Men\xc3\xbc"},
        Inbound{"ShortDescriptor", {{kShell, "https://example.org/s"}, {kDesc, QByteArray(60, '\1')}},
                "https://example.org/s", nullptr},
        Inbound{"DescriptorEndingInsideTheName",
                {{kShell, "https://example.org/s"}, {kDesc, QByteArray(76, '\0') + "Trunc"}}, "https://example.org/s",
                nullptr},
        Inbound{"UnterminatedName",
                {{kShell, "https://example.org/u"}, {kDesc, QByteArray(76, '\0') + QByteArray(300, 'A')}},
                "https://example.org/u", nullptr},
        Inbound{"MozillaUrlWithTitle",
                {{QStringLiteral("text/x-moz-url"), Utf16(QStringLiteral("https://example.org/m\nMoz title"))}},
                "https://example.org/m", "Moz title"},
        Inbound{"UriListSkipsComments",
                {{QStringLiteral("text/uri-list"), "# comment\r\nhttps://example.org/l\r\nhttps://example.org/2\r\n"}},
                "https://example.org/l", nullptr},
        Inbound{"EmptyUrl", {{kW, QByteArray(2, '\0')}}, nullptr, nullptr},
        Inbound{"Nothing", {}, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Inbound>& i) { return std::string(i.param.name); });

TEST(WebLinkReading, LegacyTextSplitsUrlAndTitleAtTheBackslash) {
    QMimeData data;
    data.setData(kShell, "https://example.org/x");
    data.setData(QStringLiteral("text/plain"), "https://example.org/x\\The title");
    const auto link = WebLinkDragData::ParseLegacy(&data);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->URL(), QStringLiteral("https://example.org/x"));
    EXPECT_EQ(link->Title(), QStringLiteral("The title"));
    QMimeData plain;
    plain.setText(QStringLiteral("https://example.org/x"));
    EXPECT_FALSE(WebLinkDragData::ParseLegacy(&plain));
    EXPECT_FALSE(WebLinkDragData::IsWebLink(&plain));
}

TEST(WebLinkReading, ShortcutNameFailsForAnythingButAShortcut) {
    QMimeData data;
    data.setData(kDesc, DescriptorNamed("notes.txt"));
    EXPECT_THROW(WebLinkDragData::ReadShortcutName(&data), std::runtime_error);
    QMimeData none;
    EXPECT_THROW(WebLinkDragData::ReadShortcutName(&none), std::runtime_error);
    QMimeData unterminated;
    unterminated.setData(kDesc, QByteArray(76, '\0') + QByteArray(600, 'x') + ".url");
    EXPECT_THROW(WebLinkDragData::ReadShortcutName(&unterminated), std::runtime_error);
}

// The shortcut file of a link goes into the process's own folder under a
// cleaned name, whatever the title says.
struct NameCase {
    const char* title;
    const char* file;  // nullptr: refused
};
class ShortcutFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShortcutFileNames, StayInsideThePrivateFolder) {
    const NameCase& c = GetParam();
    const WebLinkDragData link(QStringLiteral("https://example.org/"), QString::fromUtf8(c.title));
    if (c.file == nullptr) {
        EXPECT_THROW(link.CreateFileDropDataObject(), std::invalid_argument);
        return;
    }
    std::unique_ptr<QMimeData> data(link.CreateFileDropDataObject());
    const QStringList files = DataObject::FileDropList(data.get());
    ASSERT_EQ(files.size(), 1);
    const QFileInfo info(files.first());
    EXPECT_EQ(info.fileName(), QString::fromUtf8(c.file));
    EXPECT_NE(info.absolutePath(), QDir::temp().absolutePath());
    EXPECT_EQ(info.absoluteDir().dirName().left(15), QStringLiteral("karvolin-links-"));
    EXPECT_EQ(info.absolutePath(), QFileInfo(link.ShortcutFilePath()).absolutePath());
    QFile f(files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[InternetShortcut]\r\nURL=https://example.org/\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutFileNames,
    ::testing::Values(NameCase{"Docs", "Docs.url"}, NameCase{"../../etc/passwd", ".._.._etc_passwd.url"},
                      NameCase{"a\\b\tc\x7f", "a_b_c_.url"}, NameCase{"", ".url"}));

TEST(ShortcutFileName, CleaningRules) {
    EXPECT_FALSE(WebLinkDragData::SafeFileName(QStringLiteral(".")));
    EXPECT_FALSE(WebLinkDragData::SafeFileName(QStringLiteral("..")));
    EXPECT_FALSE(WebLinkDragData::SafeFileName(QString()));
    EXPECT_EQ(*WebLinkDragData::SafeFileName(QString(QChar(0)) + QStringLiteral("x")), QStringLiteral("_x"));
    // 300 two-byte characters are cut to fit 255 bytes with the extension kept.
    const auto longName = WebLinkDragData::SafeFileName(QString(300, QChar(0xe9)) + QStringLiteral(".url"));
    ASSERT_TRUE(longName);
    EXPECT_LE(longName->toUtf8().size(), 255);
    EXPECT_TRUE(longName->endsWith(QStringLiteral(".url")));
    EXPECT_EQ(longName->toUtf8().size(), 254);
}
