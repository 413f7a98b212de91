/*
 * Lays out and paints rendered print pages on a scrollable surface, and fills that surface by
 * running a PrintDocument through a preview controller. PreviewGeometry does the arithmetic; a
 * change of page, zoom or size goes through UpdateLayout, which refreshes the stored zoom and the
 * scroll ranges before the viewport is painted. DocumentPreviewSurface::Render collects pages
 * while the document prints and processes events in between, so its code must expect to be
 * re-entered or to lose the widget. Printing from the preview either runs the document again or
 * replays the collected pages through PreviewPageDocument.
 */
#include "toolkit/controls/printing/preview_surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace karvolin::windows::forms {

// --- geometry ---------------------------------------------------------------

PreviewGeometry::PageRect PreviewGeometry::PageRectangle(QSize page, QSize client, ZoomMode mode, double zoom) {
    // Two pages are fitted as one sheet of double width; PageSlots later splits the result.
    if (mode == ZoomMode::TwoPages)
        page.setWidth(page.width() * 2);
    auto ratio = [](int a, int b) { return b > 0 ? double(a) / b : 0.0; };
    switch (mode) {
    case ZoomMode::ActualSize: zoom = 1.0; break;
    case ZoomMode::FullPage:
    case ZoomMode::TwoPages:
        // The smaller ratio makes both dimensions fit. A page of 800x1000 in a client of 1000x500
        // gives min(1.25, 0.5) = 0.5, so 400x500 with dx = 300.
        zoom = std::min(ratio(client.width(), page.width()), ratio(client.height(), page.height()));
        break;
    case ZoomMode::PageWidth: zoom = ratio(client.width(), page.width()); break;
    case ZoomMode::Custom: break;
    }
    QRect r(0, 0, int(page.width() * zoom), int(page.height() * zoom));
    const int dx = (client.width() - r.width()) / 2;
    const int dy = (client.height() - r.height()) / 2;
    // Centering stops at 0: a page larger than the client starts at the top left, where scroll
    // value 0 shows its beginning.
    r.translate(std::max(dx, 0), std::max(dy, 0));
    r.adjust(Margin, Margin, -Margin, -Margin);
    if (mode == ZoomMode::TwoPages)
        r.adjust(2, 0, -2, 0);
    return {r, zoom};
}

// Returns the extent to scroll over, with the margins that PageRectangle took off added back. A
// dimension of 0 means no scrolling that way: fitted modes need none, and PageWidth scrolls only
// vertically.
QSize PreviewGeometry::ScrollSize(const QRect& r, ZoomMode mode) {
    if (r.isEmpty())
        return {0, 0};
    switch (mode) {
    case ZoomMode::ActualSize:
    case ZoomMode::Custom: return {r.width() + 2 * Margin, r.height() + 2 * Margin};
    case ZoomMode::PageWidth: return {0, r.height() + 2 * Margin};
    default: return {0, 0};
    }
}

QList<QRect> PreviewGeometry::PageSlots(const QRect& r, ZoomMode mode, bool hasNextPage) {
    if (mode != ZoomMode::TwoPages)
        return {r};
    QRect first = r;
    // The 4 pixels are the gap between the pages. A width of 804 gives two slots of 400, the
    // second shifted right by 404.
    first.setWidth((r.width() - 4) / 2);
    QList<QRect> places{first};
    if (hasNextPage)
        places << first.translated(first.width() + 4, 0);
    return places;
}

// Qt reports 120 per wheel notch, so the zoom moves by step for each notch: 1.0 with a delta of
// -240 and a step of 0.25 gives 0.5, before the limits apply.
double PreviewGeometry::ZoomStep(double zoom, int wheelDelta, double step) {
    return std::clamp(zoom + step * wheelDelta / 120.0, MinimumZoom, MaximumZoom);
}

// --- surface ----------------------------------------------------------------

PrintPreviewSurface::PrintPreviewSurface(QWidget* parent) : QAbstractScrollArea(parent) {
    SetBackColor(QApplication::palette().color(QPalette::Dark));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the viewport before painting, so paintEvent has to cover every pixel
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
}

void PrintPreviewSurface::SetBackColor(const QColor& color) {
    backColor_ = color;
    viewport()->update();
}

void PrintPreviewSurface::SetZoomMode(ZoomMode mode) {
    if (mode == zoomMode_)
        return;
    zoomMode_ = mode;
    // The layout comes first because it computes the fitted factor; listeners of ZoomChanged then
    // read the new zoom.
    UpdateLayout();
    emit ZoomChanged();
}

