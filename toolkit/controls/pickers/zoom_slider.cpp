#include "toolkit/controls/pickers/zoom_slider.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "foundation/framework/helpers.h"
#include "toolkit/controls/buttons/resources.h"

namespace karvolin::windows::forms {

ZoomSlider::ZoomSlider(QWidget* parent) : QWidget(parent) {
    backColor_ = palette().color(QPalette::Window);
    setMouseTracking(true);
    resize(339, 150);
    Layout();
}

void ZoomSlider::SetTransparentBackground(bool on) {
    transparent_ = on;
    if (on)
        SetBackColor(Qt::transparent);
}

void ZoomSlider::SetBackColor(const QColor& c) {
    backColor_ = c;
    update();
}

QRect ZoomSlider::SliderArea() const {
    const int left = minus_.x() + minus_.width() - 3;
    return {left, 0, plus_.x() - 2 - left, height()};
}

void ZoomSlider::Layout() {
    const QImage& thumb = Resources::ZoomTrackBar_Thumb();
    const QImage& minus = Resources::ZoomTrackBar_Minus();
    const QImage& plus = Resources::ZoomTrackBar_Plus();
    thumb_ = QRect(QPoint((width() - thumb.width()) / 2, (height() - thumb.height()) / 2), thumb.size());
    const int y = (height() - minus.height()) / 2;
    minus_ = QRect(QPoint(2, y), minus.size());
    plus_ = QRect(QPoint(width() - plus.width() - 2, y), plus.size());
    // The thumb keeps showing the value on the new track, rather than
    // sitting at the centre until the value next changes.
    thumb_.moveLeft(ThumbXFor(value_));
}

void ZoomSlider::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Layout();
}

int ZoomSlider::ThumbXFor(int v) const {
    const int left = TrackLeft(), right = TrackRight();
    const int width = right - left, half = width / 2;
    if (v == middle_)
        return left + half;
    if (v == maximum_)
        return right;
    if (v == minimum_)
        return left;
    if (v < middle_)
        return framework::Clamp(left + (v - minimum_) * half / (middle_ - minimum_), left, left + half);
    return framework::Clamp(left + half + (v - middle_) * (width - half) / (maximum_ - middle_), left + half, right);
}

void ZoomSlider::SetValue(int value) {
    const int v = framework::Clamp(value, minimum_, maximum_);
    if (v == value_)
        return;
    value_ = v;
    thumb_.moveLeft(ThumbXFor(v));
    emit ValueChanged();
    update();
}

void ZoomSlider::ClickMinus() {
    if (value_ <= middle_)
        SetValue(value_ - LowerStep());
    else
        SetValue(std::max(middle_, value_ - UpperStep()));
    emit MinusClick();
}

void ZoomSlider::ClickPlus() {
    if (value_ >= middle_)
        SetValue(value_ + UpperStep());
    else
        SetValue(std::min(middle_, value_ + LowerStep()));
    emit PlusClick();
}

void ZoomSlider::DragTo(int mouseX) {
    const int left = TrackLeft(), width = TrackWidth();
    // A track without width (a control narrower than its buttons) has no
    // scale to follow.
    if (width <= 0)
        return;
    SetHot(false, false, thumbHot_);
    setToolTip(QString());
    const int x = framework::Clamp(mouseX - thumb_.width() / 2, left, TrackRight());
    if (std::abs(x - (left + width / 2)) <= 3) {
        SetValue(middle_);
    } else if (x != thumb_.x()) {
        thumb_.moveLeft(x);
        const double f = 2.0 * (x - left) / width;
        if (f == 1.0)
            SetValue(middle_);
        else if (f < 1.0)
            SetValue(minimum_ + int(f * (middle_ - minimum_)));
        else
            SetValue(middle_ + int((f - 1.0) * (maximum_ - middle_)));
    }
    update();
}

void ZoomSlider::SetHot(bool minus, bool plus, bool thumb) {
    if (minus == minusHot_ && plus == plusHot_ && thumb == thumbHot_)
        return;
    minusHot_ = minus;
    plusHot_ = plus;
    thumbHot_ = thumb;
    update();
}

void ZoomSlider::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (dragging_) {
        DragTo(pt.x());
        return;
    }
    if (minus_.contains(pt)) {
        SetHot(true, false, false);
        setToolTip(MinusToolTip);
    } else if (plus_.contains(pt)) {
        SetHot(false, true, false);
        setToolTip(PlusToolTip);
    } else if (SliderArea().contains(pt)) {
        SetHot(false, false, true);
        setToolTip(QString());
    } else {
        SetHot(false, false, false);
    }
}

