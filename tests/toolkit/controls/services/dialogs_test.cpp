// Message boxes and file dialogs driven by the test, filter conversion,
// dialog-result conversions.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "support.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls/services/file_dialog_filters.h"
#include "toolkit/controls/services/file_dialog_services.h"
#include "toolkit/controls/services/message_box_service.h"
#include "toolkit/controls/views/dialog_results.h"

using namespace karvolin::windows::forms;
using testing_support::WhenModal;

namespace {

// What a message box looked like while it was open. It is copied out because the box can no longer
// be asked once the service call has returned.
struct BoxSeen {
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, caption;
};

// Answers the next message box with button (or closes it when NoButton).
void AnswerBox(BoxSeen* seen, QMessageBox::StandardButton button) {
    // Has to be called before the box is shown: the service call blocks until the box is answered,
    // so the answer must already be waiting. seen is written during that call and must outlive it.
    // The button has to be one the box offers, since QMessageBox::button gives null for others.
    WhenModal<QMessageBox>([seen, button](QMessageBox* box) {
        seen->buttons = box->standardButtons();
        seen->icon = box->icon();
        seen->text = box->text();
        seen->caption = box->windowTitle();
        if (button == QMessageBox::NoButton)
            box->close();
        else
            box->button(button)->click();
    });
}

}  // namespace

// One table covers all the box kinds. Calls without a result are wrapped to return an empty
// optional, so a single comparison serves them and the questions alike. The two-way question gives
// a plain bool; the three-way one gives an empty optional for Cancel.
TEST(MessageBoxService, ButtonsIconsAndResults) {
    MessageBoxService service;
    using SB = QMessageBox::StandardButton;
    struct Case {
        const char* name;
        std::function<std::optional<bool>()> show;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        SB press;
        std::optional<bool> expected;
    };
    const auto none = std::optional<bool>();
    const Case cases[] = {
        {"Notify", [&] { service.Notify(nullptr, "text", "caption"); return none; }, SB::Ok, QMessageBox::Information, SB::Ok, none},
        {"Info", [&] { service.Info(nullptr, "text", "caption"); return none; }, SB::Ok, QMessageBox::Information, SB::Ok, none},
        {"Warn", [&] { service.Warn(nullptr, "text", "caption"); return none; }, SB::Ok, QMessageBox::Warning, SB::Ok, none},
        {"Error", [&] { service.Error(nullptr, "text", "caption"); return none; }, SB::Ok, QMessageBox::Critical, SB::Ok, none},
        {"Message", [&] { service.Message(nullptr, "text", "caption"); return none; }, SB::Ok, QMessageBox::NoIcon, SB::Ok, none},
        {"AskQuestion yes", [&] { return std::optional<bool>(service.AskQuestion("text", "caption")); }, SB::Yes | SB::No, QMessageBox::Question, SB::Yes, true},
        {"AskQuestion no", [&] { return std::optional<bool>(service.AskQuestion("text", "caption")); }, SB::Yes | SB::No, QMessageBox::Question, SB::No, false},
        {"OrCancel yes", [&] { return service.AskQuestionOrCancel("text", "caption"); }, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::Yes, true},
        {"OrCancel no", [&] { return service.AskQuestionOrCancel("text", "caption"); }, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::No, false},
        {"OrCancel cancel", [&] { return service.AskQuestionOrCancel("text", "caption"); }, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::Cancel, none},
        // The window's close button on a three-way question is Cancel: empty.
        {"OrCancel closed", [&] { return service.AskQuestionOrCancel("text", "caption"); }, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::NoButton, none},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        AnswerBox(&seen, c.press);
        // show() runs the box to its end, so seen is filled when the checks below read it.
        EXPECT_EQ(c.show(), c.expected) << c.name;
        EXPECT_EQ(seen.buttons, c.buttons) << c.name;
        EXPECT_EQ(seen.icon, c.icon) << c.name;
        EXPECT_EQ(seen.text, "text") << c.name;
        EXPECT_EQ(seen.caption, "caption") << c.name;
    }
}

