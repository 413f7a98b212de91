// Print preview and super tool tips: a sample newsletter of many pages in
// the preview surface (two-page view), the preview window over it, printing
// it to a PDF file; tool bar items and buttons with super tool tips, and one
// tool tip's content pinned to the page to show its look.
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/printing/print_preview_form.h"
#include "toolkit/controls/printing/preview_surface.h"
#include "toolkit/controls/tooltips/super_tool_tip_provider.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// Twelve pages of a newsletter: a title band, paragraphs in two columns and
// a footer with the page number, all in hundredths of an inch.
class SampleNewsletter : public PrintDocument {
public:
    // Both the end of the run and the "of" number in the footer come from this constant, so they
    // cannot disagree.
    static constexpr int kPages = 12;
    explicit SampleNewsletter(QObject* parent) : PrintDocument(parent) {
        DocumentName = QStringLiteral("Sample newsletter");
        // Margins of 0.8 inch are 80 units on each side. A4 is about 827 by 1169 units, which
        // leaves about 667 by 1009 for the drawing in OnPrintPage.
        DefaultPageSettings().Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                   QMarginsF(0.8, 0.8, 0.8, 0.8), QPageLayout::Inch);
    }

protected:
    // Restarts the numbering for each run. The same document serves the preview surface, the
    // preview window and the PDF, so without the reset a second run would carry on from the last
    // page of the first.
    void OnBeginPrint(PrintEventArgs& e) override {
        page_ = 0;
        PrintDocument::OnBeginPrint(e);
    }
    // Draws one page and says whether another follows. The counter goes up first, so it holds the
    // one-based number of the current page throughout. Positions are taken from the margin bounds,
    // so a change of paper or margins moves the whole page with it.
    void OnPrintPage(PrintPageEventArgs& e) override {
        ++page_;
        QPainter& p = *e.Graphics;
        const QRectF m = e.MarginBounds;
        p.setRenderHint(QPainter::Antialiasing);
        // Hues are 29 degrees apart, so neighbouring pages are easy to tell apart: page 1 has 29
        // and page 12 has 348. The remainder only matters beyond that, where page 13 would wrap to
        // 17.
        const QColor band = QColor::fromHsv((page_ * 29) % 360, 120, 190);
        p.fillRect(QRectF(m.left(), m.top(), m.width(), 90), band);
        QFont title(QStringLiteral("DejaVu Sans"), 22);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRectF(m.left() + 20, m.top(), m.width() - 40, 90), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Pellumo news"));
        // The number is drawn into the same rectangle as the title but aligned to the right, so
        // the two share the band as long as the title stays short.
        QFont big(QStringLiteral("DejaVu Sans"), 40);
        big.setBold(true);
        p.setFont(big);
        p.drawText(QRectF(m.left() + 20, m.top(), m.width() - 40, 90), Qt::AlignVCenter | Qt::AlignRight,
                   QString::number(page_));
        QFont body(QStringLiteral("DejaVu Sans"), 10);
        p.setFont(body);
        p.setPen(QColor(40, 40, 40));
        // The 30 units are the gap between the columns. With a width of 667 each column is 318.5
        // wide, and the second starts 348.5 from the left margin.
        const qreal columnW = (m.width() - 30) / 2;
        const QString text = QStringLiteral(
            "Issue %1. This page was drawn by the document in page units and recorded as a vector page; "
            "the preview shows it at any zoom and prints it at the printer's resolution. ")
                                 .arg(page_);
        for (int column = 0; column < 2; ++column) {
            qreal y = m.top() + 120;
            // Boxes are 150 high and 165 apart, leaving gaps of 15. The fifth starts at 780 and
            // ends at 930 below the top margin, clear of the footer line at about 979. A further
            // one would run over the footer.
            for (int para = 0; para < 5; ++para) {
                const QRectF box(m.left() + column * (columnW + 30), y, columnW, 150);
                // Alternates between two and three copies of the text so that the paragraphs
                // differ in length. On page 1 the first paragraph of the left column gets 2 + 1 =
                // 3 copies and the next gets 2.
                p.drawText(box, Qt::TextWordWrap, text.repeated(2 + (para + column + page_) % 2));
                y += 165;
            }
        }
        // The rule sits 30 units above the bottom margin and the page number fills the last 25, so
        // the two do not touch.
        p.setPen(QPen(band, 2));
        p.drawLine(QPointF(m.left(), m.bottom() - 30), QPointF(m.right(), m.bottom() - 30));
        p.setPen(QColor(90, 90, 90));
        p.drawText(QRectF(m.left(), m.bottom() - 25, m.width(), 25), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1 of %2").arg(page_).arg(kPages));
        // Page 11 still asks for another page, and page 12 ends the run. It is set before the base
        // call so that the base implementation sees the final value.
        e.HasMorePages = page_ < kPages;
        PrintDocument::OnPrintPage(e);
    }

private:
    // Zero before a run, then the one-based number of the page being drawn.
    int page_ = 0;
};

