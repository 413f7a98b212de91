#pragma once
// A document that draws "Page n" on each of its pages, with a hook that
// runs inside the page loop (to cancel, close or refresh mid-render), and
// PDF read-back through poppler-utils.
#include <QCoreApplication>
#include <QPageSize>
#include <functional>
#include <string>

#include "tests/support/process.h"
#include "toolkit/controls/printing/print_document.h"

namespace printing_test {

using namespace karvolin::windows::forms;

class PagesDocument : public PrintDocument {
public:
    explicit PagesDocument(int pages) : pages_(pages) {
        DefaultPageSettings().Layout =
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    }
    int Pages() const { return pages_; }
    void SetPages(int pages) { pages_ = pages; }
    int Begun() const { return begun_; }
    // Runs after page n (from 1) is drawn.
    std::function<void(int page, PrintPageEventArgs& e)> AfterPage;

protected:
    void OnBeginPrint(PrintEventArgs& e) override {
        page_ = 0;
        ++begun_;
        PrintDocument::OnBeginPrint(e);
    }
    void OnPrintPage(PrintPageEventArgs& e) override {
        ++page_;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(24);
        e.Graphics->setFont(font);
        e.Graphics->drawText(e.MarginBounds, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Page %1").arg(page_));
        e.Graphics->drawRect(e.MarginBounds);
        e.HasMorePages = page_ < pages_;
        PrintDocument::OnPrintPage(e);
        if (AfterPage)
            AfterPage(page_, e);
    }

private:
    int pages_;
    int page_ = 0;
    int begun_ = 0;
};

// Processes events until done answers true, at most turns times.
inline bool RunUntil(const std::function<bool()>& done, int turns = 200) {
    for (int i = 0; i < turns && !done(); ++i)
        QCoreApplication::processEvents();
    return done();
}

inline int PdfPageCount(const std::string& path) {
    const auto r = pellumo::testing::runProcess({"pdfinfo", path});
    const auto at = r.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 6));
}

inline std::string PdfInfo(const std::string& path) { return pellumo::testing::runProcess({"pdfinfo", path}).out; }

// The text of one page (from 1), trimmed.
inline QString PdfPageText(const std::string& path, int page) {
    const auto r = pellumo::testing::runProcess(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"});
    return QString::fromStdString(r.out).trimmed();
}

// The word boxes of the first page, as pdftotext -bbox prints them.
inline QString PdfBoxes(const std::string& path) {
    return QString::fromStdString(pellumo::testing::runProcess({"pdftotext", "-bbox", "-f", "1", "-l", "1", path, "-"}).out);
}

}  // namespace printing_test