void ZoomSlider::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && thumb_.contains(e->position().toPoint()))
        dragging_ = true;
}

void ZoomSlider::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (e->button() != Qt::LeftButton || !rect().contains(pt))
        return;
    if (minus_.contains(pt))
        ClickMinus();
    else if (plus_.contains(pt))
        ClickPlus();
    else if (SliderArea().contains(pt))
        DragTo(pt.x());
}

void ZoomSlider::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    SetHot(false, false, false);
    dragging_ = false;
}

void ZoomSlider::PaintButton(QPainter& p, const QRect& r, bool hot, bool plus) const {
    const QRect circle(r.center().x() - 7, r.center().y() - 7, 16, 16);
    if (hot) {
        p.setBrush(HotFillColor);
    } else {
        QLinearGradient g(circle.topLeft(), circle.bottomLeft());
        g.setColorAt(0, GradientStartColor);
        g.setColorAt(1, GradientEndColor);
        p.setBrush(g);
    }
    p.setPen(OutlineColor);
    p.drawEllipse(circle);
    const QRect mark(circle.center().x() - 3, circle.center().y() - 3, 8, 8);
    p.fillRect(QRect(mark.left(), mark.center().y(), 8, 2), OutlineColor);
    if (plus)
        p.fillRect(QRect(mark.center().x(), mark.top(), 2, 8), OutlineColor);
}

void ZoomSlider::PaintThumb(QPainter& p) const {
    const QPointF o(thumb_.x() + (thumb_.width() - 9) / 2.0, thumb_.y() + (thumb_.height() - 13) / 2.0);
    const QPointF points[] = {o, o + QPointF(9, 0), o + QPointF(9, 9), o + QPointF(4.5, 13), o + QPointF(0, 9)};
    if (thumbHot_) {
        p.setBrush(HotFillColor);
    } else {
        QLinearGradient g(o, o + QPointF(0, 13));
        g.setColorAt(0, GradientStartColor);
        g.setColorAt(1, GradientEndColor);
        p.setBrush(g);
    }
    p.setPen(OutlineColor);
    p.drawPolygon(points, 5);
}

void ZoomSlider::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    if (backColor_.alpha() > 0) {
        const int band = std::min(7, height());
        QLinearGradient top(0, 0, 0, band);
        top.setColorAt(0, QColor(197, 220, 248));
        top.setColorAt(1, QColor(169, 202, 247));
        p.fillRect(QRect(0, 0, width(), band), top);
        QLinearGradient rest(0, band, 0, height());
        rest.setColorAt(0, QColor(144, 182, 234));
        rest.setColorAt(1, QColor(116, 149, 194));
        p.fillRect(QRect(0, band, width(), height() - band), rest);
    }
    const QColor dark = DrawVector ? OutlineColor : QColor(116, 150, 194);
    const QColor light = DrawVector ? GradientEndColor : QColor(222, 226, 236);
    const int y = height() / 2 - 1;
    const int from = minus_.x() + minus_.width(), to = width() - minus_.width() - 2;
    p.setPen(dark);
    p.drawLine(from, y, to, y);
    p.setPen(light);
    p.drawLine(from, y + 1, to, y + 1);
    const int tickX = (width() - 2) / 2;
    p.setPen(dark);
    p.drawLine(tickX, y - 3, tickX, y + 3);
    p.setPen(light);
    p.drawLine(tickX + 1, y - 2, tickX + 1, y + 4);
    if (DrawVector) {
        p.setRenderHint(QPainter::Antialiasing);
        PaintButton(p, minus_, minusHot_, false);
        PaintButton(p, plus_, plusHot_, true);
        PaintThumb(p);
        return;
    }
    p.drawImage(minus_.topLeft(), minusHot_ ? Resources::ZoomTrackBar_Minus_Hot() : Resources::ZoomTrackBar_Minus());
    p.drawImage(plus_.topLeft(), plusHot_ ? Resources::ZoomTrackBar_Plus_Hot() : Resources::ZoomTrackBar_Plus());
    p.drawImage(thumb_.topLeft(), thumbHot_ ? Resources::ZoomTrackBar_Thumb_Hot() : Resources::ZoomTrackBar_Thumb());
}

}  // namespace karvolin::windows::forms
