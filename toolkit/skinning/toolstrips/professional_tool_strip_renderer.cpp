/*
 * Paints the parts of tool strips, menus and status bars, picking colours by the state of the item
 * or the kind of strip. Button-like items go through DrawButtonFace, and items with an open
 * drop-down through DrawOpenItem; both build on FillGradient and Outline. Nothing is remembered
 * between calls: the handlers work from the event args, the table and the rounded edges flag. The
 * background and border handlers share their geometry, since a rounded tool strip face leaves its
 * last column and row to the border, so the background has to be painted first.
 */
#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"

namespace karvolin::windows::forms {

namespace {

// Width and height are cut by one so that the right and bottom lines fall on the last column and
// row of r: a 10 by 6 rectangle at the origin gets lines at columns 0 and 9 and rows 0 and 5.
// Anything thinner than two pixels gets no outline.
void Outline(Graphics& g, const Rectangle& r, const QColor& c) {
    if (r.Width > 1 && r.Height > 1)
        g.DrawRectangle(Pen(c), RectangleF(r.X, r.Y, r.Width - 1, r.Height - 1));
}

}  // namespace

ProfessionalToolStripRenderer::ProfessionalToolStripRenderer()
    : table_(std::make_shared<const ProfessionalColorTable>()) {}

// A null table is replaced by the palette defaults, so table_ is never null after construction and
// ColorTable can dereference it unchecked.
ProfessionalToolStripRenderer::ProfessionalToolStripRenderer(std::shared_ptr<const ProfessionalColorTable> table)
    : table_(table ? std::move(table) : std::make_shared<const ProfessionalColorTable>()) {}

void ProfessionalToolStripRenderer::FillGradient(Graphics& g, const Rectangle& r, const QColor& begin,
                                                 const QColor& middle, const QColor& end, bool vertical) {
    // Callers rely on this check and pass their bounds on without testing them first.
    if (r.HasNoArea())
        return;
    LinearGradientBrush brush(RectangleF(r), begin, end,
                              vertical ? LinearGradientMode::Vertical : LinearGradientMode::Horizontal);
    // The brush starts with two colours only; these stops bring in the middle one at the halfway
    // point. A caller that passes begin as middle too gets a flat first half, with the shading in
    // the second.
    brush.SetInterpolationColors({{begin, middle, end}, {0.0f, 0.5f, 1.0f}});
    g.FillRectangle(brush, RectangleF(r));
}

// The order of the tests decides which state wins. A checked button under the pointer looks
// pressed, a checked one elsewhere gets the checked gradient, and one that is only selected gets
// the selected gradient.
bool ProfessionalToolStripRenderer::DrawButtonFace(Graphics& g, const Rectangle& r, const ToolStripItemInfo& item) {
    const ProfessionalColorTable& c = ColorTable();
    if (r.HasNoArea())
        return false;
    // Tested before the other states, so a disabled button never looks hot or pressed.
    if (!item.Enabled) {
        // A disabled checked button keeps a quiet face so its state shows.
        if (!item.Checked)
            return false;
        g.FillRectangle(c.ButtonCheckedHighlight(), RectangleF(r));
        Outline(g, r, c.ButtonCheckedHighlightBorder());
        return true;
    }
    if (item.Pressed || (item.Checked && item.Selected)) {
        FillGradient(g, r, c.ButtonPressedGradientBegin(), c.ButtonPressedGradientMiddle(),
                     c.ButtonPressedGradientEnd(), true);
        Outline(g, r, c.ButtonPressedBorder());
    } else if (item.Checked) {
        FillGradient(g, r, c.ButtonCheckedGradientBegin(), c.ButtonCheckedGradientMiddle(),
                     c.ButtonCheckedGradientEnd(), true);
        Outline(g, r, c.ButtonSelectedBorder());
    } else if (item.Selected) {
        FillGradient(g, r, c.ButtonSelectedGradientBegin(), c.ButtonSelectedGradientMiddle(),
                     c.ButtonSelectedGradientEnd(), true);
        Outline(g, r, c.ButtonSelectedBorder());
    } else {
        // Nothing is painted for a button at rest, so the strip's background stays visible.
        return false;
    }
    return true;
}

void ProfessionalToolStripRenderer::DrawOpenItem(Graphics& g, const Rectangle& r) {
    const ProfessionalColorTable& c = ColorTable();
    if (r.HasNoArea())
        return;
    FillGradient(g, r, c.MenuItemPressedGradientBegin(), c.MenuItemPressedGradientMiddle(),
                 c.MenuItemPressedGradientEnd(), true);
    const Pen border(c.MenuBorder());
    // Up the left side, across the top and down the right side. No line closes the bottom, so the
    // item seems to run on into its drop-down.
    g.DrawLine(border, r.Left(), r.Bottom(), r.Left(), r.Top());
    g.DrawLine(border, r.Left(), r.Top(), r.Right() - 1, r.Top());
    g.DrawLine(border, r.Right() - 1, r.Top(), r.Right() - 1, r.Bottom());
}

// The colour is written into the event args, so it has to be set before the base call to count
// there. An arrow without an item keeps the colour it came with.
void ProfessionalToolStripRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    // The arrow of an enabled item takes the text colour it was given; a
    // disabled one the table's grip shade.
    if (e.Item != nullptr && !e.Item->Enabled)
        e.ArrowColor = ColorTable().GripDark();
    ToolStripRenderer::OnRenderArrow(e);
}

