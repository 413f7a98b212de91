// A figure-based path with the platform's drawing rules over QPainterPath:
// arc angles run clockwise on screen (0 degrees at three o'clock, 90 at six),
// each arc or line joins the open figure with a straight segment, and a
// closed figure makes the next addition start a new one.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <vector>

#include "platform/widgets/drawing/gdi_geometry.h"

namespace pellumo::platform::drawing {

class GraphicsPath {
public:
    GraphicsPath() = default;

    // An arc of the ellipse inside (x, y, w, h) from startAngle sweeping
    // sweepAngle degrees clockwise. A degenerate ellipse adds its centre
    // point, so zero radii give square corners instead of failing.
    void AddArc(float x, float y, float w, float h, float startAngle, float sweepAngle);
    void AddArc(const RectangleF& r, float startAngle, float sweepAngle) {
        AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    void AddLine(float x1, float y1, float x2, float y2);
    void AddLine(PointF a, PointF b) { AddLine(a.X, a.Y, b.X, b.Y); }
    void AddLines(const std::vector<PointF>& points);
    void AddRectangle(const RectangleF& r);
    void AddEllipse(const RectangleF& r);
    void AddPolygon(const std::vector<PointF>& points);
    void AddPath(const GraphicsPath& other);
    void CloseFigure();
    void StartFigure();
    void Reset();

    bool IsEmpty() const { return path_.elementCount() == 0; }
    RectangleF GetBounds() const;
    int PointCount() const { return path_.elementCount(); }
    // Whether the figure's interior (alternate fill rule) holds the point.
    bool IsVisible(float x, float y) const { return path_.contains(QPointF(x, y)); }

    const QPainterPath& qpath() const { return path_; }
    // The corner points of the figures, in order (arcs as their curve ends).
    std::vector<PointF> Points() const;

private:
    void connectTo(const QPointF& p);

    QPainterPath path_;
    bool figureOpen_ = false;
};

}  // namespace pellumo::platform::drawing
