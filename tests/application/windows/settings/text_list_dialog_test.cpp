// The list editor: how lines become entries, OK and Cancel, import, export.
#include <QTest>

#include "application/windows/settings/text_list_dialog.h"
#include "dialog_fixture.h"

using karvolin::pellumo::TextListDialog;
using karvolin::testkit::MessageKind;
using namespace settings_test;

// A line feed, a carriage return and the pair of both each end an entry. Only lines without a
// single character are dropped; spaces and tabs count as content, so "a\n\nb \n" gives "a" and "b
// " with its trailing space.
TEST(TextListDialog, LinesBecomeEntriesWithoutBlanksOrTrimming)
{
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"a\n\nb \n", {"a", "b "}},
        {"a\r\n\r\nb \r\n", {"a", "b "}},
        {"a\r\rb \r", {"a", "b "}},
        {"a\n\r\nb ", {"a", "b "}},
        {"  a\t\n", {"  a\t"}},
        {"x\nx\ny\nx\n", {"x", "x", "y", "x"}},  // repeats are the user's to keep
        {"", {}},
        {"\r\n\n\r", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextListDialog::SplitEntries(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Every entry gets a line feed, the last one too. Splitting the result again drops the empty
    // tail and yields the same list.
    EXPECT_EQ(TextListDialog::JoinEntries({"a", "b "}), QStringLiteral("a\nb \n"));
}

TEST(TextListDialog, OkFillsEntriesAndCancelLeavesThemEmpty)
{
    for (DialogResult result : {DialogResult::OK, DialogResult::Cancel}) {
        TextListDialog d;
        d.SetText("Name blacklist");
        d.SetDescription("One per line.");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Name blacklist"));
        EXPECT_EQ(d.Banner()->Title(), QStringLiteral("Name blacklist"));
        EXPECT_EQ(d.Banner()->Description(), QStringLiteral("One per line."));
        d.textBox1->setPlainText("a\n\nb \n");
        // ShowDialog does not return until the dialog closes, so the typing and the click are
        // queued beforehand and run inside its event loop.
        QTimer::singleShot(0, &d, [&d, result] {
            // Enter goes into the text box; it does not confirm.
            d.textBox1->setFocus();
            // The text already ends in a line break, so the typed "c" stands on a line of its own.
            // Return then adds a break with nothing after it, which gives no further entry.
            d.textBox1->moveCursor(QTextCursor::End);
            QTest::keyClick(d.textBox1, Qt::Key_C);
            QTest::keyClick(d.textBox1, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            (result == DialogResult::OK ? d.Bar()->OKButton() : d.Bar()->CancelButton())->click();
        });
        EXPECT_EQ(d.ShowDialog(), result);
        EXPECT_EQ(d.entries, result == DialogResult::OK ? QStringList({"a", "b ", "c"}) : QStringList());
    }
}

TEST(TextListDialog, ImportReadsTheFirstFileAndExportWritesUtf8)
{
    pellumo::testing::TempDir dir;
    // The lengths are explicit because the text contains zero bytes, at which a string built from
    // the bare literal would stop.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("m\0\xE9\0\n\0", 6);
    const QString inUtf16 = QString::fromStdString(dir.write("utf16.txt", utf16));
    const QString inUtf8 = QString::fromStdString(dir.write("utf8.txt", "caf\xC3\xA9\nb\n"));
    const QString out = QString::fromStdString(dir.file("out.txt"));

    karvolin::testkit::ScopedScriptedDialogs files;
    karvolin::testkit::ScopedScriptedMessages messages;
    TextListDialog d;
    d.Show();
    // Two files are chosen but only the text of the first arrives. The next import replaces that
    // text rather than adding to it.
    files.Service().QueueFiles({inUtf16, inUtf8});
    d.importButton->click();
    EXPECT_EQ(d.textBox1->toPlainText(), QString::fromUtf8("m\xC3\xA9\n"));
    files.Service().QueueFiles({inUtf8});
    d.importButton->click();
    EXPECT_EQ(d.textBox1->toPlainText(), QString::fromUtf8("caf\xC3\xA9\nb\n"));
    ASSERT_FALSE(files.Service().Asked().isEmpty());
    EXPECT_TRUE(files.Service().Asked().front().Multiselect);

    files.Service().QueueFiles({out});
    d.exportButton->click();
    // The comparison is byte for byte, so a byte order mark or a converted line ending in the
    // exported file would fail here.
    EXPECT_EQ(pellumo::testing::readFile(out.toStdString()), "caf\xC3\xA9\nb\n");

    // A cancelled import keeps the text; an unreadable file is reported.
    files.Service().QueueCancel();
    d.importButton->click();
    files.Service().QueueFiles({QString::fromStdString(dir.file("missing.txt"))});
    d.importButton->click();
    EXPECT_EQ(d.textBox1->toPlainText(), QString::fromUtf8("caf\xC3\xA9\nb\n"));
    // Two clicks and one error: the cancelled import reports nothing, the missing file once.
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Error).size(), 1);
    d.Close();
}
