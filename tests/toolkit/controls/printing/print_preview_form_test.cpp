// The print preview window through its real widgets: the tool bar, closing
// while it renders, printing through the (scripted) dialogs, its start-up
// registration and the platform preview dialog taking the document.
#include <gmock/gmock.h>

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QPrintDialog>
#include <QTimer>

#include "foundation/framework/service_registry.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/controls/printing/printing_fixtures.h"
#include "toolkit/controls/printing/print_dialogs.h"
#include "toolkit/controls/printing/print_preview_form.h"
#include "toolkit/controls/services/small_adapters.h"

using namespace printing_test;
using karvolin::framework::ScopedServiceOverride;

namespace {

// Answers the print dialog with a range, and counts the dialogs.
class ScriptedPrintDialogs : public IPrintDialogService {
public:
    // Replaces the document's settings as a whole, so a test must also put the output file name
    // here.
    PrinterSettings Choice;
    int PrintDialogs = 0;
    int PageSetups = 0;
    // -1 marks that the dialog was not asked for yet, as 0 is a possible page count.
    int LastPageCount = -1;
    // Plays a user who accepts: it overwrites the settings, output name included, and returns true
    // so that the caller goes on to print.
    bool ShowPrintDialog(PrintDocument& document, int pageCount, QWidget*) override {
        ++PrintDialogs;
        LastPageCount = pageCount;
        document.Settings() = Choice;
        return true;
    }
    bool ShowPageSetupDialog(PrintDocument& document, QWidget*) override {
        ++PageSetups;
        // Changes the document's own default page settings, so the effect shows in the next
        // render.
        document.DefaultPageSettings().Layout.setOrientation(QPageLayout::Landscape);
        return true;
    }
};

// Shows the form and lets its first render (started once it is shown) run.
void ShowAndRender(PrintPreviewForm& form) {
    int finished = 0;
    // Connected before Show, so the end of the first render cannot be missed however early it
    // comes.
    auto c = QObject::connect(form.Surface(), &DocumentPreviewSurface::RenderFinished, [&] { ++finished; });
    form.Show();
    // Gives up after 200 turns of the event loop, so a render that does not finish shows up in the
    // caller's expectations instead of hanging the test.
    RunUntil([&] { return finished > 0; });
    // The lambda refers to the local counter. Left connected, a later render, such as the one
    // after the page setup, would write to a variable that no longer exists.
    QObject::disconnect(c);
}

}  // namespace