void PrintPreviewSurface::SetZoom(double zoom) {
    // An equal factor counts as no change only in Custom mode. In a fitted mode the same number
    // still has to switch the mode, or the next resize would change it.
    if (zoom == zoom_ && zoomMode_ == ZoomMode::Custom)
        return;
    if (zoomMode_ != ZoomMode::Custom) {
        zoomMode_ = ZoomMode::Custom;
        emit ZoomChanged();
    }
    zoom_ = zoom;
    UpdateLayout();
    emit ZoomChanged();
}

void PrintPreviewSurface::SetStartPage(int page) {
    // The lower bound is applied last, so an empty list (upper bound -1) still gives page 0. With
    // 5 pages, 9 becomes 4 and -2 becomes 0.
    page = std::max(std::min(page, PageCount() - 1), 0);
    if (page == startPage_)
        return;
    startPage_ = page;
    UpdateLayout();
    emit StartPageChanged();
}

void PrintPreviewSurface::ClampStartPage() { startPage_ = std::max(std::min(startPage_, PageCount() - 1), 0); }

QSize PrintPreviewSurface::PageSize(int index) const {
    if (index < 0 || index >= PageCount())
        return {};
    return pages_[index].PixelSize(logicalDpiX(), logicalDpiY());
}

QRect PrintPreviewSurface::PageRect() const {
    if (startPage_ >= PageCount())
        return {};
    return PreviewGeometry::PageRectangle(PageSize(startPage_), viewport()->size(), zoomMode_, zoom_).Rect;
}

void PrintPreviewSurface::RefreshPreview() {
    emit PageCountChanged();
    // UpdateLayout tests the start page before its own clamp. If the list shrank from 8 pages to
    // 3, a start page of 7 must become 2 here, or the layout would be computed for no page.
    ClampStartPage();
    viewport()->update();
    UpdateLayout();
}

void PrintPreviewSurface::UpdateLayout() {
    QRect r;
    if (startPage_ < PageCount()) {
        const auto layout =
            PreviewGeometry::PageRectangle(PageSize(startPage_), viewport()->size(), zoomMode_, zoom_);
        r = layout.Rect;
        // Storing the factor in use lets Ctrl+wheel continue from what is on screen after a fitted
        // mode. Without pages the old factor stays.
        zoom_ = layout.Zoom;
    }
    ApplyScrollSize(PreviewGeometry::ScrollSize(r, zoomMode_));
    ClampStartPage();
    viewport()->update();
}

void PrintPreviewSurface::ApplyScrollSize(QSize size) {
    // Equal content size means equal ranges only while the viewport is unchanged, which is why
    // resizeEvent resets scrollSize_ to an impossible value first.
    if (size == scrollSize_)
        return;
    scrollSize_ = size;
    const QSize view = viewport()->size();
    // The range is the part that does not fit: content 1000 wide in a view of 600 gives 0 to 400.
    // Content that fits gives 0, which also disables dragging.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

// Announces pages appended from index first on. Only a page at the start page or right after it
// causes a layout, so a long document does not repaint for each later page. repaint draws at once,
// while the render is still going on.
void PrintPreviewSurface::PagesAdded(int first) {
    emit PageCountChanged();
    const int count = PageCount();
    for (int i = first; i < count; ++i)
        if (i == startPage_ || i == startPage_ + 1) {
            UpdateLayout();
            viewport()->repaint();
            break;
        }
}

void PrintPreviewSurface::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    scrollSize_ = QSize(-1, -1);  // the ranges depend on the viewport
    UpdateLayout();
}

void PrintPreviewSurface::scrollContentsBy(int, int) { viewport()->update(); }

void PrintPreviewSurface::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // Collects what the pages leave uncovered; the background is filled there last, so page pixels
    // are not painted over and do not flicker.
    QRegion free(viewport()->rect());
    if (startPage_ < PageCount()) {
        QRect r = PageRect();
        if (r.width() > 2 && r.height() > 2) {
            r.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
            // Keeps PageSlots from returning a second slot on the last page, where the index
            // startPage_ + i below would run past the list.
            const bool next = startPage_ + 1 < PageCount();
            const auto places = PreviewGeometry::PageSlots(r, zoomMode_, next);
            for (int i = 0; i < places.size(); ++i) {
                const QRect& slot = places[i];
                // The white fill covers this except for one pixel at the right and bottom, which
                // remains as the shadow.
                p.fillRect(slot.translated(1, 1), Qt::black);
                p.fillRect(slot, Qt::white);
                pages_[startPage_ + i].Draw(p, slot);
                p.setPen(Qt::black);
                p.setBrush(Qt::NoBrush);
                // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the
                // reduced size keeps the outline inside the slot.
                p.drawRect(slot.adjusted(0, 0, -1, -1));
                // The page with its outline and its shadow stay out of the background fill.
                free -= QRegion(slot) + QRegion(slot.translated(1, 1));
            }
        }
    }
    p.setClipRegion(free);
    p.fillRect(viewport()->rect(), backColor_);
}