// The result is ignored, as there is nothing else to draw when the button has no face.
void ProfessionalToolStripRenderer::OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawButtonFace(e.Graphics, e.Item.Bounds(), e.Item);
}

// The open look needs all three conditions. A pressed item that is disabled or has no drop-down is
// treated as a plain button.
void ProfessionalToolStripRenderer::OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) {
    if (e.Item.Pressed && e.Item.Enabled && e.Item.HasDropDown)
        DrawOpenItem(e.Graphics, e.Item.Bounds());
    else
        DrawButtonFace(e.Graphics, e.Item.Bounds(), e.Item);
}

// An open drop-down wins over the hot and pressed looks. Checked has no effect here, since this
// handler does not go through DrawButtonFace.
void ProfessionalToolStripRenderer::OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle all = item.Bounds();
    if (item.DropDownButtonPressed && item.Enabled) {
        DrawOpenItem(e.Graphics, all);
    } else if (item.Enabled && (item.Selected || item.Pressed || item.ButtonPressed)) {
        // The whole item gets the hot face first, then the button part is painted over it if
        // pressed. The outline and divider come after both fills, which would otherwise cover
        // them.
        FillGradient(e.Graphics, all, c.ButtonSelectedGradientBegin(), c.ButtonSelectedGradientMiddle(),
                     c.ButtonSelectedGradientEnd(), true);
        if (item.ButtonPressed)
            FillGradient(e.Graphics, item.ButtonBounds, c.ButtonPressedGradientBegin(),
                         c.ButtonPressedGradientMiddle(), c.ButtonPressedGradientEnd(), true);
        Outline(e.Graphics, all, c.ButtonSelectedBorder());
        const Rectangle& d = item.DropDownButtonBounds;
        if (!d.HasNoArea()) {
            // The divider stands on the side of the drop-down part that faces the button. A part
            // at X 29 puts it at column 29; a part at X 0 with width 11 lies left of the button,
            // so the divider goes to column 10.
            const int x = d.X > 0 ? d.X : d.Right() - 1;
            e.Graphics.DrawLine(Pen(c.ButtonSelectedBorder()), x, all.Top(), x, all.Bottom() - 1);
        }
    }
    // The arrow is drawn in every state, disabled included, and last so that no face covers it.
    // The item goes along because OnRenderArrow looks at its Enabled flag.
    ToolStripArrowRenderEventArgs arrow(e.Graphics, e.Strip, &item, item.DropDownButtonBounds, item.ForeColor,
                                        ToolStripArrowDirection::Down);
    DrawArrow(arrow);
}

