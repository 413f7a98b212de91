#include "platform/widgets/drawing/gdi_brushes.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "platform/widgets/drawing/gdi_colors.h"

namespace pellumo::platform::drawing {

namespace {

float angleOf(LinearGradientMode mode) {
    switch (mode) {
    case LinearGradientMode::Horizontal:
        return 0;
    case LinearGradientMode::Vertical:
        return 90;
    case LinearGradientMode::ForwardDiagonal:
        return 45;
    case LinearGradientMode::BackwardDiagonal:
        return 135;
    }
    return 0;
}

// Start and end of the gradient line: the rectangle's corners projected on
// the direction give the extreme positions 0 and 1.
void gradientLine(const RectangleF& r, float angle, QPointF& a, QPointF& b) {
    const double rad = angle * M_PI / 180.0;
    const double dx = std::cos(rad), dy = std::sin(rad);
    const double cx = r.X + r.Width / 2.0, cy = r.Y + r.Height / 2.0;
    const double half = std::abs(r.Width / 2.0 * dx) + std::abs(r.Height / 2.0 * dy);
    a = QPointF(cx - dx * half, cy - dy * half);
    b = QPointF(cx + dx * half, cy + dy * half);
}

QColor lerp(const QColor& x, const QColor& y, double t) {
    auto m = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return QColor(m(x.red(), y.red()), m(x.green(), y.green()), m(x.blue(), y.blue()),
                  m(x.alpha(), y.alpha()));
}

}  // namespace

QBrush SolidBrush::toQBrush() const { return QBrush(Paintable(color_)); }

LinearGradientBrush::LinearGradientBrush(const RectangleF& r, const QColor& begin, const QColor& end,
                                         LinearGradientMode mode)
    : rect_(r), begin_(begin), end_(end), angle_(angleOf(mode)) {}

LinearGradientBrush::LinearGradientBrush(const RectangleF& r, const QColor& begin, const QColor& end,
                                         float angle)
    : rect_(r), begin_(begin), end_(end), angle_(angle) {}

QBrush LinearGradientBrush::toQBrush() const {
    QPointF a, b;
    gradientLine(rect_, angle_, a, b);
    QLinearGradient g(a, b);
    if (!blend_.Colors.empty() && blend_.Colors.size() == blend_.Positions.size()) {
        for (size_t i = 0; i < blend_.Colors.size(); ++i)
            g.setColorAt(std::clamp<double>(blend_.Positions[i], 0, 1), Paintable(blend_.Colors[i]));
    } else {
        g.setColorAt(0, Paintable(begin_));
        g.setColorAt(1, Paintable(end_));
    }
    g.setSpread(QGradient::PadSpread);
    return QBrush(g);
}

QColor LinearGradientBrush::ColorAt(float x, float y) const {
    QPointF a, b;
    gradientLine(rect_, angle_, a, b);
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((x - a.x()) * d.x() + (y - a.y()) * d.y()) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    if (!blend_.Colors.empty() && blend_.Colors.size() == blend_.Positions.size()) {
        const auto& c = blend_.Colors;
        const auto& p = blend_.Positions;
        if (t <= p.front())
            return Paintable(c.front());
        for (size_t i = 1; i < c.size(); ++i) {
            if (t <= p[i]) {
                const double span = p[i] - p[i - 1];
                return lerp(Paintable(c[i - 1]), Paintable(c[i]), span > 0 ? (t - p[i - 1]) / span : 1);
            }
        }
        return Paintable(c.back());
    }
    return lerp(Paintable(begin_), Paintable(end_), t);
}

PathGradientBrush::PathGradientBrush(const RectangleF& ellipseBounds)
    : CenterColor(Colors::White()),
      SurroundColor(Colors::White()),
      CenterPoint(ellipseBounds.X + ellipseBounds.Width / 2, ellipseBounds.Y + ellipseBounds.Height / 2),
      bounds_(ellipseBounds) {}

QBrush PathGradientBrush::toQBrush() const {
    const double rx = bounds_.Width / 2.0, ry = bounds_.Height / 2.0;
    if (rx <= 0 || ry <= 0)
        return QBrush(Qt::NoBrush);
    const double cx = bounds_.X + rx, cy = bounds_.Y + ry;
    // A unit circle scaled to the ellipse; the focal point is the centre point.
    QRadialGradient g(QPointF(0, 0), 1.0, QPointF((CenterPoint.X - cx) / rx, (CenterPoint.Y - cy) / ry));
    g.setColorAt(0, Paintable(CenterColor));
    g.setColorAt(1, Paintable(SurroundColor));
    g.setSpread(QGradient::PadSpread);
    QBrush brush(g);
    brush.setTransform(QTransform(rx, 0, 0, ry, cx, cy));
    return brush;
}

QBrush ToQBrush(const Brush& b) {
    return std::visit([](const auto& x) { return x.toQBrush(); }, b);
}

QPen Pen::toQPen() const {
    QPen p(QBrush(Paintable(color_)), width_);
    p.setCapStyle(StartCap == Qt::RoundCap || EndCap == Qt::RoundCap ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

}  // namespace pellumo::platform::drawing
