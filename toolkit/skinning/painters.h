// Painters: small objects that each know how to fill one rectangle of a
// graphics surface. Controls and renderers keep them in fields and call them
// from their paint handlers.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/drawing_types.h"
#include "toolkit/skinning/glass_drawing.h"

namespace karvolin::windows::forms {

class IPainter {
public:
    virtual ~IPainter() = default;
    virtual void Paint(Graphics& g, const Rectangle& bounds) = 0;
};
using PainterPtr = std::shared_ptr<IPainter>;

class PainterBase : public IPainter {};

template <typename TState>
class IStateVisual {
public:
    virtual ~IStateVisual() = default;
    virtual void Paint(Graphics& g, const Rectangle& bounds, TState state) = 0;
};

template <typename TState>
class StateVisualBase : public IStateVisual<TState> {
public:
    void Paint(Graphics& g, const Rectangle& bounds, TState state) override {
        if (PainterPtr p = GetVisual(state))
            p->Paint(g, bounds);
    }
    virtual PainterPtr GetVisual(TState) { return nullptr; }
};

template <typename TParameter>
class IParameterVisual {
public:
    virtual ~IParameterVisual() = default;
    virtual void Paint(Graphics& g, const Rectangle& bounds, TParameter parameter) = 0;
};

class IObjectVisual {
public:
    virtual ~IObjectVisual() = default;
    virtual void Paint(Graphics& g, const Rectangle& bounds, const QVariant& value) = 0;
};

class IButtonStatePainter {
public:
    virtual ~IButtonStatePainter() = default;
    virtual void Paint(Graphics& g, const Rectangle& bounds, ButtonElementState state) = 0;
};

struct GradientColors {
    QColor BeginColor;
    QColor EndColor;
    GradientColors() = default;
    GradientColors(const QColor& b, const QColor& e) : BeginColor(b), EndColor(e) {}
    void Swap() { std::swap(BeginColor, EndColor); }
};

struct SplitGradientColors {
    QColor Border{141, 174, 217};
    QColor Line{205, 219, 238};
    GradientColors Top{QColor(228, 236, 246), QColor(214, 226, 241)};
    GradientColors Bottom{QColor(194, 212, 235), QColor(208, 222, 239)};
    QColor BackColor;
};

struct HighlightColors {
    QColor Border{238, 147, 17};
    QColor Line{240, 154, 30, 128};
    GradientColors UpperLeft{QColor(247, 207, 114), QColor(251, 230, 148)};
    GradientColors UpperRight{QColor(251, 230, 148), QColor(247, 207, 114)};
    GradientColors LowerRight{QColor(240, 157, 33), QColor(250, 226, 142)};
    GradientColors LowerLeft{QColor(240, 157, 33), QColor(250, 226, 142)};
};

class LinearGradientPainter : public PainterBase {
public:
    GradientColors Colors;
    LinearGradientMode Mode = LinearGradientMode::Horizontal;
    void Paint(Graphics& g, const Rectangle& r) override { FillGradient(g, r, Colors, Mode); }
    static void FillGradient(Graphics& g, const Rectangle& r, const GradientColors& colors, LinearGradientMode mode);
    static void FillVerticalGradient(Graphics& g, const Rectangle& r, const QColor& begin, const QColor& end);
};

class GradientPainter : public PainterBase {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
};

class BorderedGradientPainter : public PainterBase {
public:
    struct BorderedGradientColors {
        QColor BeginColor;
        QColor EndColor;
        QColor Border;
    };
    BorderedGradientColors Colors;
    void Paint(Graphics& g, const Rectangle& r) override;
    static std::shared_ptr<BorderedGradientPainter> CreateDefault();
};

class BorderPainter : public PainterBase {
public:
    std::optional<drawing::Pen> Pen;
    QColor Color;
    void Paint(Graphics& g, const Rectangle& r) override;
    static void DrawBorder(Graphics& g, const Rectangle& r, const QColor& color);
    static void DrawBorder(Graphics& g, const Rectangle& r, const QColor& color, float width);
    // Outlines r less one pixel in width and height, so the outline stays inside r.
    static void DrawRectangle(Graphics& g, const Rectangle& r, const drawing::Pen& pen);
};

class SolidFillPainter : public PainterBase {
public:
    SolidFillPainter() = default;
    explicit SolidFillPainter(const QColor& c) : Brush(SolidBrush(c)) {}
    std::optional<drawing::Brush> Brush;
    void Paint(Graphics& g, const Rectangle& r) override;
    static void FillRectangle(Graphics& g, const Rectangle& r, const QColor& color);
};

class BorderedFillPainter : public SolidFillPainter {
public:
    using SolidFillPainter::SolidFillPainter;
    std::optional<drawing::Pen> BorderPen;
    void Paint(Graphics& g, const Rectangle& r) override;
};

class VisualStylePainter : public PainterBase {
public:
    std::shared_ptr<VisualStyleRenderer> Renderer;
    bool IsEmpty() const { return !Renderer; }
    void Paint(Graphics& g, const Rectangle& r) override;
    static bool DrawElement(Graphics& g, const Rectangle& r, const VisualStyleElement& e);
    static bool DrawElement(Graphics& g, const Rectangle& r, const VisualStyleRenderer* renderer);
};

class ImagePainterBase : public PainterBase {
public:
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);
    float Opacity() const { return opacity_; }
    void SetOpacity(float o);
    bool HasImage() const { return !image_.isNull(); }