void ProfessionalToolStripRenderer::OnRenderGrip(ToolStripGripRenderEventArgs& e) {
    const Rectangle& r = e.GripBounds;
    if (r.HasNoArea())
        return;
    const ProfessionalColorTable& c = ColorTable();
    // A column (or row) of dots with a light shadow.
    if (e.GripVertical) {
        // Centres a dot two pixels wide: a grip 8 wide puts it 3 pixels in from the left.
        const int x = r.X + (r.Width - 2) / 2;
        // Dots start 3 pixels in, repeat every 4 and must end at least 2 pixels before the bottom.
        // A height of 25 from Y 0 gives dots at 3, 7, 11, 15 and 19; one at 23 would end at 25,
        // past the limit of 23.
        for (int y = r.Y + 3; y + 2 <= r.Bottom() - 2; y += 4) {
            // The light square goes first, one pixel right and down, so that the dark one covers
            // their shared pixel and leaves a light edge at the lower right.
            e.Graphics.FillRectangle(c.GripLight(), RectangleF(x + 1, y + 1, 2, 2));
            e.Graphics.FillRectangle(c.GripDark(), RectangleF(x, y, 2, 2));
        }
    } else {
        // The same layout with the axes swapped.
        const int y = r.Y + (r.Height - 2) / 2;
        for (int x = r.X + 3; x + 2 <= r.Right() - 2; x += 4) {
            e.Graphics.FillRectangle(c.GripLight(), RectangleF(x + 1, y + 1, 2, 2));
            e.Graphics.FillRectangle(c.GripDark(), RectangleF(x, y, 2, 2));
        }
    }
}

// Runs left to right, across the width of the margin.
void ProfessionalToolStripRenderer::OnRenderImageMargin(ToolStripRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    FillGradient(e.Graphics, e.AffectedBounds, c.ImageMarginGradientBegin(), c.ImageMarginGradientMiddle(),
                 c.ImageMarginGradientEnd(), false);
}

void ProfessionalToolStripRenderer::OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) {
    // One more pixel on each side leaves room for a frame around the image: 16 by 16 becomes 18 by
    // 18.
    Rectangle r = e.ImageRectangle.Inflated(1, 1);
    if (r.HasNoArea())
        return;
    const ProfessionalColorTable& c = ColorTable();
    e.Graphics.FillRectangle(e.Item.Selected ? c.CheckSelectedBackground() : c.CheckBackground(), RectangleF(r));
    Outline(e.Graphics, r, c.ButtonSelectedBorder());
    // The base call comes last, so that whatever it draws lies on top of the box and not under the
    // fill.
    ToolStripRenderer::OnRenderItemCheck(e);
}

// Passes the text on unchanged; the colour table has no text colour to apply.
void ProfessionalToolStripRenderer::OnRenderItemText(ToolStripItemTextRenderEventArgs& e) {
    ToolStripRenderer::OnRenderItemText(e);
}

// Left empty so that a label gets no face in any state; the base version is not called either.
void ProfessionalToolStripRenderer::OnRenderLabelBackground(ToolStripItemRenderEventArgs&) {}

// Items on a menu bar and items in a drop-down look different: the first may open or glow with a
// gradient, the second get a flat bar when selected.
void ProfessionalToolStripRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle all = item.Bounds();
    if (all.HasNoArea())
        return;
    if (e.Strip.Kind == ToolStripKind::MenuStrip) {
        // Tested before Selected, so an open item keeps its drop-down look while the pointer is
        // over it.
        if (item.Pressed && item.HasDropDown) {
            DrawOpenItem(e.Graphics, all);
        } else if (item.Selected && item.Enabled) {
            // The table has only a begin and an end colour for this state, so the brush is built
            // here and not by FillGradient, which wants three.
            LinearGradientBrush brush(RectangleF(all), c.MenuItemSelectedGradientBegin(),
                                      c.MenuItemSelectedGradientEnd(), LinearGradientMode::Vertical);
            e.Graphics.FillRectangle(brush, RectangleF(all));
            Outline(e.Graphics, all, c.MenuItemBorder());
        }
        return;
    }
    if (!item.Selected)
        return;
    // Leaves two columns free on the left and one on the right: an item 100 wide gets a bar over
    // columns 2 to 98.
    const Rectangle r(2, 0, all.Width - 3, all.Height);
    if (r.HasNoArea())
        return;
    // A disabled item gets the frame without the fill, so the selection can still be followed
    // across it.
    if (item.Enabled)
        e.Graphics.FillRectangle(c.MenuItemSelected(), RectangleF(r));
    Outline(e.Graphics, r, c.MenuItemBorder());
}

void ProfessionalToolStripRenderer::OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle r = e.Item.Bounds();
    if (r.HasNoArea())
        return;
    // Hot and pressed looks are shared with ordinary buttons. At rest the gradient runs across the
    // strip: top to bottom on a horizontal one, left to right on a vertical one.
    if (e.Item.Pressed || e.Item.Selected)
        DrawButtonFace(e.Graphics, r, e.Item);
    else
        FillGradient(e.Graphics, r, c.OverflowButtonGradientBegin(), c.OverflowButtonGradientMiddle(),
                     c.OverflowButtonGradientEnd(), !e.Strip.Vertical);
}