// Fills a picture with a diagonal gradient from the first colour to the second and draws a white
// circle on it. The circle's size follows the height alone, so it stays round in wide pictures: at
// 200 by 50 it is 35 across and starts at 70, 7.5.
QImage Swatch(QSize size, const QColor& a, const QColor& b) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    // A new QImage holds undefined pixels. This fill covers all of them, which works without
    // clearing first because the callers pass opaque colours.
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(size.width() * 0.35, size.height() * 0.15, size.height() * 0.7, size.height() * 0.7));
    return img;
}

// Builds the content of one tool tip. The footer picture is added only when there is footer text.
// The result is shared and still open to change, so callers set further fields, such as the body
// image or the direction, before registering it.
std::shared_ptr<SuperToolTipInfo> Tip(const QString& header, const QString& body, const QString& footer = {}) {
    auto info = std::make_shared<SuperToolTipInfo>();
    info->HeaderText = header;
    info->BodyText = body;
    info->FooterText = footer;
    if (!footer.isEmpty())
        info->FooterImage = Swatch(QSize(16, 16), QColor(40, 110, 200), QColor(120, 190, 250));
    return info;
}

class PrintingPage : public QWidget {
public:
    // The document and the provider are created in the initialiser list because the two builders
    // called in the body already use them. Both are children of the page and are destroyed with
    // it.
    PrintingPage() : document_(new SampleNewsletter(this)), tips_(new SuperToolTipProvider(this)) {
        auto* root = new QHBoxLayout(this);
        root->addWidget(ToolTips());
        root->addWidget(Preview(), 1);
    }

private:
    QGroupBox* ToolTips() {
        auto* box = new QGroupBox(QStringLiteral("Super tool tips"), this);
        auto* column = new QVBoxLayout(box);
        auto* bar = new QToolBar(box);
        QAction* send = bar->addAction(QStringLiteral("Send"));
        QAction* pause = bar->addAction(QStringLiteral("Pause"));
        QAction* stop = bar->addAction(QStringLiteral("Stop"));
        // The tool bar creates the button when the action is added, so it can be looked up here
        // and named.
        bar->widgetForAction(send)->setObjectName(QStringLiteral("sendButton"));
        tips_->SetSuperToolTip(send, Tip(QStringLiteral("Send the campaign"),
                                         QStringLiteral("Starts the run, or resumes a paused one."),
                                         QStringLiteral("Press F1 for more help")));
        tips_->SetSuperToolTip(pause, Tip(QStringLiteral("Pause"), QStringLiteral("Holds the run after the "
                                                                                   "messages on their way.")));
        auto disabled = Tip(QStringLiteral("Stop"), QStringLiteral("Never shown: this info is disabled."));
        // Switched off on the info itself, so the item still has one registered with the provider.
        disabled->Enabled = false;
        tips_->SetSuperToolTip(stop, disabled);
        column->addWidget(bar);

        auto* imageButton = new QPushButton(QStringLiteral("With a body image"), box);
        auto withImage = Tip(QStringLiteral("Body image"),
                             QStringLiteral("A 200 x 50 image is shown 100 x 25 beside the text."));
        withImage->BodyImage = Swatch(QSize(200, 50), QColor(230, 120, 40), QColor(250, 200, 90));
        tips_->SetSuperToolTip(imageButton, withImage);
        column->addWidget(imageButton);
        auto* aboveButton = new QPushButton(QStringLiteral("Opens above, to the left"), box);
        auto above = Tip(QString(), QStringLiteral("No header: the window opens from the button's top-left "
                                                   "corner towards the upper left."));
        // Must suit the text above, which describes where the window opens.
        above->DropDownDirection = SuperToolTipDirection::AboveLeft;
        tips_->SetSuperToolTip(aboveButton, above);
        column->addWidget(aboveButton);
        auto* fadeBox = new QPushButton(QStringLiteral("Fade in and out"), box);
        fadeBox->setCheckable(true);
        // The setting belongs to the provider, not to a single tip, so the button affects all the
        // tips registered on this page.
        connect(fadeBox, &QPushButton::toggled, this, [this](bool on) { tips_->Fade = on; });
        column->addWidget(fadeBox);

        column->addWidget(new QLabel(QStringLiteral("How the first item's tip looks:"), box));
        auto* pinned = new SuperToolTipContent(box);
        // Reads back the info registered for the first action above, so the pinned copy cannot
        // drift from the real tip. It has to come after that registration.
        pinned->SetInfo(tips_->GetSuperToolTip(send));
        column->addWidget(pinned, 0, Qt::AlignLeft);
        column->addStretch(1);
        return box;
    }

