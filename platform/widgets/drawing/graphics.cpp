/*
 * Turns fills, outlines, images, text and clips into QPainter calls. The constructor saves the
 * painter's state and the destructor restores it, so pens, hints, clips and transforms set in
 * between do not outlast the object. Shapes and path clips are drawn inside a ShapeScope, which
 * shifts them while smoothing is on; images, text and region clips go to the painter without it.
 * Ellipses, polygons and arcs are first built as a GraphicsPath and handed to FillPath or
 * DrawPath, which open the scope for them.
 */
#include "platform/widgets/drawing/graphics.h"

#include <QFontMetricsF>
#include <QRegion>
#include <cmath>

namespace pellumo::platform::drawing {

// Combines one horizontal and one vertical Qt flag.
int StringFormat::toQtFlags() const {
    int f = 0;
    switch (Alignment) {
    case StringAlignment::Near:
        f |= Qt::AlignLeft;
        break;
    case StringAlignment::Center:
        f |= Qt::AlignHCenter;
        break;
    case StringAlignment::Far:
        f |= Qt::AlignRight;
        break;
    }
    switch (LineAlignment) {
    case StringAlignment::Near:
        f |= Qt::AlignTop;
        break;
    case StringAlignment::Center:
        f |= Qt::AlignVCenter;
        break;
    case StringAlignment::Far:
        f |= Qt::AlignBottom;
        break;
    }
    // Wrapping is the default; a format has to ask for single lines.
    if (!NoWrap)
        f |= Qt::TextWordWrap;
    return f;
}

// Holds the shifted world transform for as long as one drawing call runs. Scopes must not be
// nested: the inner one would add its half pixel to the outer one's and shift by a whole pixel.
class Graphics::ShapeScope {
public:
    explicit ShapeScope(Graphics& g) : g_(g), offset_(g.IsAntiAliased()) {
        if (offset_) {
            saved_ = g_.p_.worldTransform();
            // The translation is multiplied on the right, so it applies after the current
            // transform and stays half a device pixel at any scale: with a scale of 2, (3, 4) maps
            // to (6, 8) and then to (6.5, 8.5). The other order would give (7, 9).
            g_.p_.setWorldTransform(saved_ * QTransform::fromTranslate(0.5, 0.5));
        }
    }
    ~ShapeScope() {
        if (offset_)
            g_.p_.setWorldTransform(saved_);
    }

private:
    Graphics& g_;
    // Kept from construction, so the destructor restores exactly when a transform was saved.
    bool offset_;
    QTransform saved_;
};

Graphics::Graphics(QPainter& painter) : p_(painter) {
    // Must come before the hints below, so that restore() brings back the caller's own.
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

Graphics::~Graphics() { p_.restore(); }

// The hint and the half-pixel shift both follow smoothing_. Setting the hint directly on painter()
// would change one without the other.
void Graphics::SetSmoothingMode(SmoothingMode m) {
    smoothing_ = m;
    p_.setRenderHint(QPainter::Antialiasing, IsAntiAliased());
}

// Every mode except NearestNeighbor scales smoothly; the finer grades are only remembered for the
// getter.
void Graphics::SetInterpolationMode(InterpolationMode m) {
    interpolation_ = m;
    p_.setRenderHint(QPainter::SmoothPixmapTransform, m != InterpolationMode::NearestNeighbor);
}

// The two single-bit hints turn antialiasing off, the rest turn it on. Until this is called, the
// painter's own text hint stays in force.
void Graphics::SetTextRenderingHint(TextRenderingHint h) {
    textHint_ = h;
    const bool aliased = h == TextRenderingHint::SingleBitPerPixel || h == TextRenderingHint::SingleBitPerPixelGridFit;
    p_.setRenderHint(QPainter::TextAntialiasing, !aliased);
}

void Graphics::FillRectangle(const Brush& brush, const RectangleF& r) {
    if (r.HasNoArea())
        return;
    ShapeScope s(*this);
    p_.fillRect(r.toQRectF(), ToQBrush(brush));
}

void Graphics::DrawRectangle(const Pen& pen, const RectangleF& r) {
    // Zero is allowed, unlike in FillRectangle: an outline without width or height is still a
    // line.
    if (r.Width < 0 || r.Height < 0)
        return;
    ShapeScope s(*this);
    p_.setPen(pen.toQPen());
    // drawRect also fills with the current brush, so a brush left on the painter would cover the
    // interior.
    p_.setBrush(Qt::NoBrush);
    RectangleF q = r;
    if (pen.Alignment == PenAlignment::Inset && pen.Width() > 1) {
        // Inset keeps the whole stroke inside the outline's rectangle.
        const float h = (pen.Width() - 1) / 2;
        // A 3-pixel pen gives h = 1, so (10, 10, 20, 20) becomes (11, 11, 18, 18). Centred on 11,
        // and shifted by the scope when smoothed, the left stroke covers pixels 10 to 12.
        q.Inflate(-h, -h);
    }
    p_.drawRect(q.toQRectF());
}

void Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
    ShapeScope s(*this);
    p_.setPen(pen.toQPen());
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
    ShapeScope s(*this);
    p_.setPen(pen.toQPen());
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path.qpath());
}

