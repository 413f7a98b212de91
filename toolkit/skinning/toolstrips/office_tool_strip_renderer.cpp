/*
 * Paints menu strips, drop-down menus and status strips with glossy, cut-cornered item highlights.
 * Each paint handler reads the item's or strip's state and either draws the step with its own
 * shapes and colour sets or hands it to the base renderer. Item highlights run through
 * DrawGradientItem or DrawSplitParts, which fill an inset area first and stroke the border last.
 * The path builders and rectangle helpers are pure geometry with no painting, so fills, strokes
 * and clips can share one outline. No handler here stores anything in the renderer: fixed colours
 * come from constants and static sets, and the rest from the colour table given to the base class.
 */
#include "toolkit/skinning/toolstrips/office_tool_strip_renderer.h"

#include <QPainter>
#include <cmath>

#include "toolkit/skinning/drawing_primitives.h"

namespace karvolin::windows::forms {

namespace {

constexpr float kItemCut = 1.2f;
constexpr float kHeaderCut = 1.0f;
// A cut of zero gives plain rectangular menu outlines. CreateBorderPath treats it specially so
// that the opening towards the owner item still rises by one pixel.
constexpr float kMenuCut = 0.0f;
constexpr int kCheckMargin = 1;
constexpr int kMenuSeparatorIndent = 31;

const QColor kMenuLight(245, 245, 245);
const QColor kMenuDark(197, 197, 197);
const QColor kMenuBackground(250, 250, 250);
const QColor kCheckBorder(242, 149, 54);
const QColor kCheckMark(66, 75, 138);
constexpr float kTickWidth = 1.6f;
const QColor kStatusTopLine(86, 125, 176);
const QColor kGripDark(114, 152, 204);
const QColor kGripLight(248, 248, 248);
const QColor kArrowBegin(106, 126, 197);
const QColor kArrowEnd(64, 70, 90);

// The ten colours are positional and share one type, so a swapped pair still compiles. The order
// is outer top, outer bottom, inner top, inner bottom, border, each as begin then end.
GradientItemColors Set(QColor otb, QColor ote, QColor obb, QColor obe, QColor itb, QColor ite, QColor ibb,
                       QColor ibe, QColor bb, QColor be) {
    return {otb, ote, obb, obe, itb, ite, ibb, ibe, bb, be};
}

// Mixes each channel, alpha included, and rounds to the nearest integer. t is not clamped here, so
// callers must keep it within 0 to 1: SigmaBellBlend clamps its bell value and the status strip
// passes constant factors in that range.
QColor Lerp(const QColor& a, const QColor& b, float t) {
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

// Both halves of a rectangle: the top of height h/2, the bottom the rest.
std::pair<Rectangle, Rectangle> Halves(const Rectangle& r) {
    // Integer division gives an odd row to the bottom half: height 17 splits into 8 and 9. At
    // height 1 the top half is empty, which is why the fills test each half on its own.
    const int top = r.Height / 2;
    return {Rectangle(r.X, r.Y, r.Width, top), Rectangle(r.X, r.Y + top, r.Width, r.Height - top)};
}

LinearGradientBrush HalfBrush(const Rectangle& half, const QColor& begin, const QColor& end) {
    // The brush area is one pixel larger than the half on every side, so even a half of height 0
    // yields a brush with some height. It also keeps the ends of the gradient off the outermost
    // filled rows.
    return LinearGradientBrush(RectangleF(half.Inflated(1, 1)), begin, end, 90.0f);
}

// Eight points run clockwise from the top left, with c taken off both sides of each corner. With c
// = 0 the points coincide in pairs and the figure becomes a plain rectangle.
GraphicsPath Octagon(float l, float t, float r, float b, float c) {
    GraphicsPath path;
    path.AddLines({PointF(l + c, t), PointF(r - c, t), PointF(r, t + c), PointF(r, b - c), PointF(r - c, b),
                   PointF(l + c, b), PointF(l, b - c), PointF(l, t + c)});
    path.CloseFigure();
    return path;
}

bool OnMenu(const ToolStripInfo& strip) { return strip.IsMenu(); }

}  // namespace

ColorBlend SigmaBellBlend(const QColor& begin, const QColor& end, float focus) {
    // A Gaussian bell that is 1 at the focus and falls to 0 at both ends.
    ColorBlend blend;
    constexpr int kSteps = 16;
    constexpr float kSigma = 0.25f;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        // d is the distance from the focus, scaled so that it reaches 1 at either end even when
        // the focus is off centre. The inner tests avoid a division by zero when the focus lies at
        // 0 or 1.
        const float d = t <= focus ? (focus > 0 ? (focus - t) / focus : 0) : (1 - focus > 0 ? (t - focus) / (1 - focus) : 0);
        const float edge = std::exp(-1.0f / (2 * kSigma * kSigma));
        // A raw Gaussian is still exp(-8) at d = 1, so that remainder is subtracted and the result
        // rescaled to make the ends exactly the begin colour. With focus 0.5 and t = 0.25, d is
        // 0.5, the Gaussian is exp(-2), about 0.135, and the stop is roughly 13.5 percent of the
        // way to the end colour.
        const float bell = (std::exp(-(d * d) / (2 * kSigma * kSigma)) - edge) / (1 - edge);
        blend.Colors.push_back(Lerp(begin, end, std::clamp(bell, 0.0f, 1.0f)));
        blend.Positions.push_back(t);
    }
    return blend;
}

// Takes a brush rather than a colour so that an outline can carry a gradient. The painter's pen,
// brush and transform are changed inside save and restore, so nothing leaks into later drawing.
void DrawPathWithBrush(Graphics& g, const Brush& brush, float width, const GraphicsPath& path) {
    QPainter& p = g.painter();
    p.save();
    // An antialiased one-pixel line at a whole coordinate would straddle two pixel rows and look
    // blurred. The half-pixel shift centres it on a single row.
    if (g.IsAntiAliased())
        p.translate(0.5, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ToQBrush(brush), width));
    p.drawPath(path.qpath());
    p.restore();
}

