// The office renderer: its paths and layout tables, and its steps drawn on a
// sentinel image.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "tests/toolkit/skinning/toolstrips/strip_test_support.h"
#include "toolkit/skinning/toolstrips/office_tool_strip_renderer.h"

using namespace striptest;

namespace {

// Exposes the protected steps' public entry points only (nothing else).
using Office = OfficeToolStripRenderer;

std::vector<PointF> PointsOf(const GraphicsPath& p) { return p.Points(); }

// Compares point by point in order, with a tolerance of 1e-4 on each coordinate, because values
// such as 40 - 1.2 are float results. Unequal sizes return before the loop, which may therefore
// index both vectors with the same i.
bool SamePoints(const std::vector<PointF>& a, const std::vector<PointF>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].X - b[i].X) > 1e-4f || std::abs(a[i].Y - b[i].Y) > 1e-4f)
            return false;
    return true;
}

}  // namespace

TEST(OfficeRendererPaths, CutPathIsTheOctagonOfTheRectangleLessOnePixel) {
    // R and B name the last pixel, not the edge after it: 10 + 31 - 1 = 40 and 20 + 11 - 1 = 30.
    // The cut of 1.2 then comes off both ends of each side, so the top edge runs from 11.2 to 38.8
    // and the right edge from 21.2 to 28.8.
    const auto cut = PointsOf(Office::CreateCutPath(Rectangle(10, 20, 31, 11), 1.2f));
    // L 10, T 20, R 40, B 30.
    const std::vector<PointF> expected = {{11.2f, 20}, {38.8f, 20}, {40, 21.2f}, {40, 28.8f},
                                          {38.8f, 30}, {11.2f, 30}, {10, 28.8f}, {10, 21.2f}};
    // The expected list begins at the left end of the top edge and goes clockwise, so start and
    // direction are fixed as well. Points the path may store after the eighth, for instance to
    // close itself, are not compared.
    EXPECT_TRUE(SamePoints(std::vector<PointF>(cut.begin(), cut.begin() + 8), expected));
    // Cut 0 is the rectangle outline; the clip variant reaches one pixel further.
    EXPECT_EQ(Office::CreateCutPath(Rectangle(0, 0, 10, 5), 0).GetBounds(), RectangleF(0, 0, 9, 4));
    EXPECT_EQ(Office::CreateClipCutPath(Rectangle(0, 0, 10, 5), 0).GetBounds(), RectangleF(0, 0, 10, 5));
    // The inset path lies one pixel inside the outline on each side, so bounds of 9 by 4 at the
    // origin become 7 by 2 at (1, 1).
    EXPECT_EQ(Office::CreateInsetCutPath(Rectangle(0, 0, 10, 5), 0).GetBounds(), RectangleF(1, 1, 7, 2));
}