// Replaces the process-wide exception sink for the length of one call. The exception's own message
// has to arrive both in the sink and as the text of the box.
TEST(MessageBoxService, NotifyOfAnExceptionReportsItFirst) {
    MessageBoxService service;
    QStringList reported;
    auto previous = karvolin::framework::ExceptionReporter::SetSink(
        [&](std::exception_ptr, const QString& message) { reported << message; });
    BoxSeen seen;
    AnswerBox(&seen, QMessageBox::Ok);
    service.Notify(std::make_exception_ptr(std::runtime_error("disk full")));
    // The sink refers to the local list reported, so the previous one must be back in place before
    // the test returns.
    karvolin::framework::ExceptionReporter::SetSink(previous);
    EXPECT_THAT(reported, ::testing::ElementsAre("disk full"));
    EXPECT_EQ(seen.text, "disk full");
}

// Converts the Windows notation, label and patterns in turn between bars, into Qt name filters.
// Semicolons become spaces and *.* becomes *. A label that already ends in its own patterns does
// not get them twice, as with "Text files (*.txt)", while other brackets are kept: "Images (png)"
// becomes "Images (png) (*.png)". An empty label leaves the brackets alone.
TEST(FileDialogFilters, ConversionTableAndRoundTrip) {
    struct Case {
        QString windows;
        QStringList qt;
    };
    const Case cases[] = {
        {"Profiles|*.pml", {"Profiles (*.pml)"}},
        {"Text files (*.txt)|*.txt|All files (*.*)|*.*", {"Text files (*.txt)", "All files (*)"}},
        {"Lists|*.csv;*.txt|Everything|*.*", {"Lists (*.csv *.txt)", "Everything (*)"}},
        {"Images (png)|*.png", {"Images (png) (*.png)"}},
        {"|*.xml", {"(*.xml)"}},
    };
    for (const Case& c : cases) {
        const QStringList qt = FileDialogFilters::ToNameFilters(c.windows);
        EXPECT_EQ(qt, c.qt) << c.windows.toStdString();
        // Back and forth again gives the same name filters.
        EXPECT_EQ(FileDialogFilters::ToNameFilters(FileDialogFilters::FromNameFilters(qt)), qt);
        // Filter positions count from 1, as FilterIndex does, so the loop starts at 1 and includes
        // the size. Looking up the filter at i must lead back to i.
        for (int i = 1; i <= qt.size(); ++i)
            EXPECT_EQ(FileDialogFilters::IndexOf(c.windows, FileDialogFilters::NameFilterAt(c.windows, i)), i);
    }
    // An empty string is no error: it means no filters.
    EXPECT_TRUE(FileDialogFilters::ToNameFilters("").isEmpty());
    // Another notation, or a label without patterns, is the caller's fault:
    // it fails loudly instead of turning into "all files".
    for (const char* bad : {"Profiles (*.xml);;All files (*)", "Text|*.txt|Other", "Text|", "Text| ; "})
        EXPECT_THROW(FileDialogFilters::ToNameFilters(bad), std::invalid_argument) << bad;
    OpenFileDialogService open;
    open.Filter = "Profiles (*.xml);;All files (*)";
    // The exception comes out of ShowDialog itself. No answer for a dialog is prepared here, so
    // the filter has to be rejected before one opens.
    EXPECT_THROW(open.ShowDialog(), std::invalid_argument);
}