void DrawLineWithBrush(Graphics& g, const Brush& brush, float width, PointF a, PointF b) {
    GraphicsPath path;
    path.AddLine(a, b);
    DrawPathWithBrush(g, brush, width, path);
}

OfficeToolStripRenderer::OfficeToolStripRenderer()
    : ProfessionalToolStripRenderer(std::make_shared<OfficeRendererColorTable>()) {}

// The set is built on the first call and lives until the program ends, so the handlers may keep a
// pointer to it while they paint. The other colour sets work the same way.
const GradientItemColors& OfficeToolStripRenderer::SelectedColors() {
    static const GradientItemColors s =
        Set({255, 255, 251}, {255, 249, 227}, {255, 242, 201}, {255, 248, 181}, {255, 252, 229}, {255, 235, 166},
            {255, 213, 103}, {255, 228, 145}, {160, 188, 228}, {121, 153, 194});
    return s;
}

const GradientItemColors& OfficeToolStripRenderer::DropDownSelectedColors() {
    static const GradientItemColors s = [] {
        // Only the border differs from the ordinary selection, so a change to the fills in
        // SelectedColors carries over to menu items as well. The border of this set also colours
        // the dividing line of split buttons.
        GradientItemColors c = SelectedColors().Clone();
        c.BorderBegin = QColor(217, 203, 150);
        c.BorderEnd = QColor(192, 167, 118);
        return c;
    }();
    return s;
}

const GradientItemColors& OfficeToolStripRenderer::DisabledColors() {
    static const GradientItemColors s =
        Set({250, 250, 250}, {243, 243, 243}, {236, 236, 236}, {230, 230, 230}, {243, 243, 243}, {224, 224, 224},
            {200, 200, 200}, {210, 210, 210}, {212, 212, 212}, {195, 195, 195});
    return s;
}

const GradientItemColors& OfficeToolStripRenderer::PressedColors() {
    static const GradientItemColors s =
        Set({233, 168, 97}, {247, 164, 39}, {246, 156, 24}, {253, 173, 17}, {254, 185, 108}, {253, 164, 97},
            {252, 143, 61}, {255, 208, 134}, {160, 188, 228}, {121, 153, 194});
    return s;
}

const GradientItemColors& OfficeToolStripRenderer::CheckedColors() {
    static const GradientItemColors s =
        Set({249, 192, 103}, {250, 195, 93}, {248, 190, 81}, {255, 208, 49}, {254, 214, 168}, {252, 180, 100},
            {252, 161, 54}, {254, 238, 170}, {160, 188, 228}, {121, 153, 194});
    return s;
}

const GradientItemColors& OfficeToolStripRenderer::CheckedSelectedColors() {
    static const GradientItemColors s =
        Set({249, 202, 113}, {250, 205, 103}, {248, 200, 91}, {255, 218, 59}, {254, 185, 108}, {253, 164, 97},
            {252, 161, 54}, {254, 238, 170}, {160, 188, 228}, {121, 153, 194});
    return s;
}

GraphicsPath OfficeToolStripRenderer::CreateCutPath(const Rectangle& r, float c) {
    // The far edges are X + Width - 1 and Y + Height - 1, so a one-pixel stroke stays on the last
    // column and row inside r. A 10 by 10 rectangle at the origin gives an outline from 0 to 9.
    return Octagon(r.X, r.Y, r.X + r.Width - 1, r.Y + r.Height - 1, c);
}

GraphicsPath OfficeToolStripRenderer::CreateInsetCutPath(const Rectangle& r, float c) {
    return CreateCutPath(r.Inflated(-1, -1), c);
}