TEST(PrintPreviewForm, ShowsTheDocumentAndPagesThroughTheToolBar) {
    PagesDocument doc(4);
    PrintPreviewForm form;
    form.SetPreviewDocument(&doc);
    EXPECT_EQ(form.size(), QSize(532, 435));
    // Setting the document renders nothing yet; the count appears once the form has been shown and
    // its render has run.
    EXPECT_EQ(form.PageCountLabel()->text(), QStringLiteral("/"));
    ShowAndRender(form);
    EXPECT_EQ(form.Surface()->PageCount(), 4);
    EXPECT_EQ(form.PageCountLabel()->text(), QStringLiteral(" / 4"));
    EXPECT_EQ(form.PageBox()->text(), QString());  // written only when the page changes
    EXPECT_EQ(form.Item(QStringLiteral("_btnCancel"))->text(), QStringLiteral("Close"));

    form.Item(QStringLiteral("_btnLast"))->trigger();
    EXPECT_EQ(form.PageBox()->text(), QStringLiteral("4"));
    form.Item(QStringLiteral("_btnPrev"))->trigger();
    // Indexes count from 0: from the last page, index 3, one step back is index 2, the third page.
    EXPECT_EQ(form.Surface()->StartPage(), 2);
    form.Item(QStringLiteral("_btnFirst"))->trigger();
    EXPECT_EQ(form.Surface()->StartPage(), 0);

    // Entering the page box selects its text; it takes digits and spaces;
    // Enter commits a whole number.
    form.activateWindow();
    form.PageBox()->setFocus();
    // Focus and the selection that follows it arrive through the event loop, so the test has to
    // process events before it looks.
    RunUntil([&] { return form.PageBox()->hasSelectedText(); });
    EXPECT_EQ(form.PageBox()->selectedText(), QStringLiteral("1"));
    form.PageBox()->clear();
    QTest::keyClicks(form.PageBox(), QStringLiteral("x3a"));
    // The letters are refused as they are typed, which leaves "3". Committing it gives start page
    // 2.
    EXPECT_EQ(form.PageBox()->text(), QStringLiteral("3"));
    QTest::keyClick(form.PageBox(), Qt::Key_Return);
    EXPECT_EQ(form.Surface()->StartPage(), 2);
    // A blank passes as input but is not a whole number, so Enter leaves the start page where it
    // was.
    form.PageBox()->setText(QStringLiteral(" "));
    QTest::keyClick(form.PageBox(), Qt::Key_Return);
    EXPECT_EQ(form.Surface()->StartPage(), 2);

    // The zoom button toggles actual size and full page; its menu sets modes and values.
    form.ZoomButton()->click();
    EXPECT_EQ(form.Surface()->GetZoomMode(), ZoomMode::ActualSize);
    form.ZoomButton()->click();
    EXPECT_EQ(form.Surface()->GetZoomMode(), ZoomMode::FullPage);
    form.Item(QStringLiteral("_itemTwoPages"))->trigger();
    EXPECT_EQ(form.Surface()->GetZoomMode(), ZoomMode::TwoPages);
    form.Item(QStringLiteral("_itemZoom150"))->trigger();
    EXPECT_EQ(form.Surface()->GetZoomMode(), ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(form.Surface()->Zoom(), 1.5);

    form.Item(QStringLiteral("_btnCancel"))->trigger();  // not rendering: closes
    // The form is a local object, so closing disposes of it without ending its C++ lifetime, and
    // its state can still be read.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.IsDisposed());
}

TEST(PrintPreviewForm, TheCancelButtonStopsARunningPreview) {
    PagesDocument doc(10);
    PrintPreviewForm form;
    QString captionWhileRendering;
    // Starts as true so that the later EXPECT_FALSE also fails if the hook never reached page 2.
    bool printEnabled = true;
    doc.AfterPage = [&](int page, PrintPageEventArgs&) {
        if (page == 2) {
            captionWhileRendering = form.Item(QStringLiteral("_btnCancel"))->text();
            printEnabled = form.Item(QStringLiteral("_btnPrint"))->isEnabled();
            // The trigger comes last because the caption and the enabled state have to be read
            // while the render is still running. The same button stops a render and, when none
            // runs, closes the window.
            form.Item(QStringLiteral("_btnCancel"))->trigger();
        }
    };
    form.SetPreviewDocument(&doc);
    ShowAndRender(form);
    EXPECT_EQ(captionWhileRendering, QStringLiteral("Stop"));
    EXPECT_FALSE(printEnabled);
    EXPECT_EQ(form.Surface()->PageCount(), 2);
    EXPECT_TRUE(form.isVisible());  // stopped, not closed
    EXPECT_EQ(form.Item(QStringLiteral("_btnCancel"))->text(), QStringLiteral("Close"));
    EXPECT_TRUE(form.Item(QStringLiteral("_btnPrint"))->isEnabled());
}

TEST(PrintPreviewForm, ClosingWhileItRendersClosesAfterTheRenderLoopHasReturned) {
    // Mend: the close waits for the loop that runs under the window.
    PagesDocument doc(20);
    PrintPreviewForm form;
    bool visibleAfterClose = false;
    int closedAtPage = 0;
    // Records how many pages there were when the form really closed; 0 would mean that FormClosed
    // was not emitted or came before the first page.
    QObject::connect(&form, &Form::FormClosed, [&] { closedAtPage = form.Surface()->PageCount(); });
    doc.AfterPage = [&](int page, PrintPageEventArgs&) {
        if (page == 3) {
            // As the window manager's close arrives: through the event loop.
            QTimer::singleShot(0, &form, [&] {
                // Runs from the event processing inside the render loop. close() returns with the
                // window still visible, because the close is held back until that loop has ended;
                // the render then stops at 3 of 20 pages.
                form.close();
                visibleAfterClose = form.isVisible();
            });
        }
        // Pages up to 3 pass in any state. A later page would be an error only if it were drawn
        // under a window already hidden.
        EXPECT_TRUE(form.isVisible() || page <= 3);
    };
    form.SetPreviewDocument(&doc);
    ShowAndRender(form);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(form.Surface()->PageCount(), 3);
    EXPECT_EQ(closedAtPage, 3);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_FALSE(form.Surface()->IsRendering());
}

TEST(PrintPreviewForm, AWindowDeletedWhileItRendersLeavesTheDocumentUsable) {
    // The loop touches nothing of a window destroyed under it (checked
    // under the address sanitizer).
    PagesDocument doc(8);
    // On the heap, because the test deletes it in the middle of a render. The QPointer turns null
    // at that moment, which is how the deletion is noticed.
    auto* form = new PrintPreviewForm;
    QPointer<PrintPreviewForm> watch(form);
    doc.AfterPage = [&](int page, PrintPageEventArgs&) {
        // The delete goes through a zero timer, so it runs from the event processing of the render
        // loop and not inside this hook.
        if (page == 2)
            QTimer::singleShot(0, [&] { delete watch.data(); });
    };
    form->SetPreviewDocument(&doc);
    form->Show();
    // Both conditions are needed: the window goes first, and the print that was running under it
    // still has to unwind.
    RunUntil([&] { return watch.isNull() && !doc.IsPrinting(); });
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(doc.IsPrinting());
    EXPECT_EQ(doc.Controller(), nullptr);
    doc.AfterPage = nullptr;
    // No handler may remain on the document's events, or the next print would call into the
    // deleted window.
    EXPECT_TRUE(doc.BeginPrint.Empty());
    EXPECT_TRUE(doc.PagePrinted.Empty());

    DocumentPreviewSurface again;
    again.SetDocument(&doc);
    // The full count shows that the broken-off render left no cancel request or controller behind
    // in the document.
    EXPECT_EQ(again.PageCount(), 8);
}

TEST(PrintPreviewForm, PrintAndPageSetupGoThroughTheDialogs) {
    pellumo::testing::TempDir dir;
    auto dialogs = std::make_shared<ScriptedPrintDialogs>();
    // Puts the scripted service in place for this scope. The test keeps its own pointer to the
    // concrete type to set the choice and read the counters.
    ScopedServiceOverride<IPrintDialogService> use(std::static_pointer_cast<IPrintDialogService>(dialogs));
    PagesDocument doc(6);
    PrintPreviewForm form;
    form.SetPreviewDocument(&doc);
    ShowAndRender(form);
    dialogs->Choice.OutputFileName = QString::fromStdString(dir.file("pages.pdf"));
    dialogs->Choice.Range = PrintRange::SomePages;
    dialogs->Choice.FromPage = 5;
    dialogs->Choice.ToPage = 6;
    form.Item(QStringLiteral("_btnPrint"))->trigger();
    EXPECT_EQ(dialogs->LastPageCount, 6);
    // Pages 5 and 6 become a file of two pages whose first one reads "Page 5".
    EXPECT_EQ(PdfPageCount(dir.file("pages.pdf")), 2);
    EXPECT_EQ(PdfPageText(dir.file("pages.pdf"), 1), QStringLiteral("Page 5"));

    form.Item(QStringLiteral("_btnPageSetup"))->trigger();
    EXPECT_EQ(dialogs->PageSetups, 1);
    // One print for the first render and one after the page setup. Printing the range adds none,
    // because it plays back the pages already recorded.
    EXPECT_EQ(doc.Begun(), 2);  // rendered again
    // The sides of A4 are swapped by the landscape choice.
    EXPECT_EQ(form.Surface()->Pages()[0].PhysicalSize, QSize(29700, 21000));
}

TEST(PrintPreviewForm, ThePrintDialogStoresTheChosenRangeInTheDocument) {
    pellumo::testing::TempDir dir;
    PagesDocument doc(3);
    doc.Settings().OutputFileName = QString::fromStdString(dir.file("dialog.pdf"));
    bool seen = false;
    // Queued before the call, since ShowPrintDialog blocks in the dialog's own event loop. The
    // timer fires inside that loop, fills in the range and closes the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        seen = true;
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 3);
        dialog->printer()->setPrintRange(QPrinter::PageRange);
        dialog->printer()->setFromTo(2, 3);
        dialog->done(QDialog::Accepted);
    });
    PrintDialogService service;
    const bool ok = service.ShowPrintDialog(doc, 3, nullptr);
    // Checked first, because the values below mean nothing unless the dialog was really found and
    // answered.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc.Settings().Range, PrintRange::SomePages);
    EXPECT_EQ(doc.Settings().FromPage, 2);
    EXPECT_EQ(doc.Settings().ToPage, 3);
}

