#pragma once
// Event-driven printing over QtPrintSupport. A PrintDocument raises its
// events around a page loop that its print controller drives:
//
//   PrintDocument doc;
//   doc.PrintPage.Add([](PrintDocument*, PrintPageEventArgs& e) {
//       e.Graphics->drawText(e.MarginBounds, "Page");   // hundredths of an inch
//       e.HasMorePages = ++page < 3;
//   });
//   doc.Print();   // to the printer of PrinterSettings (a PDF file when named)
//
// Page units are hundredths of an inch everywhere: every surface a page is
// drawn on reports a logical resolution of 100 dpi, so fonts given in points
// come out at their true size and font metrics are in page units too.
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

#include "foundation/framework/event.h"

namespace karvolin::windows::forms {

// Logical resolution of every page surface: one unit is 0.01 inch.
inline constexpr int kPageDpi = 100;

struct PageSettings {
    PageSettings();
    explicit PageSettings(const QPageLayout& layout) : Layout(layout) {}
    QPageLayout Layout;
    bool Color = true;

    // The whole page and the page inside its margins, in hundredths of an
    // inch, with the orientation applied.
    QRectF Bounds() const;
    QRectF MarginBounds() const;
    bool Landscape() const { return Layout.orientation() == QPageLayout::Landscape; }
    // The default printer's paper (A4 without a printer), margins of one inch.
    static QPageLayout DefaultLayout();
};

enum class PrintRange { AllPages, SomePages, Selection, CurrentPage };

struct PrinterSettings {
    QString PrinterName;     // empty: the default printer
    QString OutputFileName;  // not empty: a PDF file instead of a printer
    PrintRange Range = PrintRange::AllPages;
    int FromPage = 0;
    int ToPage = 0;
    int MinimumPage = 0;
    int MaximumPage = 9999;
    int Copies = 1;

    void ApplyTo(QPrinter& printer) const;
    void ReadFrom(const QPrinter& printer);
};

enum class PrintAction { PrintToPrinter, PrintToFile, PrintToPreview };

struct PrintEventArgs {
    PrintAction Action = PrintAction::PrintToPrinter;
    bool Cancel = false;
};

struct QueryPageSettingsEventArgs : PrintEventArgs {
    PageSettings Settings;
};

struct PrintPageEventArgs {
    QPainter* Graphics = nullptr;  // in hundredths of an inch, origin at the page corner
    QRectF PageBounds;
    QRectF MarginBounds;
    PageSettings Settings;
    bool HasMorePages = false;
    bool Cancel = false;
};

class PrintDocument;

// Drives the output of a document: where the pages go.
class PrintController {
public:
    virtual ~PrintController() = default;
    virtual bool IsPreview() const { return false; }
    virtual void OnStartPrint(PrintDocument& document, PrintEventArgs& e) = 0;
    // The painter for the page, set up in page units.
    virtual QPainter* OnStartPage(PrintDocument& document, PrintPageEventArgs& e) = 0;
    virtual void OnEndPage(PrintDocument& document, PrintPageEventArgs& e) = 0;
    virtual void OnEndPrint(PrintDocument& document, PrintEventArgs& e) = 0;
};

// A vector page: a QPicture recorded at the page resolution.
class PagePicture : public QPicture {
protected:
    int metric(PaintDeviceMetric m) const override;
};

// One page image of a preview: a recorded page (size kept in 0.01 mm) or a
// bitmap (size in pixels).
struct PreviewPage {
    std::shared_ptr<PagePicture> Picture;
    QImage Image;
    QSize PhysicalSize;

    bool IsMetafile() const { return Picture != nullptr; }
    // Pixels on a surface of the given resolution; truncated.
    QSize PixelSize(double dpiX, double dpiY) const;
    // Draws the page scaled into target (logical coordinates of painter).
    void Draw(QPainter& painter, const QRectF& target) const;

    static PreviewPage FromImage(const QImage& image);
};
using PreviewPageList = QList<PreviewPage>;

// Prints to a QPrinter(QPrinter::HighResolution) set up from the document's
// printer and page settings; or onto a printer given by the caller (the
// platform print preview), which is set to the page resolution.
class StandardPrintController : public PrintController {
public:
    StandardPrintController() = default;
    explicit StandardPrintController(QPrinter* target) : target_(target) {}
    ~StandardPrintController() override;
    void OnStartPrint(PrintDocument& document, PrintEventArgs& e) override;
    QPainter* OnStartPage(PrintDocument& document, PrintPageEventArgs& e) override;
    void OnEndPage(PrintDocument& document, PrintPageEventArgs& e) override;
    void OnEndPrint(PrintDocument& document, PrintEventArgs& e) override;
    // Pages output by the last print.
    int PageCount() const { return pages_; }

private:
    QPrinter* Printer() const;
    QPrinter* target_ = nullptr;
    std::unique_ptr<QPrinter> own_;
    QPainter painter_;
    int pages_ = 0;
};

// Records every page as a PreviewPage.
class PreviewPrintController : public PrintController {
public:
    bool IsPreview() const override { return true; }
    void OnStartPrint(PrintDocument& document, PrintEventArgs& e) override;
    QPainter* OnStartPage(PrintDocument& document, PrintPageEventArgs& e) override;
    void OnEndPage(PrintDocument& document, PrintPageEventArgs& e) override;
    void OnEndPrint(PrintDocument& document, PrintEventArgs& e) override;
    // The finished pages.
    const PreviewPageList& Pages() const { return pages_; }

private:
    PreviewPageList pages_;
    PreviewPage current_;
    QPainter painter_;
};

class PrintDocument : public QObject {
    Q_OBJECT
public:
    explicit PrintDocument(QObject* parent = nullptr);
    ~PrintDocument() override;

    QString DocumentName = QStringLiteral("document");
    PageSettings& DefaultPageSettings() { return pageSettings_; }
    const PageSettings& DefaultPageSettings() const { return pageSettings_; }
    PrinterSettings& Settings() { return printerSettings_; }
    const PrinterSettings& Settings() const { return printerSettings_; }

    // The controller of the next Print (not owned); none: a standard one.
    PrintController* Controller() const { return controller_; }
    void SetController(PrintController* controller) { controller_ = controller; }
    bool IsPrinting() const { return printing_; }

    // Runs the page loop: begin, then per page the page settings query, the
    // page and the page-printed notice, then end (also after a failure,
    // which is passed on). A cancel in any event ends the loop.
    void Print();

    framework::Event<PrintDocument*, PrintEventArgs&> BeginPrint;
    framework::Event<PrintDocument*, QueryPageSettingsEventArgs&> QueryPageSettings;
    framework::Event<PrintDocument*, PrintPageEventArgs&> PrintPage;
    // After the controller has finished a page; setting Cancel stops.
    framework::Event<PrintDocument*, PrintPageEventArgs&> PagePrinted;
    framework::Event<PrintDocument*, PrintEventArgs&> EndPrint;

protected:
    virtual void OnBeginPrint(PrintEventArgs& e) { BeginPrint.Raise(this, e); }
    virtual void OnQueryPageSettings(QueryPageSettingsEventArgs& e) { QueryPageSettings.Raise(this, e); }
    virtual void OnPrintPage(PrintPageEventArgs& e) { PrintPage.Raise(this, e); }
    virtual void OnEndPrint(PrintEventArgs& e) { EndPrint.Raise(this, e); }

private:
    PageSettings pageSettings_;
    PrinterSettings printerSettings_;
    PrintController* controller_ = nullptr;
    bool printing_ = false;
};

}  // namespace karvolin::windows::forms
