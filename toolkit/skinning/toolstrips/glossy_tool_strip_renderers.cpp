/*
 * Draws tool strips, their items and menus in several looks, from a dark glassy one to a light
 * rounded context menu. The initialise hooks write heights, padding and text colours into argument
 * structs, and the paint hooks later draw into e.Graphics with geometry that relies on those
 * values. Many hooks run their base version first and paint over it, so order decides what stays
 * visible; where a hook changes a colour for the base to use, the change comes before the base
 * call. The skin renderer takes its colours from one shared Colors struct and sends its button
 * kinds and menu strip items through a single button routine. The context menu at the end paints
 * its own face first and then lets the base class paint the rest on top.
 */
#include "toolkit/skinning/toolstrips/glossy_tool_strip_renderers.h"

#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/glass_drawing.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"

namespace karvolin::windows::forms {

namespace {

// Keeps red, green and blue and replaces just the alpha. The glows fade to the same colour at
// alpha 0, so they thin out without shifting towards black.
QColor WithAlpha(const QColor& c, int alpha) {
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

// A linear gradient from the top of r to its bottom.
LinearGradientBrush TopDown(const RectangleF& r, const QColor& begin, const QColor& end) {
    // The two colours sit exactly on the top and bottom edges of r, so callers pass the band they
    // fill, or a deliberately larger one to shift the fade.
    return LinearGradientBrush(r, begin, end, LinearGradientMode::Vertical);
}

// Menu items and hosted controls are not in this set, so they keep the text rendering hint that is
// already active.
bool IsButtonLike(ToolStripItemKind k) {
    return k == ToolStripItemKind::Button || k == ToolStripItemKind::DropDownButton ||
           k == ToolStripItemKind::SplitButton || k == ToolStripItemKind::OverflowButton;
}

}  // namespace

// Some defaults are built from other members: the menu item fills from MenuItemBorder, the
// separator from BackgroundEnd and GlossBegin. Members are initialised in the order of their
// declaration, so those sources must stay declared before their users in the struct. The values
// are copies; changing MenuItemBorder later does not change the fills.
ToolStripRendererColors::ToolStripRendererColors()
    : BackgroundBegin(Qt::black),
      BackgroundEnd(Qt::black),
      GlossBegin(104, 124, 172, 217),
      GlossEnd(170, 181, 208, 74),
      StripBorder(133, 133, 135),
      BottomGlow(67, 83, 122),
      Text(Qt::white),
      ButtonOuterBorder(117, 125, 149),
      ButtonInnerBorder(191, 196, 206),
      ButtonInnerBorderPressed(75, 75, 75),
      ButtonMiddleBorder(3, 7, 13),
      ButtonGlossBegin(255, 255, 255, 85),
      ButtonGlossEnd(255, 255, 255, 1),
      ButtonPressedGlossBegin(0, 0, 0, 150),
      ButtonPressedGlossEnd(0, 0, 0, 100),
      ButtonGlow(48, 115, 206),
      ArrowGlyph(Qt::white),
      MenuItemBorder(168, 216, 235),
      MenuItemFillBegin(WithAlpha(MenuItemBorder, 25)),
      MenuItemFillEnd(WithAlpha(MenuItemBorder, 102)),
      MenuBackground(241, 241, 241),
      MenuSeparatorDark(226, 227, 227),
      MenuSeparatorLight(Qt::white),
      SeparatorBegin(BackgroundEnd),
      SeparatorEnd(GlossBegin),
      MenuText(Qt::black),
      CheckedGlow(87, 198, 239),
      CheckedSelectedGlow(112, 212, 255),
      CheckedFill(24, 56, 158),
      CheckedSelectedFill(15, 58, 191) {}

// ---- SkinToolStripRenderer ----

int SkinToolStripRenderer::BottomGlowHeight(int stripHeight) { return RoundHalfEven(stripHeight * 0.15f); }

QString SkinToolStripRenderer::OverflowGlyph() { return QStringLiteral("\u00bb\u00bb"); }

// Turns automatic sizing off together with setting the height, as the bands and glow are worked
// out from the strip's height when it is painted.
void SkinToolStripRenderer::Initialize(ToolStripInitArgs& e) {
    e.AutoSize = false;
    // The strip height; drop-downs keep the height of their items.
    if (e.Kind != ToolStripKind::DropDownMenu)
        e.Height = kStripHeight;
    e.ForeColor = Colors.Text;
    e.GripVisible = false;
}

// Hosted controls are left out of the colour change, so the white strip text colour is not forced
// on them.
void SkinToolStripRenderer::InitializeItem(ToolStripItemInitArgs& e) {
    if (e.Kind != ToolStripItemKind::ControlHost)
        e.ForeColor = Colors.Text;
    e.Padding = QMargins(5, 5, 5, 5);
    if (e.Kind == ToolStripItemKind::SplitButton)
        e.DropDownButtonWidth = 18;
    if (e.Kind == ToolStripItemKind::DropDownButton)
        e.ShowDropDownArrow = false;
    // Must come after the general padding above: a menu item first receives the margins of 5 and
    // then has them cleared, as its height is fixed at 26.
    if (e.OnMenu && e.Kind == ToolStripItemKind::MenuItem) {
        e.Height = kMenuItemHeight;
        e.Padding.reset();
    }
}

// Walks the menu tree depth first and ends at actions without a menu. An action that From does not
// recognise is skipped itself, but its submenu is still visited. The action must not be null, and
// a menu must not contain itself further down, or the recursion would not end.
void SkinToolStripRenderer::PrepareMenuItem(QAction* action) {
    if (auto* item = ToolStripItem::From(action))
        item->SetItemHeight(kMenuItemHeight);
    if (QMenu* menu = action->menu())
        for (QAction* sub : menu->actions())
            PrepareMenuItem(sub);
}

// Background and border both use this path, so the outline follows the edge of the fill. One pixel
// is taken off each dimension so that a pen line on the right and bottom edges stays inside the
// strip: a strip 35 high gives a path from y 0 to 34.
GraphicsPath SkinToolStripRenderer::StripPath(const ToolStripInfo& strip) const {
    return RoundedPaths::CreateRounded(Rectangle(0, 0, strip.StripSize.Width - 1, strip.StripSize.Height - 1),
                                       StripRadius);
}

// Paints three layers in order: the full background, the gloss over the upper half and the glow
// along the bottom. Menus get nothing from this hook. A strip one pixel wide or high is skipped
// because its path would have no extent.
void SkinToolStripRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    if (e.Strip.IsMenu())
        return;
    const int w = e.Strip.StripSize.Width, h = e.Strip.StripSize.Height;
    if (w <= 1 || h <= 1)
        return;
    e.Graphics.FillPath(LinearGradientBrush(RectangleF(0, 0, 1, h), Colors.BackgroundBegin, Colors.BackgroundEnd,
                                            LinearGradientMode::Vertical),
                        StripPath(e.Strip));
    if (ShowGloss) {
        // For a height of 35 the gloss is 17 high and covers y 1 to 18, leaving the top row to the
        // border.
        const Rectangle band(0, 1, w - 1, (h - 1) / 2);
        if (!band.HasNoArea())
            e.Graphics.FillPath(TopDown(RectangleF(band), Colors.GlossBegin, Colors.GlossEnd),
                                RoundedPaths::CreateTopRounded(band, StripRadius));
    }
    if (ShowBottomGlow) {
        // For a height of 35, 15 percent is 5.25, which rounds to 5, so the band runs from y 29 to
        // 34 and ends where the strip path ends. On a strip 3 high the share rounds to 0 and the
        // band is skipped.
        const int gh = BottomGlowHeight(h);
        const Rectangle band(0, h - gh - 1, w - 1, gh);
        if (!band.HasNoArea())
            e.Graphics.FillPath(TopDown(RectangleF(band.X, band.Y - 1, band.Width, band.Height + 1),
                                        WithAlpha(Colors.BottomGlow, 0), Colors.BottomGlow),
                                RoundedPaths::CreateBottomRounded(band, StripRadius));
    }
}

void SkinToolStripRenderer::OnRenderToolStripBorder(ToolStripRenderEventArgs& e) {
    // A menu gets a plain rectangular frame, unlike the rounded outline of the other strips.
    if (e.Strip.IsMenu()) {
        BorderPainter::DrawBorder(e.Graphics, e.Strip.Bounds(), Colors.StripBorder);
        return;
    }
    if (e.Strip.StripSize.Width <= 1 || e.Strip.StripSize.Height <= 1)
        return;
    GraphicsStateScope smooth(e.Graphics);
    e.Graphics.DrawPath(Pen(Colors.StripBorder), StripPath(e.Strip));
}

void SkinToolStripRenderer::OnRenderItemText(ToolStripItemTextRenderEventArgs& e) {
    if (IsButtonLike(e.Item.Kind))
        e.Graphics.SetTextRenderingHint(drawing::TextRenderingHint::ClearTypeGridFit);
    // Text on drop-down menus changes from the white given at initialisation to the menu text
    // colour, while items directly on a menu strip keep theirs. Both changes must precede the base
    // call, which receives them through e.
    if (e.Item.Kind == ToolStripItemKind::MenuItem && e.Strip.Kind != ToolStripKind::MenuStrip) {
        e.TextRectangle.Height = 24;
        e.TextColor = Colors.MenuText;
    }
    ToolStripRenderer::OnRenderItemText(e);
}

// Builds the button from nested rectangles, painting from back to front: outer outline, checked
// fill, outer gloss, middle outline, inner gloss, inner outline and finally the glow. An idle
// button draws nothing, so the strip shows through.
void SkinToolStripRenderer::DrawGlossyButton(Graphics& g, const Rectangle& r, bool selected, bool pressed,
                                             bool checked) const {
    if (!(selected || pressed || checked))
        return;
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    // Each outline lies one pixel inside the previous one. A button of 40 by 30 at the origin
    // gives o as 39 by 29, m as 37 by 27 and i as 35 by 25, so a side of 5 or less leaves no room
    // for i.
    const Rectangle o(r.Left(), r.Top(), r.Width - 1, r.Height - 1);
    const Rectangle m = o.Inflated(-1, -1);
    const Rectangle i = m.Inflated(-1, -1);
    if (i.HasNoArea())
        return;  // too small for the three outlines
    const Rectangle oTop(o.X, o.Y, o.Width, o.Height / 2);
    const Rectangle iTop(i.X, i.Y, i.Width, i.Height / 2);
    // The glow height is the remainder down to o's bottom, so rounding cannot leave a gap there.
    // With o 29 high, half is 14.5, which rounds to the even 14, and the glow is 15 high.
    const int glowTop = o.Top() + RoundHalfEven(o.Height * 0.5f);
    const Rectangle glow(o.Left(), glowTop, o.Width, o.Bottom() - glowTop);

    g.DrawPath(Pen(Colors.ButtonOuterBorder), RoundedPaths::CreateRounded(o, ButtonRadius));
    // Filled before the gloss and the inner outlines, so that they remain visible on a checked
    // button.
    if (checked)
        g.FillPath(SolidBrush(selected ? Colors.CheckedSelectedFill : Colors.CheckedFill),
                   RoundedPaths::CreateRounded(i, 2));
    if (!oTop.HasNoArea())
        g.FillPath(TopDown(RectangleF(oTop), Colors.GlossBegin, Colors.GlossEnd),
                   RoundedPaths::CreateTopRounded(oTop, ButtonRadius));
    g.DrawPath(Pen(Colors.ButtonMiddleBorder), RoundedPaths::CreateRounded(m, ButtonRadius));
    // A button 6 high leaves i with a height of 1 and iTop with 0, hence the test. Pressed picks
    // the dark gloss here; checked alone keeps the light one.
    if (!iTop.HasNoArea())
        g.FillPath(pressed ? TopDown(RectangleF(iTop), Colors.ButtonPressedGlossBegin, Colors.ButtonPressedGlossEnd)
                           : TopDown(RectangleF(iTop), Colors.ButtonGlossBegin, Colors.ButtonGlossEnd),
                   RoundedPaths::CreateTopRounded(iTop, ButtonRadius));
    // Unlike the gloss, the inner outline turns dark for checked as well as for pressed.
    g.DrawPath(Pen(!pressed && !checked ? Colors.ButtonInnerBorder : Colors.ButtonInnerBorderPressed),
               RoundedPaths::CreateRounded(i, ButtonRadius));
    if (glow.HasNoArea())
        return;
    // Hovering changes the glow colour just for a checked button; pressed has no influence on it.
    const QColor color = checked ? (selected ? Colors.CheckedSelectedGlow : Colors.CheckedGlow) : Colors.ButtonGlow;
    {
        // The glow ellipse is much larger than the glow rectangle, so without this clip it would
        // spill over the button's upper half and past its sides.
        ClipScope clip(g, RoundedPaths::CreateRounded(glow, 2));
        const GraphicsPath path = CreateGlowPath(glow);
        const RectangleF bounds = path.GetBounds();
        PathGradientBrush brush(bounds);
        brush.CenterPoint = PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
        brush.CenterColor = WithAlpha(color, 255);
        brush.SurroundColor = WithAlpha(color, 0);
        g.FillPath(brush, path);
    }
    g.ResetClip();
}

GraphicsPath SkinToolStripRenderer::CreateGlowPath(const Rectangle& r) {
    GraphicsPath path;
    // The factors put the ellipse's centre in the middle of r's bottom edge: across, -0.35 plus
    // half of 1.7 is 0.5 of the width; down, -0.15 plus half of 2.3 is 1.0 of the height. Clipped
    // to r, the light is therefore strongest at the bottom centre and fades upwards and to the
    // sides.
    path.AddEllipse(RectangleF(r.X - 0.35f * r.Width, r.Y - 0.15f * r.Height, 1.7f * r.Width, 2.3f * r.Height));
    path.CloseFigure();
    return path;
}

void SkinToolStripRenderer::DrawMenuItem(Graphics& g, const Rectangle& r, bool selected, bool onMenuStrip) const {
    // The margin line pair is drawn for unselected items too, so that it continues from item to
    // item down the menu. The selection box is painted later and lies over it.
    if (!onMenuStrip) {
        const int x = r.Left() + 22;
        g.DrawLine(Pen(Colors.MenuSeparatorDark), x, r.Top(), x, r.Height - 2);
        g.DrawLine(Pen(Colors.MenuSeparatorLight), x + 1, r.Top(), x + 1, r.Height - 2);
    }
    if (!selected)
        return;
    // The box keeps 2 pixels free on each side: an item 26 high gets a box 22 high.
    const Rectangle box(r.X + 2, r.Y + 2, r.Width - 4, r.Height - 4);
    if (box.HasNoArea())
        return;
    const GraphicsPath path = RoundedPaths::CreateRounded(box, 3);
    g.FillPath(LinearGradientBrush(RectangleF(0, 2, 1, std::max(1, r.Height - 4)), Colors.MenuItemFillBegin,
                                   Colors.MenuItemFillEnd, LinearGradientMode::Vertical),
               path);
    g.DrawPath(Pen(Colors.MenuItemBorder), path);
}

void SkinToolStripRenderer::DrawDownArrow(ToolStripItemRenderEventArgs& e, const Rectangle& r) {
    // The arguments take a pointer to e.Item, so they must not be kept beyond this call.
    ToolStripArrowRenderEventArgs arrow(e.Graphics, e.Strip, &e.Item, r, Colors.ArrowGlyph,
                                        ToolStripArrowDirection::Down);
    DrawArrow(arrow);
}

void SkinToolStripRenderer::OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) {
    // The checked look requires CheckOnClick as well; an item that is merely marked Checked is
    // drawn as an ordinary button.
    DrawGlossyButton(e.Graphics, e.Item.Bounds(), e.Item.Selected, e.Item.Pressed,
                     e.Item.CheckOnClick && e.Item.Checked);
}

