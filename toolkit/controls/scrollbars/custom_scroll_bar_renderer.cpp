/*
 * Paints the parts of a scroll bar onto a Graphics, keeping nothing between calls except cached
 * colours, painters and images. A Draw method first asks Skip whether the rectangle is worth
 * painting, then either picks a painter from the shared RendererPainters by orientation and state,
 * or takes an image and draws it into the rectangle. The painters read their colours by position,
 * so the order of a set's entries and the indexes passed to At must change together. Thumb
 * painters share one Paint per orientation, which hands half of the surface to the subclass
 * through SecondPart.
 */
#include "toolkit/controls/scrollbars/custom_scroll_bar_renderer.h"

#include <QPainter>
#include <QTransform>

#include "toolkit/skinning/drawing_primitives.h"

namespace karvolin::windows::forms {

namespace {

ColorSet MakeSet(std::vector<QColor> colors) { return std::make_shared<std::vector<QColor>>(std::move(colors)); }

// The area check lives here because callers pass strips computed by subtraction, which can shrink
// to nothing: a vertical background 4 pixels wide gives its second strip a width of (4 - 2) / 2 -
// 1 = 0.
void FillGradient(Graphics& g, const Rectangle& r, const QColor& a, const QColor& b, LinearGradientMode mode) {
    if (r.HasNoArea())
        return;
    g.FillRectangle(LinearGradientBrush(RectangleF(r), a, b, mode), RectangleF(r));
}

// The blend must hold at least one colour, since front() and back() are read without a check, and
// its positions must match its colours one for one.
void FillBlend(Graphics& g, const Rectangle& r, const ColorBlend& blend, LinearGradientMode mode) {
    if (r.HasNoArea())
        return;
    LinearGradientBrush brush(RectangleF(r), blend.Colors.front(), blend.Colors.back(), mode);
    // Replaces the plain two-colour run given to the constructor, so that the stops between the
    // ends count as well.
    brush.SetInterpolationColors(blend);
    g.FillRectangle(brush, RectangleF(r));
}

void Line(Graphics& g, const QColor& c, int x1, int y1, int x2, int y2) {
    // At() yields an invalid colour for a missing entry, and this test turns that into no line at
    // all.
    if (c.isValid())
        g.DrawLine(Pen(c), float(x1), float(y1), float(x2), float(y2));
}

// The rounded border of a thumb: corners of size 2, drawn inside r.
void RoundedBorder(Graphics& g, const Rectangle& r, const QColor& c) {
    if (c.isValid())
        GradientColorTable::DrawRoundedOutline(g, float(r.X), float(r.Y), float(r.Width - 1), float(r.Height - 1),
                                               2.0f, c);
}

QImage Rotated(const QImage& image, int degreesClockwise) {
    // Quarter turns swap the sides, so a 15x17 image comes back as 17x15. Positive angles turn
    // clockwise because y grows downwards.
    return image.transformed(QTransform().rotate(degreesClockwise));
}

// The glyph of a disabled button: grey at a lower opacity.
QImage DisabledGlyph(const QImage& glyph) {
    // The argument may be the cached glyph. QImage shares its pixels until one copy is written to,
    // so the writes below detach out and leave the cached image as it was.
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QColor c = out.pixelColor(x, y);
            // Transparent pixels are left alone, so the shape is kept. An opaque pixel ends with
            // alpha 255 * 3 / 4 = 191; multiplying first avoids 3 / 4 becoming 0 in integers.
            if (c.alpha() > 0)
                out.setPixelColor(x, y, QColor(160, 160, 160, c.alpha() * 3 / 4));
        }
    return out;
}

}  // namespace

