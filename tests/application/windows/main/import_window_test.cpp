// Import through the window's own command and file dialog: good rows reach
// the list, and input that is not text stops the import with a message
// naming the file and the line, keeping the rows read before.
#include "main_window_fixture.h"

#include <QAction>
#include <QFile>

#include <string_view>
#include <sys/stat.h>

namespace karvolin::pellumo::test {
namespace {

using testkit::MessageKind;

class ImportWindow : public MainWindowFixture {
protected:
    void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Imports `file` with the dialog's first entry (keyed lines).
    void Import(const QString& file)
    {
        dialogs.Service().QueueFiles({file});
        form->menus.import->trigger();
    }
};

// Keyed blocks in UTF-16 (little end first) with a byte-order mark.
QByteArray utf16le(std::u16string_view text)
{
    QByteArray b("\xFF\xFE");
    for (char16_t u : text) {
        b.append(char(u & 0xff));
        b.append(char(u >> 8));
    }
    return b;
}

TEST_F(ImportWindow, BadTextStopsAtItsLineAndKeepsTheRowsBefore)
{
    const QString good = path("good.txt");
    Write(good, utf16le(u"1. Acme\r\nE-mail: a@x.org\r\nContact: Anna\r\n\r\n"));
    Import(good);
    ASSERT_EQ(form->Recipients().RowCount(), 1);
    EXPECT_EQ(form->Recipients().Text(0, ColumnName), "Anna");
    ASSERT_EQ(messages.Service().OfKind(MessageKind::Info).size(), 1);

    // A lone surrogate on line 6.
    const QString bad = path("bad.txt");
    Write(bad, utf16le(u"1. Co\r\nE-mail: b@x.org\r\n\r\n2. Co\r\nE-mail: c@x.org\r\nContact: \xD800" u"x\r\n\r\n"));
    Import(bad);
    EXPECT_EQ(form->Recipients().RowCount(), 2);
    EXPECT_EQ(form->Recipients().Text(1, ColumnEmail), "b@x.org");
    const auto errors = messages.Service().OfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Text.contains(bad + ", line 6")) << errors[0].Text.toStdString();
    EXPECT_FALSE(form->Recipients().IsLocked());

    // A pipe is refused at once instead of waiting for a writer.
    const QString pipe = path("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    Import(pipe);
    EXPECT_EQ(form->Recipients().RowCount(), 2);
    ASSERT_EQ(messages.Service().OfKind(MessageKind::Error).size(), 2);
    EXPECT_TRUE(messages.Service().OfKind(MessageKind::Error)[1].Text.contains("not a regular file"));
}

}  // namespace
}  // namespace karvolin::pellumo::test