TEST(OfficeRendererPaths, BorderPathOpensAboveItsOwnerItem) {
    const Rectangle menu(0, 0, 120, 80);
    // The owner item spans x 29..70 of the menu (grown by one on each side).
    const Rectangle connected(29, 0, 42, 1);
    // With cut 0 the corners add no slanted edges, so points above the menu can come from the
    // opening alone.
    const auto open = PointsOf(Office::CreateBorderPath(menu, connected, 0));
    // Along the top edge the path rises out of the menu (y -1) exactly over
    // the owner item: from x = connected.X - 1 to connected.Right.
    std::vector<PointF> above;
    for (const PointF& p : open)
        if (p.Y < 0)
            above.push_back(p);
    // An assertion that stops the test, since the next lines index both points. Two points mean
    // that the path goes up once, crosses the owner item and comes down once.
    ASSERT_EQ(above.size(), 2u);
    // 29 - 1 = 28 on the left and 29 + 42 = 71 on the right: the opening takes one more pixel on
    // the left, while Right is already the position after the last pixel, 70.
    EXPECT_FLOAT_EQ(above[0].X, 28);
    EXPECT_FLOAT_EQ(above[1].X, 71);
    // Elsewhere it is the plain outline.
    EXPECT_EQ(open.front(), PointF(0, 0));
    // An empty connected rectangle means that there is no owner item: the path is the closed
    // outline of 120 by 80 less one pixel.
    EXPECT_EQ(Office::CreateBorderPath(menu, Rectangle(), 0).GetBounds(), RectangleF(0, 0, 119, 79));
    // A connected area below the top leaves the top closed.
    for (const PointF& p : PointsOf(Office::CreateBorderPath(menu, Rectangle(29, 40, 42, 1), 0)))
        EXPECT_GE(p.Y, 0);
    // An owner at the menu's left edge: the rise starts at the edge itself.
    const auto left = PointsOf(Office::CreateBorderPath(menu, Rectangle(0, 0, 30, 1), 0));
    // With connected.X = 0 the rise is at 0 - 1 = -1, left of the menu's corner. The path then has
    // no piece of top edge before the opening and starts with the rise, where the path above
    // starts at (0, 0).
    EXPECT_EQ(left[0], PointF(-1, 0));
    EXPECT_EQ(left[1], PointF(-1, -1));
}

// The expected rectangles follow from three steps: grow the image rectangle by one pixel on each
// side, pull the top up to y 1 if it is lower, then raise the height to item height - 2 if it is
// smaller. First case: (4, 5, 16, 16) grows to (3, 4, 18, 18), its top moves to 1, which gives
// height 21, and 26 - 2 = 24 stretches it to (3, 1, 18, 24).
TEST(OfficeRendererPaths, CheckRectangleReachesFromYOneToTheItemHeightLessOne) {
    struct Case {
        Rectangle image;
        int itemHeight;
        Rectangle check;
    };
    // The other cases each stop one of the steps. With item height 22 the height 21 already
    // exceeds 20 and stays. An image at y 0 grows to top -1, which is not pushed down to 1. With
    // item height 16 the height 19 exceeds 14 and is not reduced.
    const Case cases[] = {
        {{4, 5, 16, 16}, 26, {3, 1, 18, 24}},   // from y 5: up to 1, down to height - 2
        {{4, 5, 16, 16}, 22, {3, 1, 18, 21}},   // its bottom already lower: kept
        {{4, 0, 16, 16}, 22, {3, -1, 18, 20}},  // already above the margin: only stretched
        {{4, 3, 16, 16}, 16, {3, 1, 18, 19}},   // taller than the item: not shrunk
    };
    for (const Case& c : cases)
        EXPECT_EQ(Office::CheckRectangle(c.image, c.itemHeight), c.check);
}

// The squares stand 4 pixels apart in rows of three, two and one, listed from the bottom row up
// and from the grip's corner inwards. Mirroring maps x to 8 - x in this 12 pixel wide grip, so 7,
// 3, -1 become 1, 5, 9 while y stays. The order is part of what is compared.
TEST(OfficeRendererPaths, GripSquaresFormATriangleMirroredRightToLeft) {
    const Rectangle grip(0, 0, 12, 12);
    const auto ltr = Office::GripSquares(grip, false);
    const auto rtl = Office::GripSquares(grip, true);
    ASSERT_EQ(ltr.size(), 6u);
    ASSERT_EQ(rtl.size(), 6u);
    const std::vector<Point> expectLtr = {{7, 7}, {3, 7}, {-1, 7}, {7, 3}, {3, 3}, {7, -1}};
    const std::vector<Point> expectRtl = {{1, 7}, {5, 7}, {9, 7}, {1, 3}, {5, 3}, {1, -1}};
    EXPECT_EQ(ltr, expectLtr);
    EXPECT_EQ(rtl, expectRtl);
    // Drawn: light squares one pixel down and right of the dark ones.
    QImage img = Sentinel(12, 12);
    // The grip covers the whole image, so the squares from the left-to-right list can be probed at
    // their own coordinates.
    Paint(img, [&](Graphics& g) {
        ToolStripInfo strip = Strip(ToolStripKind::StatusStrip, 12, 12);
        ToolStripRenderEventArgs e(g, strip);
        e.AffectedBounds = grip;
        Office().DrawStatusStripSizingGrip(e);
    });
    EXPECT_EQ(At(img, 7, 7), QColor(114, 152, 204));
    // The dark square at (7, 7) has its light partner at (8, 8), and (9, 9) is a pixel of that
    // partner.
    EXPECT_EQ(At(img, 9, 9), QColor(248, 248, 248));
    EXPECT_EQ(At(img, 1, 1), kSentinel);  // the empty corner of the triangle
}

