// The gallery's print preview page: its sample previews page by page in two-page
// view and prints to PDF.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gallery/gallery_page.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/controls/printing/preview_surface.h"

using namespace karvolin::windows::forms;

TEST(PrintingPage, TheSamplePreviewsInTwoPagesAndPrintsToPdf) {
    std::unique_ptr<QWidget> page;
    for (const auto& p : karvolin::gallery::RegisteredPages())
        if (p.key == QStringLiteral("printing"))
            page.reset(p.create());
    ASSERT_NE(page, nullptr);
    auto* surface = page->findChild<DocumentPreviewSurface*>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->PageCount(), 12);
    EXPECT_EQ(surface->GetZoomMode(), ZoomMode::TwoPages);
    EXPECT_EQ(surface->StartPage(), 2);

    pellumo::testing::TempDir dir;
    PrintDocument* doc = surface->Document();
    ASSERT_NE(doc, nullptr);
    doc->Settings().OutputFileName = QString::fromStdString(dir.file("sample.pdf"));
    doc->Settings().Range = PrintRange::Selection;
    EXPECT_TRUE(surface->Print());
    const auto info = pellumo::testing::runProcess({"pdfinfo", dir.file("sample.pdf")});
    const auto at = info.out.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info.out;
    EXPECT_EQ(std::stoi(info.out.substr(at + 6)), 2);
    const auto text = pellumo::testing::runProcess({"pdftotext", dir.file("sample.pdf"), "-"});
    EXPECT_NE(text.out.find("Page 3 of 12"), std::string::npos);
    EXPECT_NE(text.out.find("Page 4 of 12"), std::string::npos);
}