void VerticalBackgroundPainter::Paint(Graphics& g, const Rectangle& r) {
    Line(g, At(0), r.Left() + 1, r.Top() + 1, r.Left() + 1, r.Bottom() - 1);
    Line(g, At(0), r.Right() - 2, r.Top() + 1, r.Right() - 2, r.Bottom() - 1);
    Line(g, At(1), r.Left() + 2, r.Top() + 1, r.Left() + 2, r.Bottom() - 1);
    // For r at 0 and 15 wide, the lines stand at x = 1, 2 and 13, and this strip is (15 - 2) / 2 =
    // 6 wide, covering columns 3 to 8.
    const Rectangle a(r.Left() + 3, r.Top(), (r.Width - 2) / 2, r.Height);
    FillGradient(g, a, At(2), At(3), LinearGradientMode::Horizontal);
    // Starts on the last column of a, so no gap can open between the two. In the 15-wide case it
    // covers columns 8 to 12 and stops just before the line at 13. Both strips have At(3) where
    // they meet, which hides the join.
    const Rectangle b(a.Right() - 1, r.Top(), (r.Width - 2) / 2 - 1, r.Height);
    FillGradient(g, b, At(3), At(4), LinearGradientMode::Horizontal);
}

void HorizontalBackgroundPainter::Paint(Graphics& g, const Rectangle& r) {
    Line(g, At(0), r.Left() + 1, r.Top() + 1, r.Right() - 1, r.Top() + 1);
    Line(g, At(0), r.Left() + 1, r.Bottom() - 2, r.Right() - 1, r.Bottom() - 2);
    Line(g, At(1), r.Left() + 1, r.Top() + 2, r.Right() - 1, r.Top() + 2);
    const Rectangle a(r.Left(), r.Top() + 3, r.Width, (r.Height - 2) / 2);
    FillGradient(g, a, At(2), At(3), LinearGradientMode::Vertical);
    const Rectangle b(r.Left(), a.Bottom() - 1, r.Width, (r.Height - 2) / 2);
    FillGradient(g, b, At(3), At(4), LinearGradientMode::Vertical);
}

void VerticalGradientPainter::Paint(Graphics& g, const Rectangle& r) {
    // Only the height follows r. The width is fixed at 15, starting one pixel in, so an r 17 wide
    // keeps one free column on either side.
    FillGradient(g, Rectangle(r.Left() + 1, r.Top(), 15, r.Height), At(0), At(1), LinearGradientMode::Horizontal);
}

void HorizontalGradientPainter::Paint(Graphics& g, const Rectangle& r) {
    // Here the height is the fixed side: 15 rows from the second row of r, whatever r.Height is.
    FillGradient(g, Rectangle(r.Left(), r.Top() + 1, r.Width, 15), At(0), At(1), LinearGradientMode::Vertical);
}

Rectangle MultiGradientPainter::SecondPartRectangle(const Rectangle& i) {
    // Subtracting the half, instead of halving twice, gives the odd pixel to this part: an inner
    // width of 13 splits into 6 and 7, with no column left over.
    return Rectangle(i.X + i.Width / 2, i.Y, i.Width - i.Width / 2, i.Height);
}

void MultiGradientPainter::Paint(Graphics& g, const Rectangle& r) {
    if (r.HasNoArea())
        return;
    // The inner rectangle leaves one pixel per side for the border. An r only 2 pixels wide has no
    // inside left, and then not even the border is drawn.
    const Rectangle i = r.Inflated(-1, -1);
    if (i.HasNoArea())
        return;
    // One row taller than i, so the gloss also runs beneath the bottom border. For r = (0, 0, 15,
    // 40), i is (1, 1, 13, 38) and p covers rows 1 to 39.
    const Rectangle p(i.X, i.Y, i.Width, i.Height + 1);
    FillGradient(g, p, At(1), At(2), LinearGradientMode::Horizontal);
    // Must follow the gloss, which spans the full inner width and would otherwise cover this half.
    SecondPart(g, SecondPartRectangle(i), i);
    Line(g, At(3), i.Right(), i.Y, i.Right(), i.Bottom());
    // Switched on only now, so the fills and straight lines above keep the caller's mode. It is
    // still on when Paint returns; DrawThumb puts the old mode back, and any other caller has to
    // do the same.
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    RoundedBorder(g, r, At(0));
}

Rectangle MultiGradientRowPainter::SecondPartRectangle(const Rectangle& i) {
    // With an inner height of 13 the upper part takes 6 rows and this one 7.
    return Rectangle(i.X, i.Y + i.Height / 2, i.Width, i.Height - i.Height / 2);
}