TEST(PrintPreviewDialogAdapter, PrintsTheToolkitDocumentOntoThePlatformPreviewsPrinter) {
    pellumo::testing::TempDir dir;
    PagesDocument doc(3);
    karvolin::windows::forms::PrintPreviewDialogAdapter adapter;
    adapter.SetDocument(&doc);
    EXPECT_EQ(adapter.Document(), &doc);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("adapter.pdf")));
    // The platform preview's page choice is the one printed.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(1, 1, 1, 1),
                                      QPageLayout::Inch));
    // Emitting the signal by hand takes the place of the platform preview, so no dialog opens. The
    // slot runs within the emit, and the file can be read right after it.
    emit adapter.paintRequested(&printer);
    EXPECT_EQ(PdfPageCount(dir.file("adapter.pdf")), 3);
    EXPECT_EQ(PdfPageText(dir.file("adapter.pdf"), 3), QStringLiteral("Page 3"));
    const QString boxes = PdfBoxes(dir.file("adapter.pdf"));
    // In page units on a printer of its own resolution: one inch in.
    EXPECT_THAT(boxes.toStdString(), ::testing::HasSubstr("xMin=\"72.0"));
    // The document's own default is A4, so A5 shows that the printer's layout won.
    EXPECT_THAT(PdfInfo(dir.file("adapter.pdf")), ::testing::HasSubstr("(A5)"));
}
