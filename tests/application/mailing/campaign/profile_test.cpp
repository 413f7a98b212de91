#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/profile.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/campaign/profile_lists.h"
#include "application/mailing/campaign/profile_title.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "campaign_test_util.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace karvolin::pellumo;
using namespace campaign_test;
using pellumo::testing::TempDir;

namespace {

Address Row(int index, const char* email, bool checked, int image)
{
    Address a;
    a.Index = index;
    a.Email = QString::fromUtf8(email);
    a.Name = QStringLiteral("Name ") + QString::number(index);
    a.Company = QStringLiteral("Co");
    a.Status = QStringLiteral("New");
    a.Memo = QStringLiteral("m");
    a.Carrier = QStringLiteral("");
    a.Checked = checked;
    a.Image = image;
    return a;
}

}  // namespace

TEST(ProfileFile, ReadsTheOriginalLayout)
{
    auto r = ProfileFile::Load(Fixture("original_profile.xml"));
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    const Profile& p = *r.Loaded;
    EXPECT_EQ(p.FromEmail, "news@example.org");
    EXPECT_EQ(p.FromName, "Example News");
    EXPECT_EQ(p.Reply, "reply@example.org");
    EXPECT_EQ(p.Priority, 2);
    EXPECT_EQ(p.Encoding, "iso-8859-1");
    EXPECT_EQ(p.Format, "HTML Text");
    EXPECT_EQ(p.Subject, "Hello [Name]");
    EXPECT_EQ(p.Body, "Line one\r\nLine two & more");
    const QList<Address> a = p.Addresses();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].Email, "anna@example.com");
    EXPECT_EQ(a[0].Memo, "");
    EXPECT_FALSE(a[0].Checked);
    EXPECT_EQ(a[1].Name, QString::fromUtf8("Bért"));
    EXPECT_EQ(a[1].Status, "550 no such user");
    EXPECT_EQ(a[1].Carrier, "2");
    EXPECT_TRUE(a[1].Checked);
    EXPECT_EQ(a[1].Image, 6);
    EXPECT_EQ(a[1].Index, 1);
    ASSERT_EQ(p.Attachments().size(), 2);
    EXPECT_EQ(p.Attachments()[1].File, "C:\\Mail\\price list.xls");
}

TEST(ProfileFile, AbsentElementsKeepTheDefaults)
{
    auto r = ProfileFile::Load(Fixture("sparse_profile.xml"));
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    const Profile& p = *r.Loaded;
    EXPECT_EQ(p.Priority, 1);
    EXPECT_EQ(p.Body, Profile::DefaultBody);
    EXPECT_EQ(p.Encoding, Profile::DefaultEncoding);
    EXPECT_EQ(p.Format, Profile::DefaultFormat);
    EXPECT_EQ(p.FromName, "");
    ASSERT_EQ(p.AddressCount(), 1);
    const Address solo = p.AddressAt(0);
    EXPECT_EQ(solo.Email, "solo@example.com");
    EXPECT_FALSE(solo.Checked);
    EXPECT_EQ(solo.Image, 0);
}