void MultiGradientRowPainter::Paint(Graphics& g, const Rectangle& r) {
    if (r.HasNoArea())
        return;
    const Rectangle i = r.Inflated(-1, -1);
    if (i.HasNoArea())
        return;
    // The extra pixel goes to the width here, so the gloss runs beneath the right border. The
    // steps below keep the order used for the vertical thumb, for the same reasons.
    const Rectangle p(i.X, i.Y, i.Width + 1, i.Height);
    FillGradient(g, p, At(1), At(2), LinearGradientMode::Vertical);
    SecondPart(g, SecondPartRectangle(i), i);
    Line(g, At(3), i.X, i.Bottom(), i.Right(), i.Bottom());
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    RoundedBorder(g, r, At(0));
}

// Uses entries 4 and 5 for the fill and 7 for a line down the left inner edge. The line comes from
// i, not q, because q starts in the middle of the thumb.
void MultiGradientLinePainter::SecondPart(Graphics& g, const Rectangle& q, const Rectangle& i) {
    FillGradient(g, q, At(4), At(5), LinearGradientMode::Horizontal);
    Line(g, At(7), i.X, i.Y, i.X, i.Bottom());
}

void MultiGradientBlendPainter::SecondPart(Graphics& g, const Rectangle& q, const Rectangle&) {
    // Entry 6 is the middle stop although it is listed after 5, so the run goes 4, 6, 5. No edge
    // line is drawn here.
    FillBlend(g, q, ColorBlend{{At(4), At(6), At(5)}, {0.0f, 0.5f, 1.0f}}, LinearGradientMode::Horizontal);
}

void MultiGradientRowLinePainter::SecondPart(Graphics& g, const Rectangle& q, const Rectangle& i) {
    FillGradient(g, q, At(4), At(5), LinearGradientMode::Vertical);
    // Runs along the top inner edge, the counterpart of the left edge on a vertical thumb.
    Line(g, At(7), i.X, i.Y, i.Right(), i.Y);
}

void MultiGradientRowBlendPainter::SecondPart(Graphics& g, const Rectangle& q, const Rectangle&) {
    FillBlend(g, q, ColorBlend{{At(4), At(6), At(5)}, {0.0f, 0.5f, 1.0f}}, LinearGradientMode::Vertical);
}

const QImage& ScrollBarResources::GripNormal() {
    static const QImage grip = [] {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        // Four rows of two dots, each a dark pixel with a light one below right.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 2; ++col) {
                // Dark pixels land on columns 1 and 5 and rows 0, 2, 4 and 6. The last light pixel
                // is then at (6, 7), still inside the 8x8 image.
                const int x = 1 + col * 4;
                const int y = row * 2;
                img.setPixelColor(x, y, QColor(104, 121, 151));
                img.setPixelColor(x + 1, y + 1, QColor(255, 255, 255));
            }
        return img;
    }();
    return grip;
}

