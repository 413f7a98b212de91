#include "toolkit/skinning/controls/scroll_bar_skin.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTreeView>

#include <stdexcept>

#include "toolkit/skinning/controls/control_input_state.h"
#include "toolkit/skinning/controls/control_skinners.h"

namespace karvolin::windows::forms {

namespace {

void Require(bool ok, const char* what) {
    if (!ok)
        throw std::invalid_argument(what);
}

bool HasImages(const ScrollBarImages& i) { return i.track && i.arrow && i.thumb; }

}  // namespace

// --- style ---------------------------------------------------------------

ScrollBarSkinStyle::ScrollBarSkinStyle(ScrollBarImages horizontal, ScrollBarImages vertical, int minThumb)
    : h_(std::move(horizontal)), v_(std::move(vertical)), minThumb_(minThumb) {}

void ScrollBarSkinStyle::Release() {
    h_ = {};
    v_ = {};
}

ThumbSpan ScrollBarSkinStyle::Span(const QStyleOptionSlider& opt) const {
    const bool horizontal = opt.orientation == Qt::Horizontal;
    const int length = horizontal ? opt.rect.width() : opt.rect.height();
    // The desktop's maximum is the last value plus the page, less one.
    const long long maximum = static_cast<long long>(opt.maximum) + opt.pageStep - 1;
    return ScrollThumbSpan(length, kScrollArrow, opt.minimum, static_cast<int>(std::min<long long>(maximum, INT_MAX)),
                           opt.sliderPosition, opt.pageStep, minThumb_);
}

ScrollBarHit ScrollBarSkinStyle::HitOf(const QScrollBar* bar) const {
    if (bar == nullptr || !bar->isVisible())
        return ScrollBarHit::offControl;
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.pageStep = bar->pageStep();
    opt.sliderPosition = bar->sliderPosition();
    const ThumbSpan span = Span(opt);
    const QRect screen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    return ScrollBarHitTest(bar->orientation(), screen, kScrollArrow, span.start, span.end,
                            ControlInputState::Current().CursorPosition());
}

int ScrollBarSkinStyle::pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const {
    if (m == PM_ScrollBarExtent)
        return kScrollArrow;
    if (m == PM_ScrollBarSliderMin)
        return minThumb_;
    return QProxyStyle::pixelMetric(m, opt, w);
}

QRect ScrollBarSkinStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                         const QWidget* w) const {
    const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (cc != CC_ScrollBar || s == nullptr)
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    const bool horizontal = s->orientation == Qt::Horizontal;
    const QRect r = s->rect;
    const int length = horizontal ? r.width() : r.height();
    const int arrow = std::min(kScrollArrow, length / 2);
    const ThumbSpan span = Span(*s);
    // Pieces along the bar as (from, to), turned into rectangles.
    auto piece = [&](int from, int to) {
        to = std::max(from, to);
        return horizontal ? QRect(r.left() + from, r.top(), to - from, r.height())
                          : QRect(r.left(), r.top() + from, r.width(), to - from);
    };
    switch (sc) {
    case SC_ScrollBarSubLine:
        return piece(0, arrow);
    case SC_ScrollBarAddLine:
        return piece(length - arrow, length);
    case SC_ScrollBarGroove:
        return piece(arrow, length - arrow);
    case SC_ScrollBarSlider:
        return piece(span.start, span.end);
    case SC_ScrollBarSubPage:
        return piece(arrow, span.start);
    case SC_ScrollBarAddPage:
        return piece(span.end, length - arrow);
    default:
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
}

void ScrollBarSkinStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                            const QWidget* w) const {
    const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    const ScrollBarImages* images = s != nullptr ? &ImagesOf(s->orientation) : nullptr;
    if (cc != CC_ScrollBar || s == nullptr || !HasImages(*images)) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    const bool horizontal = s->orientation == Qt::Horizontal;
    const int arrowFrames = horizontal ? 7 : 6;
    const ScrollBarHit hit = HitOf(qobject_cast<const QScrollBar*>(w));
    const bool down = ControlInputState::Current().PrimaryButtonDown();
    const ScrollBarHit first = horizontal ? ScrollBarHit::leftArrow : ScrollBarHit::topArrow;
    const ScrollBarHit second = horizontal ? ScrollBarHit::rightArrow : ScrollBarHit::bottomArrow;
    const QRect groove = subControlRect(cc, s, SC_ScrollBarGroove, w);
    const QRect sub = subControlRect(cc, s, SC_ScrollBarSubLine, w);
    const QRect add = subControlRect(cc, s, SC_ScrollBarAddLine, w);
    QRect thumb = subControlRect(cc, s, SC_ScrollBarSlider, w);
    // The horizontal thumb starts two pixels down and keeps the bar's height.
    if (horizontal)
        thumb = QRect(thumb.left(), s->rect.top() + 2, thumb.width(), s->rect.height());
    p->save();
    p->setClipRect(s->rect);
    DrawFrameBordered(*p, *images->track, 0, 1, groove, 2);
    DrawFrameBordered(*p, *images->arrow, ScrollPartFrame(first, hit, down), arrowFrames, sub, 2);
    DrawFrameBordered(*p, *images->arrow, ScrollPartFrame(second, hit, down), arrowFrames, add, 2);
    DrawFrameBordered(*p, *images->thumb, ScrollPartFrame(ScrollBarHit::button, hit, down), 3, thumb, 2);
    p->restore();
}