GraphicsPath OfficeToolStripRenderer::CreateClipCutPath(const Rectangle& r, float c) {
    // Growing by one cancels the pixel that CreateCutPath takes off, so the clip reaches the full
    // width and height. With the plain outline as clip, the right and bottom strokes would sit on
    // the clip's own edge.
    return CreateCutPath(Rectangle(r.X, r.Y, r.Width + 1, r.Height + 1), c);
}

GraphicsPath OfficeToolStripRenderer::CreateBorderPath(const Rectangle& bounds, const Rectangle& connected, float c) {
    if (connected.HasNoArea())
        return CreateCutPath(bounds, c);
    const float l = bounds.X, t = bounds.Y, r = bounds.X + bounds.Width - 1, b = bounds.Y + bounds.Height - 1;
    // The sides of the opening must rise by at least one pixel; with c = 0 they would otherwise
    // have no height.
    const float e = c == 0 ? 1 : c;
    std::vector<PointF> points;
    // The top opens only when the first row of bounds lies inside the connected area; otherwise
    // the last branch draws an unbroken top edge. Example with bounds (0, 0, 100, 50), connected
    // (10, 0, 30, 2) and c = 0: the line runs from 0 to 9, rises to y = -1, comes down again at x
    // = 40 and goes on to 99.
    if (t >= connected.Top() && t < connected.Bottom()) {
        // Open the top edge above the owner item: the line rises out of the
        // drop-down on both sides of the connected area.
        float x1 = connected.X - 1 - c;
        if (l + c <= x1) {
            points.insert(points.end(), {PointF(l + c, t), PointF(x1, t), PointF(x1 + c, t - e)});
        } else {
            // The connected area starts too close to the left corner to leave a piece of top edge,
            // so the outline begins directly with the riser beside the area. The right side is
            // handled the same way below.
            x1 = connected.X - 1;
            points.insert(points.end(), {PointF(x1, t), PointF(x1, t - e)});
        }
        float x2 = connected.Right() + c;
        if (r - c > x2) {
            points.insert(points.end(), {PointF(x2 - c, t - e), PointF(x2, t), PointF(r - c, t)});
        } else {
            x2 = connected.Right();
            points.insert(points.end(), {PointF(x2, t - e), PointF(x2, t)});
        }
    } else {
        points.insert(points.end(), {PointF(l + c, t), PointF(r - c, t)});
    }
    points.insert(points.end(), {PointF(r, t + c), PointF(r, b - c), PointF(r - c, b), PointF(l + c, b),
                                 PointF(l, b - c), PointF(l, t + c)});
    GraphicsPath path;
    path.AddLines(points);
    path.CloseFigure();
    return path;
}

GraphicsPath OfficeToolStripRenderer::CreateArrowPath(bool rightToLeftDropDown, const Rectangle& r,
                                                      ToolStripArrowDirection direction) {
    int x, y;
    if (direction == ToolStripArrowDirection::Left || direction == ToolStripArrowDirection::Right) {
        // Centres a four-pixel-wide arrow, with x as its right end: for a width of 16, x is
        // Right() - 6, leaving six pixels on either side. Vertical arrows use y as their lower end
        // instead, so a Down arrow has its tip at y and an Up arrow its base.
        x = r.Right() - (r.Width - 4) / 2;
        y = r.Y + r.Height / 2;
    } else {
        x = r.X + r.Width / 2;
        y = r.Bottom() - (r.Height - 3) / 2;
        if (rightToLeftDropDown)
            ++x;
    }
    std::vector<PointF> pts;
    switch (direction) {
    case ToolStripArrowDirection::Right:
        pts = {PointF(x, y), PointF(x - 4, y - 4), PointF(x - 4, y + 4)};
        break;
    case ToolStripArrowDirection::Left:
        pts = {PointF(x - 4, y), PointF(x, y - 4), PointF(x, y + 4)};
        break;
    case ToolStripArrowDirection::Down:
        pts = {PointF(x + 3, y - 3), PointF(x - 2, y - 3), PointF(x, y)};
        break;
    case ToolStripArrowDirection::Up:
        pts = {PointF(x + 3, y), PointF(x - 3, y), PointF(x, y - 4)};
        break;
    }
    GraphicsPath path;
    path.AddLines(pts);
    path.CloseFigure();
    return path;
}

GraphicsPath OfficeToolStripRenderer::CreateTickPath(const Rectangle& r) {
    const float cx = r.X + r.Width / 2.0f, cy = r.Y + r.Height / 2.0f;
    GraphicsPath path;
    // The figure stays open because the tick is stroked with a pen. The indeterminate mark below
    // is closed because it is filled.
    path.AddLines({PointF(cx - 4, cy), PointF(cx - 2, cy + 4), PointF(cx + 3, cy - 5)});
    return path;
}

