#include "toolkit/controls/utilities/window_drag_resizer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace karvolin::windows::forms {

namespace {

int RoundEven(float v) { return int(std::nearbyint(v)); }

using Part = CornerDirectionPart;
constexpr Part kPartOrder[] = {Part::Nowhere, Part::Client,   Part::Left,   Part::Right,      Part::Top,
                               Part::TopLeft, Part::TopRight, Part::Bottom, Part::BottomLeft, Part::BottomRight};

}  // namespace

QMargins PaddingF::ToMargins() const {
    return QMargins(RoundEven(Left), RoundEven(Top), RoundEven(Right), RoundEven(Bottom));
}

QRect ResizeFrameMath::Deflate(const QRect& r, const QMargins& p) {
    return QRect(r.x() + p.left(), r.y() + p.top(), r.width() - p.left() - p.right(), r.height() - p.top() - p.bottom());
}

QRect ResizeFrameMath::Inflate(const QRect& r, const QMargins& p) {
    return QRect(r.x() - p.left(), r.y() - p.top(), r.width() + p.left() + p.right(), r.height() + p.top() + p.bottom());
}

QSize ResizeFrameMath::Shrink(const QSize& s, const QMargins& p) {
    return QSize(s.width() - p.left() - p.right(), s.height() - p.top() - p.bottom());
}

QSize ResizeFrameMath::Grow(const QSize& s, const QMargins& p) {
    return QSize(s.width() + p.left() + p.right(), s.height() + p.top() + p.bottom());
}

QRect ResizeFrameMath::PartBounds(const QRect& r, const QMargins& p, CornerDirectionPart part) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int innerW = w - p.left() - p.right(), innerH = h - p.top() - p.bottom();
    switch (part) {
    case Part::Client:
        return Deflate(r, p);
    case Part::Left:
        return QRect(x, y + p.top(), p.left(), innerH);
    case Part::Right:
        return QRect(x + w - p.right(), y + p.top(), p.right(), innerH);
    case Part::Top:
        return QRect(x + p.left(), y, innerW, p.top());
    case Part::Bottom:
        return QRect(x + p.left(), y + h - p.bottom(), innerW, p.bottom());
    case Part::TopLeft:
        return QRect(x, y, p.left(), p.top());
    case Part::TopRight:
        return QRect(x + w - p.right(), y, p.right(), p.top());
    case Part::BottomLeft:
        return QRect(x, y + h - p.bottom(), p.left(), p.bottom());
    case Part::BottomRight:
        return QRect(x + w - p.right(), y + h - p.bottom(), p.right(), p.bottom());
    default:
        return QRect();
    }
}