void SkinToolStripRenderer::OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawGlossyButton(e.Graphics, e.Item.Bounds(), e.Item.Selected, e.Item.Pressed, false);
    // InitializeItem switched the built-in arrow off, so it is drawn here in the last 18 pixels,
    // also when the button is idle. An item 60 wide has its arrow area from x 42 to 60.
    DrawDownArrow(e, Rectangle(e.Item.ItemSize.Width - 18, 0, 18, e.Item.ItemSize.Height));
}

// Layers three buttons: the whole item, the button part and the drop-down part, each with its own
// pressed state. The button part is widened by 2 pixels, and the drop-down part comes later, so it
// lies on top wherever the two overlap.
void SkinToolStripRenderer::OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    DrawGlossyButton(e.Graphics, item.Bounds(), item.Selected, item.Pressed, false);
    const Rectangle b = item.ButtonBounds;
    DrawGlossyButton(e.Graphics, Rectangle(b.X, b.Y, b.Width + 2, b.Height), item.ButtonSelected, item.ButtonPressed,
                     false);
    DrawGlossyButton(e.Graphics, item.DropDownButtonBounds, item.Selected, item.DropDownButtonPressed, false);
    DrawDownArrow(e, item.DropDownButtonBounds);
}

void SkinToolStripRenderer::OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) {
    // Disabled items go to the base renderer; enabled ones are stretched to the image rectangle
    // here, without the base call.
    if (!e.Item.Enabled) {
        ToolStripRenderer::OnRenderItemImage(e);
        return;
    }
    if (!e.Image.isNull() && !e.ImageRectangle.HasNoArea())
        e.Graphics.DrawImage(e.Image, RectangleF(e.ImageRectangle));
}

void SkinToolStripRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    // Items on the menu strip look like buttons; items in a menu get the margin lines and the
    // selection box instead.
    if (e.Strip.Kind == ToolStripKind::MenuStrip)
        DrawGlossyButton(e.Graphics, e.Item.Bounds(), e.Item.Selected, e.Item.Pressed, false);
    else
        DrawMenuItem(e.Graphics, e.Item.Bounds(), e.Item.Selected, false);
}

void SkinToolStripRenderer::OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) {
    const int w = e.Item.ItemSize.Width, h = e.Item.ItemSize.Height;
    if (e.Strip.IsMenu()) {
        const int y = h / 2 - 1;
        // The line runs from x 20 to w - 3, so an item narrower than 23 has no room for it.
        if (w - 3 < 20)
            return;
        e.Graphics.DrawLine(Pen(Colors.MenuSeparatorDark), 20, y, w - 3, y);
        e.Graphics.DrawLine(Pen(Colors.MenuSeparatorLight), 20, y + 1, w - 3, y + 1);
        return;
    }
    // Outside menus the separator is an upright bar half a pixel wide, with 3 pixels free above
    // and below. An item of 6 by 35 gives x 2 and a height of 29; at a height of 6 or less no area
    // is left.
    const RectangleF r(w / 2 - 1, 3, 0.5f, h - 6);
    if (r.HasNoArea())
        return;
    e.Graphics.FillRectangle(LinearGradientBrush(r, Colors.SeparatorBegin, Colors.SeparatorEnd,
                                                 LinearGradientMode::Vertical),
                             r);
}