TEST(OfficeRendererPaths, ArrowAndCheckMarkShapes) {
    const Rectangle r(0, 0, 10, 10);
    const auto down = PointsOf(Office::CreateArrowPath(false, r, ToolStripArrowDirection::Down));
    ASSERT_GE(down.size(), 3u);
    // Three points are enough to fix the triangle; later points, such as a repeated start, are
    // left out of the comparison. Around the centre (5, 5) the base lies at y 4 and the tip at y
    // 7.
    EXPECT_TRUE(SamePoints(std::vector<PointF>(down.begin(), down.begin() + 3), {{8, 4}, {3, 4}, {5, 7}}));
    // A right-to-left drop-down button moves the down arrow one pixel right.
    EXPECT_EQ(PointsOf(Office::CreateArrowPath(true, r, ToolStripArrowDirection::Down))[2], PointF(6, 7));
    EXPECT_EQ(PointsOf(Office::CreateArrowPath(false, r, ToolStripArrowDirection::Right))[0], PointF(7, 5));
    const auto tick = PointsOf(Office::CreateTickPath(Rectangle(0, 0, 20, 20)));
    // Here the whole path is compared, so the tick must consist of exactly these three points: a
    // closing point would change the size and fail. Around the centre (10, 10) they are offset by
    // (-4, 0), (-2, 4) and (3, -5).
    EXPECT_TRUE(SamePoints(tick, {{6, 10}, {8, 14}, {13, 5}}));
    EXPECT_EQ(Office::CreateIndeterminatePath(Rectangle(0, 0, 20, 20)).GetBounds(), RectangleF(7, 7, 6, 6));
}

namespace {

// The colour set that a step is expected to pick. Nothing means that the step must leave the image
// untouched.
enum class Expect { Nothing, Selected, DropDownSelected, Disabled, Pressed, Checked, CheckedSelected };

// Returns the address of the renderer's own set, so nothing is copied, and null for Nothing. The
// switch has no default label, so a compiler with switch warnings enabled can report an enumerator
// that was added without a case.
const GradientItemColors* SetOf(Expect e) {
    switch (e) {
    case Expect::Selected:
        return &Office::SelectedColors();
    case Expect::DropDownSelected:
        return &Office::DropDownSelectedColors();
    case Expect::Disabled:
        return &Office::DisabledColors();
    case Expect::Pressed:
        return &Office::PressedColors();
    case Expect::Checked:
        return &Office::CheckedColors();
    case Expect::CheckedSelected:
        return &Office::CheckedSelectedColors();
    case Expect::Nothing:
        break;
    }
    return nullptr;
}

// Probes inside the highlight: outer and inner fill, both halves, and the border.
const QPoint kProbes[] = {{20, 1}, {20, 2}, {20, 9}, {20, 19}, {20, 20}, {0, 10}};

// The colours come back in the order of kProbes, so two results can be compared as vectors. The
// probes assume an image of 40 by 22; one outside the image would not give a valid colour.
std::vector<QColor> Probe(const QImage& img) {
    std::vector<QColor> out;
    for (const QPoint& p : kProbes)
        out.push_back(img.pixelColor(p));
    return out;
}

// Draws the expected set directly through DrawGradientItem, without a step choosing it. For
// Nothing the image remains all sentinel, so comparing with it proves that a step painted none of
// the probed pixels.
std::vector<QColor> Reference(Expect e, const Rectangle& r) {
    QImage img = Sentinel(40, 22);
    if (const GradientItemColors* set = SetOf(e))
        Paint(img, [&](Graphics& g) { Office::DrawGradientItem(g, r, *set); });
    return Probe(img);
}

}  // namespace