// Positions are worked out from the item's size alone, not its X and Y, so drawing relies on the
// item's corner being the origin.
void ProfessionalToolStripRenderer::OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle r = e.Item.Bounds();
    if (r.HasNoArea())
        return;
    const Pen dark(c.SeparatorDark());
    const Pen light(c.SeparatorLight());
    if (e.Vertical) {
        const int x = r.Width / 2;
        // The inset is a quarter of the height but at most 4. A height of 20 gives 4, with the
        // dark line from 4 to 15 and the light one from 5 to 16; a height of 8 gives 2.
        const int top = std::min(4, r.Height / 4);
        e.Graphics.DrawLine(dark, x, top, x, r.Height - 1 - top);
        e.Graphics.DrawLine(light, x + 1, top + 1, x + 1, r.Height - top);
        return;
    }
    const int y = r.Height / 2;
    // In a menu the line starts clear of the image margin, so that it sits beside the text column
    // only.
    const int indent = e.Strip.IsMenu() ? e.Strip.ImageMarginWidth + 6 : 4;
    // Right to left moves the indent to the other end. With a width of 100 and an indent of 30,
    // the line runs from 30 to 98, or from 1 to 70 when mirrored.
    const int x1 = e.Strip.RightToLeft ? 1 : indent;
    const int x2 = e.Strip.RightToLeft ? r.Width - indent : r.Width - 2;
    // An item narrower than its indent leaves no room for a line.
    if (x2 <= x1)
        return;
    e.Graphics.DrawLine(dark, x1, y, x2, y);
    // Shifted one pixel right and down for an engraved look. This is why x2 stops at Width - 2:
    // the light line then ends on the last column.
    e.Graphics.DrawLine(light, x1 + 1, y + 1, x2 + 1, y + 1);
}

// Only the shades are chosen here, the same pair as in OnRenderGrip; the layout of the squares is
// left to DrawGripSquares.
void ProfessionalToolStripRenderer::OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) {
    DrawGripSquares(e.Graphics, e.AffectedBounds, e.Strip.RightToLeft, ColorTable().GripDark(),
                    ColorTable().GripLight());
}

void ProfessionalToolStripRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle r = e.Strip.Bounds();
    if (r.HasNoArea())
        return;
    switch (e.Strip.Kind) {
    case ToolStripKind::DropDownMenu:
        e.Graphics.FillRectangle(c.ToolStripDropDownBackground(), RectangleF(r));
        break;
    case ToolStripKind::MenuStrip:
        // Begin is passed twice, so the first half stays flat. The gradient runs along the menu
        // strip, whereas the one on a tool strip runs across it.
        FillGradient(e.Graphics, r, c.MenuStripGradientBegin(), c.MenuStripGradientBegin(), c.MenuStripGradientEnd(),
                     e.Strip.Vertical);
        break;
    case ToolStripKind::StatusStrip:
        FillGradient(e.Graphics, r, c.StatusStripGradientBegin(), c.StatusStripGradientBegin(),
                     c.StatusStripGradientEnd(), true);
        break;
    case ToolStripKind::ToolStrip: {
        // The panel colour shows in the corners that the rounded face leaves.
        if (roundedEdges_)
            FillGradient(e.Graphics, r, c.ToolStripPanelGradientBegin(), c.ToolStripPanelGradientBegin(),
                         c.ToolStripPanelGradientEnd(), false);
        // The last column and row are left out of a rounded face, because OnRenderToolStripBorder
        // draws its lines there.
        const Rectangle face = roundedEdges_ ? Rectangle(r.X, r.Y, r.Width - 1, r.Height - 1) : r;
        if (face.HasNoArea())
            break;
        // Built here and not through FillGradient, because the same brush may have to fill a path
        // instead of a rectangle.
        LinearGradientBrush brush(RectangleF(face), c.ToolStripGradientBegin(), c.ToolStripGradientEnd(),
                                  e.Strip.Vertical ? LinearGradientMode::Horizontal : LinearGradientMode::Vertical);
        brush.SetInterpolationColors(
            {{c.ToolStripGradientBegin(), c.ToolStripGradientMiddle(), c.ToolStripGradientEnd()}, {0, 0.5f, 1}});
        // Two pixels are cut at each corner, so a side of 4 or less would have no straight edge
        // left; such a face is filled as a plain rectangle.
        if (roundedEdges_ && face.Width > 4 && face.Height > 4) {
            GraphicsPath path;
            const float l = face.X, t = face.Y, rr = face.Right(), b = face.Bottom();
            // Eight points, clockwise from the top left, with each corner cut by a short diagonal.
            // A face 99 wide at X 0 has its top edge from 2 to 97.
            path.AddLines({PointF(l + 2, t), PointF(rr - 2, t), PointF(rr, t + 2), PointF(rr, b - 2),
                           PointF(rr - 2, b), PointF(l + 2, b), PointF(l, b - 2), PointF(l, t + 2)});
            path.CloseFigure();
            e.Graphics.FillPath(brush, path);
        } else {
            e.Graphics.FillRectangle(brush, RectangleF(face));
        }
        break;
    }
    }
}