TEST(ProfileFile, RoundTripKeepsEveryFieldAndWritesIndexInRowOrder)
{
    TempDir dir;
    Profile p;
    p.FromEmail = QStringLiteral("a@b.c");
    p.Subject = QString::fromUtf8("Grüße [Name] — 你好");
    p.Body = QStringLiteral("one\r\ntwo\n\tthree <b>&amp;</b>");
    p.Priority = 0;
    p.AppendAddress(Row(7, "x@example.com", true, 1));
    p.AppendAddress(Row(3, "y@example.com", false, 6));
    p.AppendAddress(Row(9, "z@example.com", true, 0));
    p.AppendAttachment({QStringLiteral("/tmp/a file.pdf")});

    // A window store renumbers the rows: Index = position.
    RecipientListModel recipients;
    AttachmentListModel attachments;
    ShowProfileLists(&p, recipients, attachments, nullptr);
    Profile stored = p;
    StoreProfileLists(stored, recipients, attachments);

    const QString path = Q(dir.file("p.xml"));
    auto w = ProfileFile::Save(path, stored);
    ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    const QByteArray text = ReadBytes(path);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(text.contains("<Fields xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
    EXPECT_EQ(text.count("<Addresses>"), 3);
    qsizetype at = 0;
    for (const char* el : {"<FromEmail>", "<FromName", "<Reply", "<Priority>", "<Encoding>", "<Format>", "<Subject>",
                           "<Body>", "<Addresses>", "<Index>", "<Email>", "<Name>", "<Company>", "<Status>", "<Memo>",
                           "<Carrier", "<Checked>", "<Image>", "<Attachment>", "<File>"}) {
        const qsizetype next = text.indexOf(el, at);
        EXPECT_GT(next, at) << el;  // in the order of the original layout
        at = next;
    }
    EXPECT_LT(text.indexOf("<Index>0</Index>"), text.indexOf("<Index>1</Index>"));
    EXPECT_LT(text.indexOf("<Index>1</Index>"), text.indexOf("<Index>2</Index>"));

    auto r = ProfileFile::Load(path);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(r.Loaded->Subject, p.Subject);
    EXPECT_EQ(r.Loaded->Body, p.Body);
    EXPECT_EQ(r.Loaded->Priority, 0);
    const QList<Address> back = r.Loaded->Addresses();
    ASSERT_EQ(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        Address want = p.AddressAt(i);
        want.Index = i;
        EXPECT_EQ(back[i], want) << i;
    }
    EXPECT_EQ(r.Loaded->Attachments(), p.Attachments());
}

TEST(ProfileFile, CharactersXmlCannotHoldAreLeftOutSoTheFileLoadsAgain)
{
    TempDir dir;
    Profile p;
    p.Subject = QStringLiteral("bell\x07 and nul") + QChar(0) + QStringLiteral("end");
    p.AppendAddress(Row(0, "a\x01@example.com", true, 0));
    const QString path = Q(dir.file("p.xml"));
    auto w = ProfileFile::Save(path, p);
    ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    EXPECT_EQ(w.RemovedCharacters, 3);
    auto r = ProfileFile::Load(path);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(r.Loaded->Subject, "bell and nulend");
    EXPECT_EQ(r.Loaded->AddressAt(0).Email, "a@example.com");
}

// Rows whose texts need every kind of care on the way to the file: markup
// characters, line breaks and tabs, non-ASCII, characters XML cannot hold,
// bytes that are not UTF-8, empty columns.
TEST(ProfileFile, RecipientRowsAreWrittenByteForByteAsBefore)
{
    Profile p;
    p.FromEmail = QStringLiteral("a@b.c");
    p.Subject = QStringLiteral("S <&> \"q\"");
    RecipientTable rows;
    const std::array<QString, RecipientColumnCount> texts[] = {
        {QStringLiteral("plain@example.com"), QStringLiteral("Plain"), QString(), QString(), QString(), QString()},
        {QStringLiteral("a<b>&c\"d'e@x"), QStringLiteral("line\r\nbreak\ttab\nlf\r"), QStringLiteral("\r"),
         QString::fromUtf8("Bért 你好 \xF0\x9D\x84\x9E"), QStringLiteral("bell\x07") + QChar(0xFFFE) + QChar(0xFFFF),
         QStringLiteral("\x01\x1F")},
        {QString(), QString(), QString(), QString(), QString(), QString()},
    };
    for (const auto& t : texts)
        rows.append(t, true, 0);
    const QByteArray invalid("\xED\xA0\x80 \xFF\xC3 ok \xEF\xBF\xBE", 13);
    rows.append(RecipientTextsUtf8{QByteArrayView("bytes@x"), QByteArrayView(invalid), QByteArrayView("\x0B"),
                                   QByteArrayView(), QByteArrayView("&amp;"), QByteArrayView("9")},
                false, 6);
    p.SetAddressRows(std::move(rows));
    p.AddressIndexes[1] = -4;
    p.AppendAttachment({QStringLiteral("/tmp/a & b.pdf")});

    TempDir dir;
    const QString path = Q(dir.file("p.xml"));
    auto w = ProfileFile::Save(path, p);
    ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    EXPECT_EQ(ReadBytes(path), ReadBytes(Fixture("written_rows.xml")));
    EXPECT_EQ(w.RemovedCharacters, 7);
}

TEST(ProfileFile, BadFilesAreReportedByNameAndLine)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expect;  // part of the message
    };
    const QByteArray good = ReadBytes(Fixture("original_profile.xml"));
    QByteArray latin1 = good;
    latin1.replace("Bért", "B\xe9rt");
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) & 0xff);
    const Case cases[] = {
        {"empty.xml", QByteArray(), ""},
        {"truncated.xml", good.left(good.size() / 2), ":"},
        {"malformed.xml", "<?xml version=\"1.0\"?>\n<Fields>\n<Subject>x</Fields>", ":3:"},
        {"latin1.xml", latin1, ":"},
        {"garbage.xml", garbage, ""},
        {"wrongroot.xml", "<?xml version=\"1.0\"?><Settings/>", "Fields"},
        {"dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE Fields [<!ENTITY x \"y\">]><Fields><Subject>&x;</Subject></Fields>",
         ""},
        {"badint.xml", "<Fields><Priority>high</Priority></Fields>", "Priority"},
    };
    for (const Case& c : cases) {
        const QString path = Q(dir.write(c.name, c.bytes.toStdString()));
        auto r = ProfileFile::Load(path);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_TRUE(r.Message.contains(path)) << c.name << ": " << r.Message.toStdString();
        EXPECT_TRUE(r.Message.contains(QString::fromLatin1(c.expect))) << c.name << ": " << r.Message.toStdString();
    }
    auto missing = ProfileFile::Load(Q(dir.file("none.xml")));
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.Message.contains("none.xml"));
}