bool PrintPreviewSurface::viewportEvent(QEvent* e) {
    // Wheel and keys are ours; the base would scroll with them.
    if (e->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void PrintPreviewSurface::ScrollBy(int dx, int dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void PrintPreviewSurface::mousePressEvent(QMouseEvent* e) {
    // A drag starts only when at least one direction can scroll.
    if (e->button() == Qt::LeftButton && (horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0)) {
        viewport()->setCursor(Qt::SizeAllCursor);
        dragOrigin_ = e->position().toPoint();
        dragging_ = true;
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void PrintPreviewSurface::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) {
        const QPoint at = e->position().toPoint();
        // The page follows the mouse.
        ScrollBy(dragOrigin_.x() - at.x(), dragOrigin_.y() - at.y());
        // The origin moves along, so each event scrolls only by the distance since the last one.
        // Moving from x 100 to 110 scrolls by -10, and the page shifts right by 10.
        dragOrigin_ = at;
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void PrintPreviewSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void PrintPreviewSurface::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        // One notch up from a FullPage zoom of 0.5 leads to 0.75 and, through SetZoom, to Custom
        // mode.
        SetZoom(PreviewGeometry::ZoomStep(zoom_, e->angleDelta().y(), 0.25));
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void PrintPreviewSurface::keyPressEvent(QKeyEvent* e) {
    // In these modes the whole page is visible and there is nothing to scroll, so arrow keys turn
    // pages. In the others they scroll by 20 pixels.
    const bool paged = zoomMode_ == ZoomMode::FullPage || zoomMode_ == ZoomMode::TwoPages;
    switch (e->key()) {
    case Qt::Key_PageUp: SetStartPage(startPage_ - 1); break;
    case Qt::Key_PageDown: SetStartPage(startPage_ + 1); break;
    case Qt::Key_Home:
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        SetStartPage(0);
        break;
    case Qt::Key_End:
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        SetStartPage(PageCount() - 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (paged)
            SetStartPage(startPage_ - 1);
        else
            ScrollBy(e->key() == Qt::Key_Left ? -20 : 0, e->key() == Qt::Key_Up ? -20 : 0);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (paged)
            SetStartPage(startPage_ + 1);
        else
            ScrollBy(e->key() == Qt::Key_Right ? 20 : 0, e->key() == Qt::Key_Down ? 20 : 0);
        break;
    // Returns before the accept below, leaving it to the base class to decide about keys not
    // handled here.
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    e->accept();
}

// --- document surface -------------------------------------------------------

DocumentPreviewSurface::DocumentPreviewSurface(QWidget* parent) : PrintPreviewSurface(parent) {}

DocumentPreviewSurface::~DocumentPreviewSurface() = default;

void DocumentPreviewSurface::SetDocument(PrintDocument* document) {
    if (document == document_)
        return;
    document_ = document;
    Render();
}

// Refreshing here means rendering the document again; Render itself calls the base version to
// update the view.
void DocumentPreviewSurface::RefreshPreview() { Render(); }

void DocumentPreviewSurface::Render() {
    // The render loop processes events; anything that would start another
    // render runs once the current one has returned.
    if (rendering_) {
        renderPending_ = true;
        return;
    }
    // Both the widget and the document can be deleted by events handled during the render, so they
    // are tested through these pointers after each such point.
    QPointer<DocumentPreviewSurface> self(this);
    QPointer<PrintDocument> document = document_;
    if (document != nullptr) {
        Pages().clear();
        // Lives on the stack, so the document must get its previous controller back before this
        // block ends. Restore is declared later and therefore destroyed first.
        PreviewPrintController controller;
        PrintController* previous = document->Controller();
        cancelRequested_ = false;
        rendering_ = true;
        document->SetController(&controller);
        // Only the stack and self are touched here: the window may be
        // destroyed while events are processed.
        auto collect = [self, &controller] {
            const PreviewPageList& done = controller.Pages();
            // Comparing sizes makes repeated calls harmless: with 3 pages done and 1 taken over,
            // only indexes 1 and 2 are appended. self is tested each round because processEvents
            // may have destroyed the widget.
            while (self && self->Pages().size() < done.size()) {
                const int index = int(self->Pages().size());
                self->Pages().append(done[index]);
                self->PagesAdded(index);
                QCoreApplication::processEvents();
            }
        };
        const auto printed = document->PagePrinted.Add([self, collect](PrintDocument*, PrintPageEventArgs& e) {
            collect();
            if (!self || self->cancelRequested_)
                e.Cancel = true;
        });
        // Takes over pages that were not yet collected when the last PagePrinted was raised.
        const auto ended = document->EndPrint.Add([collect](PrintDocument*, PrintEventArgs&) { collect(); });
        // Undoes the setup when the block is left, normally or by an exception, so a failed print
        // does not leave rendering_ set and block later renders.
        struct Restore {
            QPointer<DocumentPreviewSurface>& self;
            QPointer<PrintDocument>& document;
            PrintController* previous;
            framework::Event<PrintDocument*, PrintPageEventArgs&>::Token printed;
            framework::Event<PrintDocument*, PrintEventArgs&>::Token ended;
            ~Restore() {
                if (document) {
                    document->PagePrinted.Remove(printed);
                    document->EndPrint.Remove(ended);
                    document->SetController(previous);
                }
                if (self) {
                    self->cancelRequested_ = false;
                    self->rendering_ = false;
                }
            }
        } restore{self, document, previous, printed, ended};
        try {
            document->Print();
        } catch (...) {
            // The document's own failure goes on to its caller, after the
            // flags and the controller are restored and the loop has ended.
            if (self)
                QMetaObject::invokeMethod(self, "RenderFinished", Qt::QueuedConnection);
            throw;
        }
    }
    if (!self)
        return;
    // The qualified call is required: a virtual call would reach the override and start Render
    // again without end.
    PrintPreviewSurface::RefreshPreview();
    emit RenderFinished();
    // A RenderFinished handler may have deleted the widget, hence the second test. Requests made
    // during a render collapse into one more run, and the flag is cleared first so that run can
    // record new requests.
    if (self && renderPending_) {
        renderPending_ = false;
        Render();
    }
}

// AllPages prints the document itself again; the other ranges print the pages already collected.
// Returns false when there is no document or the range holds no page.
bool DocumentPreviewSurface::Print() {
    if (document_ == nullptr)
        return false;
    const PrinterSettings& settings = document_->Settings();
    int first = 0;
    int last = -1;
    switch (settings.Range) {
    case PrintRange::AllPages: {
        PrintController* previous = document_->Controller();
        document_->SetController(nullptr);
        // Puts the former controller back even if Print throws, provided the document still
        // exists.
        struct Back {
            QPointer<PrintDocument> d;
            PrintController* c;
            ~Back() {
                if (d)
                    d->SetController(c);
            }
        } back{document_, previous};
        document_->Print();
        return true;
    }
    case PrintRange::Selection:
        first = StartPage();
        // Takes the pages on screen. With two pages shown and the last of 5 pages at the start,
        // min(5, 4) leaves just index 4.
        last = GetZoomMode() == ZoomMode::TwoPages ? std::min(StartPage() + 1, PageCount() - 1) : StartPage();
        break;
    case PrintRange::CurrentPage: first = last = StartPage(); break;
    case PrintRange::SomePages:
        // FromPage and ToPage count from 1, list indexes from 0: pages 2 to 4 become 1 to 3.
        first = settings.FromPage - 1;
        last = settings.ToPage - 1;
        break;
    }
    PreviewPageDocument pages(Pages(), first, last);
    pages.DocumentName = document_->DocumentName;
    pages.DefaultPageSettings() = document_->DefaultPageSettings();
    pages.Settings() = settings;
    if (!pages.HasPages())
        return false;
    pages.Print();
    return true;
}

// --- page document ----------------------------------------------------------

PreviewPageDocument::PreviewPageDocument(PreviewPageList pages, int first, int last, QObject* parent)
    : PrintDocument(parent), pages_(std::move(pages)), first_(first), last_(last), next_(first) {}

// Applies the same limits as OnBeginPrint without changing state, so the caller can ask before
// printing. For 5 pages, a range of 2 to 9 counts as 2 to 4; an empty list has none.
bool PreviewPageDocument::HasPages() const {
    const int from = std::max(first_, 0);
    const int to = std::min(last_, int(pages_.size()) - 1);
    return from <= to;
}

void PreviewPageDocument::OnBeginPrint(PrintEventArgs& e) {
    // Only pages inside the list are printed.
    next_ = std::max(first_, 0);
    // Limiting the end here is what lets OnPrintPage index the list by next_ without a further
    // check against its size.
    last_ = std::min(last_, int(pages_.size()) - 1);
    if (next_ > last_)
        e.Cancel = true;
    PrintDocument::OnBeginPrint(e);
}

void PreviewPageDocument::OnPrintPage(PrintPageEventArgs& e) {
    if (next_ <= last_)
        pages_[next_].Draw(*e.Graphics, e.PageBounds);
    ++next_;
    // Set after the increment, so it speaks of the page to come: for a range of 2 to 4, next_ is 5
    // after the last page and printing ends.
    e.HasMorePages = next_ <= last_;
    PrintDocument::OnPrintPage(e);
}

}  // namespace karvolin::windows::forms