void ProfessionalToolStripRenderer::OnRenderToolStripBorder(ToolStripRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    const Rectangle r = e.Strip.Bounds();
    if (r.Width < 2 || r.Height < 2)
        return;
    switch (e.Strip.Kind) {
    case ToolStripKind::DropDownMenu:
        // The full frame goes first, so that the line below can paint over the part that must look
        // open.
        Outline(e.Graphics, r, c.MenuBorder());
        // The side that touches the owner item stays open in the item's colour.
        if (!e.ConnectedArea.HasNoArea()) {
            const Rectangle& a = e.ConnectedArea;
            // The opening stays one pixel inside both the frame and the connected area. With a
            // menu 120 wide and an area 50 wide, both at X 0, it covers columns 1 to 48, and the
            // border at column 0 survives.
            const int left = std::max(r.Left() + 1, a.Left() + 1);
            const int right = std::min(r.Right() - 2, a.Right() - 2);
            if (right >= left)
                e.Graphics.DrawLine(Pen(c.MenuItemPressedGradientEnd()), left, a.Top(), right, a.Top());
        }
        break;
    case ToolStripKind::ToolStrip: {
        const Pen border(c.ToolStripBorder());
        const int b = r.Bottom() - 1;
        const int rr = r.Right() - 1;
        // Both branches draw the same right and bottom lines in a different order. The lines stop
        // two pixels short of the corners, to suit the cut corners of the face, and never touch.
        if (e.Strip.Vertical) {
            e.Graphics.DrawLine(border, rr, 2, rr, b - 2);
            e.Graphics.DrawLine(border, 2, b, rr - 2, b);
        } else {
            e.Graphics.DrawLine(border, 2, b, rr - 2, b);
            e.Graphics.DrawLine(border, rr, 2, rr, b - 2);
        }
        if (roundedEdges_) {
            // Bridges the gap at the lower right corner. On a strip of 100 by 25 at the origin the
            // lines end at (99, 22) and (97, 24), and this pixel at (98, 23) joins them
            // diagonally.
            e.Graphics.FillRectangle(c.ToolStripBorder(), RectangleF(rr - 1, b - 1, 1, 1));
        }
        break;
    }
    case ToolStripKind::StatusStrip:
        // A status strip has a single line along its top row and no other sides.
        e.Graphics.DrawLine(Pen(c.ToolStripBorder()), 0, 0, r.Right() - 1, 0);
        break;
    case ToolStripKind::MenuStrip:
        break;
    }
}

void ProfessionalToolStripRenderer::OnRenderToolStripContentPanelBackground(ToolStripPanelRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    FillGradient(e.Graphics, e.Bounds, c.ToolStripContentPanelGradientBegin(), c.ToolStripContentPanelGradientBegin(),
                 c.ToolStripContentPanelGradientEnd(), true);
    // Set even for empty bounds, where FillGradient draws nothing.
    e.Handled = true;
}

void ProfessionalToolStripRenderer::OnRenderToolStripPanelBackground(ToolStripPanelRenderEventArgs& e) {
    const ProfessionalColorTable& c = ColorTable();
    // The same colours and direction as the fill behind the rounded corners in
    // OnRenderToolStripBackground. Change both together, or the corners will stand out from the
    // panel.
    FillGradient(e.Graphics, e.Bounds, c.ToolStripPanelGradientBegin(), c.ToolStripPanelGradientBegin(),
                 c.ToolStripPanelGradientEnd(), false);
    e.Handled = true;
}

}  // namespace karvolin::windows::forms
