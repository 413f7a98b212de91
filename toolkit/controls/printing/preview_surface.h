#pragma once
// The page display of the print preview: a scroll area that shows a list of
// page images one or two at a time at a zoom, with paging by keys and
// dragging of a page larger than the window. DocumentPreviewSurface renders
// a PrintDocument into the list page by page (the window stays responsive
// and the user can cancel) and prints all pages or some of the rendered ones.
#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QPointer>

#include "toolkit/controls/printing/print_document.h"

namespace karvolin::windows::forms {

enum class ZoomMode { ActualSize = 0, FullPage = 1, PageWidth = 2, TwoPages = 3, Custom = 4 };

// The layout rules of the surface, as pure functions of sizes.
class PreviewGeometry {
public:
    static constexpr int Margin = 4;
    static constexpr double MinimumZoom = 0.1;
    static constexpr double MaximumZoom = 5.0;

    struct PageRect {
        QRect Rect;   // client coordinates, before scrolling
        double Zoom;  // the zoom the mode gives (Custom: the one passed in)
    };
    // The rectangle of the page at the start page. In TwoPages it spans both pages.
    static PageRect PageRectangle(QSize page, QSize client, ZoomMode mode, double zoom);
    // The scroll area the rectangle needs; (0, 0) for none.
    static QSize ScrollSize(const QRect& pageRect, ZoomMode mode);
    // The rectangles the pages are drawn in: one, or in TwoPages the first
    // and (when there is a next page) the second.
    static QList<QRect> PageSlots(const QRect& pageRect, ZoomMode mode, bool hasNextPage);
    // Ctrl+wheel: 0.25 per wheel notch, kept within MinimumZoom..MaximumZoom.
    static double ZoomStep(double zoom, int wheelDelta, double step);
};

class PrintPreviewSurface : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PrintPreviewSurface(QWidget* parent = nullptr);

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    ZoomMode GetZoomMode() const { return zoomMode_; }
    void SetZoomMode(ZoomMode mode);
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    int PageCount() const { return int(pages_.size()); }
    int StartPage() const { return startPage_; }
    void SetStartPage(int page);
    // Change the list, then call RefreshPreview.
    PreviewPageList& Pages() { return pages_; }
    const PreviewPageList& Pages() const { return pages_; }
    bool IsRendering() const { return rendering_; }
    int PagesPerView() const { return zoomMode_ == ZoomMode::TwoPages ? 2 : 1; }
    bool HasNextPage() const { return startPage_ + PagesPerView() < PageCount(); }

    // Size of a page image in pixels of this surface.
    QSize PageSize(int index) const;
    // The page rectangle at the start page (empty without pages).
    QRect PageRect() const;

    virtual void RefreshPreview();
    void Cancel() { cancelRequested_ = true; }

signals:
    void ZoomChanged();
    void PageCountChanged();
    void StartPageChanged();

protected:
    void UpdateLayout();
    void ClampStartPage();
    // Pages were added while rendering: tells it and repaints when visible.
    void PagesAdded(int first);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

    bool rendering_ = false;
    bool cancelRequested_ = false;

private:
    void ApplyScrollSize(QSize size);
    void ScrollBy(int dx, int dy);

    QColor backColor_;
    ZoomMode zoomMode_ = ZoomMode::FullPage;
    double zoom_ = 1.0;
    int startPage_ = 0;
    PreviewPageList pages_;
    QSize scrollSize_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};

class DocumentPreviewSurface : public PrintPreviewSurface {
    Q_OBJECT
public:
    explicit DocumentPreviewSurface(QWidget* parent = nullptr);
    ~DocumentPreviewSurface() override;

    PrintDocument* Document() const { return document_.data(); }
    // A different document is stored and rendered.
    void SetDocument(PrintDocument* document);
    // Renders the document again. During a render this waits for its end.
    void RefreshPreview() override;
    // Prints the range chosen in the document's printer settings: all pages
    // through the document, the others from the rendered pages. Answers
    // whether a print job ran (a range without rendered pages starts none).
    bool Print();

signals:
    // The render loop has returned (rendered, cancelled or failed).
    void RenderFinished();

private:
    void Render();

    QPointer<PrintDocument> document_;
    bool renderPending_ = false;
};

// Prints a range of already rendered page images.
class PreviewPageDocument : public PrintDocument {
    Q_OBJECT
public:
    PreviewPageDocument(PreviewPageList pages, int first, int last, QObject* parent = nullptr);
    int FirstPage() const { return first_; }
    int LastPage() const { return last_; }
    // Whether the range holds any page of the list.
    bool HasPages() const;

protected:
    void OnBeginPrint(PrintEventArgs& e) override;
    void OnPrintPage(PrintPageEventArgs& e) override;

private:
    PreviewPageList pages_;
    int first_;
    int last_;
    int next_;
};

}  // namespace karvolin::windows::forms
