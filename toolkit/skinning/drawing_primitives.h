// Stateless drawing helpers: the gradient colour table with its rounded
// outline, text with a blurred shadow, nine-slice images, scopes that change
// one graphics setting and restore it, text format flags of alignments and
// the check box and tree glyph elements of the visual style.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

class GradientColorTable {
public:
    static QColor MenuBackgroundBegin() { return QColor(233, 236, 250); }
    static QColor MenuBackgroundEnd() { return QColor(244, 247, 252); }
    static QColor MenuFill() { return QColor(240, 240, 240); }
    static QColor ImageMarginEnd() { return QColor(212, 216, 230); }
    static QColor ImageMarginBegin() { return QColor(244, 247, 252); }
    static QColor SeparatorShade() { return QColor(160, 160, 180); }
    static QColor LightBlueEnd() { return QColor(186, 228, 246); }
    static QColor BlueEnd() { return QColor(146, 202, 230); }
    static QColor LightBlueBegin() { return QColor(241, 248, 251); }
    static QColor LightBlueBorder() { return QColor(150, 217, 249); }
    static QColor OpenItemEnd() { return QColor(139, 195, 225); }
    static QColor OpenItemBorder() { return QColor(48, 127, 177); }
    static QColor MenuBorder() { return QColor(160, 160, 160); }
    static QColor CheckBackground() { return QColor(206, 237, 250); }
    static QColor StripEnd() { return QColor(196, 203, 219); }
    static QColor StripBegin() { return QColor(250, 250, 253); }
    static QColor StripBottomLine() { return QColor(181, 190, 206); }
    static QColor ButtonSelectedEnd() { return QColor(129, 192, 224); }
    static QColor ButtonSelectedBegin() { return QColor(237, 248, 253); }
    static QColor ButtonBorder() { return QColor(41, 153, 255); }
    static QColor ButtonPressedEnd() { return QColor(124, 177, 204); }
    static QColor ButtonPressedBegin() { return QColor(228, 245, 252); }

    // Corner arcs of size d and the four straight edges, inset by d/2
    // (rounded half to even).
    static void DrawRoundedOutline(Graphics& g, float x, float y, float w, float h, float d, const QColor& color);
    static GraphicsPath RoundedOutlinePath(float x, float y, float w, float h, float d);
};

// Text drawn over a shadow of itself that is blurred by drawing it small and
// stretching it back.
class TextEffect {
public:
    TextEffect();

    QString Text;
    QFont Font;
    drawing::Padding Padding;
    PointF Offset{3, 3};

    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& c);
    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& c);
    int ShadowAlpha() const { return shadowAlpha_; }
    void SetShadowAlpha(int a);
    QColor ShadowBrushColor() const { return shadowBrush_; }
    void SetShadowBrushColor(const QColor& c) { shadowBrush_ = c; }
    QColor TextBrushColor() const { return textBrush_; }
    void SetTextBrushColor(const QColor& c) { textBrush_ = c; }
    ContentAlignment TextAlign() const { return textAlign_; }
    void SetTextAlign(ContentAlignment a);
    const drawing::StringFormat& Format() const { return format_; }
    float ShadowBlur = 2.0f;
    void SetOffset(float d) { Offset = PointF(d, d); }
    void SetOffsets(float x, float y) { Offset = PointF(x, y); }

    void Draw(Graphics& g, const Rectangle& r);
    void Draw(Graphics& g, const Rectangle& r, const QString& text);
    void Draw(Graphics& g, const Rectangle& r, const QString& text, float blur, PointF offset);

    // Size of the shadow bitmap for a rectangle, or none when no shadow can be
    // drawn (blur not positive or no pixels).
    static std::optional<Size> ShadowBitmapSize(const Rectangle& r, float blur);

private:
    QColor textColor_;
    QColor textBrush_;
    QColor shadowColor_;
    QColor shadowBrush_;
    int shadowAlpha_ = 128;
    ContentAlignment textAlign_ = ContentAlignment::MiddleCenter;
    drawing::StringFormat format_;
};