GraphicsPath OfficeToolStripRenderer::CreateIndeterminatePath(const Rectangle& r) {
    const float cx = r.X + r.Width / 2.0f, cy = r.Y + r.Height / 2.0f;
    GraphicsPath path;
    path.AddLines({PointF(cx - 3, cy), PointF(cx, cy - 3), PointF(cx + 3, cy), PointF(cx, cy + 3)});
    path.CloseFigure();
    return path;
}

Rectangle OfficeToolStripRenderer::CheckRectangle(const Rectangle& imageRectangle, int itemHeight) {
    Rectangle c = imageRectangle.Inflated(1, 1);
    // Moves the top edge up to the margin while the bottom stays in place, so the box grows rather
    // than shifts. An image rectangle (4, 3, 16, 16) in an item 22 high first becomes (3, 2, 18,
    // 18), then (3, 1, 18, 19), and the minimum height below makes it (3, 1, 18, 20). A box that
    // already starts at or above the margin keeps its top.
    if (c.Top() > kCheckMargin) {
        const int bottom = c.Bottom();
        c.Y = kCheckMargin;
        c.Height = bottom - c.Y;
    }
    if (c.Height <= itemHeight - 2)
        c.Height = itemHeight - 2;
    return c;
}

std::vector<Point> OfficeToolStripRenderer::GripSquares(const Rectangle& bounds, bool rightToLeft) {
    std::vector<Point> squares;
    int y = bounds.Bottom() - 2 * 3 + 1;
    // Rows of three, two and one squares are laid from the bottom upwards, each starting at the
    // outer corner, which forms a triangle. For bounds (0, 0, 14, 14), left to right, the squares
    // are at (9, 9), (5, 9), (1, 9), (9, 5), (5, 5) and (9, 1). Right to left starts at the left
    // edge and steps the other way.
    for (int row = 3; row >= 1; --row) {
        int x = rightToLeft ? bounds.Left() + 1 : bounds.Right() - 2 * 3 + 1;
        for (int i = 0; i < row; ++i) {
            squares.push_back(Point(x, y));
            x += rightToLeft ? 4 : -4;
        }
        y -= 4;
    }
    return squares;
}

void OfficeToolStripRenderer::DrawItemFill(Graphics& g, const Rectangle& item, const GradientItemColors& c) {
    // The outermost pixel ring is left free for DrawItemBorder.
    const Rectangle r = item.Inflated(-1, -1);
    if (r.HasNoArea())
        return;
    const auto [top, bottom] = Halves(r);
    if (!top.HasNoArea())
        g.FillRectangle(HalfBrush(top, c.OuterTopBegin, c.OuterTopEnd), RectangleF(top));
    if (!bottom.HasNoArea())
        g.FillRectangle(HalfBrush(bottom, c.OuterBottomBegin, c.OuterBottomEnd), RectangleF(bottom));
    // The inner brushes span the outer halves; they fill the halves one
    // pixel further in.
    const LinearGradientBrush innerTop = HalfBrush(top, c.InnerTopBegin, c.InnerTopEnd);
    const LinearGradientBrush innerBottom = HalfBrush(bottom, c.InnerBottomBegin, c.InnerBottomEnd);
    const Rectangle inner = r.Inflated(-1, -1);
    if (inner.HasNoArea())
        return;
    // Both splits fall on the same row, so the inner halves line up with the outer ones. For r of
    // height 17 the outer top ends after 8 rows; the inner area starts one row lower and its top
    // half has 7.
    const auto [itop, ibottom] = Halves(inner);
    if (!itop.HasNoArea())
        g.FillRectangle(innerTop, RectangleF(itop));
    if (!ibottom.HasNoArea())
        g.FillRectangle(innerBottom, RectangleF(ibottom));
}

void OfficeToolStripRenderer::DrawItemBorder(Graphics& g, const Rectangle& r, const GradientItemColors& c) {
    GraphicsStateScope smooth(g);
    LinearGradientBrush brush(RectangleF(r.Inflated(1, 1)), c.BorderBegin, c.BorderEnd, 90.0f);
    // Replaces the plain two-colour run: the border has its begin colour at the top and bottom and
    // its end colour halfway down.
    brush.SetInterpolationColors(SigmaBellBlend(c.BorderBegin, c.BorderEnd, 0.5f));
    DrawPathWithBrush(g, brush, 1.0f, CreateCutPath(r, kItemCut));
}

void OfficeToolStripRenderer::DrawGradientItem(Graphics& g, const Rectangle& r, const GradientItemColors& colors) {
    if (r.HasNoArea())
        return;
    DrawItemFill(g, r, colors);
    DrawItemBorder(g, r, colors);
}