    static void DrawImage(Graphics& g, const QImage& image, const Rectangle& dest, float opacity);
    static void DrawImage(Graphics& g, const QImage& image, const Rectangle& dest, const Rectangle& src, float opacity);
    static void DrawImage(Graphics& g, const QImage& image, const RectangleF& dest, float opacity);
    static void DrawImage(Graphics& g, const QImage& image, const RectangleF& dest, const RectangleF& src,
                          float opacity);

private:
    QImage image_;
    float opacity_ = 1.0f;
};

class ImagePainter : public ImagePainterBase {
public:
    drawing::Padding Padding;
    void Paint(Graphics& g, const Rectangle& r) override { PaintImage(g, r, Image()); }
    void PaintImage(Graphics& g, const Rectangle& r, const QImage& image);
};

class SizeModeImagePainter : public ImagePainterBase {
public:
    ImageSizeMode SizeMode = ImageSizeMode::Zoom;
    void Paint(Graphics& g, const Rectangle& r) override;
    static void DrawImage(Graphics& g, const Rectangle& r, const QImage& image, ImageSizeMode mode, float opacity);
    using ImagePainterBase::DrawImage;
};

class AlignedImagePainter : public ImagePainterBase {
public:
    drawing::Size GetSize() const { return size_; }
    void SetSize(drawing::Size s) { size_ = s; }
    ContentAlignment Alignment() const { return alignment_; }
    void SetAlignment(ContentAlignment a) { alignment_ = a; }
    // Stored in designer code only when not empty.
    bool ShouldSerializeSize() const { return !size_.IsEmpty(); }
    void Paint(Graphics& g, const Rectangle& r) override;

private:
    drawing::Size size_;
    ContentAlignment alignment_ = ContentAlignment::MiddleCenter;
};

class EmptyVisual : public PainterBase {
public:
    void Paint(Graphics&, const Rectangle&) override {}
};

class TextVisualBase : public PainterBase {
public:
    QString Text;
};

class TextVisual : public TextVisualBase, public IParameterVisual<QString> {
public:
    QColor ForeColor = drawing::Colors::Black();
    QColor BackColor;
    QFont Font;
    int FormatFlags = drawing::TextFormatDefault;
    void Paint(Graphics& g, const Rectangle& r) override { Paint(g, r, Text); }
    void Paint(Graphics& g, const Rectangle& r, QString text) override;
    static void DrawText(Graphics& g, const Rectangle& r, const QString& text, const QColor& color, const QFont& font,
                         ContentAlignment alignment, const QColor& highlight = QColor());
};