TEST(OfficeRendererSteps, ButtonAndMenuItemStatesChooseTheirColourSetOrNothing) {
    enum class StepKind { Button, MenuItemInMenu, MenuItemOnMenuStrip, DropDownButton };
    // The rows of the table are filled by position, so the order of the five flags matters:
    // enabled, checked, pressed, selected, pointerInside. Swapping two of them here would silently
    // change what the rows mean.
    struct Case {
        const char* name;
        StepKind step;
        bool enabled, checked, pressed, selected, pointerInside;
        Expect expect;
    };
    // The rows pin the priorities. Pressed wins over checked, and checked together with selected
    // has a set of its own. A disabled item is highlighted just when it is selected and the
    // pointer is outside it, so being checked or pressed gives nothing. In a menu the selected set
    // is the drop-down one; on a menu strip it is the ordinary one.
    const Case cases[] = {
        {"checked pressed", StepKind::Button, true, true, true, false, true, Expect::Pressed},
        {"checked selected", StepKind::Button, true, true, false, true, true, Expect::CheckedSelected},
        {"checked", StepKind::Button, true, true, false, false, false, Expect::Checked},
        {"pressed", StepKind::Button, true, false, true, false, true, Expect::Pressed},
        {"selected", StepKind::Button, true, false, false, true, true, Expect::Selected},
        {"plain", StepKind::Button, true, false, false, false, false, Expect::Nothing},
        {"disabled selected, pointer out", StepKind::Button, false, false, false, true, false, Expect::Disabled},
        {"disabled selected, pointer in", StepKind::Button, false, false, false, true, true, Expect::Nothing},
        {"disabled checked", StepKind::Button, false, true, false, false, false, Expect::Nothing},
        {"disabled pressed, pointer out", StepKind::Button, false, false, true, false, false, Expect::Nothing},
        {"menu: selected", StepKind::MenuItemInMenu, true, false, false, true, true, Expect::DropDownSelected},
        {"menu: disabled selected, pointer out", StepKind::MenuItemInMenu, false, false, false, true, false,
         Expect::Disabled},
        {"menu: disabled selected, pointer in", StepKind::MenuItemInMenu, false, false, false, true, true,
         Expect::Nothing},
        {"menu: not selected", StepKind::MenuItemInMenu, true, false, false, false, true, Expect::Nothing},
        {"menu strip: selected", StepKind::MenuItemOnMenuStrip, true, false, false, true, true, Expect::Selected},
        {"drop-down button: selected", StepKind::DropDownButton, true, false, false, true, true, Expect::Selected},
        {"drop-down button: disabled, pointer out", StepKind::DropDownButton, false, false, false, true, false,
         Expect::Disabled},
        {"drop-down button: disabled, pointer in", StepKind::DropDownButton, false, false, false, true, true,
         Expect::Nothing},
    };
    // The probes tell every set apart, so a wrong choice cannot pass.
    const Expect all[] = {Expect::Nothing, Expect::Selected, Expect::DropDownSelected, Expect::Disabled,
                          Expect::Pressed, Expect::Checked, Expect::CheckedSelected};
    for (Expect a : all)
        for (Expect b : all)
            if (a != b)
                EXPECT_NE(Reference(a, {0, 0, 40, 22}), Reference(b, {0, 0, 40, 22}));

    // One renderer serves all rows, so a row would also fail if the renderer carried something
    // over from the row before.
    Office office;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool inMenu = c.step == StepKind::MenuItemInMenu;
        // The kind of strip is what separates the two menu item steps: both call
        // DrawMenuItemBackground with a MenuItem, and the renderer has to tell them apart by the
        // strip.
        const ToolStripKind kind = inMenu ? ToolStripKind::DropDownMenu
                                  : c.step == StepKind::MenuItemOnMenuStrip ? ToolStripKind::MenuStrip
                                                                            : ToolStripKind::ToolStrip;
        const ToolStripInfo strip = Strip(kind, 200, 22);
        ToolStripItemInfo item = Item(c.step == StepKind::Button           ? ToolStripItemKind::Button
                                      : c.step == StepKind::DropDownButton ? ToolStripItemKind::DropDownButton
                                                                           : ToolStripItemKind::MenuItem,
                                      40, 22);
        item.Enabled = c.enabled;
        item.Checked = c.checked;
        item.Pressed = c.pressed;
        item.Selected = c.selected;
        item.PointerInside = c.pointerInside;
        QImage img = Sentinel(40, 22);
        Paint(img, [&](Graphics& g) {
            ToolStripItemRenderEventArgs e(g, strip, item);
            if (c.step == StepKind::Button)
                office.DrawButtonBackground(e);
            else if (c.step == StepKind::DropDownButton)
                office.DrawDropDownButtonBackground(e);
            else
                office.DrawMenuItemBackground(e);
        });
        // Menu items in a menu are highlighted from x 2, one pixel short of the right.
        const Rectangle shape = inMenu ? Rectangle(2, 0, 37, 22) : Rectangle(0, 0, 40, 22);
        // For an item in a menu the shape starts at x 2, so the probe at (0, 10) is sentinel in
        // the reference and shows that the step leaves the left margin alone.
        EXPECT_EQ(Probe(img), Reference(c.expect, shape));
    }
}

