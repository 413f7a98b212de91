// The preview surface and the print document: page collection, cancel,
// the two-page view, the page rectangle rules, zoom, and printing each range
// to PDF read back with poppler-utils.
#include <gmock/gmock.h>

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "tests/support/temp_dir.h"
#include "tests/toolkit/controls/printing/printing_fixtures.h"
#include "toolkit/controls/printing/preview_surface.h"

using namespace printing_test;

namespace {

// Draws the widget afresh through grab(), so the colour shows the current state without waiting
// for a paint event. The point is in widget coordinates, which match image pixels at a device
// pixel ratio of 1.
QColor At(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

}  // namespace

TEST(PreviewSurface, CollectsThePagesOneByOneWhileTheDocumentPrints) {
    PagesDocument doc(5);
    DocumentPreviewSurface surface;
    std::vector<int> seenBeforePage;
    // The hook runs inside OnPrintPage, before the surface has added that page, so on page 1 the
    // count is still 0.
    doc.AfterPage = [&](int, PrintPageEventArgs&) { seenBeforePage.push_back(surface.PageCount()); };
    std::vector<int> counts;
    QObject::connect(&surface, &PrintPreviewSurface::PageCountChanged, [&] { counts.push_back(surface.PageCount()); });
    surface.SetDocument(&doc);
    // While page n is drawn the n - 1 finished ones are already shown.
    EXPECT_EQ(seenBeforePage, (std::vector<int>{0, 1, 2, 3, 4}));
    // One signal per finished page, then a sixth at the end of the render with the count unchanged
    // at 5.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    ASSERT_EQ(surface.PageCount(), 5);
    EXPECT_FALSE(surface.IsRendering());
    EXPECT_EQ(doc.Controller(), nullptr);  // the document's own controller is back
    // Vector pages, their size kept in 0.01 mm; on a 96 dpi surface A4 is 793 x 1122.
    EXPECT_TRUE(surface.Pages()[0].IsMetafile());
    EXPECT_EQ(surface.Pages()[0].PhysicalSize, QSize(21000, 29700));
    // 210 mm at 96 dpi is 793.7 pixels and 297 mm is 1122.5. The expected size cuts the fractions
    // off instead of rounding to 794.
    EXPECT_EQ(surface.PageSize(0), QSize(793, 1122));
}

TEST(PreviewSurface, ACancelAtPageKKeepsTheKPagesRenderedSoFar) {
    // The first page, a middle page and the last one. For k = 6 the request comes when nothing is
    // left to print, so the count equals that of a full run.
    for (int k : {1, 3, 6}) {
        PagesDocument doc(6);
        DocumentPreviewSurface surface;
        doc.AfterPage = [&](int page, PrintPageEventArgs&) {
            if (page == k)
                surface.Cancel();
        };
        surface.SetDocument(&doc);
        // The page during which Cancel was called is still kept: the request takes effect after
        // page k, not before it.
        EXPECT_EQ(surface.PageCount(), k) << k;
        EXPECT_FALSE(surface.IsRendering());
        // A new render starts without the old request.
        doc.AfterPage = nullptr;
        surface.RefreshPreview();
        EXPECT_EQ(surface.PageCount(), 6);
    }
}

TEST(PreviewSurface, ANewRenderAskedForDuringARenderRunsAfterItsEnd) {
    // Mend: the loop processes events; a nested render would print the
    // document inside its own print.
    PagesDocument doc(4);
    DocumentPreviewSurface surface;
    bool asked = false;
    doc.AfterPage = [&](int page, PrintPageEventArgs&) {
        // The second render runs the same hook. Without the asked flag it would request another
        // render at its own page 2, and so on without end.
        if (page == 2 && !asked) {
            asked = true;
            surface.RefreshPreview();
            // RefreshPreview has returned while the first render is still in progress, so the
            // request was stored and not carried out on the spot.
            EXPECT_TRUE(surface.IsRendering());
        }
    };
    surface.SetDocument(&doc);
    // SetDocument returns after both renders have run: one for the new document, one for the
    // request made at page 2. The page count stays 4 because the second render replaces the pages
    // of the first.
    EXPECT_EQ(doc.Begun(), 2);
    EXPECT_EQ(surface.PageCount(), 4);
    EXPECT_FALSE(surface.IsRendering());
}

TEST(PreviewSurface, ADocumentWithoutPagesShowsAnEmptyWorkspace) {
    DocumentPreviewSurface surface;
    surface.resize(300, 300);
    surface.SetBackColor(QColor(10, 200, 10));
    surface.SetStartPage(3);
    // With no pages there is no valid index, so the requested 3 ends up as 0.
    EXPECT_EQ(surface.StartPage(), 0);
    surface.show();
    EXPECT_EQ(At(surface.viewport(), QPoint(150, 150)), QColor(10, 200, 10));
}

TEST(PreviewSurface, TwoPageViewOnTheLastPageDrawsOnePage) {
    PagesDocument doc(5);
    DocumentPreviewSurface surface;
    surface.resize(600, 400);
    surface.SetBackColor(QColor(90, 90, 90));
    surface.SetZoomMode(ZoomMode::TwoPages);
    surface.show();
    surface.SetDocument(&doc);
    const QRect r = surface.PageRect();
    const auto places = PreviewGeometry::PageSlots(r, ZoomMode::TwoPages, true);
    ASSERT_EQ(places.size(), 2);
    // A third of the height below the centre is blank paper. The text is at the top, and the
    // frame's lower line is one inch from the edge of an 11.69 inch page, about 0.41 of the height
    // below the centre. A white pixel here therefore means a page was drawn.
    const QPoint left = places[0].center() + QPoint(0, places[0].height() / 3);
    const QPoint right = places[1].center() + QPoint(0, places[1].height() / 3);

    // Start pages count from 0, so 3 shows the fourth and fifth pages and fills both places.
    surface.SetStartPage(3);
    // Each page: an outline, a shadow one pixel right and down, background around.
    const QImage shot = surface.viewport()->grab().toImage();
    const QRect p = places[0];
    const int y = p.center().y();
    EXPECT_EQ(shot.pixelColor(p.left() - 1, y), QColor(90, 90, 90));
    EXPECT_EQ(shot.pixelColor(p.left(), y), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(p.left() + 1, y), QColor(Qt::white));
    // QRect::right() is left + width - 1, the last column inside the rectangle. The outline lies
    // there, the shadow at right() + 1, and the background starts at right() + 2.
    EXPECT_EQ(shot.pixelColor(p.right(), y), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(p.right() + 1, y), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(p.right() + 2, y), QColor(90, 90, 90));
    EXPECT_EQ(shot.pixelColor(p.center().x(), p.top() - 1), QColor(90, 90, 90));
    EXPECT_EQ(At(surface.viewport(), left), QColor(Qt::white));
    EXPECT_EQ(At(surface.viewport(), right), QColor(Qt::white));
    // HasNextPage looks past both visible pages. It is false here although the start page can
    // still move from 3 to 4, as the next key press shows.
    EXPECT_TRUE(surface.PagesPerView() == 2 && !surface.HasNextPage());

    QTest::keyClick(&surface, Qt::Key_PageDown);
    EXPECT_EQ(surface.StartPage(), 4);
    EXPECT_EQ(At(surface.viewport(), left), QColor(Qt::white));
    // The second place shows the workspace colour, and the last page keeps the left place instead
    // of moving to the middle.
    EXPECT_EQ(At(surface.viewport(), right), QColor(90, 90, 90));
    QTest::keyClick(&surface, Qt::Key_PageDown);  // not past the last page
    EXPECT_EQ(surface.StartPage(), 4);
    QTest::keyClick(&surface, Qt::Key_Home);
    EXPECT_EQ(surface.StartPage(), 0);
    QTest::keyClick(&surface, Qt::Key_End);
    EXPECT_EQ(surface.StartPage(), 4);
}

TEST(PreviewGeometry, PageRectanglesPerModeAndSize) {
    struct Case {
        QSize page, client;
        ZoomMode mode;
        // Used in Custom mode. The first case passes 0.3 with ActualSize and still expects a zoom
        // of 1.0.
        double zoomIn;
        QRect rect;
        double zoom;
        QSize scroll;
    };
    // The scaled page loses a border of 4 on each side. For 800 x 1100 in 600 x 450 as FullPage,
    // the zoom is the smaller of 600/800 and 450/1100, about 0.409. That gives 327 x 450, so the
    // rectangle is 319 x 442. Its left edge is (600 - 327) / 2 = 136, plus the border 4, which is
    // 140.
    const Case cases[] = {
        // larger than the window: not centred, scrolls both ways
        {{800, 1100}, {600, 450}, ZoomMode::ActualSize, 0.3, {4, 4, 792, 1092}, 1.0, {800, 1100}},
        {{800, 1100}, {600, 450}, ZoomMode::FullPage, 0, {140, 4, 319, 442}, 450.0 / 1100, {0, 0}},
        {{800, 1100}, {600, 450}, ZoomMode::PageWidth, 0, {4, 4, 592, 817}, 0.75, {0, 825}},
        // two pages side by side: both in one rectangle, 2 more off each side
        {{800, 1100}, {600, 450}, ZoomMode::TwoPages, 0, {6, 23, 588, 404}, 0.375, {0, 0}},
        {{800, 1100}, {600, 450}, ZoomMode::Custom, 0.5, {104, 4, 392, 542}, 0.5, {400, 550}},
        // smaller than the window: centred both ways
        {{300, 200}, {600, 450}, ZoomMode::ActualSize, 0, {154, 129, 292, 192}, 1.0, {300, 200}},
        {{300, 200}, {600, 450}, ZoomMode::Custom, 0.25, {266, 204, 67, 42}, 0.25, {75, 50}},
        // A4 at 96 dpi in the form's default window
        {{793, 1122}, {532, 410}, ZoomMode::FullPage, 0, {125, 4, 281, 402}, 410.0 / 1122, {0, 0}},
        {{793, 1122}, {532, 410}, ZoomMode::TwoPages, 0, {6, 21, 520, 368}, 532.0 / 1586, {0, 0}},
        // no page size: zoom 0 and nothing to scroll
        {{0, 0}, {600, 450}, ZoomMode::FullPage, 0, {304, 229, -8, -8}, 0.0, {0, 0}},
    };
    for (const Case& c : cases) {
        const auto r = PreviewGeometry::PageRectangle(c.page, c.client, c.mode, c.zoomIn);
        EXPECT_EQ(r.Rect, c.rect) << int(c.mode) << " " << c.page.width();
        EXPECT_DOUBLE_EQ(r.Zoom, c.zoom) << int(c.mode);
        // ScrollSize adds the border back: 792 + 8 = 800. A direction that the mode fits to the
        // window gives 0, so PageWidth scrolls vertically and FullPage not at all.
        EXPECT_EQ(PreviewGeometry::ScrollSize(r.Rect, c.mode), c.scroll) << int(c.mode);
    }
    // The two halves of a two-page rectangle, 4 apart.
    EXPECT_EQ(PreviewGeometry::PageSlots({6, 23, 588, 404}, ZoomMode::TwoPages, true),
              (QList<QRect>{{6, 23, 292, 404}, {302, 23, 292, 404}}));
    // The last argument tells whether a second page exists. Without one the first half keeps its
    // place and width: (588 - 4) / 2 = 292.
    EXPECT_EQ(PreviewGeometry::PageSlots({6, 23, 588, 404}, ZoomMode::TwoPages, false),
              (QList<QRect>{{6, 23, 292, 404}}));
}

TEST(PreviewSurface, ZoomSetterModesAndTheCtrlWheelRange) {
    PagesDocument doc(2);
    DocumentPreviewSurface surface;
    surface.resize(400, 300);
    surface.show();
    surface.SetDocument(&doc);
    surface.SetZoomMode(ZoomMode::ActualSize);
    int changed = 0;
    // Connected after SetZoomMode, so the counter holds just what the SetZoom calls emit.
    QObject::connect(&surface, &PrintPreviewSurface::ZoomChanged, [&] { ++changed; });
    surface.SetZoom(1.0);  // same value, other mode: becomes Custom
    EXPECT_EQ(surface.GetZoomMode(), ZoomMode::Custom);
    // The value stays 1.0 but the mode changes, and that one call is expected to signal twice. The
    // repeat below changes neither and stays silent.
    EXPECT_EQ(changed, 2);
    surface.SetZoom(1.0);
    EXPECT_EQ(changed, 2);

    // Mend: Ctrl+wheel stays within the menu's range 0.1 .. 5.0.
    auto wheel = [&](int delta) {
        // Qt gives the wheel angle in eighths of a degree, so 120 is one notch of a common mouse.
        // The event goes to the viewport, and sendEvent delivers it before returning, so the zoom
        // can be read on the next line.
        QWheelEvent e(QPointF(50, 50), surface.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface.viewport(), &e);
    };
    surface.SetZoom(4.9);
    wheel(120);
    // One notch is a step of 0.25: 4.9 + 0.25 would be 5.15 and is held at 5.0.
    EXPECT_DOUBLE_EQ(surface.Zoom(), 5.0);
    wheel(240);
    EXPECT_DOUBLE_EQ(surface.Zoom(), 5.0);
    surface.SetZoom(0.2);
    wheel(-120);
    EXPECT_DOUBLE_EQ(surface.Zoom(), 0.1);
    wheel(-120);
    EXPECT_DOUBLE_EQ(surface.Zoom(), 0.1);
    wheel(120);
    // The step starts from the limited value, 0.1 + 0.25, so notches turned beyond the limit are
    // not saved up.
    EXPECT_DOUBLE_EQ(surface.Zoom(), 0.35);
}

TEST(PreviewSurface, DraggingAPageLargerThanTheWindowScrollsWithTheMouse) {
    PagesDocument doc(1);
    DocumentPreviewSurface surface;
    surface.resize(300, 200);
    surface.SetZoomMode(ZoomMode::ActualSize);
    surface.show();
    surface.SetDocument(&doc);
    // The drag needs room to scroll. A page of 793 x 1122 in a 300 x 200 window gives it in both
    // directions.
    ASSERT_GT(surface.verticalScrollBar()->maximum(), 0);
    surface.verticalScrollBar()->setValue(100);
    QTest::mousePress(surface.viewport(), Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(surface.viewport()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(surface.viewport(), QPoint(90, 100));
    // The page follows the pointer, so the bars move the opposite way. From (100, 150) to (90,
    // 100) the pointer goes 50 up and 10 left: 100 + 50 = 150 and 0 + 10 = 10.
    EXPECT_EQ(surface.verticalScrollBar()->value(), 150);
    EXPECT_EQ(surface.horizontalScrollBar()->value(), 10);
    QTest::mouseRelease(surface.viewport(), Qt::LeftButton, {}, QPoint(90, 100));
    EXPECT_EQ(surface.viewport()->cursor().shape(), Qt::ArrowCursor);

    // Outside the paged modes the arrows scroll by 20 pixels.
    QTest::keyClick(&surface, Qt::Key_Down);
    EXPECT_EQ(surface.verticalScrollBar()->value(), 170);
    QTest::keyClick(&surface, Qt::Key_Left);
    // 10 - 20 would be negative; the scroll bar stops at its minimum of 0.
    EXPECT_EQ(surface.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(surface.StartPage(), 0);
}

TEST(PagePicture, PlaysBackAtItsSizeInInchesOnAnyResolution) {
    // A recorded page keeps page units (0.01 inch) wherever it is drawn.
    PreviewPage page;
    page.Picture = std::make_shared<PagePicture>();
    page.PhysicalSize = QSize(2540, 2540);  // one inch square
    {
        // The inner scope ends this painter, which completes the recording before Draw plays it
        // back.
        QPainter p(page.Picture.get());
        // In a page of 100 x 100 units this covers 25 to 75 across and 50 to 75 down. On the 200
        // pixel target that is 50 to 150 and 100 to 150, and the samples below lie a few pixels to
        // either side of those edges.
        p.fillRect(QRectF(25, 50, 50, 25), Qt::black);
    }
    for (int dpi : {72, 96, 300}) {
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        // The target rectangle stays 200 pixels while the resolution varies, so a playback that
        // scaled by the device's dpi would move the black area.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        {
            QPainter p(&img);
            page.Draw(p, QRectF(0, 0, 200, 200));
        }
        // The filled part is a quarter to three quarters across, a half to three quarters down.
        EXPECT_EQ(img.pixelColor(52, 102), QColor(Qt::black)) << dpi;
        EXPECT_EQ(img.pixelColor(147, 147), QColor(Qt::black)) << dpi;
        EXPECT_EQ(img.pixelColor(46, 102), QColor(Qt::white)) << dpi;
        EXPECT_EQ(img.pixelColor(154, 102), QColor(Qt::white)) << dpi;
        EXPECT_EQ(img.pixelColor(100, 96), QColor(Qt::white)) << dpi;
        EXPECT_EQ(img.pixelColor(100, 154), QColor(Qt::white)) << dpi;
    }
}

class PrintRanges : public ::testing::Test {
protected:
    // The pages are rendered once here, and the Print calls work from that surface. A failed
    // ASSERT in SetUp makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(pellumo::testing::haveProgram("pdfinfo"));
        surface.SetDocument(&doc);
        ASSERT_EQ(surface.PageCount(), 5);
    }
    // Each call gets a new file name from the counter, so the existence of the file tells whether
    // this very call printed. The four settings are all rewritten, so nothing carries over from
    // the previous range; the result is left in printed.
    std::string Print(PrintRange range, int from = 0, int to = 0) {
        const std::string path = dir.file("out" + std::to_string(++n) + ".pdf");
        doc.Settings().OutputFileName = QString::fromStdString(path);
        doc.Settings().Range = range;
        doc.Settings().FromPage = from;
        doc.Settings().ToPage = to;
        printed = surface.Print();
        return path;
    }
    // PdfPageCount answers -1 when pdfinfo reports no pages, so an unreadable file gives an empty
    // list.
    QStringList Texts(const std::string& path) {
        QStringList texts;
        for (int i = 1; i <= PdfPageCount(path); ++i)
            texts << PdfPageText(path, i);
        return texts;
    }
    pellumo::testing::TempDir dir;
    PagesDocument doc{5};
    // Declared after doc and therefore destroyed before it, so the document outlives the surface
    // that refers to it.
    DocumentPreviewSurface surface;
    bool printed = false;
    int n = 0;
};

TEST_F(PrintRanges, EachRangePrintsItsPagesToPdf) {
    struct Case {
        ZoomMode mode;
        // Counted from 0, while from, to and the page texts count from 1: start 3 is "Page 4".
        int start;
        PrintRange range;
        int from, to;
        QStringList texts;
    };
    const Case cases[] = {
        {ZoomMode::FullPage, 2, PrintRange::AllPages, 0, 0, {"Page 1", "Page 2", "Page 3", "Page 4", "Page 5"}},
        {ZoomMode::FullPage, 0, PrintRange::SomePages, 2, 4, {"Page 2", "Page 3", "Page 4"}},
        {ZoomMode::FullPage, 3, PrintRange::CurrentPage, 0, 0, {"Page 4"}},
        {ZoomMode::FullPage, 3, PrintRange::Selection, 0, 0, {"Page 4"}},
        // the selection in two-page view: both visible pages, not past the last
        {ZoomMode::TwoPages, 1, PrintRange::Selection, 0, 0, {"Page 2", "Page 3"}},
        {ZoomMode::TwoPages, 4, PrintRange::Selection, 0, 0, {"Page 5"}},
        {ZoomMode::TwoPages, 1, PrintRange::CurrentPage, 0, 0, {"Page 2"}},
        // only rendered pages are printed
        {ZoomMode::FullPage, 0, PrintRange::SomePages, 4, 9, {"Page 4", "Page 5"}},
    };
    for (const Case& c : cases) {
        // The surface is shared by the cases, so both the mode and the start page are set again
        // for each one.
        surface.SetZoomMode(c.mode);
        surface.SetStartPage(c.start);
        const std::string path = Print(c.range, c.from, c.to);
        EXPECT_TRUE(printed);
        EXPECT_EQ(Texts(path), c.texts) << int(c.range) << " " << c.start;
        EXPECT_THAT(PdfInfo(path), ::testing::HasSubstr("(A4)"));
    }
}

TEST_F(PrintRanges, ARangeWithoutRenderedPagesStartsNoPrintJob) {
    // Mend: no job, so no blank sheet.
    for (auto [from, to] : {std::pair{7, 9}, std::pair{4, 2}}) {
        const std::string path = Print(PrintRange::SomePages, from, to);
        EXPECT_FALSE(printed);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << from;
    }
    DocumentPreviewSurface empty;
    PagesDocument none(1);
    // Cancelling in BeginPrint ends the print before its first page, so the surface stays empty
    // although the document has one page to offer.
    none.BeginPrint.Add([](PrintDocument*, PrintEventArgs& e) { e.Cancel = true; });
    empty.SetDocument(&none);
    ASSERT_EQ(empty.PageCount(), 0);
    none.Settings().OutputFileName = QString::fromStdString(dir.file("none.pdf"));
    none.Settings().Range = PrintRange::CurrentPage;
    EXPECT_FALSE(empty.Print());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("none.pdf"))));
}

TEST_F(PrintRanges, PagesPrintedFromThePreviewMatchTheDocumentPrintedDirectly) {
    // Text placed in page units lands at the same place and size whether the
    // document draws on the printer or its recorded page is played back.
    const std::string direct = Print(PrintRange::AllPages);
    const std::string replayed = Print(PrintRange::SomePages, 1, 1);
    // The groups are xMin, yMin, xMax and yMax, in points, of the first word "Page" in the output.
    const QRegularExpression box(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                "yMax=\"([0-9.]+)\">Page<"));
    const auto a = box.match(PdfBoxes(direct));
    const auto b = box.match(PdfBoxes(replayed));
    // Needed before the comparison: without a match captured() is empty and reads as 0, so two
    // failed matches would look equal.
    ASSERT_TRUE(a.hasMatch() && b.hasMatch());
    // One inch margin: 72 pt; a 24 pt font.
    EXPECT_NEAR(a.captured(1).toDouble(), 72.0, 0.5);
    EXPECT_NEAR(a.captured(4).toDouble() - a.captured(2).toDouble(), 28.0, 3.0);
    // Starts at 1 because group 0 is the whole match.
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(a.captured(i).toDouble(), b.captured(i).toDouble(), 0.5) << i;
}
