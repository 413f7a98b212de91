#include "application/mailing/personalize/personalize.h"
#include "application/mailing/personalize/preview_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace karvolin::pellumo;

namespace {

const MessageSender kSender{QStringLiteral("  me@example.test "), QStringLiteral(" Me "),
                            QStringLiteral(" reply@example.test ")};
const RecipientFields kRecipient{QStringLiteral("ann@a.test"), QStringLiteral("Ann"),
                                 QString(), QStringLiteral("new"), QStringLiteral("vip")};

struct Case {
    const char* name;
    QString text;
    bool withRecipient;
    bool withServer;
    bool serverSpecifies;
    QString expected;
};

TEST(Personalize, ReplacesEachPlaceholder)
{
    const Case cases[] = {
        {"name twice", "Hi [NAME], [NAME]!", true, false, false, "Hi Ann, Ann!"},
        {"missing company is empty", "<[COMPANY]>", true, false, false, "<>"},
        {"profile sender trimmed", "[FROM_NAME] [FROM_EMAIL] [REPLY_EMAIL]", true, false, false,
         "Me me@example.test reply@example.test"},
        {"server sender", "[FROM_NAME] [FROM_EMAIL] [REPLY_EMAIL]", true, true, true,
         "Relay relay@r.test back@r.test"},
        {"server without own sender", "[FROM_EMAIL]", true, true, false, "me@example.test"},
        {"all recipient fields", "[EMAIL]|[NAME]|[STATUS]|[MEMO]", true, false, false,
         "ann@a.test|Ann|new|vip"},
        {"case counts", "[name] [Email]", true, false, false, "[name] [Email]"},
        {"brackets around and between", "[[NAME]] [NAM[NAME] [", true, false, false, "[Ann] [NAMAnn ["},
        {"at both ends, nothing else", "[NAME][MEMO]", true, false, false, "Annvip"},
        {"no placeholder at all", "plain text", true, false, false, "plain text"},
        {"no recipient keeps recipient placeholders", "[EMAIL] [NAME] [FROM_NAME]", false, false,
         false, "[EMAIL] [NAME] Me"},
        {"text beyond ASCII around", QStringLiteral("Grüße [NAME] — €[MEMO]"), true, false, false,
         QStringLiteral("Grüße Ann — €vip")},
    };
    ServerSender server{true, QStringLiteral("relay@r.test"), QStringLiteral("Relay"),
                        QStringLiteral("back@r.test")};
    for (const Case& c : cases) {
        server.IfSpecifySender = c.serverSpecifies;
        const RecipientFields* recipient = c.withRecipient ? &kRecipient : nullptr;
        const ServerSender* s = c.withServer ? &server : nullptr;
        EXPECT_EQ(Personalize(c.text, kSender, recipient, s), c.expected) << c.name;
        // The run personalises UTF-8 for the composer: the same text.
        const auto clock = [] { return QDateTime::currentDateTime(); };
        EXPECT_EQ(QString::fromStdString(PersonalizeUtf8(c.text.toStdString(), kSender, recipient, s, clock)),
                  c.expected)
            << c.name;
    }
}

TEST(Personalize, LaterPlaceholdersActOnInsertedText)
{
    MessageSender sender = kSender;
    sender.FromName = QStringLiteral("Dear [NAME]");
    EXPECT_EQ(Personalize(QStringLiteral("[FROM_NAME]"), sender, &kRecipient, nullptr),
              QStringLiteral("Dear Ann"));
    // A placeholder made of inserted and original text, and one after a
    // value that holds brackets of its own.
    sender.FromName = QStringLiteral("[[NA");
    EXPECT_EQ(Personalize(QStringLiteral("[FROM_NAME]ME] [MEMO] [EMAIL"), sender, &kRecipient, nullptr),
              QStringLiteral("[Ann vip [EMAIL"));
}

TEST(Personalize, DateFollowsTheClock)
{
    const QDateTime t1(QDate(2026, 3, 4), QTime(10, 11, 12));
    const QString a = Personalize(QStringLiteral("[DATE]"), kSender, &kRecipient, nullptr, t1);
    const QString b =
        Personalize(QStringLiteral("[DATE]"), kSender, &kRecipient, nullptr, t1.addSecs(1));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.contains(QStringLiteral("11"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("[DATE]")));
}

TEST(Personalize, PlaceholderListMatchesReplacement)
{
    const QStringList all = Placeholders();
    ASSERT_EQ(all.size(), 9);
    const QString joined = all.join(QLatin1Char(' '));
    const QString out = Personalize(joined, kSender, &kRecipient, nullptr);
    for (const QString& p : all) EXPECT_FALSE(out.contains(p)) << p.toStdString();
}

TEST(PreviewFile, WritesPersonalisedUtf8AndDeletesThePreviousOne)
{
    pellumo::testing::TempDir dir;
    PreviewFile preview;
    preview.setFolder(QString::fromStdString(dir.path()));
    const QString first = preview.WritePreviewFile(QStringLiteral("Grüße [FROM_NAME] [EMAIL]"), kSender);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.endsWith(QStringLiteral(".htm")));
    EXPECT_EQ(pellumo::testing::readFile(first.toStdString()), "Grüße Me [EMAIL]");
    struct stat st {};
    ASSERT_EQ(::lstat(first.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));

    const QString second = preview.WritePreviewFile(QStringLiteral("two"), kSender);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(preview.previewPath(), second);

    preview.DeletePreviewFile();
    EXPECT_FALSE(QFileInfo::exists(second));
    preview.DeletePreviewFile();  // nothing left: no effect
    // Only what we made ever lived in the folder, and nothing is left behind.
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(PreviewFile, UnwritableFolderGivesEmptyPath)
{
    PreviewFile preview;
    preview.setFolder(QStringLiteral("/nonexistent-pellumo-folder"));
    EXPECT_TRUE(preview.WritePreviewFile(QStringLiteral("x"), kSender).isEmpty());
    EXPECT_TRUE(preview.previewPath().isEmpty());
}

TEST(PreviewFile, DestructionRemovesTheFile)
{
    pellumo::testing::TempDir dir;
    QString path;
    {
        PreviewFile preview;
        preview.setFolder(QString::fromStdString(dir.path()));
        path = preview.WritePreviewFile(QStringLiteral("x"), kSender);
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