// Each dialog blocks in ShowDialog, so the action that answers it is registered first with
// WhenModal. The three services share a pattern: properties set beforehand go into the dialog, and
// after acceptance the choice is read from the same object.
TEST(FileDialogServices, DrivenDialogsGiveTheChosenPathAndFilter) {
    pellumo::testing::TempDir temp;
    const QString path = QString::fromStdString(temp.path());
    const QString existing = QDir(path).filePath("campaign.pml");
    {
        // The inner scope closes the file, which writes its content to disk before the dialog and
        // OpenFile look for it.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Fields/>");
    }
    OpenFileDialogService open;
    open.Title = "Open profile";
    open.Filter = "Text|*.txt|Profiles|*.pml";
    // Counted from 1, so 2 selects the Profiles filter; the dialog must show it in Qt's form,
    // "Profiles (*.pml)".
    open.FilterIndex = 2;
    open.InitialDirectory = path;
    QString shownTitle, shownFilter;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        shownTitle = d->windowTitle();
        shownFilter = d->selectedNameFilter();
        d->selectFile(existing);
        // QFileDialog declares accept() as protected, while QDialog has it public. The cast only
        // gets past the access check: the function is virtual, so the file dialog's own version
        // still runs.
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(open.ShowDialog(nullptr), std::optional<bool>(true));
    EXPECT_EQ(shownTitle, "Open profile");
    EXPECT_EQ(shownFilter, "Profiles (*.pml)");
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link, which would make two names of one file differ as text.
    EXPECT_EQ(QFileInfo(open.FileName).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
    EXPECT_EQ(open.FilterIndex, 2);
    EXPECT_EQ(open.SafeFileName(), "campaign.pml");
    auto file = open.OpenFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->readAll(), "<Fields/>");

    SaveFileDialogService save;
    save.Filter = "Profiles|*.pml";
    save.DefaultExt = "pml";
    save.InitialDirectory = path;
    WhenModal<QFileDialog>([&](QFileDialog* d) { d->reject(); });
    // Cancelling gives false, not an empty optional, and leaves FileName empty.
    EXPECT_EQ(save.ShowDialog(nullptr), std::optional<bool>(false));
    EXPECT_TRUE(save.FileName.isEmpty());
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        // Typed into the name box, as a user would.
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("new");
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(save.ShowDialog(nullptr), std::optional<bool>(true));
    // The typed name has no extension, so DefaultExt supplies it: "new" becomes "new.pml".
    EXPECT_EQ(QFileInfo(save.FileName).fileName(), "new.pml");

    FolderDialogService folder;
    // Serves as input and output: it is set before the dialog, and the accepted folder is read
    // from it afterwards.
    folder.SelectedPath = path;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(path);
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(folder.ShowDialog(nullptr), std::optional<bool>(true));
    EXPECT_EQ(QFileInfo(folder.SelectedPath).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

// The two directions are not inverses. Yes becomes true, and true goes back to OK; None, Abort and
// No become false, which goes back to Cancel. Only OK, Cancel and Ignore survive the round trip.
TEST(DialogResults, ConversionTables) {
    using ::pellumo::platform::DialogResult;
    struct Case {
        DialogResult result;
        std::optional<bool> value;
    };
    for (const Case& c : {Case{DialogResult::OK, true}, Case{DialogResult::Yes, true},
                          Case{DialogResult::None, false}, Case{DialogResult::Cancel, false},
                          Case{DialogResult::Abort, false}, Case{DialogResult::No, false},
                          Case{DialogResult::Ignore, std::nullopt}})
        EXPECT_EQ(DialogResults::ToNullableBool(c.result), c.value) << static_cast<int>(c.result);
    // Retry has no counterpart among true, false and empty, so it throws, as does a number outside
    // the enumeration. Neither is passed off as a false answer.
    EXPECT_THROW(DialogResults::ToNullableBool(DialogResult::Retry), std::domain_error);
    EXPECT_THROW(DialogResults::ToNullableBool(static_cast<DialogResult>(42)), std::domain_error);
    EXPECT_EQ(DialogResults::ToDialogResult(true), DialogResult::OK);
    EXPECT_EQ(DialogResults::ToDialogResult(false), DialogResult::Cancel);
    EXPECT_EQ(DialogResults::ToDialogResult(std::nullopt), DialogResult::Ignore);
}
