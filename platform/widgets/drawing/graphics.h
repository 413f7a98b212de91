// The drawing surface of the painters: a thin layer over QPainter that keeps
// the platform's semantics in one place.
//  * Smoothing off: shapes fill and outline whole pixels, an outline of
//    (x, y, w, h) covers w + 1 by h + 1 pixels.
//  * Smoothing on: pixel centres lie on integer coordinates, so one-pixel
//    lines on whole coordinates stay sharp (drawn half a device pixel over).
//  * Images are placed on whole pixels without that offset.
//  * Empty colours paint nothing.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "platform/widgets/drawing/gdi_brushes.h"
#include "platform/widgets/drawing/gdi_colors.h"
#include "platform/widgets/drawing/gdi_geometry.h"
#include "platform/widgets/drawing/graphics_path.h"

namespace pellumo::platform::drawing {

enum class SmoothingMode { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };
enum class InterpolationMode { Default = 0, Low = 1, High = 2, Bilinear = 3, Bicubic = 4,
                               NearestNeighbor = 5, HighQualityBilinear = 6, HighQualityBicubic = 7 };
enum class TextRenderingHint { SystemDefault = 0, SingleBitPerPixelGridFit = 1, SingleBitPerPixel = 2,
                               AntiAliasGridFit = 3, AntiAlias = 4, ClearTypeGridFit = 5 };
enum class CombineMode { Replace = 0, Intersect = 1 };

// String layout inside a rectangle: near/centre/far on both axes.
enum class StringAlignment { Near = 0, Center = 1, Far = 2 };
struct StringFormat {
    StringAlignment Alignment = StringAlignment::Near;      // horizontal
    StringAlignment LineAlignment = StringAlignment::Near;  // vertical
    bool NoWrap = false;
    int toQtFlags() const;
};

struct SizeF {
    float Width = 0;
    float Height = 0;
};

class Graphics {
public:
    // Draws on the painter; restores the painter's state when destroyed.
    explicit Graphics(QPainter& painter);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPainter& painter() { return p_; }

    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    void SetSmoothingMode(SmoothingMode m);
    InterpolationMode GetInterpolationMode() const { return interpolation_; }
    void SetInterpolationMode(InterpolationMode m);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }
    void SetTextRenderingHint(TextRenderingHint h);
    bool IsAntiAliased() const { return smoothing_ == SmoothingMode::AntiAlias || smoothing_ == SmoothingMode::HighQuality; }

    void FillRectangle(const Brush& brush, const RectangleF& r);
    void FillRectangle(const QColor& color, const RectangleF& r) { FillRectangle(SolidBrush(color), r); }
    void DrawRectangle(const Pen& pen, const RectangleF& r);
    void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2);
    void DrawPath(const Pen& pen, const GraphicsPath& path);
    void FillPath(const Brush& brush, const GraphicsPath& path);
    void FillEllipse(const Brush& brush, const RectangleF& r);
    void FillPolygon(const Brush& brush, const std::vector<PointF>& points);
    void DrawArc(const Pen& pen, const RectangleF& r, float start, float sweep);

    // Draws the source part of the image into the destination; opacity in 0..1.
    void DrawImage(const QImage& image, const RectangleF& dest, const RectangleF& source, float opacity = 1.0f);
    void DrawImage(const QImage& image, const RectangleF& dest, float opacity = 1.0f);
    void DrawImageUnscaled(const QImage& image, int x, int y);

    void DrawString(const QString& text, const QFont& font, const QColor& color, const RectangleF& r,
                    const StringFormat& format = {});
    void DrawString(const QString& text, const QFont& font, const QColor& color, PointF at);
    SizeF MeasureString(const QString& text, const QFont& font, int wrapWidth = 0) const;

    void SetClip(const GraphicsPath& path, CombineMode mode = CombineMode::Replace);
    void SetClip(const QRegion& region, CombineMode mode = CombineMode::Replace);
    void ResetClip();
    bool HasClip() const { return p_.hasClipping(); }
    QPainterPath ClipPath() const { return p_.clipPath(); }
    void SetClipPath(const QPainterPath& clip, bool enabled);

    void TranslateTransform(float dx, float dy);
    void ScaleTransform(float sx, float sy);
    void ResetTransform();

private:
    // Applies the half-pixel offset while a smoothed shape is drawn.
    class ShapeScope;

    QPainter& p_;
    SmoothingMode smoothing_ = SmoothingMode::None;
    InterpolationMode interpolation_ = InterpolationMode::Default;
    TextRenderingHint textHint_ = TextRenderingHint::SystemDefault;
};

// A graphics over an image, for off-screen drawing.
class ImageGraphics {
public:
    explicit ImageGraphics(QImage& image) : painter_(&image), graphics_(painter_) {}
    Graphics& graphics() { return graphics_; }

private:
    QPainter painter_;
    Graphics graphics_;
};

}  // namespace pellumo::platform::drawing
