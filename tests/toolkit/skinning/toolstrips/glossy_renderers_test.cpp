// The skin, gradient, painter-menu, professional-button and glass renderers:
// their steps on a sentinel image, their edge cases and the mends.
#include <gtest/gtest.h>

#include "tests/toolkit/skinning/toolstrips/strip_test_support.h"
#include "toolkit/skinning/toolstrips/glossy_tool_strip_renderers.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"

using namespace striptest;

namespace {

// Sum of the absolute differences in red, green and blue, from 0 for equal colours to 765 between
// black and white; alpha is ignored. For example, (255, 214, 108) and (255, 214, 78) are 30 apart.
// Tests use it where a gradient makes the exact pixel value unpredictable.
int Distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

// The glow height is 0.15 of the strip height, rounded. The 30 pixel case fixes the rounding rule,
// since 4.5 would become 5 if halves were rounded up. In the 35 pixel strip the five rows end one
// above the last row, 34.
TEST(SkinToolStripRenderer, StripOf35HasAFivePixelBottomGlow) {
    EXPECT_EQ(SkinToolStripRenderer::BottomGlowHeight(35), 5);  // 5.25
    EXPECT_EQ(SkinToolStripRenderer::BottomGlowHeight(30), 4);  // 4.5, half to even
    SkinToolStripRenderer skin;
    const ToolStripInfo strip = Strip(ToolStripKind::ToolStrip, 80, 35);
    QImage img = Sentinel(80, 35);
    Paint(img, [&](Graphics& g) {
        ToolStripRenderEventArgs e(g, strip);
        skin.DrawToolStripBackground(e);
    });
    // The band is rows 29..33: black above it, the glow's blue within.
    EXPECT_EQ(At(img, 40, 28), QColor(Qt::black));
    // Row 33 is the last row of the band. Comparing blue with red as well makes a grey or white
    // glow fail, which brightness alone would let through.
    const QColor glow = At(img, 40, 33);
    EXPECT_GT(glow.blue(), 60);
    EXPECT_GT(glow.blue(), glow.red());
    // The gloss band over the top half.
    EXPECT_GT(At(img, 40, 3).blue(), 100);
}

TEST(SkinToolStripRenderer, CheckedSelectedButtonGlowsLightBlueOverItsDarkBlueFill) {
    SkinToolStripRenderer skin;
    const ToolStripInfo strip = Strip(ToolStripKind::ToolStrip, 40, 30);
    struct Case {
        bool selected;
        QColor glow;
        QColor fill;
    };
    // The order matters: the selected case comes first, and the comparison after the loop relies
    // on that when it reads bottoms[0] and bottoms[1].
    const Case cases[] = {{true, {112, 212, 255}, {15, 58, 191}}, {false, {87, 198, 239}, {24, 56, 158}}};
    std::vector<QColor> bottoms;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        ToolStripItemInfo item = Item(ToolStripItemKind::Button, 40, 30);
        item.Selected = c.selected;
        item.Checked = true;
        item.CheckOnClick = true;
        QImage img = Sentinel(40, 30);
        Paint(img, [&](Graphics& g) {
            ToolStripItemRenderEventArgs e(g, strip, item);
            skin.DrawButtonBackground(e);
        });
        // The glow's centre is at the bottom middle; the fill shows at the
        // sides of the glow, where it has faded.
        const QColor bottom = At(img, 20, 27);
        // A tolerance instead of equality, because the sample lies in a fading glow over the fill.
        // The last comparison uses green plus red, where the two nominal glows are well apart: 212
        // + 112 = 324 against 198 + 87 = 285.
        EXPECT_LT(Distance(bottom, c.glow), 50) << bottom.name().toStdString();
        bottoms.push_back(bottom);
        EXPECT_LT(Distance(At(img, 3, 16), c.fill), 60) << At(img, 3, 16).name().toStdString();
    }
    // The selected glow is the lighter one.
    EXPECT_GT(bottoms[0].green() + bottoms[0].red(), bottoms[1].green() + bottoms[1].red());
    // An unchecked button that is neither selected nor pressed draws nothing.
    QImage none = Sentinel(40, 30);
    // With all three flags false the sentinel has to survive, so whatever was painted beneath such
    // a button stays visible.
    Paint(none, [&](Graphics& g) { skin.DrawGlossyButton(g, Rectangle(0, 0, 40, 30), false, false, false); });
    EXPECT_EQ(At(none, 20, 15), kSentinel);
}