void SkinToolStripRenderer::OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawGlossyButton(e.Graphics, e.Item.Bounds(), e.Item.Selected, e.Item.Pressed, false);
    // Takes over just the family, so the size, weight and slant of the item's font do not affect
    // the glyph.
    QFont font(e.Item.Font.family());
    font.setPointSizeF(15);
    QPainter& p = e.Graphics.painter();
    // The glyph is drawn directly on the painter, so its font and pen must be put back before
    // later items use the same painter.
    p.save();
    p.setFont(font);
    p.setPen(e.Item.ForeColor);
    p.drawText(e.Item.Bounds().toQRect(), Qt::AlignCenter, OverflowGlyph());
    p.restore();
}

void SkinToolStripRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    // Item can be null, so it is tested before use. The button arrows drawn by DrawDownArrow fail
    // the MenuItem test and keep the glyph colour.
    if (e.Item != nullptr && e.Item->Kind == ToolStripItemKind::MenuItem && e.Item->Selected)
        e.ArrowColor = Colors.MenuText;
    ToolStripRenderer::OnRenderArrow(e);
}

// ---- GradientToolStripRenderer ----

void GradientToolStripRenderer::Initialize(ToolStripInitArgs& e) {
    // The base runs first so that the values below replace its choices.
    ToolStripSystemRenderer::Initialize(e);
    e.AutoSize = false;
    if (e.Kind != ToolStripKind::DropDownMenu)
        e.Height = 32;
    e.ForeColor = QColor(Qt::white);
    e.Padding = QMargins(5, 2, 5, 2);
}