void OfficeToolStripRenderer::DrawContextMenuHeader(Graphics& g, const ToolStripItemInfo& item) {
    const Rectangle r = item.Bounds();
    if (r.HasNoArea())
        return;
    // The clip is one pixel larger than the outline, so the right and bottom border lines are not
    // cut off.
    ClipScope clip(g, CreateClipCutPath(r, kHeaderCut));
    const GraphicsPath path = CreateCutPath(r, kHeaderCut);
    g.FillPath(SolidBrush(kMenuLight), path);
    g.DrawPath(Pen(ColorTable().MenuBorder()), path);
}

void OfficeToolStripRenderer::OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    if (!(item.Selected || item.Pressed || item.Checked))
        return;  // not even the base renderer's face
    const GradientItemColors* set = nullptr;
    if (item.Enabled) {
        // Pressed wins over checked, and checked combined with selected has a set of its own. A
        // pressed and checked button therefore looks just like a pressed one.
        if (item.Checked)
            set = item.Pressed ? &PressedColors() : item.Selected ? &CheckedSelectedColors() : &CheckedColors();
        else if (item.Pressed)
            set = &PressedColors();
        else if (item.Selected)
            set = &SelectedColors();
    } else if (item.Selected && !item.PointerInside) {
        // A disabled button is highlighted only when it is selected without the pointer over it.
        // Under the pointer, or when merely checked or pressed, it leaves the set null and nothing
        // is drawn.
        set = &DisabledColors();
    }
    if (set != nullptr)
        DrawGradientItem(e.Graphics, item.Bounds(), *set);
}

void OfficeToolStripRenderer::OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    if (!(item.Selected || item.Pressed))
        return;
    if (item.Enabled) {
        // A pressed drop-down button gets the flat menu header instead of a glossy highlight, in
        // the same light colour and border colour that the drop-down's own edge uses.
        if (item.Pressed)
            DrawContextMenuHeader(e.Graphics, item);
        else
            DrawGradientItem(e.Graphics, item.Bounds(), SelectedColors());
    } else if (!item.PointerInside) {
        DrawGradientItem(e.Graphics, item.Bounds(), DisabledColors());
    }
}

void OfficeToolStripRenderer::DrawSplitParts(Graphics& g, const ToolStripItemInfo& item,
                                             const GradientItemColors& buttonSet,
                                             const GradientItemColors& dropDownSet, const GradientItemColors& line) {
    const Rectangle r = item.Bounds();
    Rectangle d = item.DropDownButtonBounds;
    if (r.HasNoArea() || d.HasNoArea())
        return;
    Rectangle b = r;
    int x;
    // A drop-down part that starts right of 0 sits at the right end of the item; otherwise it is
    // at the left. The arithmetic works in item coordinates starting at 0. For an item 32 wide
    // with its drop-down at 21, width 11, the button part covers 0 to 20, the drop-down part 20 to
    // 31, and the divider is at x = 20, which the inset fills leave free.
    if (d.X > 0) {
        b.Width = d.Left();
        d.X -= 1;
        d.Width += 1;
        x = d.X;
    } else {
        b.Width -= d.Width - 2;
        // This must read d before it is widened, while x is taken after. With d at 0 and width 11,
        // the button part starts at 10 and the divider lands at 11.
        b.X = d.Right() - 1;
        d.Width += 1;
        x = d.Right() - 1;
    }
    DrawItemFill(g, b, buttonSet);
    DrawItemFill(g, d, dropDownSet);
    // The divider and the outer border come after both fills so that neither fill can cover them.
    // The divider stops short of the item's top and bottom edges, where the border runs.
    LinearGradientBrush pen(RectangleF(x, r.Top(), 1, r.Height + 1), line.BorderBegin, line.BorderEnd, 90.0f);
    pen.SetInterpolationColors(SigmaBellBlend(line.BorderBegin, line.BorderEnd, 0.5f));
    DrawLineWithBrush(g, pen, 1.0f, PointF(x, r.Top() + 1), PointF(x, r.Bottom() - 1));
    DrawItemBorder(g, r, buttonSet);
}

void OfficeToolStripRenderer::OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    if (!(item.Selected || item.Pressed || item.ButtonPressed)) {
        ProfessionalToolStripRenderer::OnRenderSplitButtonBackground(e);
        return;
    }
    if (item.Enabled) {
        // Pressing only the button half darkens that half and keeps the other merely selected.
        // With only Pressed set, the whole item becomes a menu header without a divider; if both
        // flags or neither are set, both halves show the selected colours.
        if (item.ButtonPressed && !item.Pressed)
            DrawSplitParts(e.Graphics, item, PressedColors(), SelectedColors(), DropDownSelectedColors());
        else if (item.Pressed && !item.ButtonPressed)
            DrawContextMenuHeader(e.Graphics, item);
        else
            DrawSplitParts(e.Graphics, item, SelectedColors(), SelectedColors(), DropDownSelectedColors());
    } else if (!item.PointerInside) {
        DrawGradientItem(e.Graphics, item.Bounds(), DisabledColors());
    }
    // The arrow comes last so that it lies on top of the highlight. It is also drawn for a
    // disabled item under the pointer, which gets no background at all. The base class path above
    // returns before reaching this.
    ToolStripArrowRenderEventArgs arrow(e.Graphics, e.Strip, &item, item.DropDownButtonBounds,
                                        e.Strip.Palette.color(QPalette::ButtonText), ToolStripArrowDirection::Down);
    OnRenderArrow(arrow);
}

void OfficeToolStripRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    const bool menuStrip = e.Strip.Kind == ToolStripKind::MenuStrip;
    if (!menuStrip && !OnMenu(e.Strip)) {
        ProfessionalToolStripRenderer::OnRenderMenuItemBackground(e);
        return;
    }
    // This precedes the selection test, so a pressed menu strip item shows its header whether or
    // not it is selected or enabled.
    if (menuStrip && item.Pressed) {
        DrawContextMenuHeader(e.Graphics, item);
        return;
    }
    if (!item.Selected)
        return;
    const GradientItemColors* set = nullptr;
    if (item.Enabled)
        set = menuStrip ? &SelectedColors() : &DropDownSelectedColors();
    else if (!item.PointerInside)
        set = &DisabledColors();
    if (set == nullptr)
        return;
    // In a menu the highlight keeps clear of the sides: for an item 200 wide it spans columns 2 to
    // 198, leaving two free on the left and one on the right. Menu strip items use their full
    // bounds.
    const Rectangle r = menuStrip ? item.Bounds() : Rectangle(2, 0, item.ItemSize.Width - 3, item.ItemSize.Height);
    DrawGradientItem(e.Graphics, r, *set);
}

void OfficeToolStripRenderer::OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) {
    const Rectangle c = CheckRectangle(e.ImageRectangle, e.Item.ItemSize.Height);
    if (c.HasNoArea())
        return;
    GraphicsStateScope smooth(e.Graphics);
    const GraphicsPath box = CreateCutPath(c, kItemCut);
    e.Graphics.FillPath(SolidBrush(ColorTable().CheckBackground()), box);
    e.Graphics.DrawPath(Pen(kCheckBorder), box);
    // The box is already painted here, so an item without an image, or one that is not a menu
    // item, shows the box alone. The image is only tested for presence; the mark itself is drawn
    // as a path in the check colour.
    if (e.Image.isNull() || e.Item.Kind != ToolStripItemKind::MenuItem)
        return;
    if (e.Item.CheckState == CheckState::Checked)
        e.Graphics.DrawPath(Pen(kCheckMark, kTickWidth), CreateTickPath(c));
    else if (e.Item.CheckState == CheckState::Indeterminate)
        e.Graphics.FillPath(SolidBrush(kCheckMark), CreateIndeterminatePath(c));
}

void OfficeToolStripRenderer::OnRenderItemText(ToolStripItemTextRenderEventArgs& e) {
    // Every strip kind alike: one blue for enabled items, one grey otherwise.
    e.TextColor = e.Item.Enabled ? TextColor() : DisabledTextColor();
    // The scope has to stay alive across the base call, which does the actual text drawing with
    // the colour set above.
    TextRenderingScope text(e.Graphics);
    ProfessionalToolStripRenderer::OnRenderItemText(e);
}

void OfficeToolStripRenderer::OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) {
    if (!OnMenu(e.Strip)) {
        ProfessionalToolStripRenderer::OnRenderItemImage(e);
        return;
    }
    if (e.Image.isNull() || e.ImageRectangle.HasNoArea())
        return;
    // An enabled image is fitted to its rectangle, while the greyed copy is placed at the
    // rectangle's corner without scaling.
    if (e.Item.Enabled)
        e.Graphics.DrawImage(e.Image, RectangleF(e.ImageRectangle));
    else
        e.Graphics.DrawImageUnscaled(CreateDisabledImage(e.Image), e.ImageRectangle.X, e.ImageRectangle.Y);
}

void OfficeToolStripRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    const Rectangle& r = e.ArrowRectangle;
    if (r.HasNoArea())
        return;
    const bool rtlDropDown = e.Item != nullptr && e.Item->RightToLeft &&
                             e.Item->Kind == ToolStripItemKind::DropDownButton;
    const GraphicsPath path = CreateArrowPath(rtlDropDown, r, e.Direction);
    // The gradient is fitted to the arrow itself, not to the larger arrow rectangle, so the small
    // shape shows the whole colour run. The extra pixel on each side keeps the brush area wider
    // than the path.
    RectangleF bounds = path.GetBounds();
    bounds.Inflate(1, 1);
    // An arrow without an item counts as enabled. For a disabled item both gradient ends get the
    // same grey, which makes the fill flat.
    const bool enabled = e.Item == nullptr || e.Item->Enabled;
    // The angle follows the direction in which the arrow points, so the begin colour lies at its
    // base and the end colour at its tip.
    float angle = 0;
    switch (e.Direction) {
    case ToolStripArrowDirection::Left:
        angle = 180;
        break;
    case ToolStripArrowDirection::Up:
        angle = 270;
        break;
    case ToolStripArrowDirection::Right:
        angle = 0;
        break;
    case ToolStripArrowDirection::Down:
        angle = 90;
        break;
    }
    const QColor begin = enabled ? kArrowBegin : DisabledTextColor();
    const QColor end = enabled ? kArrowEnd : DisabledTextColor();
    e.Graphics.FillPath(LinearGradientBrush(bounds, begin, end, angle), path);
}

void OfficeToolStripRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    if (OnMenu(e.Strip)) {
        // The shape is that of the whole strip while the clip limits it to the affected area, so a
        // partial repaint gives the same result as a full one.
        ClipScope clip(e.Graphics, CreateClipCutPath(e.AffectedBounds, kMenuCut));
        e.Graphics.FillPath(SolidBrush(kMenuBackground), CreateCutPath(e.Strip.Bounds(), kMenuCut));
        return;
    }
    if (e.Strip.Kind == ToolStripKind::StatusStrip) {
        // Starts at 1.5 to leave the top of the strip to the two lines that
        // OnRenderToolStripBorder draws at y = 0 and y = 1.
        const RectangleF r(0, 1.5f, e.Strip.StripSize.Width, e.Strip.StripSize.Height - 2);
        if (r.HasNoArea())
            return;
        const ProfessionalColorTable& c = ColorTable();
        LinearGradientBrush brush(r, c.StatusStripGradientBegin(), c.StatusStripGradientEnd(), 90.0f);
        constexpr float kPositions[] = {0, 0.25f, 0.25f, 0.57f, 0.86f, 1.0f};
        // Each factor says how far the colour has moved from begin to end at the matching
        // position. Position 0.25 occurs twice, so the blend holds two stops there: with the
        // table's reds of 215 and 172, factor 0.6 gives 189 and factor 1.0 gives 172, with no ramp
        // between. Both arrays must keep as many entries as the loop below reads.
        constexpr float kFactors[] = {0.1f, 0.6f, 1.0f, 0.4f, 0.0f, 0.95f};
        ColorBlend blend;
        for (int i = 0; i < 6; ++i) {
            blend.Colors.push_back(Lerp(c.StatusStripGradientBegin(), c.StatusStripGradientEnd(), kFactors[i]));
            blend.Positions.push_back(kPositions[i]);
        }
        brush.SetInterpolationColors(blend);
        e.Graphics.FillRectangle(brush, r);
        return;
    }
    ProfessionalToolStripRenderer::OnRenderToolStripBackground(e);
}

void OfficeToolStripRenderer::OnRenderToolStripContentPanelBackground(ToolStripPanelRenderEventArgs& e) {
    ProfessionalToolStripRenderer::OnRenderToolStripContentPanelBackground(e);
    if (e.Bounds.HasNoArea())
        return;
    const ProfessionalColorTable& c = ColorTable();
    // The table's end colour is passed as the start, so the panel has its end colour at the top
    // and its begin colour at the bottom. The fill covers what the base call painted in these
    // bounds.
    e.Graphics.FillRectangle(LinearGradientBrush(RectangleF(e.Bounds), c.ToolStripContentPanelGradientEnd(),
                                                 c.ToolStripContentPanelGradientBegin(), 90.0f),
                             RectangleF(e.Bounds));
}

void OfficeToolStripRenderer::OnRenderImageMargin(ToolStripRenderEventArgs& e) {
    if (!OnMenu(e.Strip)) {
        ProfessionalToolStripRenderer::OnRenderImageMargin(e);
        return;
    }
    Rectangle r = e.AffectedBounds;
    r.Y += 2;
    r.Height -= 4;
    // The margin gives up two pixels at the left, or one when right to left, on top of the two
    // trimmed above and below. Left to right, an area (0, 0, 25, 100) becomes (2, 2, 23, 96).
    const int shift = e.Strip.RightToLeft ? 1 : 2;
    r.X += shift;
    r.Width -= shift;
    if (r.HasNoArea())
        return;
    e.Graphics.FillRectangle(ColorTable().ImageMarginGradientBegin(), RectangleF(r));
    // The two-tone edge belongs on the side facing the item text, which is the left side when
    // right to left. The dark line is the margin's own outermost column and the light line lies
    // just outside it: x = 24 and x = 25 in the left-to-right example.
    if (e.Strip.RightToLeft) {
        e.Graphics.DrawLine(Pen(kMenuLight), r.Left() - 1, r.Top(), r.Left() - 1, r.Bottom());
        e.Graphics.DrawLine(Pen(kMenuDark), r.Left(), r.Top(), r.Left(), r.Bottom());
    } else {
        e.Graphics.DrawLine(Pen(kMenuLight), r.Right(), r.Top(), r.Right(), r.Bottom());
        e.Graphics.DrawLine(Pen(kMenuDark), r.Right() - 1, r.Top(), r.Right() - 1, r.Bottom());
    }
}