void Graphics::FillPath(const Brush& brush, const GraphicsPath& path) {
    ShapeScope s(*this);
    p_.fillPath(path.qpath(), ToQBrush(brush));
}

void Graphics::FillEllipse(const Brush& brush, const RectangleF& r) {
    if (r.HasNoArea())
        return;
    // No ShapeScope here, because FillPath opens its own.
    GraphicsPath path;
    path.AddEllipse(r);
    FillPath(brush, path);
}

void Graphics::FillPolygon(const Brush& brush, const std::vector<PointF>& points) {
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    GraphicsPath path;
    path.AddPolygon(points);
    FillPath(brush, path);
}

void Graphics::DrawArc(const Pen& pen, const RectangleF& r, float start, float sweep) {
    if (r.HasNoArea())
        return;
    GraphicsPath path;
    path.AddArc(r, start, sweep);
    DrawPath(pen, path);
}

void Graphics::DrawImage(const QImage& image, const RectangleF& dest, const RectangleF& source, float opacity) {
    if (image.isNull() || dest.HasNoArea() || source.HasNoArea() || opacity <= 0)
        return;
    // Multiplied into the painter's opacity rather than replacing it: 0.5 on a painter already at
    // 0.5 draws at 0.25. Values of 1 and above leave the painter's opacity as it is.
    const qreal saved = p_.opacity();
    if (opacity < 1)
        p_.setOpacity(saved * opacity);
    p_.drawImage(dest.toQRectF(), image, source.toQRectF());
    p_.setOpacity(saved);
}

void Graphics::DrawImage(const QImage& image, const RectangleF& dest, float opacity) {
    DrawImage(image, dest, RectangleF(0, 0, float(image.width()), float(image.height())), opacity);
}

// Unscaled means without a destination size; the painter's world transform still applies.
void Graphics::DrawImageUnscaled(const QImage& image, int x, int y) {
    if (!image.isNull())
        p_.drawImage(QPoint(x, y), image);
}

void Graphics::DrawString(const QString& text, const QFont& font, const QColor& color, const RectangleF& r,
                          const StringFormat& format) {
    if (text.isEmpty() || IsEmpty(color))
        return;
    p_.setFont(font);
    p_.setPen(QPen(color));
    p_.drawText(r.toQRectF(), format.toQtFlags(), text);
}

void Graphics::DrawString(const QString& text, const QFont& font, const QColor& color, PointF at) {
    if (text.isEmpty() || IsEmpty(color))
        return;
    p_.setFont(font);
    p_.setPen(QPen(color));
    // The box only has to be larger than any real text. Aligned to its top left and without the
    // wrap flag, the text starts at the given point and breaks only at its own line breaks.
    p_.drawText(QRectF(at.X, at.Y, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
}

// Measures with the font alone and leaves the painter untouched, so its transform has no part in
// the result. A wrapWidth of zero or less means no wrapping.
SizeF Graphics::MeasureString(const QString& text, const QFont& font, int wrapWidth) const {
    QFontMetricsF fm(font);
    QRectF b;
    if (wrapWidth > 0)
        b = fm.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text);
    else
        b = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, text);
    return {float(b.width()), float(b.height())};
}

// Takes the same shift as FillPath, so the clip's edge meets a smoothed fill of the same path.
// Intersect without a clip in force acts as Replace.
void Graphics::SetClip(const GraphicsPath& path, CombineMode mode) {
    ShapeScope s(*this);
    p_.setClipPath(path.qpath(), mode == CombineMode::Intersect && p_.hasClipping() ? Qt::IntersectClip
                                                                                    : Qt::ReplaceClip);
}

void Graphics::SetClip(const QRegion& region, CombineMode mode) {
    p_.setClipRegion(region, mode == CombineMode::Intersect && p_.hasClipping() ? Qt::IntersectClip
                                                                                : Qt::ReplaceClip);
}

void Graphics::ResetClip() { p_.setClipping(false); }

// Takes a path as ClipPath() returns it. That path already contains any shift, so no scope is
// opened; the transform must be the same as when the path was read.
void Graphics::SetClipPath(const QPainterPath& clip, bool enabled) {
    if (enabled)
        p_.setClipPath(clip);
    else
        p_.setClipping(false);
}

// Applies before the transforms already set: after a scale of 2, moving by 10 shifts the drawing
// by 20 device pixels.
void Graphics::TranslateTransform(float dx, float dy) { p_.translate(dx, dy); }
void Graphics::ScaleTransform(float sx, float sy) { p_.scale(sx, sy); }
// Also drops a transform that the painter had before this object was made; that one returns only
// with the destructor.
void Graphics::ResetTransform() { p_.resetTransform(); }

}  // namespace pellumo::platform::drawing