Qt::CursorShape CornerCursors::CursorFor(CornerDirectionPart part) {
    switch (part) {
    case Part::TopLeft:
    case Part::BottomRight:
        return Qt::SizeFDiagCursor;
    case Part::Top:
    case Part::Bottom:
        return Qt::SizeVerCursor;
    case Part::TopRight:
    case Part::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Part::Left:
    case Part::Right:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

CornerDirectionPart CornerCursors::HitTest(const QRect& r, const QMargins& padding, const QPoint& point) {
    for (Part part : kPartOrder)
        if (ResizeFrameMath::PartBounds(r, padding, part).contains(point))
            return part;
    return Part::Nowhere;
}

WindowDragResizer::WindowDragResizer(QWidget* control) : QObject(control), control_(control) {
    if (control != nullptr) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

WindowDragResizer::~WindowDragResizer() {
    if (control_)
        control_->removeEventFilter(this);
}

WindowDragResizer::HT WindowDragResizer::HitTest(const QPoint& point) const {
    if (!control_)
        return HTNOWHERE;
    return HT(int(CornerCursors::HitTest(control_->rect(), ResizeBorder.ToMargins(), point)));
}

QPoint WindowDragResizer::InParent(const QPoint& global) const {
    QWidget* parent = control_->isWindow() ? nullptr : control_->parentWidget();
    return parent ? parent->mapFromGlobal(global) : global;
}

QRect WindowDragResizer::CurrentBounds() const { return QRect(control_->pos(), control_->size()); }

void WindowDragResizer::Apply(const QRect& bounds) {
    if (bounds.topLeft() != control_->pos())
        control_->move(bounds.topLeft());
    if (bounds.size() != control_->size())
        control_->resize(bounds.size());
}

// Wayland lets no client place its own top-level window: the compositor
// moves and resizes it when asked to.
bool WindowDragResizer::StartSystemDrag(HT ht) {
    if (!control_->isWindow() || QGuiApplication::platformName() != QStringLiteral("wayland"))
        return false;
    QWindow* window = control_->windowHandle();
    if (window == nullptr)
        return false;
    Qt::Edges edges;
    if (ht == HTLEFT || ht == HTTOPLEFT || ht == HTBOTTOMLEFT)
        edges |= Qt::LeftEdge;
    if (ht == HTRIGHT || ht == HTTOPRIGHT || ht == HTBOTTOMRIGHT)
        edges |= Qt::RightEdge;
    if (ht == HTTOP || ht == HTTOPLEFT || ht == HTTOPRIGHT)
        edges |= Qt::TopEdge;
    if (ht == HTBOTTOM || ht == HTBOTTOMLEFT || ht == HTBOTTOMRIGHT)
        edges |= Qt::BottomEdge;
    return edges ? window->startSystemResize(edges) : window->startSystemMove();
}

bool WindowDragResizer::ProcessMouseDown(QMouseEvent* e) {
    if (!control_ || !Enabled || e->button() != Qt::LeftButton)
        return false;
    const HT ht = HitTest(e->position().toPoint());
    const bool border = ht >= HTLEFT && ht <= HTBOTTOMRIGHT;
    if (border && !AllowResize)
        return false;
    if (!border && ht != HTCLIENT)
        return false;
    if (StartSystemDrag(ht))
        return true;
    const QPoint global = e->globalPosition().toPoint();
    pressScreen_ = global;
    pressInControl_ = e->position().toPoint();
    startBounds_ = CurrentBounds();
    const QPoint mouse = InParent(global);
    if (border) {
        left_ = ht == HTLEFT;
        right_ = ht == HTRIGHT;
        top_ = ht == HTTOP;
        bottom_ = ht == HTBOTTOM;
        topLeft_ = ht == HTTOPLEFT;
        topRight_ = ht == HTTOPRIGHT;
        bottomLeft_ = ht == HTBOTTOMLEFT;
        bottomRight_ = ht == HTBOTTOMRIGHT;
        // The offset from the edges that follow the mouse.
        const bool movesLeft = left_ || topLeft_ || bottomLeft_;
        const bool movesTop = top_ || topLeft_ || topRight_;
        const int edgeX = movesLeft ? startBounds_.left() : startBounds_.x() + startBounds_.width();
        const int edgeY = movesTop ? startBounds_.top() : startBounds_.y() + startBounds_.height();
        grab_ = QPoint(mouse.x() - edgeX, mouse.y() - edgeY);
        moving_ = false;
        resizing_ = true;
        ResizeStarted.Raise(this);
    } else {
        grab_ = mouse - startBounds_.topLeft();
        resizing_ = false;
        moving_ = true;
        control_->setCursor(Qt::SizeAllCursor);
        MoveStarted.Raise(this);
    }
    return true;
}

void WindowDragResizer::MouseMove(QMouseEvent* e) {
    const QPoint mouse = InParent(e->globalPosition().toPoint());
    if (moving_) {
        RectangleChangedEventArgs args{QRect(mouse - grab_, control_->size())};
        BoundsChanging.Raise(this, args);
        Apply(args.Rectangle);
        return;
    }
    if (resizing_) {
        const QRect s = startBounds_;
        // Edges as left, top, right and bottom (exclusive), so that a drag
        // past the opposite edge keeps its sign.
        int l = s.x(), t = s.y(), r = s.x() + s.width(), b = s.y() + s.height();
        const int x = mouse.x() - grab_.x(), y = mouse.y() - grab_.y();
        if (left_ || topLeft_ || bottomLeft_)
            l = x;
        if (right_ || topRight_ || bottomRight_)
            r = x;
        if (top_ || topLeft_ || topRight_)
            t = y;
        if (bottom_ || bottomLeft_ || bottomRight_)
            b = y;
        // The minimum size against the corner that stays.
        const QSize m = control_->minimumSize();
        const int sl = s.x(), st = s.y(), sr = s.x() + s.width(), sb = s.y() + s.height();
        QRect minimum;
        if (topLeft_)
            minimum = QRect(sr - m.width(), sb - m.height(), m.width(), m.height());
        else if (top_ || topRight_)
            minimum = QRect(sl, sb - m.height(), m.width(), m.height());
        else if (left_ || bottomLeft_)
            minimum = QRect(sr - m.width(), st, m.width(), m.height());
        else
            minimum = QRect(sl, st, m.width(), m.height());
        // The union of the two, counting a rectangle turned inside out by
        // its edges (QRect::united would drop it).
        const int ul = std::min(l, minimum.x()), ut = std::min(t, minimum.y());
        const int ur = std::max(r, minimum.x() + minimum.width()), ub = std::max(b, minimum.y() + minimum.height());
        Apply(QRect(ul, ut, ur - ul, ub - ut));
        return;
    }
    if (AllowResize) {
        const HT ht = HitTest(e->position().toPoint());
        control_->setCursor(CornerCursors::CursorFor(CornerDirectionPart(int(ht))));
    }
}

void WindowDragResizer::MouseUp() {
    const bool wasMoving = moving_, wasResizing = resizing_;
    moving_ = resizing_ = false;
    left_ = right_ = top_ = bottom_ = topLeft_ = topRight_ = bottomLeft_ = bottomRight_ = false;
    if (wasMoving) {
        control_->unsetCursor();
        MoveEnded.Raise(this);
    }
    if (wasResizing)
        ResizeEnded.Raise(this);
    control_->update();
}

bool WindowDragResizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_.data())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return ProcessMouseDown(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent*>(event));
        return moving_ || resizing_;
    case QEvent::MouseButtonRelease: {
        const bool active = moving_ || resizing_;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            MouseUp();
        return active;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && DoubleClickMaximize && HitTest(e->position().toPoint()) == HTCLIENT) {
            OnDoubleClickCaption();
            return true;
        }
        return false;
    }
    case QEvent::Leave:
        if (!moving_ && !resizing_)
            control_->unsetCursor();
        return false;
    default:
        return false;
    }
}

WindowDragResizer::HT FormDragResizer::HitTest(const QPoint& point) const {
    QWidget* form = Control();
    if (form != nullptr && (form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return HTCLIENT;
    return WindowDragResizer::HitTest(point);
}

void FormDragResizer::OnDoubleClickCaption() {
    QWidget* form = Control();
    if (form == nullptr)
        return;
    if (form->windowState() & Qt::WindowMaximized)
        form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
    else
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

}  // namespace karvolin::windows::forms