const QImage& ScrollBarResources::ScrollBarArrowDown() {
    static const QImage glyph = [] {
        QImage img(9, 5, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        for (int y = 0; y < 5; ++y)
            for (int x = y; x < 9 - y; ++x)
                img.setPixelColor(x, y, GlyphColor());
        return img;
    }();
    return glyph;
}

const ColorSet& CustomScrollBarRenderer::BackgroundColors() {
    // Entries 0 and 1 colour the edge lines; 2, 3 and 4 are the gradient's start, middle and end.
    static const ColorSet s = MakeSet({QColor(235, 237, 239), QColor(252, 252, 252), QColor(247, 247, 247),
                                       QColor(238, 238, 238), QColor(240, 240, 240)});
    return s;
}

const ColorSet& CustomScrollBarRenderer::PressedTrackColors() {
    static const ColorSet s = MakeSet({QColor(204, 204, 204), QColor(220, 220, 220)});
    return s;
}

// Thumb sets are read by position: 0 border, 1 and 2 gloss, 3 far edge line, 4 and 5 second half,
// 6 the blend's middle stop, 7 near edge line. Dropping an entry would shift the ones after it.
const ColorSet& CustomScrollBarRenderer::ThumbNormalColors() {
    // The last entry is read by no painter of the normal state.
    static const ColorSet s = MakeSet({QColor(96, 111, 148), QColor(232, 233, 233), QColor(230, 233, 241),
                                       QColor(233, 237, 242), QColor(209, 218, 228), QColor(218, 227, 235),
                                       QColor(190, 202, 219), QColor()});
    return s;
}

const ColorSet& CustomScrollBarRenderer::ThumbHotColors() {
    static const ColorSet s = MakeSet({QColor(60, 110, 176), QColor(187, 204, 228), QColor(205, 227, 254),
                                       QColor(252, 253, 255), QColor(170, 207, 247), QColor(219, 232, 251),
                                       QColor(190, 202, 219), QColor(233, 233, 235)});
    return s;
}

const ColorSet& CustomScrollBarRenderer::ThumbPressedColors() {
    static const ColorSet s = MakeSet({QColor(23, 73, 138), QColor(154, 184, 225), QColor(166, 202, 250),
                                       QColor(221, 235, 251), QColor(110, 166, 240), QColor(194, 218, 248),
                                       QColor(190, 202, 219), QColor(194, 211, 231)});
    return s;
}

const std::vector<QColor>& CustomScrollBarRenderer::ArrowFrameColors() {
    static const std::vector<QColor> f{QColor(135, 146, 160), QColor(140, 151, 165), QColor(128, 139, 153),
                                       QColor(99, 110, 125)};
    return f;
}

// Colours come in begin and end pairs, used by CreateArrowButtonImage as 0-1 upper inner, 2-3
// upper rim, 4-5 lower inner and 6-7 lower rim. Up and down states share a row because direction
// is added later by rotation.
std::vector<QColor> CustomScrollBarRenderer::ArrowFillRow(ScrollBarArrowButtonState state) {
    using S = ScrollBarArrowButtonState;
    switch (state) {
    case S::UpActive:
    case S::DownActive:
        return {QColor(223, 236, 252), QColor(207, 225, 248), QColor(245, 249, 255), QColor(237, 244, 252),
                QColor(244, 249, 255), QColor(244, 249, 255), QColor(251, 253, 255), QColor(251, 253, 255)};
    case S::UpHot:
    case S::DownHot:
        return {QColor(205, 222, 243), QColor(186, 208, 235), QColor(238, 244, 252), QColor(229, 237, 247),
                QColor(223, 234, 247), QColor(241, 246, 254), QColor(243, 247, 252), QColor(250, 252, 255)};
    case S::UpPressed:
    case S::DownPressed:
        return {QColor(215, 220, 225), QColor(195, 202, 210), QColor(242, 244, 245), QColor(232, 235, 238),
                QColor(226, 228, 230), QColor(230, 233, 236), QColor(244, 245, 245), QColor(245, 247, 248)};
    default:
        return {};
    }
}

namespace {

// Hot and pressed thumbs use the line painters and the normal thumb the blend painters, so the
// states differ in structure as well as in colour.
struct RendererPainters {
    VerticalBackgroundPainter vBackground;
    HorizontalBackgroundPainter hBackground;
    VerticalGradientPainter vTrack;
    HorizontalGradientPainter hTrack;
    MultiGradientBlendPainter vThumbNormal;
    MultiGradientLinePainter vThumbHot;
    MultiGradientLinePainter vThumbPressed;
    MultiGradientRowBlendPainter hThumbNormal;
    MultiGradientRowLinePainter hThumbHot;
    MultiGradientRowLinePainter hThumbPressed;

    RendererPainters() {
        // Copies the shared pointer, not the colours: both painters and the static accessor refer
        // to one vector, so a change made through any of them shows in all.
        vBackground.Colors = hBackground.Colors = CustomScrollBarRenderer::BackgroundColors();
        vTrack.Colors = hTrack.Colors = CustomScrollBarRenderer::PressedTrackColors();
        vThumbNormal.Colors = hThumbNormal.Colors = CustomScrollBarRenderer::ThumbNormalColors();
        vThumbHot.Colors = hThumbHot.Colors = CustomScrollBarRenderer::ThumbHotColors();
        vThumbPressed.Colors = hThumbPressed.Colors = CustomScrollBarRenderer::ThumbPressedColors();
    }
    static RendererPainters& Get() {
        // Built on first use, which in turn builds the colour sets it needs, so no start-up order
        // between static objects matters.
        static RendererPainters p;
        return p;
    }
};

}  // namespace

bool CustomScrollBarRenderer::Skip(Graphics& g, const Rectangle& r) {
    if (drawing::EmptyRectangleTest(r) || r.IsEmpty())
        return true;
    // A coarse test against the clip's bounding box. A rectangle inside the box but outside an
    // irregular clip shape is still painted and left to the clip itself.
    if (g.HasClip() && !g.ClipPath().boundingRect().intersects(r.toQRectF()))
        return true;
    return false;
}

void CustomScrollBarRenderer::DrawBackground(Graphics& g, const Rectangle& r, ScrollBarOrientation o) {
    if (Skip(g, r))
        return;
    auto& p = RendererPainters::Get();
    if (o == ScrollBarOrientation::Vertical)
        p.vBackground.Paint(g, r);
    else
        p.hBackground.Paint(g, r);
}

void CustomScrollBarRenderer::DrawTrack(Graphics& g, const Rectangle& r, ScrollBarState state,
                                        ScrollBarOrientation o) {
    // States other than pressed paint nothing, so whatever DrawBackground put there stays visible.
    if (Skip(g, r) || state != ScrollBarState::Pressed)
        return;
    auto& p = RendererPainters::Get();
    if (o == ScrollBarOrientation::Vertical)
        p.vTrack.Paint(g, r);
    else
        p.hTrack.Paint(g, r);
}

void CustomScrollBarRenderer::DrawThumb(Graphics& g, const Rectangle& r, ScrollBarState state,
                                        ScrollBarOrientation o) {
    // A disabled bar shows no thumb. States other than hot and pressed fall through to the normal
    // painter below.
    if (Skip(g, r) || state == ScrollBarState::Disabled)
        return;
    auto& p = RendererPainters::Get();
    const bool v = o == ScrollBarOrientation::Vertical;
    IPainter* painter = nullptr;
    if (state == ScrollBarState::Hot)
        painter = v ? static_cast<IPainter*>(&p.vThumbHot) : &p.hThumbHot;
    else if (state == ScrollBarState::Pressed)
        painter = v ? static_cast<IPainter*>(&p.vThumbPressed) : &p.hThumbPressed;
    else
        painter = v ? static_cast<IPainter*>(&p.vThumbNormal) : &p.hThumbNormal;
    // The thumb painters switch smoothing on for the border.
    const auto smoothing = g.GetSmoothingMode();
    // May return early on a tiny r without touching the mode; restoring it afterwards does no harm
    // in that case.
    painter->Paint(g, r);
    g.SetSmoothingMode(smoothing);
}

const QImage& CustomScrollBarRenderer::HorizontalGrip() {
    static const QImage grip = Rotated(ScrollBarResources::GripNormal(), 90);
    return grip;
}

void CustomScrollBarRenderer::DrawThumbGrip(Graphics& g, const Rectangle& r, ScrollBarOrientation o) {
    if (Skip(g, r))
        return;
    const QImage& image = o == ScrollBarOrientation::Vertical ? ScrollBarResources::GripNormal() : HorizontalGrip();
    const Rectangle dest = GetGripRectangle(r, o, image);
    // The scaled side can round down to zero: an r 1 pixel wide gives 8 * 1 / 15 = 0.
    if (dest.HasNoArea())
        return;
    g.DrawImage(image, RectangleF(dest), 0.8f);
}

Rectangle CustomScrollBarRenderer::GetGripRectangle(const Rectangle& r, ScrollBarOrientation o, const QImage& image) {
    // Both sizes are overwritten below, so all that remains of the inflation is the origin moved
    // by one pixel right and down.
    Rectangle g = r.Inflated(-1, -1);
    if (o == ScrollBarOrientation::Vertical) {
        // Only the side across the bar scales, with 15 as the width at which the image keeps its
        // size. Multiplying first matters: 8 * 10 / 15 = 5, while 10 / 15 would give 0.
        g.Width = image.width() * r.Width / 15;
        g.Height = image.height();
    } else {
        g.Width = image.width();
        g.Height = image.height() * r.Height / 15;
    }
    // For r = (0, 0, 15, 40) and the 8x8 grip, x is 1 + 7 - 4 = 4 and y is 1 + 20 - 4 = 17.
    g.Offset(r.Width / 2 - g.Width / 2, r.Height / 2 - g.Height / 2);
    return g;
}

QImage CustomScrollBarRenderer::CreateArrowButtonImage(ScrollBarArrowButtonState state) {
    QImage image(15, 17, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Qt wants dots per metre: 72 per inch is 72 / 0.0254, cut to 2834.
    image.setDotsPerMeterX(int(72 / 0.0254));
    image.setDotsPerMeterY(int(72 / 0.0254));
    {
        drawing::ImageGraphics ig(image);
        Graphics& g = ig.graphics();
        g.SetSmoothingMode(drawing::SmoothingMode::None);
        g.SetInterpolationMode(drawing::InterpolationMode::Low);
        const std::vector<QColor> m = ArrowFillRow(state);
        // An empty row means a bare glyph on a transparent face; the indexing below relies on all
        // eight colours being there.
        if (!m.empty()) {
            const auto& f = ArrowFrameColors();
            // The top and bottom lines run from x = 1 to x = 13 inclusive.
            g.FillRectangle(f[0], RectangleF(1, 0, 13, 1));
            g.FillRectangle(f[1], RectangleF(1, 16, 13, 1));
            // One brush spans the full width and serves both side strips, so the left column takes
            // its colour near f[2] and the right one near f[0]. The strips cover rows 1 to 15,
            // which leaves the four corner pixels transparent.
            LinearGradientBrush side(RectangleF(0, 1, 15, 15), f[2], f[0], LinearGradientMode::Horizontal);
            side.SetInterpolationColors(ColorBlend{{f[2], f[3], f[0]}, {0.0f, 0.5f, 1.0f}});
            g.FillRectangle(side, RectangleF(0, 1, 1, 15));
            g.FillRectangle(side, RectangleF(14, 1, 1, 15));
            // The wider fill goes first and the narrower one over it, leaving a one-pixel rim:
            // columns 1 and 13, and row 7 in this upper half. The lower half fills rows 8 to 15
            // and has a rim only at the sides.
            FillGradient(g, Rectangle(1, 1, 13, 7), m[2], m[3], LinearGradientMode::Horizontal);
            FillGradient(g, Rectangle(2, 1, 11, 6), m[0], m[1], LinearGradientMode::Horizontal);
            FillGradient(g, Rectangle(1, 8, 13, 8), m[6], m[7], LinearGradientMode::Horizontal);
            FillGradient(g, Rectangle(2, 8, 11, 8), m[4], m[5], LinearGradientMode::Horizontal);
        }
        const QImage& glyph = ScrollBarResources::ScrollBarArrowDown();
        const bool disabled =
            state == ScrollBarArrowButtonState::UpDisabled || state == ScrollBarArrowButtonState::DownDisabled;
        // The 9x5 glyph at (3, 6) has 3 columns free on each side and 6 rows above and below, so
        // it stays centred after any quarter turn.
        g.DrawImageUnscaled(disabled ? DisabledGlyph(glyph) : glyph, 3, 6);
    }
    return image;
}

// The arrow's direction comes from topOrLeft and the orientation; the up or down in state only
// selects colours and the disabled look.
void CustomScrollBarRenderer::DrawArrowButton(Graphics& g, const Rectangle& r, ScrollBarArrowButtonState state,
                                              bool topOrLeft, ScrollBarOrientation o) {
    if (Skip(g, r))
        return;
    QImage image = CreateArrowButtonImage(state);
    if (o == ScrollBarOrientation::Vertical) {
        if (topOrLeft)
            image = Rotated(image, 180);
    } else {
        // The glyph points down, so 90 degrees clockwise makes it point left and 270 right. The
        // image is then 17x15 before it is fitted to r.
        image = Rotated(image, topOrLeft ? 90 : 270);
    }
    g.DrawImage(image, RectangleF(r));
}

}  // namespace karvolin::windows::forms
