#include "toolkit/controls/panels/dividers.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

DividerBase::DividerBase(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

Divider::Divider(QWidget* parent) : DividerBase(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ApplyThickness();
}

QSize Divider::sizeHint() const {
    const int t = std::max(0, Thickness());
    return orientation_ == Qt::Horizontal ? QSize(std::max(width(), 20), t) : QSize(t, std::max(height(), 20));
}

void Divider::SetOrientation(Qt::Orientation o) {
    orientation_ = o;
    if (o == Qt::Horizontal) {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        resize(height(), height());
        gradientAngle_ = 90;
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        resize(width(), width());
        gradientAngle_ = 0;
    }
    ApplyThickness();
    emit OrientationChanged();
}

void Divider::SetGradientAngle(int angle) {
    gradientAngle_ = angle;
    update();
}

void Divider::ApplyThickness() {
    const int t = std::max(0, Thickness());
    if (orientation_ == Qt::Horizontal) {
        setFixedHeight(t);
    } else {
        setFixedWidth(t);
    }
    updateGeometry();
    update();
}

void Divider::resizeEvent(QResizeEvent* e) {
    DividerBase::resizeEvent(e);
    update();
}

SeparatorLine::SeparatorLine(QWidget* parent) : Divider(parent), lineColor_(palette().color(QPalette::Dark)) {
    ApplyThickness();
}

int SeparatorLine::Thickness() const { return std::max(0, lineWidth_) + 2; }

void SeparatorLine::SetLineWidth(int w) {
    lineWidth_ = std::max(0, w);
    ApplyThickness();
}

void SeparatorLine::SetLineColor(const QColor& c) {
    lineColor_ = c;
    update();
}

void SeparatorLine::SetDashStyle(Qt::PenStyle s) {
    dashStyle_ = s;
    update();
}

void SeparatorLine::SetPen(std::optional<QPen> pen) {
    pen_ = std::move(pen);
    update();
}

void SeparatorLine::DrawLine(QPainter& p, const QPen& pen) {
    p.setPen(pen);
    const QRect r = rect();
    if (Orientation() == Qt::Horizontal) {
        const int y = drawing::VerticalCentre(Rectangle::FromQRect(r));
        p.drawLine(QPointF(r.left(), y), QPointF(r.left() + r.width(), y));
    } else {
        const int x = r.left() + r.width() / 2;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height()));
    }
}

void SeparatorLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (pen_) {
        DrawLine(p, *pen_);
        return;
    }
    if (lineWidth_ <= 0)
        return;
    QPen pen(lineColor_, lineWidth_, dashStyle_, Qt::FlatCap);
    DrawLine(p, pen);
}

EtchedDivider::EtchedDivider(QWidget* parent)
    : Divider(parent), dark_(palette().color(QPalette::Dark)), light_(palette().color(QPalette::Light)) {
    ApplyThickness();
}

int EtchedDivider::Thickness() const { return 2 * std::max(0, lineWidth_); }

void EtchedDivider::SetLineWidth(int w) {
    lineWidth_ = std::max(0, w);
    ApplyThickness();
}

void EtchedDivider::SetDarkColor(const QColor& c) {
    dark_ = c;
    update();
}

void EtchedDivider::SetLightColor(const QColor& c) {
    light_ = c;
    update();
}

void EtchedDivider::SetBlend(bool on) {
    blend_ = on;
    update();
}

void EtchedDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height(), lw = lineWidth_;
    if (w <= 0 || h <= 0)
        return;
    if (blend_) {
        const drawing::LinearGradientBrush brush(RectangleF(0, 0, float(w), float(h)), dark_, light_,
                                                 float(GradientAngle()));
        p.fillRect(rect(), brush.toQBrush());
        return;
    }
    if (Orientation() == Qt::Horizontal) {
        p.fillRect(QRect(0, 0, w, lw), dark_);
        p.fillRect(QRect(0, lw, w, 2 * lw), light_);
    } else {
        p.fillRect(QRect(0, 0, lw, h), dark_);
        p.fillRect(QRect(lw, 0, 2 * lw, h), light_);
    }
}

DashDotSeparatorLine::DashDotSeparatorLine(QWidget* parent) : SeparatorLine(parent) {
    SeparatorLine::SetDashStyle(Qt::DashDotLine);
    SeparatorLine::SetLineColor(QColor(135, 206, 235));
}

}  // namespace karvolin::windows::forms
