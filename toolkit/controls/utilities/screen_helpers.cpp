#include "toolkit/controls/utilities/screen_helpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace karvolin::windows::forms {

namespace {

QScreen* ScreenHolding(const QRect& r) {
    QScreen* best = nullptr;
    long long bestArea = -1;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect i = s->geometry().intersected(r);
        const long long area = i.isEmpty() ? 0 : static_cast<long long>(i.width()) * i.height();
        if (area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    if (bestArea <= 0) {
        QScreen* at = QGuiApplication::screenAt(r.center());
        if (at != nullptr)
            return at;
        return QGuiApplication::primaryScreen();
    }
    return best;
}

long long DistanceSquared(const QRect& a, const QPoint& p) {
    const int dx = p.x() < a.left() ? a.left() - p.x() : (p.x() > a.right() ? p.x() - a.right() : 0);
    const int dy = p.y() < a.top() ? a.top() - p.y() : (p.y() > a.bottom() ? p.y() - a.bottom() : 0);
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
}

}  // namespace

QRect ScreenHelpers::FitInto(const QRect& rectangle, const QRect& area) {
    QRect r = rectangle;
    if (r.width() > area.width())
        r.setWidth(area.width());
    if (r.height() > area.height())
        r.setHeight(area.height());
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect ScreenHelpers::ClipToScreen(const QRect& rectangle) {
    QScreen* s = ScreenHolding(rectangle);
    return s != nullptr ? FitInto(rectangle, s->geometry()) : rectangle;
}

QRect ScreenHelpers::ClipToWorkingArea(const QRect& rectangle) {
    QScreen* s = ScreenHolding(rectangle);
    return s != nullptr ? FitInto(rectangle, s->availableGeometry()) : rectangle;
}

QPoint ScreenHelpers::CenterOnCursorScreen(const QSize& size) {
    QScreen* s = QGuiApplication::screenAt(QCursor::pos());
    if (s == nullptr)
        s = QGuiApplication::primaryScreen();
    if (s == nullptr)
        return QPoint(0, 0);
    const QRect area = s->availableGeometry();
    return QPoint(std::max(area.left(), area.left() + (area.width() - size.width()) / 2),
                  std::max(area.top(), area.top() + (area.height() - size.height()) / 2));
}

QRect ScreenHelpers::AllScreensBounds() {
    // The empty start rectangle counts, so the union always holds the origin.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        left = std::min(left, g.left());
        top = std::min(top, g.top());
        right = std::max(right, g.left() + g.width());
        bottom = std::max(bottom, g.top() + g.height());
    }
    return QRect(left, top, right - left, bottom - top);
}

QRect ScreenHelpers::EnsureOnScreen(const QRect& bounds) {
    if (bounds.isEmpty())
        return bounds;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        if (s->availableGeometry().intersects(bounds))
            return bounds;
    QScreen* nearest = nullptr;
    long long best = LLONG_MAX;
    for (QScreen* s : screens) {
        const long long d = DistanceSquared(s->availableGeometry(), bounds.topLeft());
        if (d < best) {
            best = d;
            nearest = s;
        }
    }
    if (nearest == nullptr)
        return bounds;
    return FitInto(bounds, nearest->availableGeometry());
}

QImage ScreenHelpers::CaptureScreen(const QRect& rectangle) {
    QImage out(rectangle.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect part = s->geometry().intersected(rectangle);
        if (part.isEmpty())
            continue;
        const QPoint local = part.topLeft() - s->geometry().topLeft();
        const QPixmap grab = s->grabWindow(0, local.x(), local.y(), part.width(), part.height());
        painter.drawPixmap(part.topLeft() - rectangle.topLeft(), grab);
    }
    return out;
}

QImage ScreenHelpers::CaptureScreen(QScreen* screen) {
    return screen != nullptr ? CaptureScreen(screen->geometry()) : QImage();
}

QImage ScreenHelpers::CaptureAllScreens() { return CaptureScreen(AllScreensBounds()); }

}  // namespace karvolin::windows::forms