// The layers depend on their order. The solid base must come first because the lower band ends in
// translucent white and the tint starts fully transparent, so both let it show through. The bands
// stay at y 0 to 32 whatever the strip's height, and the frame goes on last so that nothing tints
// it.
void GradientToolStripRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    ToolStripSystemRenderer::OnRenderToolStripBackground(e);
    const Rectangle& a = e.AffectedBounds;
    const int w = e.Strip.StripSize.Width, h = e.Strip.StripSize.Height;
    if (a.HasNoArea() || w <= 0)
        return;
    e.Graphics.FillRectangle(Base(), RectangleF(a));
    e.Graphics.FillRectangle(TopDown(RectangleF(0, 0, w + 2, 16), BandTop(), BandMiddle()),
                             RectangleF(0, 0, w + 2, 16));
    e.Graphics.FillRectangle(TopDown(RectangleF(0, 16, w + 2, 16), Base(), Highlight()),
                             RectangleF(0, 16, w + 2, 16));
    e.Graphics.FillRectangle(LinearGradientBrush(RectangleF(a), QColor(0, 0, 0, 0), Tint(),
                                                 LinearGradientMode::Horizontal),
                             RectangleF(a));
    // The limits keep the frame's size positive. At a height of 32 the frame runs from y 1 to 29.
    if (w > 1 && h > 4)
        e.Graphics.DrawRectangle(Pen(Frame()), RectangleF(0, 1, w - 1, h - 4));
}