class GroupShapePainter : public IPainter {
public:
    int Radius = 0;
    QColor BorderColor;
    forms::GroupAlignment GroupAlignment = forms::GroupAlignment::None;
    // The glass colour read while painting; the shared default when unset.
    const AnimatedColor* GlassColor = nullptr;
    void Paint(Graphics& g, const Rectangle& r) override;

protected:
    const AnimatedColor& glassColor() const { return GlassColor ? *GlassColor : GlassDrawing::DefaultGlassColor(); }
    virtual void FillShape(Graphics&, const GraphicsPath&, const Rectangle&) {}
};

class GlassShapePainter : public GroupShapePainter {
protected:
    void FillShape(Graphics& g, const GraphicsPath& path, const Rectangle& r) override;
};

class MiddleLinePainter : public PainterBase {
public:
    QColor Color;
    void Paint(Graphics& g, const Rectangle& r) override { DrawMiddleLine(g, r, Color); }
    static void DrawMiddleLine(Graphics& g, const Rectangle& r, const QColor& color);
};

class SplitGradientPainter : public PainterBase {
public:
    // One colour set shared by every split gradient painter of the process.
    static SplitGradientColors& Colors();
    void Paint(Graphics& g, const Rectangle& r) override;
};

class HighlightPainter : public PainterBase {
public:
    HighlightPainter() : colors_(&SharedColors()) {}
    // One colour set shared by every highlight painter of the process.
    static HighlightColors& SharedColors();
    const HighlightColors& Colors() const { return *colors_; }
    void Paint(Graphics& g, const Rectangle& r) override;

protected:
    explicit HighlightPainter(const HighlightColors* colors) : colors_(colors) {}

private:
    const HighlightColors* colors_;
};

class ReversedHighlightPainter : public HighlightPainter {
public:
    ReversedHighlightPainter();

private:
    static const HighlightColors* reversed();
};

class TriStatePainterSet : public StateVisualBase<std::optional<bool>> {
public:
    PainterPtr Null;
    PainterPtr True;
    PainterPtr False;
    PainterPtr GetVisual(std::optional<bool> state) override {
        if (!state)
            return Null;
        return *state ? True : False;
    }
};

class BoolPainterSet : public StateVisualBase<bool> {
public:
    PainterPtr TruePainter;
    PainterPtr FalsePainter;
    PainterPtr GetVisual(bool state) override { return state ? TruePainter : FalsePainter; }
};

// A plain control that lets its painter fill it.
class PainterControl : public QWidget {
    Q_OBJECT
public:
    explicit PainterControl(QWidget* parent = nullptr);
    PainterPtr Painter;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Background and border of button elements, one object for the process.
class ButtonElementPainter {
public:
    static ButtonElementPainter& Default();
    void FillBackground(Graphics& g, ButtonElementState state, const Rectangle& r);
    drawing::Brush CreateBrush(ButtonElementState state, const Rectangle& r);
    void PaintBorder(Graphics& g, ButtonElementState state, const Rectangle& r);
    void PaintButton(Graphics& g, ButtonElementState state, const Rectangle& r) { PaintBorder(g, state, r); }
    void PaintBackgroundAndBorder(Graphics& g, ButtonElementState state, const Rectangle& r);
    const ColorBlend& HotBlend();

private:
    ButtonElementPainter() = default;
    std::optional<ColorBlend> blend_;
};

// A painter with a padding around it, for callers that inset painters.
struct PaddedPainter {
    drawing::Padding Padding;
    PainterPtr Painter;
};

// Paints and hands back the path it filled.
class IPathPainter {
public:
    virtual ~IPathPainter() = default;
    virtual GraphicsPath Paint(Graphics& g, const Rectangle& bounds) = 0;
};

// Normal, hot and pressed images of a button.
class StateImageSet {
public:
    StateImageSet();
    std::shared_ptr<SizeModeImagePainter> Normal;
    std::shared_ptr<SizeModeImagePainter> Hot;
    std::shared_ptr<SizeModeImagePainter> Pressed;
    ImageSizeMode SizeMode() const { return Normal->SizeMode; }
    void SetSizeMode(ImageSizeMode m);
    PainterPtr GetPainter(ButtonElementState state) const;
};

}  // namespace karvolin::windows::forms