TEST(OfficeRendererSteps, StatusStripTopLinesAndMenuBorderOpening) {
    Office office;
    const ToolStripInfo status = Strip(ToolStripKind::StatusStrip, 50, 22);
    QImage img = Sentinel(50, 22);
    Paint(img, [&](Graphics& g) {
        ToolStripRenderEventArgs e(g, status);
        office.DrawToolStripBorder(e);
    });
    // Both ends and the middle are probed, so a line that stops short of the strip's edge fails.
    // Row 2 must remain sentinel: the border step paints two rows and no background.
    for (int x : {0, 25, 49}) {
        EXPECT_EQ(At(img, x, 0), QColor(86, 125, 176));
        EXPECT_EQ(At(img, x, 1), QColor(Qt::white));
        EXPECT_EQ(At(img, x, 2), kSentinel);
    }

    // A drop-down whose owner item spans x 29..70: its top border is open there.
    const ToolStripInfo menu = Strip(ToolStripKind::DropDownMenu, 120, 80);
    QImage m = Sentinel(120, 80);
    Paint(m, [&](Graphics& g) {
        ToolStripRenderEventArgs e(g, menu);
        // The same connected area as in the path test, so the opening spans x 28 to 71. The probe
        // at 50 lies in it, those at 10 and 100 on either side.
        e.ConnectedArea = Rectangle(29, 0, 42, 1);
        office.DrawToolStripBorder(e);
    });
    const QColor border(134, 134, 134);
    EXPECT_EQ(At(m, 10, 0), border);
    EXPECT_EQ(At(m, 100, 0), border);
    // Only the border step has run on a sentinel image, so the face colour in the opening must
    // have been painted by that step itself.
    EXPECT_EQ(At(m, 50, 0), QColor(250, 250, 250));  // the opening shows the menu's face
    EXPECT_EQ(At(m, 0, 40), border);
    EXPECT_EQ(At(m, 60, 79), border);
}