// Repeats the two strip bands at 15 pixels each from the panel's top. There is no solid fill
// beneath, so what the base painted shows through the translucent end of the lower band and
// remains below y 30.
void GradientToolStripRenderer::OnRenderToolStripPanelBackground(ToolStripPanelRenderEventArgs& e) {
    ToolStripSystemRenderer::OnRenderToolStripPanelBackground(e);
    const int w = e.Bounds.Width;
    if (w <= 0)
        return;
    e.Graphics.FillRectangle(TopDown(RectangleF(0, 0, w, 15), BandTop(), BandMiddle()), RectangleF(0, 0, w, 15));
    e.Graphics.FillRectangle(TopDown(RectangleF(0, 15, w, 15), Base(), Highlight()), RectangleF(0, 15, w, 15));
}

// ---- PainterMenuRenderer ----

PainterMenuRenderer::PainterMenuRenderer()
    : topLevel_(std::make_shared<GradientPainter>()), dropDown_(BorderedGradientPainter::CreateDefault()) {}

void PainterMenuRenderer::Initialize(ToolStripInitArgs& e) {
    ToolStripRenderer::Initialize(e);
    e.ForeColor = QColor(Qt::black);
}

void PainterMenuRenderer::InitializeItem(ToolStripItemInitArgs& e) {
    ToolStripRenderer::InitializeItem(e);
    e.ForeColor = QColor(Qt::black);
}

void PainterMenuRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    ToolStripRenderer::OnRenderToolStripBackground(e);
    if (e.AffectedBounds.HasNoArea())
        return;
    e.Graphics.FillRectangle(LinearGradientBrush(RectangleF(e.AffectedBounds), GradientColorTable::MenuBackgroundBegin(),
                                                 GradientColorTable::MenuBackgroundEnd(),
                                                 LinearGradientMode::Horizontal),
                             RectangleF(e.AffectedBounds));
}

void PainterMenuRenderer::OnRenderImageMargin(ToolStripRenderEventArgs& e) {
    ToolStripRenderer::OnRenderImageMargin(e);
    const int w = e.Strip.StripSize.Width, h = e.Strip.StripSize.Height;
    const Rectangle& m = e.AffectedBounds;
    if (w <= 0 || h <= 0)
        return;
    // Covers the whole strip and not just the margin, so anything painted on the strip earlier
    // disappears under it. The margin, the groove and the frame must follow this fill.
    e.Graphics.FillRectangle(GradientColorTable::MenuFill(), RectangleF(0, 0, w, h));
    if (!m.HasNoArea())
        e.Graphics.FillRectangle(LinearGradientBrush(RectangleF(m), GradientColorTable::ImageMarginBegin(),
                                                     GradientColorTable::ImageMarginEnd(),
                                                     LinearGradientMode::Horizontal),
                                 RectangleF(m));
    // A dark line with a white one directly to its right reads as a groove between the margin and
    // the text.
    e.Graphics.FillRectangle(GradientColorTable::SeparatorShade(), RectangleF(m.Width, 2, 1, m.Height));
    e.Graphics.FillRectangle(QColor(Qt::white), RectangleF(m.Width + 1, 2, 1, m.Height));
    if (w > 1 && h > 2)
        e.Graphics.DrawRectangle(Pen(GradientColorTable::MenuBorder()), RectangleF(0, 1, w - 1, h - 2));
}

void PainterMenuRenderer::OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) {
    ToolStripRenderer::OnRenderItemCheck(e);
    // The border is what remains visible of a 20 pixel square after the 18 pixel one is laid
    // inside it. The image at (5, 3) is not scaled; one of 16 by 16 leaves one pixel free on each
    // side. The positions are fixed and ignore e.ImageRectangle.
    e.Graphics.FillRectangle(e.Item.Selected ? GradientColorTable::ButtonBorder() : GradientColorTable::OpenItemBorder(),
                             RectangleF(3, 1, 20, 20));
    e.Graphics.FillRectangle(GradientColorTable::CheckBackground(), RectangleF(4, 2, 18, 18));
    if (!e.Image.isNull())
        e.Graphics.DrawImageUnscaled(e.Image, 5, 3);
}