TEST(ProfileFile, AHugeFileIsRefusedBeforeReading)
{
    TempDir dir;
    const QString path = Q(dir.file("huge.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) << 30));  // sparse: nothing is written
    }
    auto r = ProfileFile::Load(path);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Message.contains(path));
}

TEST(ProfileFile, AFailedWriteSaysSoAndKeepsTheOldFile)
{
    TempDir dir;
    Profile p;
    p.Subject = QStringLiteral("second");
    // A folder where the file should be: nothing can replace it.
    const QString folder = Q(dir.file("taken.xml"));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    auto w = ProfileFile::Save(folder, p);
    EXPECT_FALSE(w.Ok);
    EXPECT_TRUE(w.Message.contains("taken.xml")) << w.Message.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());

    if (::geteuid() == 0)
        return;  // root ignores the folder rights below
    const QString path = Q(dir.file("p.xml"));
    p.Subject = QStringLiteral("first");
    ASSERT_TRUE(ProfileFile::Save(path, p).Ok);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);  // no new files in the folder
    p.Subject = QStringLiteral("second");
    w = ProfileFile::Save(path, p);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_FALSE(w.Ok);
    EXPECT_FALSE(w.Message.isEmpty());
    EXPECT_EQ(ProfileFile::Load(path).Loaded->Subject, "first");
}

TEST(ProfileFile, AnUnreadableOldFileIsCopiedAsideBeforeItIsReplaced)
{
    TempDir dir;
    const QString path = Q(dir.write("p.xml", "<Fields><Subject>half"));
    Profile p;
    auto w = ProfileFile::Save(path, p);
    ASSERT_TRUE(w.Ok) << w.Message.toStdString();
    EXPECT_EQ(w.BackupPath, path + ".bak");
    EXPECT_EQ(ReadBytes(path + ".bak"), "<Fields><Subject>half");
    // A good file being replaced needs no copy.
    auto again = ProfileFile::Save(path, p);
    EXPECT_TRUE(again.BackupPath.isEmpty());
}

TEST(ProfileLists, ShowWithoutProfileEmptiesTheLists)
{
    RecipientListModel recipients;
    AttachmentListModel attachments;
    recipients.AppendRow("a@b", "", "", "", "", "", true, 0);
    attachments.AddFile("/nonexistent/file");
    ShowProfileLists(nullptr, recipients, attachments, nullptr);
    EXPECT_EQ(recipients.rowCount(), 0);
    EXPECT_EQ(attachments.rowCount(), 0);
}

TEST(ProfileLists, StoreAfterSortingKeepsTheSortedOrder)
{
    RecipientListModel recipients;
    AttachmentListModel attachments;
    recipients.AppendRow("c@x", "", "", "", "", "", true, 0);
    recipients.AppendRow("a@x", "", "", "", "", "", false, 6);
    recipients.AppendRow("b@x", "", "", "", "", "", true, 1);
    recipients.sort(ColumnEmail, Qt::AscendingOrder);
    Profile p;
    StoreProfileLists(p, recipients, attachments);
    const QList<Address> a = p.Addresses();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].Email, "a@x");
    EXPECT_EQ(a[0].Index, 0);
    EXPECT_EQ(a[0].Image, 6);
    EXPECT_EQ(a[2].Email, "c@x");
    EXPECT_EQ(a[2].Index, 2);
}

TEST(ProfileLists, AttachmentSizeAndMissingFiles)
{
    TempDir dir;
    const QString big = Q(dir.write("big.bin", std::string(1536, 'x')));
    const QString small = Q(dir.write("small.bin", std::string(1023, 'x')));
    AttachmentListModel m;
    m.AddFile(big);
    m.AddFile(small);
    m.AddFile(Q(dir.file("gone.bin")));
    EXPECT_EQ(m.SizeText(0), "1 KB");
    EXPECT_EQ(m.SizeText(1), "1023 bytes");
    EXPECT_TRUE(m.IsMissing(2));
    EXPECT_EQ(m.SizeText(2), AttachmentListModel::MissingText());
    EXPECT_EQ(m.data(m.index(2, 0), AttachmentListModel::TagRole).toString(), "");
    EXPECT_EQ(m.data(m.index(0, 0), AttachmentListModel::TagRole).toString(), big);
}

TEST(ProfileTitle, FollowsThePathAndTheModifiedFlag)
{
    ProfileTitle t;
    QStringList titles;
    t.SetBaseTitle("Pellumo");
    t.SetTitleSink([&](const QString& s) { titles << s; });
    t.SetModified(false);  // same value: the window's title stays
    t.SetProfilePath("");
    EXPECT_TRUE(titles.isEmpty());
    t.SetModified(true);
    t.SetProfilePath("/home/u/a.xml");  // opened while clean-to-clean would not change the flag
    t.SetModified(false);
    t.SetProfilePath("/home/u/b.xml");
    EXPECT_EQ(titles, QStringList({"Pellumo - Untitled*", "Pellumo - /home/u/a.xml*", "Pellumo - /home/u/a.xml",
                                   "Pellumo - /home/u/b.xml"}));
}
