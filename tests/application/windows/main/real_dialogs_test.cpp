// The real file dialogs (Qt's own widgets, offscreen) behind the window's
// commands, driven as a user drives them: pick the format in the file-type
// list, type the file name, press Enter. Import and export in every format,
// and every filter the program shows.
#include "main_window_fixture.h"

#include "application/mailing/campaign/recipient_formats.h"
#include "application/mailing/viewmodel/mailing_texts.h"
#include "application/windows/settings/text_list_dialog.h"
#include "toolkit/controls/services/file_dialog_filters.h"
#include "toolkit/controls/services/file_dialog_services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace karvolin::pellumo::test {
namespace {

using windows::forms::FileDialogFilters;

// What the user saw and did in one file dialog.
struct DialogVisit {
    bool shown = false;
    QStringList nameFilters;
    QString selectedFilter;
};

// Answers the next file dialog to open: chooses entry `entry` (from 1) of
// its file-type list with the keyboard, goes to the folder of `path`, types
// the file's name into the name box and presses Enter.
std::shared_ptr<DialogVisit> AnswerNextFileDialog(int entry, const QString& path)
{
    auto visit = std::make_shared<DialogVisit>();
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            if (++*tries > 1000)
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        visit->shown = true;
        visit->nameFilters = dialog->nameFilters();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types == nullptr || name == nullptr) {
            dialog->reject();
            return;
        }
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 1; i < entry; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        visit->selectedFilter = types->currentText();
        // The user has browsed to the folder; the name is typed.
        const QFileInfo file(path);
        dialog->setDirectory(file.absolutePath());
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, file.fileName());
        if (name->completer() != nullptr && name->completer()->popup()->isVisible())
            name->completer()->popup()->hide();
        QTest::keyClick(name, Qt::Key_Return);
        // A dialog that did not take the name is not left open.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
    return visit;
}

class RealFileDialogs : public MainWindowFixture {
protected:
    framework::ScopedServiceOverride<windows::IDialogFactory> realDialogs{
        std::make_shared<windows::forms::DialogFactory>()};

    void WriteFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList Row(int row) const
    {
        const RecipientListModel& m = form->Recipients();
        return {m.Text(row, ColumnEmail), m.Text(row, ColumnName), m.Text(row, ColumnCompany), m.Text(row, ColumnMemo)};
    }
};

TEST_F(RealFileDialogs, ACommaSeparatedFileImportsItsRows)
{
    WriteFile(path("people.csv"), "ann@example.org,Ann Arbor,Acme,first\n"
                                  "bob@example.org,Bob,Bits Ltd,likes, commas\n"
                                  "carl@example.org,Carl,,\n");
    const auto visit = AnswerNextFileDialog(int(RecipientFileFormat::CommaSeparated), path("people.csv"));
    form->menus.import->trigger();
    ASSERT_TRUE(visit->shown);
    EXPECT_EQ(visit->nameFilters, FileDialogFilters::ToNameFilters(RecipientFileFilter()));
    EXPECT_TRUE(visit->selectedFilter.startsWith("Comma-separated")) << visit->selectedFilter.toStdString();
    ASSERT_EQ(form->Recipients().RowCount(), 3);
    EXPECT_EQ(Row(0), QStringList({"ann@example.org", "Ann Arbor", "Acme", "first"}));
    EXPECT_EQ(Row(1), QStringList({"bob@example.org", "Bob", "Bits Ltd", "likes, commas"}));
    EXPECT_EQ(Row(2), QStringList({"carl@example.org", "Carl", "", ""}));
    EXPECT_TRUE(vm->IsModified());
}

TEST_F(RealFileDialogs, AnExportInEachFormatReadsBack)
{
    const QList<QStringList> rows = {{"ann@example.org", "Ann", "Acme", "first"},
                                     {"bob@example.org", "Bob", "Bits Ltd", "second"}};
    struct Case {
        RecipientFileFormat format;
        const char* file;
        bool addressOnly;
    };
    const Case cases[] = {
        {RecipientFileFormat::KeyedLines, "keyed.txt", false},
        {RecipientFileFormat::CommaSeparated, "comma.csv", false},
        {RecipientFileFormat::TabSeparated, "tab.tsv", false},
        {RecipientFileFormat::ExternalData, "list.xml", false},
        {RecipientFileFormat::PlainList, "plain.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form->Recipients().Clear();
        for (const QStringList& r : rows)
            form->Recipients().AppendRow(r[0], r[1], r[2], {}, r[3], {}, true, 0);
        const auto exported = AnswerNextFileDialog(int(c.format), path(c.file));
        form->menus.exportAll->trigger();
        ASSERT_TRUE(exported->shown);
        ASSERT_TRUE(QFile::exists(path(c.file)));

        form->Recipients().Clear();
        const auto imported = AnswerNextFileDialog(int(c.format), path(c.file));
        form->menus.import->trigger();
        ASSERT_TRUE(imported->shown);
        ASSERT_EQ(form->Recipients().RowCount(), rows.size());
        for (int i = 0; i < int(rows.size()); ++i)
            EXPECT_EQ(Row(i), c.addressOnly ? QStringList({rows[i][0], "", "", ""}) : rows[i]);
    }
}

TEST(ProgramFileFilters, EveryFilterGivesItsEntries)
{
    struct Case {
        const char* what;
        QString filter;
        int entries;
    };
    const Case cases[] = {
        {"recipients", RecipientFileFilter(), 5},
        {"profile", CampaignDocument::ProfileFilter(), 2},
        {"attachments", mailingtext::AttachmentFilter(), 1},
        {"body file", mailingtext::BodyFileFilter(), 3},
        {"text list", TextListDialog::FileFilter(), 2},
    };
    for (const Case& c : cases) {
        const QStringList names = FileDialogFilters::ToNameFilters(c.filter);
        ASSERT_EQ(names.size(), c.entries) << c.what;
        for (const QString& n : names) {
            // A label and its patterns in the parentheses QFileDialog reads.
            EXPECT_TRUE(n.contains(QRegularExpression(QStringLiteral("^[^()]+ \\(\\S[^()]*\\)$"))))
                << c.what << ": " << n.toStdString();
        }
    }
}

}  // namespace
}  // namespace karvolin::pellumo::test