void PainterMenuRenderer::OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) {
    ToolStripRenderer::OnRenderSeparator(e);
    // The line starts to the right of the image column: an item 120 wide gets 88 pixels, from x 32
    // to 120.
    const int width = e.Item.ItemSize.Width - 32;
    if (width <= 0)
        return;  // narrower than the margin: nothing to draw
    e.Graphics.FillRectangle(GradientColorTable::SeparatorShade(), RectangleF(32, 3, width, 1));
    e.Graphics.FillRectangle(QColor(Qt::white), RectangleF(32, 4, width, 1));
}

void PainterMenuRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    // Set before the base call, which receives the colour through e.
    e.ArrowColor = QColor(Qt::black);
    ToolStripRenderer::OnRenderArrow(e);
}

void PainterMenuRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    ToolStripRenderer::OnRenderMenuItemBackground(e);
    const ToolStripItemInfo& item = e.Item;
    if (!item.Enabled)
        return;
    const int w = item.ItemSize.Width, h = item.ItemSize.Height;
    const bool topLevel = e.Strip.Kind == ToolStripKind::MenuStrip;
    // Tested before Selected because an open item can be selected too, and the open look has to
    // win. A pressed item without a drop-down falls through to the hover look.
    if (topLevel && item.Pressed && item.HasDropDown) {
        const Rectangle r(3, 2, w - 6, h - 4);
        if (r.HasNoArea())
            return;
        e.Graphics.FillRectangle(TopDown(RectangleF(r), QColor(Qt::white), GradientColorTable::OpenItemEnd()),
                                 RectangleF(r));
        // Two outlines surround the fill, each one pixel further out. For an item of 60 by 24 the
        // fill starts at (3, 2), the shaded outline at (2, 1) and the white one at (1, 0).
        GradientColorTable::DrawRoundedOutline(e.Graphics, r.Left() - 1, r.Top() - 1, r.Width, r.Height + 1, 4,
                                               GradientColorTable::OpenItemBorder());
        GradientColorTable::DrawRoundedOutline(e.Graphics, r.Left() - 2, r.Top() - 2, r.Width + 2, r.Height + 3, 4,
                                               QColor(Qt::white));
    } else if (item.Selected && topLevel) {
        const Rectangle r(3, 2, w - 6, h - 4);
        if (!r.HasNoArea())
            topLevel_->Paint(e.Graphics, r);
    } else if (item.Selected) {
        // Same size as on the menu strip but one pixel further right, so 4 pixels stay free on the
        // left and 2 on the right.
        const Rectangle r(4, 2, w - 6, h - 4);
        if (!r.HasNoArea())
            dropDown_->Paint(e.Graphics, r);
    }
}

// ---- ProfessionalButtonRenderer ----

void ProfessionalButtonRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    ProfessionalToolStripRenderer::OnRenderToolStripBackground(e);
    const Rectangle& a = e.AffectedBounds;
    if (!a.HasNoArea())
        e.Graphics.FillRectangle(TopDown(RectangleF(a), GradientColorTable::StripBegin(), GradientColorTable::StripEnd()),
                                 RectangleF(a));
    const int w = e.Strip.StripSize.Width, h = e.Strip.StripSize.Height;
    // The line sits on the last row but one: y 23 for a strip 25 high.
    if (w > 0 && h >= 2)
        e.Graphics.FillRectangle(GradientColorTable::StripBottomLine(), RectangleF(0, h - 2, w, 1));
}

void ProfessionalButtonRenderer::OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) {
    ProfessionalToolStripRenderer::OnRenderButtonBackground(e);
    const ToolStripItemInfo& item = e.Item;
    const int w = item.ItemSize.Width, h = item.ItemSize.Height;
    // Pressed alone paints nothing extra here; the item must also be selected or checked. The size
    // limits keep the inner rectangle positive.
    if (!(item.Selected || item.Checked) || w <= 2 || h <= 2)
        return;
    const RectangleF outer(0, 0, w - 1, h - 1);
    const RectangleF inner(1, 1, w - 2, h - 2);
    e.Graphics.FillRectangle(GradientColorTable::ButtonBorder(), outer);
    e.Graphics.FillRectangle(TopDown(inner, GradientColorTable::ButtonSelectedBegin(),
                                     GradientColorTable::ButtonSelectedEnd()),
                             inner);
    // Painted over the selected look just drawn, so the pressed colours are the ones that remain.
    if (item.Pressed) {
        e.Graphics.FillRectangle(GradientColorTable::ButtonBorder(), outer);
        e.Graphics.FillRectangle(TopDown(inner, GradientColorTable::ButtonPressedBegin(),
                                         GradientColorTable::ButtonPressedEnd()),
                                 inner);
    }
}