// --- corner box ----------------------------------------------------------

ScrollCornerBox::ScrollCornerBox(SkinBitmap arrows, QWidget* parent) : QWidget(parent), arrows_(std::move(arrows)) {
    setObjectName(QStringLiteral("skinScrollCorner"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScrollCornerBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (arrows_)
        DrawFrameStretched(p, *arrows_, 6, 7, rect());
}

// --- area bars -----------------------------------------------------------

SkinScrollBarWindow::SkinScrollBarWindow(QAbstractScrollArea* area, SkinBitmap hztrack, SkinBitmap hzarrow,
                                         SkinBitmap hzthumb, SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb) {
    Require(area != nullptr, "A scroll area is needed for its bars");
    Require(hztrack && hzarrow && hzthumb, "A horizontal scroll bar image is missing");
    Require(vttrack && vtarrow && vtthumb, "A vertical scroll bar image is missing");
    area_ = area;
    // A window's bars keep a thumb long enough to grab.
    style_ = std::make_unique<ScrollBarSkinStyle>(ScrollBarImages{hztrack, hzarrow, hzthumb},
                                                  ScrollBarImages{vttrack, vtarrow, vtthumb}, 8);
    corner_ = new ScrollCornerBox(hzarrow, nullptr);
    SetControl(area);
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        ApplyStyle(bar, style_.get());
        Watch(bar);
    }
    Watch(area->viewport());
    SyncCorner();
}

SkinScrollBarWindow::~SkinScrollBarWindow() { Dispose(); }

void SkinScrollBarWindow::SyncCorner() {
    if (!area_ || !corner_ || IsDisposed())
        return;
    const bool both = area_->horizontalScrollBar()->isVisibleTo(area_) && area_->verticalScrollBar()->isVisibleTo(area_);
    if (both == cornerSet_)
        return;
    if (both) {
        QWidget* previous = area_->cornerWidget();
        if (previous != corner_)
            previousCorner_ = previous;
        area_->setCornerWidget(corner_);
        corner_->show();
    } else {
        area_->setCornerWidget(previousCorner_.data());
        corner_->hide();
    }
    cornerSet_ = both;
}

void SkinScrollBarWindow::RepaintBars() {
    if (!area_)
        return;
    ++barRepaints_;
    area_->horizontalScrollBar()->update();
    area_->verticalScrollBar()->update();
}

bool SkinScrollBarWindow::WndProc(QObject* watched, QEvent* event) {
    if (!area_)
        return false;
    const QEvent::Type t = event->type();
    const bool onBar = watched == area_->horizontalScrollBar() || watched == area_->verticalScrollBar();
    if (onBar) {
        switch (t) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Enter:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            hover_ = true;
            static_cast<QWidget*>(watched)->update();
            break;
        case QEvent::Leave:
            static_cast<QWidget*>(watched)->update();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            QMetaObject::invokeMethod(this, &SkinScrollBarWindow::SyncCorner, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == area_->viewport() && hover_ &&
        (t == QEvent::MouseMove || t == QEvent::Enter || t == QEvent::HoverMove)) {
        // Leaving a bar for the client area drops its hot frames once.
        hover_ = false;
        RepaintBars();
        return false;
    }
    if (watched == area_ && (t == QEvent::Resize || t == QEvent::LayoutRequest || t == QEvent::Show))
        SyncCorner();
    return false;
}

void SkinScrollBarWindow::Dispose() {
    if (IsDisposed())
        return;
    if (ControlAlive()) {
        if (area_ && cornerSet_)
            area_->setCornerWidget(previousCorner_.data());
        delete corner_.data();
    } else if (corner_ && corner_->parent() == nullptr) {
        delete corner_.data();
    }
    cornerSet_ = false;
    ControlNativeWindow::Dispose();
    if (style_)
        style_->Release();
}

// --- stand-alone bar -----------------------------------------------------

ScrollBarSkinWindow::ScrollBarSkinWindow(QScrollBar* bar, Qt::Orientation orientation, SkinBitmap thumb,
                                         SkinBitmap track, SkinBitmap arrow)
    : orientation_(orientation) {
    Require(bar != nullptr, "A scroll bar is needed for its skin");
    Require(thumb && track && arrow, "A scroll bar image is missing");
    const ScrollBarImages images{track, arrow, thumb};
    style_ = std::make_unique<ScrollBarSkinStyle>(orientation == Qt::Horizontal ? images : ScrollBarImages{},
                                                  orientation == Qt::Vertical ? images : ScrollBarImages{}, 0);
    SetControl(bar);
    ApplyStyle(bar, style_.get());
}

ScrollBarSkinWindow::~ScrollBarSkinWindow() { Dispose(); }

bool ScrollBarSkinWindow::WndProc(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        static_cast<QWidget*>(watched)->update();
        break;
    default:
        break;
    }
    return false;
}

void ScrollBarSkinWindow::Dispose() {
    ControlNativeWindow::Dispose();
    if (style_)
        style_->Release();
}

// --- wrappers ------------------------------------------------------------

ScrollBarAttachment::ScrollBarAttachment(QAbstractScrollArea* tree, SkinBitmap hztrack, SkinBitmap hzarrow,
                                         SkinBitmap hzthumb, SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb) {
    Require(tree != nullptr, "A view is needed for its scroll bars");
    Require(hztrack && hzarrow && hzthumb && vttrack && vtarrow && vtthumb, "A scroll bar image of the view is missing");
    bars_ = std::make_unique<SkinScrollBarWindow>(tree, hztrack, hzarrow, hzthumb, vttrack, vtarrow, vtthumb);
}

ScrollBarAttachment::~ScrollBarAttachment() { Dispose(); }

void ScrollBarAttachment::Dispose() { bars_.reset(); }

ListViewSkin::ListViewSkin(QTreeView* view, SkinBitmap header, SkinBitmap hztrack, SkinBitmap hzarrow,
                           SkinBitmap hzthumb, SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb) {
    Require(view != nullptr, "A view is needed for its scroll bars");
    Require(hztrack && hzarrow && hzthumb && vttrack && vtarrow && vtthumb, "A scroll bar image of the view is missing");
    const bool hasHeader = view->header() != nullptr && !view->isHeaderHidden();
    // Checked before anything is hooked, so a failure leaves the view as it was.
    Require(!hasHeader || header != nullptr, "The header bitmap is missing");
    bars_ = std::make_unique<SkinScrollBarWindow>(view, hztrack, hzarrow, hzthumb, vttrack, vtarrow, vtthumb);
    if (hasHeader)
        header_ = std::make_unique<ColumnHeaderPainter>(view->header(), std::move(header));
}

ListViewSkin::~ListViewSkin() { Dispose(); }

void ListViewSkin::Dispose() {
    header_.reset();
    bars_.reset();
}

}  // namespace karvolin::windows::forms
