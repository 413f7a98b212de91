/*
 * Caches an upside-down picture of the target and draws it directly beneath. An event filter on
 * the target drives everything: geometry and visibility changes place or hide the mirror, while a
 * paint drops the cached picture and schedules a repaint, which grabs the target anew. A null
 * picture therefore means "make it on the next use".
 */
#include "toolkit/controls/labels/mirror_control.h"

#include <QEvent>
#include <QPainter>

namespace karvolin::windows::forms {

MirrorControl::MirrorControl(QWidget* parent) : BufferedPaintOnControl(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MirrorControl::SetTarget(QWidget* target) {
    if (target == target_)
        return;
    if (target_)
        target_->removeEventFilter(this);
    target_ = target;
    reflection_ = QImage();
    if (target_)
        target_->installEventFilter(this);
    LayOut();
}

void MirrorControl::LayOut() {
    QWidget* t = target_.data();
    if (!t || t->isHidden()) {
        hide();
        return;
    }
    // A 100 x 30 target at (10, 20) puts the mirror at (10, 50) in the same size. With different
    // parents the point is mapped through the target's window, which must contain both.
    QPoint at(t->x(), t->y() + t->height());
    if (parentWidget() && t->parentWidget() && parentWidget() != t->parentWidget())
        at = parentWidget()->mapFrom(t->window(), t->parentWidget()->mapTo(t->window(), at));
    setGeometry(QRect(at, t->size()));
    show();
}

QImage MirrorControl::MakeReflection(const QImage& picture, double strength) {
    // Alpha is not premultiplied in this format, so fading changes the alpha alone and leaves the
    // colours as they are.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32).mirrored(false, true);
    const int h = out.height();
    for (int y = 0; y < h; ++y) {
        // With 5 rows and strength 0.8, rows 0, 2 and 4 get alpha 204, 102 and 0. A single row
        // keeps the full strength, which avoids dividing by zero.
        const double fade = h > 1 ? 1.0 - double(y) / double(h - 1) : 1.0;
        const int alpha = int(255.0 * fade * strength + 0.5);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * alpha / 255);
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void MirrorControl::Regrab() {
    if (grabbing_)
        return;
    // Grabbing a target not on screen yet would first deliver the window's
    // pending resize events, this control's among them, from inside them.
    if (!target_ || !target_->isVisible() || width() <= 0 || height() <= 0) {
        reflection_ = QImage();
        return;
    }
    // The grab paints the target; those paints must not drop the result.
    grabbing_ = true;
    const QImage picture = target_->grab().toImage().scaled(size());
    grabbing_ = false;
    ++grabs_;
    reflection_ = MakeReflection(picture);
}

const QImage& MirrorControl::Reflection() {
    // The result may still be null, when the target is not visible or this control has no area.
    if (reflection_.isNull())
        Regrab();
    return reflection_;
}

void MirrorControl::OnPaint(PaintEventArgs& e) {
    const QImage& r = Reflection();
    if (!r.isNull())
        e.Painter.drawImage(QPoint(0, 0), r);
}

void MirrorControl::resizeEvent(QResizeEvent* e) {
    BufferedPaintOnControl::resizeEvent(e);
    if (target_)
        Regrab();
}

bool MirrorControl::eventFilter(QObject* watched, QEvent* e) {
    if (watched == target_) {
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            LayOut();
            break;
        case QEvent::Paint:
            // Without this test, each grab would drop its own picture and ask for another repaint,
            // without end.
            if (!grabbing_) {
                reflection_ = QImage();
                update();
            }
            break;
        default:
            break;
        }
    }
    return BufferedPaintOnControl::eventFilter(watched, e);
}

}  // namespace karvolin::windows::forms
