// The drawing of the custom scroll bar: its colour sets, its painters, the
// grip and arrow images (painted in code) and the renderer that the bar calls
// for each of its parts.
#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "toolkit/controls/scrollbars/scroll_types.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

// A colour set shared by the painters made with it.
using ColorSet = std::shared_ptr<std::vector<QColor>>;

// Reads past the end of a set give an empty colour, which paints nothing.
class ColorSetPainter : public PainterBase {
public:
    ColorSet Colors;

protected:
    QColor At(size_t i) const { return Colors && i < Colors->size() ? (*Colors)[i] : QColor(); }
};

class VerticalBackgroundPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
};

class HorizontalBackgroundPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
};

class VerticalGradientPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
};

class HorizontalGradientPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
};

// The thumb of a vertical bar: a gloss over the inner rectangle, a second
// part that the subclasses fill, a light line and a rounded border.
class MultiGradientPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
    // The second part covers the right half of the inner rectangle.
    static Rectangle SecondPartRectangle(const Rectangle& inner);

protected:
    virtual void SecondPart(Graphics&, const Rectangle& /*q*/, const Rectangle& /*inner*/) {}
};

// The thumb of a horizontal bar: the same turned by 90 degrees.
class MultiGradientRowPainter : public ColorSetPainter {
public:
    void Paint(Graphics& g, const Rectangle& r) override;
    // The second part covers the lower half of the inner rectangle.
    static Rectangle SecondPartRectangle(const Rectangle& inner);

protected:
    virtual void SecondPart(Graphics&, const Rectangle&, const Rectangle&) {}
};

class MultiGradientLinePainter : public MultiGradientPainter {
protected:
    void SecondPart(Graphics& g, const Rectangle& q, const Rectangle& inner) override;
};

class MultiGradientBlendPainter : public MultiGradientPainter {
protected:
    void SecondPart(Graphics& g, const Rectangle& q, const Rectangle& inner) override;
};

class MultiGradientRowLinePainter : public MultiGradientRowPainter {
protected:
    void SecondPart(Graphics& g, const Rectangle& q, const Rectangle& inner) override;
};

class MultiGradientRowBlendPainter : public MultiGradientRowPainter {
protected:
    void SecondPart(Graphics& g, const Rectangle& q, const Rectangle& inner) override;
};

// The bar's images, painted in code on first use.
class ScrollBarResources {
public:
    // An 8x8 grip of raised dots.
    static const QImage& GripNormal();
    // A 9x5 downward arrow glyph.
    static const QImage& ScrollBarArrowDown();
    static QColor GlyphColor() { return QColor(77, 97, 133); }
};

class CustomScrollBarRenderer {
public:
    static const ColorSet& BackgroundColors();
    static const ColorSet& PressedTrackColors();
    static const ColorSet& ThumbNormalColors();
    static const ColorSet& ThumbHotColors();
    static const ColorSet& ThumbPressedColors();
    static const std::vector<QColor>& ArrowFrameColors();
    // The eight fill colours of an arrow state's row; empty for the normal
    // and disabled states, which have no frame.
    static std::vector<QColor> ArrowFillRow(ScrollBarArrowButtonState state);

    static void DrawBackground(Graphics& g, const Rectangle& r, ScrollBarOrientation orientation);
    static void DrawTrack(Graphics& g, const Rectangle& r, ScrollBarState state, ScrollBarOrientation orientation);
    static void DrawThumb(Graphics& g, const Rectangle& r, ScrollBarState state, ScrollBarOrientation orientation);
    static void DrawThumbGrip(Graphics& g, const Rectangle& r, ScrollBarOrientation orientation);
    static void DrawArrowButton(Graphics& g, const Rectangle& r, ScrollBarArrowButtonState state, bool topOrLeft,
                                ScrollBarOrientation orientation);

    static Rectangle GetGripRectangle(const Rectangle& r, ScrollBarOrientation orientation, const QImage& image);
    // A 15x17 button face with the arrow glyph pointing down.
    static QImage CreateArrowButtonImage(ScrollBarArrowButtonState state);
    // The horizontal grip: the vertical one turned 90 degrees clockwise.
    static const QImage& HorizontalGrip();

private:
    static bool Skip(Graphics& g, const Rectangle& r);
};

}  // namespace karvolin::windows::forms