TEST(OfficeRendererSteps, ItemTextIsTheOfficeBlueOnEveryStrip) {
    // The text is drawn with a font loaded from a fixed path, so its block glyph is known to
    // exist. addApplicationFont returns -1 when loading fails, and the assertion then ends the
    // test before any pixel is judged.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_GE(id, 0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    Office office;
    for (ToolStripKind kind : {ToolStripKind::ToolStrip, ToolStripKind::MenuStrip, ToolStripKind::StatusStrip,
                               ToolStripKind::DropDownMenu}) {
        for (bool enabled : {true, false}) {
            // The number names both loops at once: an odd value is an enabled item, and half of
            // it, rounded down, is the strip kind.
            SCOPED_TRACE(int(kind) * 2 + enabled);
            const ToolStripInfo strip = Strip(kind, 60, 30);
            ToolStripItemInfo item = Item(ToolStripItemKind::Label, 60, 30);
            item.Enabled = enabled;
            item.ForeColor = Qt::black;  // the strip's colour is replaced
            item.Text = QStringLiteral("\u2588");  // a full block: solid in the middle
            item.Font = font;
            item.TextRectangle = Rectangle(0, 0, 60, 30);
            QImage img = Sentinel(60, 30);
            Paint(img, [&](Graphics& g) {
                ToolStripItemTextRenderEventArgs e(g, strip, item);
                // Centring puts the block over (30, 15), the middle of the 60 by 30 item, while a
                // 20 pixel glyph is too narrow to reach (2, 2).
                e.TextFormat = Qt::AlignCenter;
                office.DrawItemText(e);
            });
            EXPECT_EQ(At(img, 30, 15), enabled ? QColor(21, 66, 139) : QColor(167, 167, 167));
            EXPECT_EQ(At(img, 2, 2), kSentinel);
        }
    }
}

TEST(OfficeRendererSteps, CheckOfAnItemFromYFiveFillsFromYOneWithTickOrDiamond) {
    Office office;
    const ToolStripInfo menu = Strip(ToolStripKind::DropDownMenu, 100, 26);
    for (CheckState state : {CheckState::Checked, CheckState::Indeterminate}) {
        ToolStripItemInfo item = Item(ToolStripItemKind::MenuItem, 100, 26);
        // Checked is true for both states; CheckState alone decides between tick and diamond.
        item.Checked = true;
        item.CheckState = state;
        QImage img = Sentinel(100, 26);
        Paint(img, [&](Graphics& g) {
            ToolStripItemImageRenderEventArgs e(g, menu, item);
            e.ImageRectangle = Rectangle(4, 5, 16, 16);
            e.Image = ToolStripRenderer::CheckMarkImage();
            office.DrawItemCheck(e);
        });
        // Check rectangle (3, 1, 18, 24): background inside, sentinel above y 1.
        EXPECT_EQ(At(img, 12, 0), kSentinel);
        // x 5 lies inside the check rectangle but left of either mark, so both probes see plain
        // background. y 3 and y 22 are outside the image's rows 5 to 20, which shows that the fill
        // was stretched beyond the image.
        EXPECT_EQ(At(img, 5, 3), QColor(255, 227, 149));
        EXPECT_EQ(At(img, 5, 22), QColor(255, 227, 149));
        EXPECT_EQ(At(img, 12, 25), kSentinel);
        // Centre (12, 13): the diamond fills (10, 13); the tick runs through (9, 15).
        if (state == CheckState::Indeterminate) {
            EXPECT_EQ(At(img, 10, 13), QColor(66, 75, 138));
        } else {
            // The tick's offsets around (12, 13) give (8, 13), (10, 17) and (15, 8), and (9, 15)
            // is the middle of its first stroke. Red has just an upper bound, because a stroke can
            // blend with the background, whose red is 255.
            EXPECT_LT(At(img, 9, 15).red(), 150);
            // At y 13 the long stroke of the tick passes near x 12, so (14, 13) is bare
            // background, whereas a diamond reaching 3 pixels from the centre would cover it.
            EXPECT_EQ(At(img, 14, 13), QColor(255, 227, 149));
        }
    }
}