class ImageLayout {
public:
    // Padding made to fit a rectangle: no negative part, and when two sides
    // are wider than the rectangle they share its width in proportion.
    static Padding FitPadding(const RectangleF& r, const Padding& p);
    static void DrawNineSlice(Graphics& g, const QImage& image, Size destination, const Padding& p);
    static void DrawNineSlice(Graphics& g, const QImage& image, const RectangleF& destination, const Padding& p,
                              std::optional<float> opacity = std::nullopt);
    static void DrawNineSlice(Graphics& g, const QImage& image, const RectangleF& destination,
                              const RectangleF& source, const Padding& p, std::optional<float> opacity = std::nullopt);
    static void DrawSlice(Graphics& g, const QImage& image, const RectangleF& destination, const RectangleF& source,
                          const Padding& p, ContentAlignment alignment);
    // Throws std::invalid_argument for a value that is not a content alignment.
    static RectangleF GetSlice(const RectangleF& rect, const Padding& p, ContentAlignment alignment);
    static int AlignX(drawing::HorizontalAlignment a, const Rectangle& r, int size);
    static int AlignY(drawing::VerticalAlignment a, const Rectangle& r, int size);
};

class TextFormatHelper {
public:
    static int GetFormatFlags(ContentAlignment a);
    static int GetHorizontalFlags(ContentAlignment a);
    static int GetVerticalFlags(ContentAlignment a);
};

// Remembers the smoothing mode and turns anti-aliasing on.
class GraphicsStateScope {
public:
    explicit GraphicsStateScope(Graphics& g) : g_(g), saved_(g.GetSmoothingMode()) {
        g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    }
    ~GraphicsStateScope() { g_.SetSmoothingMode(saved_); }
    GraphicsStateScope(const GraphicsStateScope&) = delete;
    GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;

private:
    Graphics& g_;
    drawing::SmoothingMode saved_;
};

// Remembers the text rendering hint and sets clear-type grid fitting.
class TextRenderingScope {
public:
    explicit TextRenderingScope(Graphics& g) : g_(g), saved_(g.GetTextRenderingHint()) {
        g.SetTextRenderingHint(drawing::TextRenderingHint::ClearTypeGridFit);
    }
    ~TextRenderingScope() { g_.SetTextRenderingHint(saved_); }
    TextRenderingScope(const TextRenderingScope&) = delete;
    TextRenderingScope& operator=(const TextRenderingScope&) = delete;

private:
    Graphics& g_;
    drawing::TextRenderingHint saved_;
};

// Intersects the clip with a path or region and sets the old clip back.
class ClipScope {
public:
    ClipScope(Graphics& g, const GraphicsPath& path);
    ClipScope(Graphics& g, const QRegion& region);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Graphics& g_;
    bool hadClip_;
    QPainterPath saved_;
};

// Check box and tree glyph parts of the platform style.
struct VisualStyleElement {
    enum class Kind { CheckBoxMixed, CheckBoxChecked, CheckBoxUnchecked, GlyphOpened, GlyphClosed };
    Kind kind;
    friend bool operator==(const VisualStyleElement&, const VisualStyleElement&) = default;
};

class VisualStyleRenderer {
public:
    explicit VisualStyleRenderer(VisualStyleElement e) : element_(e) {}
    VisualStyleElement Element() const { return element_; }
    void DrawBackground(Graphics& g, const Rectangle& r) const;

private:
    VisualStyleElement element_;
};

class VisualStyleElements {
public:
    static VisualStyleElement GetCheckBoxElement(std::optional<bool> value);
    static std::shared_ptr<VisualStyleRenderer> GetCheckBoxRenderer(std::optional<bool> value);
    static VisualStyleElement GetGlyphElement(bool open);
};

}  // namespace karvolin::windows::forms
