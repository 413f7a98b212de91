// Brushes and pens with the platform's geometry: linear gradients laid over
// a rectangle by mode or clockwise angle (the end points are the rectangle's
// extreme corners along the direction), multi-stop blends, and the path
// gradient of an ellipse (centre colour to surround colour). Each converts to
// a QBrush in the same user coordinates.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <variant>
#include <vector>

#include "platform/widgets/drawing/gdi_geometry.h"

namespace pellumo::platform::drawing {

enum class LinearGradientMode { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3 };

// Colours at positions 0..1, as the interpolation colours of a gradient.
struct ColorBlend {
    std::vector<QColor> Colors;
    std::vector<float> Positions;
};

class SolidBrush {
public:
    explicit SolidBrush(const QColor& c) : color_(c) {}
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; }
    QBrush toQBrush() const;

private:
    QColor color_;
};

class LinearGradientBrush {
public:
    LinearGradientBrush(const RectangleF& r, const QColor& begin, const QColor& end, LinearGradientMode mode);
    LinearGradientBrush(const RectangleF& r, const QColor& begin, const QColor& end, float angle);
    void SetInterpolationColors(const ColorBlend& blend) { blend_ = blend; }
    const ColorBlend& InterpolationColors() const { return blend_; }
    QColor BeginColor() const { return begin_; }
    QColor EndColor() const { return end_; }
    RectangleF Rectangle() const { return rect_; }
    float Angle() const { return angle_; }
    QBrush toQBrush() const;
    // The gradient's colour at a point (for tests and hit checks).
    QColor ColorAt(float x, float y) const;

private:
    RectangleF rect_;
    QColor begin_;
    QColor end_;
    float angle_ = 0;
    ColorBlend blend_;
};

// The gradient of an elliptic path: CenterColor at CenterPoint fading to
// SurroundColor at the ellipse's edge.
class PathGradientBrush {
public:
    explicit PathGradientBrush(const RectangleF& ellipseBounds);
    QColor CenterColor;
    QColor SurroundColor;
    PointF CenterPoint;
    RectangleF Bounds() const { return bounds_; }
    QBrush toQBrush() const;

private:
    RectangleF bounds_;
};

using Brush = std::variant<SolidBrush, LinearGradientBrush, PathGradientBrush>;
QBrush ToQBrush(const Brush& b);

enum class PenAlignment { Center = 0, Inset = 1 };

class Pen {
public:
    explicit Pen(const QColor& c, float width = 1.0f) : color_(c), width_(width) {}
    QColor Color() const { return color_; }
    float Width() const { return width_; }
    PenAlignment Alignment = PenAlignment::Center;
    Qt::PenCapStyle StartCap = Qt::FlatCap;
    Qt::PenCapStyle EndCap = Qt::FlatCap;
    QPen toQPen() const;

private:
    QColor color_;
    float width_;
};

}  // namespace pellumo::platform::drawing