// One renderer instance serves both a strip and a menu. Setting it changes the strip's height,
// text colour and grip, while on the menu it may affect the item height but must not force the
// strip height on the whole popup.
TEST(SkinToolStripRenderer, HeightIsForStripsNotForDropDowns) {
    auto skin = std::make_shared<SkinToolStripRenderer>();
    ToolStrip strip;
    strip.SetRenderer(skin);
    EXPECT_EQ(strip.height(), SkinToolStripRenderer::kStripHeight);
    EXPECT_EQ(strip.palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_FALSE(strip.GripVisible());

    ToolStripDropDownMenu menu;
    auto* item = new ToolStripMenuItem(QStringLiteral("Open"), &menu);
    menu.addAction(item);
    // Measured before the renderer is set, as the later check needs the size under the previous
    // renderer for comparison.
    const int before = menu.sizeHint().height();
    menu.SetRenderer(skin);
    // A popup limited to the strip height would cut off its items, hence the look at the maximum
    // height.
    EXPECT_NE(menu.maximumHeight(), SkinToolStripRenderer::kStripHeight);
    EXPECT_EQ(item->ItemHeight(), SkinToolStripRenderer::kMenuItemHeight);
    EXPECT_GE(menu.sizeHint().height(), before);
}

// Samples the painted background first, then asks the same renderer for its layout values. The
// left end is used for the band colour because a tint builds up from there and would shift the
// result further right.
TEST(GradientToolStripRenderer, BandsOverTheBaseColourAndTheFrame) {
    GradientToolStripRenderer gradient;
    const ToolStripInfo strip = Strip(ToolStripKind::ToolStrip, 100, 32);
    QImage img = Sentinel(100, 32);
    Paint(img, [&](Graphics& g) {
        ToolStripRenderEventArgs e(g, strip);
        gradient.DrawToolStripBackground(e);
    });
    // Left end (no tint yet): the top band starts at the band top colour.
    EXPECT_LT(Distance(At(img, 1, 0), GradientToolStripRenderer::BandTop()), 12);
    // The frame runs at y 1 and y 28.
    EXPECT_NE(At(img, 50, 1), At(img, 50, 2));
    EXPECT_NE(img.pixelColor(50, 28), kSentinel);
    ToolStripInitArgs init;
    ToolStripRenderer& base = gradient;
    // The wishes come back through the init argument, so the height and padding can be checked
    // without creating a strip widget.
    base.InitializeStrip(init);
    EXPECT_EQ(init.Height, 32);
    EXPECT_EQ(init.Padding, QMargins(5, 2, 5, 2));
}

TEST(PainterMenuRenderer, DisabledSelectedItemGetsNoHighlight) {
    PainterMenuRenderer painter;
    for (ToolStripKind kind : {ToolStripKind::MenuStrip, ToolStripKind::DropDownMenu}) {
        for (bool enabled : {true, false}) {
            // Doubling the kind leaves room for enabled as 0 or 1, so each of the four
            // combinations gets its own number in the failure message.
            SCOPED_TRACE(int(kind) * 2 + enabled);
            const ToolStripInfo strip = Strip(kind, 100, 24);
            ToolStripItemInfo item = Item(ToolStripItemKind::MenuItem, 100, 24);
            // Selected stays true throughout, so the enabled flag alone decides whether a
            // highlight appears.
            item.Selected = true;
            item.Enabled = enabled;
            QImage img = Sentinel(100, 24);
            Paint(img, [&](Graphics& g) {
                ToolStripItemRenderEventArgs e(g, strip, item);
                painter.DrawMenuItemBackground(e);
            });
            // Compares two booleans and so checks both directions: an enabled item must be painted
            // and a disabled one must leave the sentinel.
            EXPECT_EQ(At(img, 50, 12) == kSentinel, !enabled);
        }
    }
}

TEST(PainterMenuRenderer, SeparatorNarrowerThanItsIndentDrawsNothing) {
    // The line starts at x 32; an item narrower than that has no line (a
    // negative width would fill to the left of the start instead).
    PainterMenuRenderer painter;
    const ToolStripInfo menu = Strip(ToolStripKind::DropDownMenu, 20, 7);
    // Against the start at x 32, width 20 would leave 20 - 32 = -12 pixels for the line, and width
    // 60 leaves 28. The image is 60 wide in both cases, so the pixel at x 40 exists even for the
    // narrow item.
    for (int width : {20, 60}) {
        ToolStripItemInfo item = Item(ToolStripItemKind::Separator, width, 7);
        QImage img = Sentinel(60, 7);
        Paint(img, [&](Graphics& g) {
            ToolStripSeparatorRenderEventArgs e(g, menu, item, false);
            painter.DrawSeparator(e);
        });
        // x 15 lies in the indent, which stays unpainted at either width.
        EXPECT_EQ(At(img, 15, 3), kSentinel);
        // x 40 is right of the line's start, so it keeps the sentinel for the narrow item and must
        // be painted for the wide one.
        EXPECT_EQ(At(img, 40, 3) == kSentinel, width == 20);
    }
}

TEST(ProfessionalButtonRenderer, PressedSelectedButtonShowsThePressedGradientOnTop) {
    ProfessionalButtonRenderer renderer;
    const ToolStripInfo strip = Strip(ToolStripKind::ToolStrip, 30, 24);
    // Draws a button that is selected in both calls and differs only in being pressed. Any
    // difference between the two images therefore comes from the pressed state.
    auto draw = [&](bool pressed) {
        ToolStripItemInfo item = Item(ToolStripItemKind::Button, 30, 24);
        item.Selected = true;
        item.Pressed = pressed;
        QImage img = Sentinel(30, 24);
        Paint(img, [&](Graphics& g) {
            ToolStripItemRenderEventArgs e(g, strip, item);
            renderer.DrawButtonBackground(e);
        });
        return img;
    };
    const QImage selected = draw(false);
    const QImage pressed = draw(true);
    EXPECT_EQ(At(selected, 0, 0), GradientColorTable::ButtonBorder());
    // Sampled at row 1, because the border occupies the outermost pixels and would hide the first
    // colour of the gradient.
    EXPECT_LT(Distance(At(selected, 15, 1), GradientColorTable::ButtonSelectedBegin()), 12);
    EXPECT_LT(Distance(At(pressed, 15, 1), GradientColorTable::ButtonPressedBegin()), 12);
    EXPECT_LT(Distance(At(pressed, 15, 21), GradientColorTable::ButtonPressedEnd()), 16);
    // Closeness to the pressed colour is not enough if the two end colours are similar. This also
    // demands a clear distance from the selected one, so a selected gradient painted last would
    // show up.
    EXPECT_GT(Distance(At(pressed, 15, 21), GradientColorTable::ButtonSelectedEnd()), 20);
}

TEST(GlassMenuRenderer, ItemImagesScaleInFloatingPointAndImagesWithoutHeightAreSkipped) {
    struct Case {
        Size item;
        QSize image;
        // An empty optional means that nothing is drawn, which keeps that case apart from a
        // rectangle with some size.
        std::optional<Rectangle> rect;
    };
    // The image height becomes the item height less 2 above and below, so 24 gives 20, and the
    // width follows in proportion: 20 / 16 * 64 = 80. Integer division would turn 20 / 64 into 0
    // and the tall image would vanish; it would also turn 20 / 16 into 1 and make the wide one 64.
    // An item 4 high leaves 4 - 4 = 0, hence no rectangle.
    const Case cases[] = {
        {{100, 24}, {16, 16}, Rectangle(3, 2, 20, 20)},
        {{100, 24}, {16, 64}, Rectangle(3, 2, 5, 20)},   // taller than the item: 20 / 64 * 16
        {{100, 24}, {64, 16}, Rectangle(3, 2, 80, 20)},
        {{100, 24}, {16, 0}, std::nullopt},              // no height: nothing to scale by
        {{100, 24}, {0, 16}, std::nullopt},
        {{100, 4}, {16, 16}, std::nullopt},              // no room in the item
    };
    for (const Case& c : cases) {
        // Packs both sides into one number for the failure message: 16 by 64 reads as 16064.
        SCOPED_TRACE(c.image.width() * 1000 + c.image.height());
        EXPECT_EQ(GlassMenuRenderer::ImageRectangle(c.item, c.image), c.rect);
    }
    // Drawn: the tall image shows as a narrow strip, not as nothing.
    GlassMenuRenderer glass;
    const ToolStripInfo menu = Strip(ToolStripKind::DropDownMenu, 100, 24);
    ToolStripItemInfo item = Item(ToolStripItemKind::MenuItem, 100, 24);
    // One solid colour, so scaling cannot change the pixels inside and the check below can ask for
    // the exact value.
    QImage tall(16, 64, QImage::Format_ARGB32);
    tall.fill(QColor(0, 128, 0));
    QImage img = Sentinel(100, 24);
    Paint(img, [&](Graphics& g) {
        ToolStripItemImageRenderEventArgs e(g, menu, item);
        e.Image = tall;
        glass.DrawItemImage(e);
        e.Image = QImage();
        glass.DrawItemImage(e);  // no image: no draw, no failure
    });
    // The scaled image covers x 3 to 7. The pixel at 5 lies inside it, and the one at 10 is past
    // its right edge although it would be covered at the original width of 16.
    EXPECT_EQ(At(img, 5, 12), QColor(0, 128, 0));
    EXPECT_EQ(At(img, 10, 12), kSentinel);
}

TEST(GlassMenuRenderer, SelectedItemGetsTheGoldenGlass) {
    const auto c = GlassMenuRenderer::GlassColors();
    EXPECT_EQ(c[0], QColor(255, 255, 178));
    EXPECT_EQ(c[1], QColor(255, 214, 108));
    EXPECT_EQ(c[2], QColor(255, 214, 78));
    EXPECT_EQ(c[3], QColor(255, 255, 178));
    GlassMenuRenderer glass;
    const ToolStripInfo menu = Strip(ToolStripKind::DropDownMenu, 100, 24);
    ToolStripItemInfo item = Item(ToolStripItemKind::MenuItem, 100, 24);
    item.Selected = true;
    QImage img = Sentinel(100, 24);
    Paint(img, [&](Graphics& g) {
        ToolStripItemRenderEventArgs e(g, menu, item);
        glass.DrawMenuItemBackground(e);
    });
    // The reference lies between the two middle stops, 18 from the second and 12 from the third.
    // The outer stops are 41 + 88 = 129 away, so a flat fill with the edge colour fails.
    EXPECT_LT(Distance(At(img, 50, 12), QColor(255, 214, 90)), 30);
    // The highlight is inset, so the item's first column keeps what was there.
    EXPECT_EQ(At(img, 0, 12), kSentinel);
    // No border step of its own.
    QImage border = Sentinel(100, 24);
    Paint(border, [&](Graphics& g) {
        ToolStripRenderEventArgs e(g, menu);
        glass.DrawToolStripBorder(e);
    });
    EXPECT_EQ(At(border, 0, 0), kSentinel);
}

TEST(GlassContextMenuStrip, PaintsItsRoundedFaceOnlyWhenLargerThanFiveEachWay) {
    struct Case {
        int w, h;
        bool painted;
    };
    // Tests both sides of the limit: a side of exactly 5 stops the painting even when the other is
    // 40, while 6 by 40 is already painted.
    for (const Case& c : {Case{5, 40, false}, Case{40, 5, false}, Case{6, 40, true}, Case{60, 40, true}}) {
        SCOPED_TRACE(c.w * 100 + c.h);
        QImage img = Sentinel(c.w, c.h);
        Paint(img, [&](Graphics& g) { GlassContextMenuStrip::PaintBackground(g, Size(c.w, c.h)); });
        // The centre is sampled because it is furthest from the rounded corners, which stay
        // unpainted even when the face is drawn.
        EXPECT_EQ(At(img, c.w / 2, c.h / 2) != kSentinel, c.painted);
    }
    QImage img = Sentinel(60, 40);
    Paint(img, [&](Graphics& g) { GlassContextMenuStrip::PaintBackground(g, Size(60, 40)); });
    EXPECT_EQ(At(img, 30, 20), QColor(250, 250, 250));
    EXPECT_EQ(At(img, 0, 0), kSentinel);  // the rounded corner
}
