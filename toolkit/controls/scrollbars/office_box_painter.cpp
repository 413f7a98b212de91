/*
 * Paints simple gradient boxes for a scroll bar's track, thumb and end buttons, with grip lines or
 * an arrow on top. The methods are static and keep no state: thumb and buttons ask GetBoxColors
 * for their colours on each call, pass them through StateBox to GradientBox, and then draw the
 * mark over the finished box. An invalid border colour means no outline.
 */
#include "toolkit/controls/scrollbars/office_box_painter.h"

#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

namespace {

// Two-colour gradient box with a one-pixel border; a horizontal bar's parts
// run top to bottom, a vertical bar's left to right.
void GradientBox(Graphics& g, const Rectangle& r, const QColor& begin, const QColor& end, const QColor& border,
                 bool horizontal) {
    if (r.HasNoArea())
        return;
    const auto mode = horizontal ? LinearGradientMode::Vertical : LinearGradientMode::Horizontal;
    g.FillRectangle(LinearGradientBrush(RectangleF(r), begin, end, mode), RectangleF(r));
    if (border.isValid())
        BorderPainter::DrawRectangle(g, r, Pen(border));
}

// The border is passed apart from c because the thumb and the buttons use different members of it.
void StateBox(Graphics& g, const Rectangle& r, const OfficeBoxColors& c, const QColor& border, bool horizontal,
              bool pressed) {
    if (pressed)
        GradientBox(g, r, c.ActiveBegin, c.ActiveEnd, border, horizontal);
    else
        GradientBox(g, r, c.NormalBegin, c.NormalEnd, border, horizontal);
}

void Arrow(Graphics& g, const std::vector<PointF>& points) {
    g.FillPolygon(SolidBrush(OfficeBoxPainter::ArrowColor()), points);
}

}  // namespace

OfficeBoxColors OfficeBoxPainter::GetBoxColors(const ProfessionalColorTable& t) {
    OfficeBoxColors c;
    c.NormalBegin = t.OverflowButtonGradientBegin();
    c.NormalEnd = t.OverflowButtonGradientMiddle();
    c.ActiveBegin = t.RaftingContainerGradientEnd();
    // The same end colour as in the normal state, so pressing changes only the beginning of the
    // gradient.
    c.ActiveEnd = t.OverflowButtonGradientMiddle();
    c.Border = t.MenuBorder();
    return c;
}

// Fill and outline are independent: an invalid colour drops just its own step. The outline comes
// second, or the fill would cover it.
void OfficeBoxPainter::DrawBox(Graphics& g, const Rectangle& r, const QColor& fill, const QColor& border) {
    if (r.HasNoArea())
        return;
    if (fill.isValid())
        g.FillRectangle(fill, RectangleF(r));
    if (border.isValid())
        BorderPainter::DrawRectangle(g, r, Pen(border));
}

void OfficeBoxPainter::DrawTrack(Graphics& g, const Rectangle& r, const ProfessionalColorTable& t) {
    DrawBox(g, r, t.MenuItemPressedGradientEnd(), t.MenuBorder());
}

void OfficeBoxPainter::DrawThumb(Graphics& g, const Rectangle& r, const ProfessionalColorTable& t, bool horizontal,
                                 bool pressed) {
    if (r.Width <= 0 || r.Height <= 0)
        return;
    const OfficeBoxColors c = GetBoxColors(t);
    StateBox(g, r, c, c.Border, horizontal, pressed);
    // Integer centre, so the grip lands on whole pixels: r = (0, 0, 15, 40) gives (7, 20).
    const int cx = r.Left() + r.Width / 2;
    const int cy = r.Top() + r.Height / 2;
    const Pen grip(GripColor());
    // Four lines, 2 pixels apart, drawn across the bar. On that vertical thumb they lie at y = 16,
    // 18, 20 and 22, from x = 3 to 11. Spacing and length are fixed and do not scale with the
    // thumb.
    for (int d : {-4, -2, 0, 2}) {
        if (horizontal)
            g.DrawLine(grip, float(cx + d), float(cy - 4), float(cx + d), float(cy + 4));
        else
            g.DrawLine(grip, float(cx - 4), float(cy + d), float(cx + 4), float(cy + d));
    }
}

void OfficeBoxPainter::DrawFirstButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& t,
                                       bool horizontal, bool pressed) {
    ArrowButton(g, r, t, horizontal, pressed, true);
}

void OfficeBoxPainter::DrawSecondButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& t,
                                        bool horizontal, bool pressed) {
    ArrowButton(g, r, t, horizontal, pressed, false);
}

void OfficeBoxPainter::ArrowButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& t, bool horizontal,
                                   bool pressed, bool first) {
    if (r.HasNoArea())
        return;
    const OfficeBoxColors c = GetBoxColors(t);
    // GetBoxColors leaves ArrowBorder empty, so the buttons get their gradient without an outline.
    StateBox(g, r, c, c.ArrowBorder, horizontal, pressed);
    const float cx = float(r.Left() + r.Width / 2);
    const float cy = float(r.Top() + r.Height / 2);
    // The tip 5 pixels in from the near edge (first) or 10 (second); the base the other way.
    const float tip = first ? 5.0f : 10.0f;
    // Both offsets count from the left or top edge, so swapping them mirrors the arrow. With r =
    // (0, 0, 15, 15), the first horizontal button has its tip at (5, 7) and its base at (10, 2)
    // and (10, 12), pointing left; the second has its tip at (10, 7).
    const float base = first ? 10.0f : 5.0f;
    const float l = float(r.Left()), top = float(r.Top());
    if (horizontal)
        Arrow(g, {{l + tip, cy}, {l + base, cy - 5}, {l + base, cy + 5}});
    else
        Arrow(g, {{cx, top + tip}, {cx - 5, top + base}, {cx + 5, top + base}});
}

}  // namespace karvolin::windows::forms
