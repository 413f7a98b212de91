/*
 * Runs a document's page loop and sends the pages to a printer or records them as vector pictures.
 * Print asks the controller for a painter, lets the handlers draw on it and gives the page back to
 * the controller, with a start and an end call around the loop. Handlers draw in hundredths of an
 * inch on either path, because the devices report 100 dpi to the font code while scaling to the
 * real resolution happens in the painter or at playback. The settings types translate between
 * QPrinter and the document.
 */
#include "toolkit/controls/printing/print_document.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <stdexcept>

namespace karvolin::windows::forms {

namespace {

// A printer whose fonts resolve at the page resolution; its painter is
// scaled from page units to the device's own (high) resolution.
class PagePrinter : public QPrinter {
public:
    PagePrinter() : QPrinter(QPrinter::HighResolution) {}

protected:
    // Only the logical resolution is replaced; resolution() still gives the device's own. A 10 pt
    // font thus becomes 10 / 72 * 100, about 14 units, and ScaleToPageUnits enlarges it with
    // everything else.
    int metric(PaintDeviceMetric m) const override {
        if (m == PdmDpiX || m == PdmDpiY)
            return kPageDpi;
        return QPrinter::metric(m);
    }
};

constexpr double kHundredthMmPerUnit = 25.4;  // 0.01 mm per 0.01 inch

void ScaleToPageUnits(QPainter& painter, const QPrinter& printer) {
    // The painter stays open across pages, so without the reset the scales would multiply from
    // page to page. At 1200 dpi the factor is 12: unit 100 lands on dot 1200, one inch in.
    painter.resetTransform();
    painter.scale(printer.resolution() / double(kPageDpi), printer.resolution() / double(kPageDpi));
}

}  // namespace

// --- settings -------------------------------------------------------------

PageSettings::PageSettings() : Layout(DefaultLayout()) {}

QPageLayout PageSettings::DefaultLayout() {
    QPageSize size(QPageSize::A4);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        size = printer.defaultPageSize();
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
}

QRectF PageSettings::Bounds() const {
    const QRectF r = Layout.fullRect(QPageLayout::Millimeter);
    // A4 upright is 210 x 297 mm, which gives about 826.8 x 1169.3 units; the fractions are kept.
    return QRectF(0, 0, r.width() / 25.4 * kPageDpi, r.height() / 25.4 * kPageDpi);
}

QRectF PageSettings::MarginBounds() const {
    const QRectF r = Layout.paintRect(QPageLayout::Millimeter);
    const double k = kPageDpi / 25.4;
    // Unlike Bounds this keeps the offset: with margins of one inch the rectangle starts at (100,
    // 100).
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

void PrinterSettings::ApplyTo(QPrinter& printer) const {
    if (!OutputFileName.isEmpty()) {
        // The format is set explicitly, so a file name without a .pdf ending still produces a PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(OutputFileName);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!PrinterName.isEmpty())
            printer.setPrinterName(PrinterName);
    }
    printer.setCopyCount(Copies);
    switch (Range) {
    case PrintRange::AllPages: printer.setPrintRange(QPrinter::AllPages); break;
    case PrintRange::SomePages: printer.setPrintRange(QPrinter::PageRange); break;
    case PrintRange::Selection: printer.setPrintRange(QPrinter::Selection); break;
    case PrintRange::CurrentPage: printer.setPrintRange(QPrinter::CurrentPage); break;
    }
    // The default 0..0 and a reversed range such as 5..3 are not passed on; the printer keeps the
    // range it has.
    if (FromPage > 0 && ToPage >= FromPage)
        printer.setFromTo(FromPage, ToPage);
}

void PrinterSettings::ReadFrom(const QPrinter& printer) {
    // Any format but PDF clears the name, so the next ApplyTo selects a printer again and not the
    // earlier file.
    OutputFileName = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    PrinterName = printer.printerName();
    Copies = printer.copyCount();
    switch (printer.printRange()) {
    case QPrinter::AllPages: Range = PrintRange::AllPages; break;
    case QPrinter::PageRange: Range = PrintRange::SomePages; break;
    case QPrinter::Selection: Range = PrintRange::Selection; break;
    case QPrinter::CurrentPage: Range = PrintRange::CurrentPage; break;
    }
    FromPage = printer.fromPage();
    ToPage = printer.toPage();
}

// --- page images ------------------------------------------------------------

int PagePicture::metric(PaintDeviceMetric m) const {
    // Fonts are resolved while recording, so the picture must report the page resolution just as
    // PagePrinter does.
    if (m == PdmDpiX || m == PdmDpiY)
        return kPageDpi;
    return QPicture::metric(m);
}

QSize PreviewPage::PixelSize(double dpiX, double dpiY) const {
    if (!IsMetafile())
        return PhysicalSize;
    // 2540 is the number of 0.01 mm in an inch. An A4 page of 21000 x 29700 at 96 dpi gives 793.7
    // x 1122.5, cut to 793 x 1122.
    return QSize(int(PhysicalSize.width() * dpiX / 2540.0), int(PhysicalSize.height() * dpiY / 2540.0));
}

PreviewPage PreviewPage::FromImage(const QImage& image) {
    PreviewPage page;
    page.Image = image;
    page.PhysicalSize = image.size();
    return page;
}

void PreviewPage::Draw(QPainter& painter, const QRectF& target) const {
    if (!IsMetafile()) {
        painter.drawImage(target, Image);
        return;
    }
    const double unitsW = PhysicalSize.width() / kHundredthMmPerUnit;
    const double unitsH = PhysicalSize.height() / kHundredthMmPerUnit;
    const QPaintDevice* device = painter.device();
    // The sizes are divisors in play, and an empty target has nothing to show.
    if (unitsW <= 0 || unitsH <= 0 || device == nullptr || target.isEmpty())
        return;
    // The player scales a picture by its resolution against the default
    // one; taken out, a page unit is one logical pixel of a page device.
    static const double playerFactor = QPicture().logicalDpiX() / double(kPageDpi);
    auto play = [&](QPainter& p, QRectF into) {
        p.save();
        // Intersecting keeps the caller's clip in force and cuts off drawing that runs past the
        // paper edge.
        p.setClipRect(into, Qt::IntersectClip);
        p.translate(into.topLeft());
        // Width and height scale separately, so the page fills the target exactly. A page 826.8
        // units wide in a target 413.4 wide gets 0.5, times playerFactor.
        p.scale(into.width() / unitsW * playerFactor, into.height() / unitsH * playerFactor);
        p.drawPicture(0, 0, *Picture);
        p.restore();
    };
    if (device->logicalDpiX() == kPageDpi && device->logicalDpiY() == kPageDpi) {
        play(painter, target);  // vector, fonts in page units
        return;
    }
    // Any other surface (the screen): through an image of page resolution.
    const QSize pixels = painter.transform().mapRect(target).size().toSize().expandedTo(QSize(1, 1));
    // Sized by the target after the painter's transform, at least 1 x 1, so a scaled painter still
    // gets a page rendered at its final size.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 100 / 0.0254 rounds to 3937 dots per metre, which QImage reports back as 100 dpi. Without it
    // the fonts would resolve at another resolution than the one they were laid out for.
    const int dotsPerMeter = qRound(kPageDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The block ends this painter before the image is drawn.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        play(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    painter.drawImage(target, image);
}

// --- standard controller ----------------------------------------------------

StandardPrintController::~StandardPrintController() {
    if (painter_.isActive())
        painter_.end();
}

// The caller's printer takes precedence. Without one the result is null outside
// OnStartPrint..OnEndPrint, as own_ lives only that long.
QPrinter* StandardPrintController::Printer() const { return target_ != nullptr ? target_ : own_.get(); }

void StandardPrintController::OnStartPrint(PrintDocument& document, PrintEventArgs& e) {
    pages_ = 0;
    if (target_ == nullptr) {
        own_ = std::make_unique<PagePrinter>();
        document.Settings().ApplyTo(*own_);
        e.Action = own_->outputFormat() == QPrinter::PdfFormat ? PrintAction::PrintToFile : PrintAction::PrintToPrinter;
    } else {
        // The caller's printer carries the user's page choice. It works at
        // the page resolution, so that fonts resolve in page units.
        document.DefaultPageSettings().Layout = target_->pageLayout();
        // At 100 dpi ScaleToPageUnits later scales by 1.
        target_->setResolution(kPageDpi);
    }
    Printer()->setDocName(document.DocumentName);
    Printer()->setFullPage(true);
}

QPainter* StandardPrintController::OnStartPage(PrintDocument&, PrintPageEventArgs& e) {
    QPrinter* printer = Printer();
    // The job opens with its first page, so a loop that prints nothing
    // leaves no blank sheet.
    // A new layout brings its margins back; the origin stays at the paper corner.
    printer->setPageLayout(e.Settings.Layout);
    printer->setFullPage(true);
    if (!painter_.isActive()) {
        if (!painter_.begin(printer))
            throw std::runtime_error("The printer could not be opened.");
    } else {
        // The layout was set above because a QPrinter applies a changed layout to the page that
        // starts next.
        printer->newPage();
    }
    ++pages_;
    ScaleToPageUnits(painter_, *printer);
    return &painter_;
}

void StandardPrintController::OnEndPage(PrintDocument&, PrintPageEventArgs&) {}

void StandardPrintController::OnEndPrint(PrintDocument&, PrintEventArgs&) {
    // The painter has to finish before own_, the device it paints on, is destroyed. A print
    // without pages never opened it.
    if (painter_.isActive())
        painter_.end();
    own_.reset();
}

// --- preview controller -----------------------------------------------------

void PreviewPrintController::OnStartPrint(PrintDocument&, PrintEventArgs& e) {
    e.Action = PrintAction::PrintToPreview;
    pages_.clear();
}

QPainter* PreviewPrintController::OnStartPage(PrintDocument&, PrintPageEventArgs& e) {
    current_ = PreviewPage();
    current_.Picture = std::make_shared<PagePicture>();
    // Back from page units to 0.01 mm: 826.77 * 25.4 gives 21000 for the width of A4.
    current_.PhysicalSize = QSize(qRound(e.PageBounds.width() * kHundredthMmPerUnit),
                                  qRound(e.PageBounds.height() * kHundredthMmPerUnit));
    painter_.begin(current_.Picture.get());
    return &painter_;
}

void PreviewPrintController::OnEndPage(PrintDocument&, PrintPageEventArgs&) {
    // The recording is complete only after end(), so this precedes the append. A page whose
    // handler throws never gets here and stays out of Pages().
    if (painter_.isActive())
        painter_.end();
    if (current_.Picture)
        pages_.append(current_);
    current_ = PreviewPage();
}

void PreviewPrintController::OnEndPrint(PrintDocument&, PrintEventArgs&) {
    // Still active only when a page was left unfinished by an exception; the pages finished before
    // it are kept.
    if (painter_.isActive())
        painter_.end();
}

// --- document ---------------------------------------------------------------

PrintDocument::PrintDocument(QObject* parent) : QObject(parent) {}

PrintDocument::~PrintDocument() = default;

void PrintDocument::Print() {
    if (printing_)
        throw std::logic_error("The document is already printing.");
    StandardPrintController standard;
    PrintController* controller = controller_ != nullptr ? controller_ : &standard;
    printing_ = true;
    // Clears the flag on every way out, including a cancelled begin and an exception, so the
    // document can print again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{printing_};

    PrintEventArgs begin;
    begin.Action = controller->IsPreview() ? PrintAction::PrintToPreview : PrintAction::PrintToPrinter;
    // Cancelling here returns before the controller has started, so no end call follows.
    OnBeginPrint(begin);
    if (begin.Cancel)
        return;
    controller->OnStartPrint(*this, begin);
    PrintEventArgs end;
    end.Action = begin.Action;
    try {
        bool more = !begin.Cancel;
        while (more) {
            QueryPageSettingsEventArgs query;
            query.Action = begin.Action;
            // Each page starts from a copy of the document's settings; what a query handler
            // changes holds for that page alone.
            query.Settings = pageSettings_;
            OnQueryPageSettings(query);
            // Checked before OnStartPage, so a cancelled query leaves no empty page behind.
            if (query.Cancel) {
                end.Cancel = true;
                break;
            }
            PrintPageEventArgs page;
            page.Settings = query.Settings;
            page.PageBounds = query.Settings.Bounds();
            page.MarginBounds = query.Settings.MarginBounds();
            page.Graphics = controller->OnStartPage(*this, page);
            OnPrintPage(page);
            controller->OnEndPage(*this, page);
            // The handlers get the same arguments as OnPrintPage did, so Cancel or HasMorePages
            // set here still decides below.
            PagePrinted.Raise(this, page);
            end.Cancel = page.Cancel;
            // HasMorePages starts as false for each page, so a handler must set it every time to
            // go on.
            more = page.HasMorePages && !page.Cancel;
        }
    } catch (...) {
        controller->OnEndPrint(*this, end);
        OnEndPrint(end);
        throw;
    }
    controller->OnEndPrint(*this, end);
    OnEndPrint(end);
}

}  // namespace karvolin::windows::forms
