// Small drawing helpers that painters and controls share: the paintable-
// rectangle test, placement of a size in a rectangle, alignment, centres,
// HSL colours, the animated colour of glass surfaces and text format flags.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/widgets/drawing/gdi_geometry.h"
#include "platform/widgets/drawing/graphics.h"

namespace pellumo::platform::drawing {

// True when the rectangle has no pixels to paint.
bool EmptyRectangleTest(const Rectangle& r);

// How an image of one size is placed in a rectangle.
enum class ImageSizeMode {
    Normal = 0,     // own size at the top-left corner
    Stretch = 1,    // fills the rectangle
    Center = 2,     // own size, centred
    Zoom = 3,       // largest size of the same aspect that fits, centred
    ScaleDown = 4,  // own size centred, shrunk like Zoom when it does not fit
};
Rectangle PlaceBySizeMode(Size size, const Rectangle& r, ImageSizeMode mode);
Rectangle AlignRectangle(Size size, const Rectangle& r, ContentAlignment alignment);
int VerticalCentre(const Rectangle& r);

// Vertical alignment of children in a panel.
enum class VAlignment { None = 0, Top = 1, Center = 2, Bottom = 3 };

StringFormat ToStringFormat(ContentAlignment alignment);

// A colour as hue (0..360), saturation (0..100) and lightness (0..100). A
// colour converted and not changed gives back exactly the same colour.
class HslColor {
public:
    explicit HslColor(const QColor& c);
    double Hue() const { return h_; }
    double Saturation() const { return s_; }
    double Lightness() const { return l_; }
    void SetHue(double h);
    void SetSaturation(double s);
    void SetLightness(double l);
    int Blue() const { return rgb_.blue(); }
    void SetBlue(int b);
    bool IsDark() const { return l_ < 50; }
    // Lightens dark colours and darkens light ones by amount (percent points).
    void Adjust(int amount);
    QColor ToColor() const { return rgb_; }

private:
    void fromRgb();
    void toRgb();
    QColor rgb_;
    double h_ = 0, s_ = 0, l_ = 0;
};

// The colour of a glass surface, moving from its current colour towards a
// target in steps.
class AnimatedColor {
public:
    AnimatedColor() = default;
    explicit AnimatedColor(const QColor& base) : base_(base), current_(base) {}
    QColor Base() const { return base_; }
    void SetBase(const QColor& c) { base_ = c; }
    QColor Current() const { return current_; }
    void SetCurrent(const QColor& c) { current_ = c; }
    int IntensityLevel() const { return intensity_; }
    void SetIntensityLevel(int v) { intensity_ = v; }
    // Moves every channel at most `amount` towards the target; true when reached.
    bool StepTowards(const QColor& target, int amount);
    // The current colour offset channel by channel (alpha, red, green, blue).
    QColor Add(int a, int r, int g, int b) const { return Add(current_, a, r, g, b); }
    static QColor Add(const QColor& c, int a, int r, int g, int b);

private:
    QColor base_ = QColor(0, 0, 0, 128);
    QColor current_ = QColor(0, 0, 0, 128);
    int intensity_ = 0;
};

// Text layout flags of the text renderer, values as the platform has them.
enum TextFormatFlags : int {
    TextFormatDefault = 0,
    HorizontalCenter = 0x1,
    Right = 0x2,
    VerticalCenter = 0x4,
    Bottom = 0x8,
    WordBreak = 0x10,
    SingleLine = 0x20,
    NoPrefix = 0x800,
    EndEllipsis = 0x8000,
};

// Draws text in a rectangle with the renderer's flags, fore on back colour.
void DrawText(Graphics& g, const QString& text, const QFont& font, const Rectangle& r, const QColor& fore,
              const QColor& back, int flags);

}  // namespace pellumo::platform::drawing
