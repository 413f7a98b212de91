/*
 * Builds figures in a QPainterPath, with figureOpen_ deciding whether the next piece continues the
 * current figure or begins another. Arcs and lines enter through connectTo, which either draws a
 * joining segment or moves to the new start. Closed shapes clear the flag before and after, so
 * they neither join what came before nor get extended by what follows.
 */
#include "platform/widgets/drawing/graphics_path.h"

#include <cmath>

namespace pellumo::platform::drawing {

void GraphicsPath::connectTo(const QPointF& p) {
    if (figureOpen_) {
        // Skips the joining segment when the figure already ends at p, which avoids a line of zero
        // length.
        if (path_.currentPosition() != p)
            path_.lineTo(p);
    } else {
        path_.moveTo(p);
        figureOpen_ = true;
    }
}

void GraphicsPath::AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle) {
    if (w <= 0 || h <= 0) {
        connectTo(QPointF(x + w / 2.0, y + h / 2.0));
        return;
    }
    // For the box (0, 0, 10, 10), 90 degrees gives (5, 10), the bottom, because y grows downwards.
    const double rad = startAngle * M_PI / 180.0;
    // Point on the ellipse at the (clockwise) parametric angle.
    const QPointF start(x + w / 2.0 + w / 2.0 * std::cos(rad), y + h / 2.0 + h / 2.0 * std::sin(rad));
    // arcTo would itself draw a line from the last position; moving there first keeps a new figure
    // apart from the previous one.
    connectTo(start);
    // Qt measures counter-clockwise on screen: negate both angles.
    path_.arcTo(QRectF(x, y, w, h), -startAngle, -sweepAngle);
}

void GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
    connectTo(QPointF(x1, y1));
    path_.lineTo(QPointF(x2, y2));
}

void GraphicsPath::AddLines(const std::vector<PointF>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            connectTo(points[0].toQPointF());
        else
            path_.lineTo(points[i].toQPointF());
    }
}

void GraphicsPath::AddRectangle(const RectangleF& r) {
    figureOpen_ = false;
    path_.addRect(r.toQRectF());
    figureOpen_ = false;
}

void GraphicsPath::AddEllipse(const RectangleF& r) {
    figureOpen_ = false;
    path_.addEllipse(r.toQRectF());
    figureOpen_ = false;
}

void GraphicsPath::AddPolygon(const std::vector<PointF>& points) {
    if (points.empty())
        return;
    // Without this the polygon's first point would be joined to an open figure.
    figureOpen_ = false;
    AddLines(points);
    CloseFigure();
}

// The added figures stay as they are, open or closed, and are not joined to this path's current
// one.
void GraphicsPath::AddPath(const GraphicsPath& other) {
    path_.addPath(other.path_);
    figureOpen_ = false;
}

void GraphicsPath::CloseFigure() {
    if (figureOpen_)
        path_.closeSubpath();
    figureOpen_ = false;
}

// Leaves the current figure open, without a closing edge.
void GraphicsPath::StartFigure() { figureOpen_ = false; }

void GraphicsPath::Reset() {
    path_ = QPainterPath();
    figureOpen_ = false;
}

RectangleF GraphicsPath::GetBounds() const {
    const QRectF b = path_.boundingRect();
    return {float(b.x()), float(b.y()), float(b.width()), float(b.height())};
}

// Qt stores a curve as one CurveTo element and two data elements, of which the last is the end
// point. A move, a curve and a line are 5 elements but give 3 points here, so the result can be
// shorter than PointCount().
std::vector<PointF> GraphicsPath::Points() const {
    std::vector<PointF> out;
    for (int i = 0; i < path_.elementCount(); ++i) {
        const auto e = path_.elementAt(i);
        if (e.type == QPainterPath::CurveToDataElement) {
            // Keep only the end point of a curve (the last data element).
            if (i + 1 < path_.elementCount() &&
                path_.elementAt(i + 1).type == QPainterPath::CurveToDataElement)
                continue;
        } else if (e.type == QPainterPath::CurveToElement) {
            continue;
        }
        out.push_back(PointF(float(e.x), float(e.y)));
    }
    return out;
}

}  // namespace pellumo::platform::drawing
