#include "toolkit/controls/buttons/resources.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace karvolin::windows::forms {

namespace {

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A round zoom button with a minus or plus sign.
QImage zoomButton(bool plus, bool hot) {
    QImage img = canvas(18, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hot ? QColor(48, 127, 177) : QColor(110, 130, 160), 1));
    p.setBrush(hot ? QColor(237, 248, 253) : QColor(244, 247, 252));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(hot ? QColor(20, 70, 130) : QColor(60, 70, 90), 2));
    p.drawLine(QPointF(5.5, 9), QPointF(12.5, 9));
    if (plus)
        p.drawLine(QPointF(9, 5.5), QPointF(9, 12.5));
    return img;
}

QImage zoomThumb(bool hot) {
    QImage img = canvas(11, 15);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0.5, 0.5);
    path.lineTo(10.5, 0.5);
    path.lineTo(10.5, 10);
    path.lineTo(5.5, 14.5);
    path.lineTo(0.5, 10);
    path.closeSubpath();
    p.setPen(QPen(hot ? QColor(48, 127, 177) : QColor(110, 130, 160), 1));
    p.setBrush(hot ? QColor(251, 230, 148) : QColor(228, 236, 246));
    p.drawPath(path);
    return img;
}

// A 32 x 32 arrow cursor with a badge: plus for copy, a box for move, a
// crossed circle for no drop.
QCursor dragCursor(int kind) {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(10, 19);
    arrow.lineTo(7, 12);
    arrow.lineTo(12, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    const QRectF badge(14, 16, 12, 12);
    if (kind == 2) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(badge);
        p.drawLine(badge.topLeft() + QPointF(2, 2), badge.bottomRight() - QPointF(2, 2));
    } else {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(badge);
        if (kind == 0) {
            p.drawLine(QPointF(20, 18), QPointF(20, 26));
            p.drawLine(QPointF(16, 22), QPointF(24, 22));
        }
    }
    p.end();
    return QCursor(QPixmap::fromImage(img), 1, 1);
}

}  // namespace

QString Resources::OK() { return QCoreApplication::translate("Resources", "OK"); }
QString Resources::Cancel() { return QCoreApplication::translate("Resources", "Cancel"); }
QString Resources::Close() { return QCoreApplication::translate("Resources", "Close"); }
QString Resources::TableSizeFormat() { return QCoreApplication::translate("Resources", "{0} x {1} Table"); }

const QCursor& Resources::Copy() {
    static const QCursor c = dragCursor(0);
    return c;
}
const QCursor& Resources::Move() {
    static const QCursor c = dragCursor(1);
    return c;
}
const QCursor& Resources::No() {
    static const QCursor c = dragCursor(2);
    return c;
}

const QImage& Resources::palette() {
    static const QImage img = [] {
        QImage i = canvas(16, 16);
        QPainter p(&i);
        const QColor colours[] = {QColor(220, 40, 40), QColor(250, 200, 40), QColor(60, 170, 60), QColor(40, 90, 210)};
        for (int k = 0; k < 4; ++k)
            p.fillRect(QRect((k % 2) * 8, (k / 2) * 8, 7, 7), colours[k]);
        return i;
    }();
    return img;
}

const QImage& Resources::TableSizeDropDown_16() {
    static const QImage img = [] {
        QImage i = canvas(16, 16);
        QPainter p(&i);
        p.setPen(QColor(90, 110, 140));
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 13, 10);
        for (int x = 5; x < 14; x += 4)
            p.drawLine(x, 1, x, 11);
        for (int y = 4; y < 11; y += 3)
            p.drawLine(1, y, 14, y);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(5, 13), QPoint(11, 13), QPoint(8, 16)}));
        return i;
    }();
    return img;
}

const QImage& Resources::ZoomTrackBar_Minus() {
    static const QImage img = zoomButton(false, false);
    return img;
}
const QImage& Resources::ZoomTrackBar_Minus_Hot() {
    static const QImage img = zoomButton(false, true);
    return img;
}
const QImage& Resources::ZoomTrackBar_Plus() {
    static const QImage img = zoomButton(true, false);
    return img;
}
const QImage& Resources::ZoomTrackBar_Plus_Hot() {
    static const QImage img = zoomButton(true, true);
    return img;
}
const QImage& Resources::ZoomTrackBar_Thumb() {
    static const QImage img = zoomThumb(false);
    return img;
}
const QImage& Resources::ZoomTrackBar_Thumb_Hot() {
    static const QImage img = zoomThumb(true);
    return img;
}

}  // namespace karvolin::windows::forms