// ---- GlassMenuRenderer ----

std::array<QColor, 4> GlassMenuRenderer::GlassColors() {
    const QColor b = BaseColor();
    // The cap is needed because QColor treats components above 255 as invalid. With the base (255,
    // 214, 78), adding (0, 50, 100) would give green 264; it is held at 255, and the result is
    // (255, 255, 178).
    auto add = [&b](int dr, int dg, int db) {
        return QColor(std::min(255, b.red() + dr), std::min(255, b.green() + dg), std::min(255, b.blue() + db));
    };
    return {add(0, 50, 100), add(0, 0, 30), add(0, 0, 0), add(0, 50, 100)};
}

void GlassMenuRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    // The base look is used for unselected items only; a selected one is painted entirely here.
    if (!e.Item.Selected) {
        ProfessionalToolStripRenderer::OnRenderMenuItemBackground(e);
        return;
    }
    const Rectangle r(2, 1, e.Item.ItemSize.Width - 2, e.Item.ItemSize.Height - 1);
    if (r.HasNoArea())
        return;
    e.Graphics.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    GraphicsPath path;
    GlassDrawing::AddRoundedRectangle(r, path, 6);
    const auto c = GlassColors();
    GlassDrawing::FillBlend(e.Graphics, path, c[0], c[1], c[2], c[3], r);
    e.Graphics.DrawPath(Pen(BorderColor()), path);
}

std::optional<Rectangle> GlassMenuRenderer::ImageRectangle(const Size& item, const QSize& image) {
    const int h = item.Height - 2 * 2;
    // Scaled in floating point: an image taller than the item keeps its
    // shape instead of shrinking to no width, and one without height (which
    // has no shape) is not drawn at all.
    if (h <= 0 || image.height() <= 0 || image.width() <= 0)
        return std::nullopt;
    // With an item 24 high, h is 20: a 16 by 32 image becomes 10 wide, and a 1 by 32 image comes
    // to 0.625, which truncates to 0 and is not drawn. The width is not limited to the item's.
    const int w = int(double(h) / image.height() * image.width());
    if (w <= 0)
        return std::nullopt;
    return Rectangle(3, 2, w, h);
}

void GlassMenuRenderer::OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) {
    // The place comes from the item's size, not from e.ImageRectangle. A null image has size 0 by
    // 0 and gives no rectangle, so no separate test is needed.
    const std::optional<Rectangle> r = ImageRectangle(e.Item.ItemSize, e.Image.size());
    if (!r)
        return;
    e.Graphics.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    e.Graphics.SetInterpolationMode(drawing::InterpolationMode::HighQualityBicubic);
    e.Graphics.DrawImage(e.Item.Enabled ? e.Image : CreateDisabledImage(e.Image), RectangleF(*r));
}

// ---- GlassContextMenuStrip ----

GlassContextMenuStrip::GlassContextMenuStrip(QWidget* parent) : ContextMenuStrip(parent) {
    // These settings stop Qt from filling the widget's rectangle, which would otherwise show as
    // square corners behind the rounded face.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
    SetRenderer(std::make_shared<GlassMenuRenderer>());
}

void GlassContextMenuStrip::PaintBackground(Graphics& g, const Size& size) {
    // The path is one pixel smaller than the menu, so the smallest size let through, 6, gives a
    // side of 5, just enough for the corner diameter.
    if (size.Width <= 5 || size.Height <= 5)
        return;
    g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    GraphicsPath path;
    GlassDrawing::AddRoundedRectangle(Rectangle(0, 0, size.Width - 1, size.Height - 1), path, kCornerDiameter);
    g.FillPath(SolidBrush(QColor(250, 250, 250)), path);
    // This outline serves as the menu's frame, as GlassMenuRenderer leaves its border hook empty.
    g.DrawPath(Pen(QColor(134, 134, 134)), path);
}

void GlassContextMenuStrip::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class paints: Qt allows one active
        // painter per widget at a time. The face is drawn at full size, and the clip limits it to
        // the region that needs repainting.
        QPainter p(this);
        p.setClipRegion(event->region());
        Graphics g(p);
        PaintBackground(g, Size(width(), height()));
    }
    // The items on top; the style leaves this strip's face and frame alone.
    ContextMenuStrip::paintEvent(event);
}

}  // namespace karvolin::windows::forms