    QGroupBox* Preview() {
        auto* box = new QGroupBox(QStringLiteral("Print preview"), this);
        auto* column = new QVBoxLayout(box);
        auto* controls = new QHBoxLayout;
        auto* mode = new QComboBox(box);
        mode->addItems({QStringLiteral("Actual size"), QStringLiteral("Full page"), QStringLiteral("Page width"),
                        QStringLiteral("Two pages")});
        // The enum value is used as the list index here, and the index is cast back to the enum in
        // the handler below. The entries must therefore stay in the order of the ZoomMode values.
        mode->setCurrentIndex(int(ZoomMode::TwoPages));
        auto* window = new QPushButton(QStringLiteral("Preview window..."), box);
        auto* pdf = new QPushButton(QStringLiteral("Print to PDF..."), box);
        auto* pages = new QLabel(box);
        controls->addWidget(mode);
        controls->addWidget(window);
        controls->addWidget(pdf);
        controls->addWidget(pages, 1);
        column->addLayout(controls);

        // Assigned before the connections below, which use the pointer as sender and read it again
        // in their handlers.
        surface_ = new DocumentPreviewSurface(box);
        surface_->setMinimumSize(420, 320);
        surface_->SetZoomMode(ZoomMode::TwoPages);
        column->addWidget(surface_, 1);
        connect(surface_, &PrintPreviewSurface::PageCountChanged, pages, [this, pages] {
            pages->setText(QStringLiteral("%1 pages").arg(surface_->PageCount()));
        });
        // Shares the label with the page count handler, so whichever signal comes last decides the
        // text. The start page counts from zero, hence the 1 added for display.
        connect(surface_, &PrintPreviewSurface::StartPageChanged, pages, [this, pages] {
            pages->setText(QStringLiteral("pages %1 of %2").arg(surface_->StartPage() + 1).arg(surface_->PageCount()));
        });
        connect(mode, &QComboBox::currentIndexChanged, surface_,
                [this](int index) { surface_->SetZoomMode(ZoomMode(index)); });
        // Each click makes a new window that is set to delete itself. It shows the page's own
        // document, not a copy, so the document has to outlive the window.
        connect(window, &QPushButton::clicked, this, [this] {
            auto* form = new PrintPreviewForm;
            form->SetDeleteOnDispose(true);
            form->SetPreviewDocument(document_);
            form->Show(this);
        });
        connect(pdf, &QPushButton::clicked, this, [this] {
            const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF"),
                                                              QStringLiteral("newsletter.pdf"),
                                                              QStringLiteral("PDF files (*.pdf)"));
            // The path is empty when the dialog is cancelled. Leaving here keeps the document's
            // settings untouched.
            if (path.isEmpty())
                return;
            // These settings belong to the document shared with the preview window, so what is
            // changed here stays in force until it is changed back.
            document_->Settings().OutputFileName = path;
            document_->Settings().Range = PrintRange::AllPages;
            try {
                surface_->Print();
            } catch (const std::exception& error) {
                QMessageBox::warning(this, QStringLiteral("Print to PDF"), QString::fromUtf8(error.what()));
            }
            // Runs after a successful print and after a caught error alike. Otherwise the file
            // name would still be set for the next print of this document.
            document_->Settings().OutputFileName.clear();
        });
        // Comes after the connections so that signals set off by loading the document reach the
        // label.
        surface_->SetDocument(document_);
        // Counts from zero, so the preview opens at the third page, which the handler above would
        // show as "pages 3 of 12".
        surface_->SetStartPage(2);
        return box;
    }

    SampleNewsletter* document_;
    SuperToolTipProvider* tips_;
    // Null until Preview() has run, which happens in the constructor.
    DocumentPreviewSurface* surface_ = nullptr;
};

}  // namespace

GALLERY_PAGE("printing", "Print preview and super tool tips", [] { return new PrintingPage; });

}  // namespace karvolin::gallery