void OfficeToolStripRenderer::OnRenderToolStripBorder(ToolStripRenderEventArgs& e) {
    const Rectangle bounds = e.Strip.Bounds();
    if (OnMenu(e.Strip)) {
        // Wipes the strip where the drop-down meets its owner before the border is drawn, so the
        // two surfaces join. The border paths below then leave the same stretch open.
        if (!e.ConnectedArea.HasNoArea())
            e.Graphics.FillRectangle(kMenuBackground, RectangleF(e.ConnectedArea));
        {
            ClipScope clip(e.Graphics, CreateBorderPath(Rectangle(bounds.X, bounds.Y, bounds.Width + 1,
                                                                  bounds.Height + 1),
                                                        e.ConnectedArea, kMenuCut));
            GraphicsStateScope smooth(e.Graphics);
            // The light line runs one pixel inside the border and is drawn first, so the border
            // colour wins wherever the two meet.
            e.Graphics.DrawPath(Pen(kMenuLight), CreateBorderPath(bounds.Inflated(-1, -1), e.ConnectedArea, kMenuCut));
            e.Graphics.DrawPath(Pen(ColorTable().MenuBorder()), CreateBorderPath(bounds, e.ConnectedArea, kMenuCut));
        }
        // This short stroke starts at the corner just outside the bounds, so it is drawn after the
        // block that holds the clip has ended.
        e.Graphics.DrawLine(Pen(ColorTable().MenuBorder()), bounds.Right(), bounds.Bottom(), bounds.Right() - 1,
                            bounds.Bottom() - 1);
        return;
    }
    if (e.Strip.Kind == ToolStripKind::StatusStrip) {
        const int w = e.Strip.StripSize.Width;
        e.Graphics.DrawLine(Pen(kStatusTopLine), 0, 0, w, 0);
        e.Graphics.DrawLine(Pen(Qt::white), 0, 1, w, 1);
        return;
    }
    ProfessionalToolStripRenderer::OnRenderToolStripBorder(e);
}

void OfficeToolStripRenderer::DrawSeparatorLines(Graphics& g, bool vertical, const Rectangle& r, const QColor& light,
                                                 const QColor& dark, int indent, bool rightToLeft) {
    if (vertical) {
        // The line is centred by size alone, without adding r.X, and the horizontal case likewise
        // leaves out r.Y. This relies on item bounds that start at 0.
        const int x = r.Width / 2;
        g.DrawLine(Pen(dark), x, r.Y, x, r.Bottom());
        g.DrawLine(Pen(light), x + 1, r.Y, x + 1, r.Bottom());
        return;
    }
    const int y = r.Height / 2;
    // The indent is taken from the side where the image margin lies. For a width of 200 and an
    // indent of 31 the line runs from 31 to 200, or from 0 to 169 when right to left.
    const int x1 = r.X + (rightToLeft ? 0 : indent);
    const int x2 = r.Right() - (rightToLeft ? indent : 0);
    if (x2 < x1)
        return;  // narrower than the indent: no line
    g.DrawLine(Pen(dark), x1, y, x2, y);
    g.DrawLine(Pen(light), x1, y + 1, x2, y + 1);
}

void OfficeToolStripRenderer::OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) {
    if (OnMenu(e.Strip)) {
        DrawSeparatorLines(e.Graphics, e.Vertical, e.Item.Bounds(), kMenuLight, kMenuDark, kMenuSeparatorIndent,
                           e.Strip.RightToLeft);
    } else if (e.Strip.Kind == ToolStripKind::StatusStrip) {
        // With an indent of 0 the reading direction makes no difference, so false is passed
        // whatever the strip's setting.
        DrawSeparatorLines(e.Graphics, e.Vertical, e.Item.Bounds(), ColorTable().SeparatorLight(),
                           ColorTable().SeparatorDark(), 0, false);
    } else {
        ProfessionalToolStripRenderer::OnRenderSeparator(e);
    }
}

void OfficeToolStripRenderer::OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) {
    for (const Point& s : GripSquares(e.AffectedBounds, e.Strip.RightToLeft)) {
        // The light square is drawn first and one pixel down and to the right, so the dark one
        // covers the shared pixel and the light remains as an edge. In the other order the light
        // square would bite into the dark one.
        e.Graphics.FillRectangle(kGripLight, RectangleF(s.X + 1, s.Y + 1, 2, 2));
        e.Graphics.FillRectangle(kGripDark, RectangleF(s.X, s.Y, 2, 2));
    }
}

}  // namespace karvolin::windows::forms
