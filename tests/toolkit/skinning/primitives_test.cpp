// Geometry of the drawing primitives as tables of inputs and results, plus
// pixel probes where the result is a drawing.
#include <gmock/gmock.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/glass_drawing.h"

using namespace karvolin::windows::forms;
namespace d = pellumo::platform::drawing;

namespace {

// The fill is needed because a new QImage has undefined contents, and tests read alpha 0 as not
// drawn.
QImage blank(int w, int h) {
    QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    return im;
}

}  // namespace

TEST(GroupRadius, SquaresTheCornersFacingNeighbours) {
    // The radii are in the order top-left, top-right, bottom-left, bottom-right. Left keeps 6 on
    // its left side and gets 1 on the right, giving 6, 1, 6, 1. A corner facing a neighbour keeps
    // a radius of 1 and does not go to 0.
    struct Case { GroupAlignment a; CornerRadius out; };
    const Case cases[] = {
        {GroupAlignment::None, CornerRadius(6)},
        {GroupAlignment::Center, CornerRadius(1)},
        {GroupAlignment::Left, CornerRadius(6, 1, 6, 1)},
        {GroupAlignment::Right, CornerRadius(1, 6, 1, 6)},
        {GroupAlignment::Top, CornerRadius(6, 6, 1, 1)},
        {GroupAlignment::Bottom, CornerRadius(1, 1, 6, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlassButtonPainter::GetGroupRadius(6, c.a), c.out) << int(c.a);
}

TEST(RoundedPaths, ZeroRadiusGivesPlainRectanglesAndBoundsStayInside) {
    const Rectangle r(2, 3, 20, 10);
    // The braced list deduces a single pointer type, so the three functions must keep the same
    // signature and must not be overloaded.
    for (auto make : {&RoundedPaths::CreateRounded, &RoundedPaths::CreateTopRounded, &RoundedPaths::CreateBottomRounded}) {
        const auto b0 = make(r, 0).GetBounds();
        EXPECT_EQ(b0, RectangleF(2, 3, 20, 10));
        EXPECT_TRUE(make(r, 0).IsVisible(2.5f, 3.5f));
        const GraphicsPath rounded = make(r, 4);
        // Rounding takes area from the corners only; the curves still touch all four sides, so the
        // bounds equal the plain rectangle.
        EXPECT_EQ(rounded.GetBounds(), RectangleF(2, 3, 20, 10));
        EXPECT_TRUE(rounded.IsVisible(12, 8));
    }
    // The bottom-rounded path cuts its top corners and rounds the bottom ones.
    const GraphicsPath bottom = RoundedPaths::CreateBottomRounded(r, 4);
    // The rectangle ends at y = 13, so the probes sit half a pixel in from the top-left corner (2,
    // 3) and the bottom-left corner (2, 13), close enough to be lost to a cut or an arc of 4.
    EXPECT_FALSE(bottom.IsVisible(2.5f, 3.5f));
    EXPECT_FALSE(bottom.IsVisible(2.5f, 12.5f));
    const GraphicsPath top = RoundedPaths::CreateTopRounded(r, 4);
    EXPECT_FALSE(top.IsVisible(2.5f, 3.5f));
    // The top-rounded path keeps its lower corners square, so the point that the bottom-rounded
    // path lost is inside here.
    EXPECT_TRUE(top.IsVisible(2.5f, 12.5f));
}

TEST(RoundedRectangle, CornersFollowTheirRadii) {
    // Only the first radius is set, which ties it to the top-left corner. Radii applied in another
    // order would round one of the square corners probed below.
    const GraphicsPath p = GlassDrawing::CreateRoundedRectangle(Rectangle(0, 0, 40, 20), CornerRadius(20, 0, 0, 0));
    EXPECT_FALSE(p.IsVisible(1, 1));   // rounded top-left
    EXPECT_TRUE(p.IsVisible(39, 1));   // square top-right
    EXPECT_TRUE(p.IsVisible(1, 19));   // square bottom-left
    // The origin stays and both sides lose one pixel, so an outline drawn along the far edges
    // lands on the last pixel inside the original rectangle.
    EXPECT_EQ(GlassDrawing::InnerRectangle(Rectangle(1, 2, 10, 10)), Rectangle(1, 2, 9, 9));
}

TEST(RoundedOutline, InsetOfTheEdgesRoundsHalfToEven) {
    // d = 5 gives an inset of 2: the top edge starts at x + 2.
    const auto pts = GradientColorTable::RoundedOutlinePath(0, 0, 20, 10, 5).Points();
    // Half of 5 is 2.5, which goes to the even 2. Rounding up would give 3 and move these points
    // to 3, 17 and y = 3.
    EXPECT_THAT(pts, testing::Contains(PointF(2, 0)));
    EXPECT_THAT(pts, testing::Contains(PointF(18, 0)));
    EXPECT_THAT(pts, testing::Contains(PointF(20, 2)));
}

TEST(TextFormatHelper, FlagsOfEveryAlignment) {
    // Left and top have no flag of their own, so TopLeft is 0. The value 3 is none of the nine
    // alignments and also gives 0, where GetSlice throws for the same value.
    struct Case { ContentAlignment a; int flags; };
    const Case cases[] = {
        {ContentAlignment::TopLeft, 0},
        {ContentAlignment::TopCenter, d::HorizontalCenter},
        {ContentAlignment::TopRight, d::Right},
        {ContentAlignment::MiddleLeft, d::VerticalCenter},
        {ContentAlignment::MiddleCenter, d::HorizontalCenter | d::VerticalCenter},
        {ContentAlignment::MiddleRight, d::Right | d::VerticalCenter},
        {ContentAlignment::BottomLeft, d::Bottom},
        {ContentAlignment::BottomCenter, d::HorizontalCenter | d::Bottom},
        {ContentAlignment::BottomRight, d::Right | d::Bottom},
        {ContentAlignment(3), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFormatHelper::GetFormatFlags(c.a), c.flags) << int(c.a);
}

TEST(NineSlice, SlicesOfARectangle) {
    const RectangleF r(10, 20, 100, 50);
    // The margins are left 5, top 6, right 7 and bottom 8, all different so that a swapped side
    // shows. The middle is 100 - 5 - 7 = 88 wide and 50 - 6 - 8 = 36 high, the right column starts
    // at 110 - 7 = 103 and the bottom row at 70 - 8 = 62.
    const Padding p(5, 6, 7, 8);
    struct Case { ContentAlignment a; RectangleF out; };
    const Case cases[] = {
        {ContentAlignment::TopLeft, {10, 20, 5, 6}},
        {ContentAlignment::TopCenter, {15, 20, 88, 6}},
        {ContentAlignment::TopRight, {103, 20, 7, 6}},
        {ContentAlignment::MiddleLeft, {10, 26, 5, 36}},
        {ContentAlignment::MiddleCenter, {15, 26, 88, 36}},
        {ContentAlignment::MiddleRight, {103, 26, 7, 36}},
        {ContentAlignment::BottomLeft, {10, 62, 5, 8}},
        {ContentAlignment::BottomCenter, {15, 62, 88, 8}},
        {ContentAlignment::BottomRight, {103, 62, 7, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageLayout::GetSlice(r, p, c.a), c.out) << int(c.a);
    EXPECT_THROW(ImageLayout::GetSlice(r, p, ContentAlignment(3)), std::invalid_argument);
}

TEST(NineSlice, PaddingLargerThanTheRectangleGivesNoNegativeParts) {
    // Margins too large for a side are scaled in proportion: 20 + 20 over a width of 10 become 5
    // and 5, and 3 + 9 over a height of 4 become 1 and 3. Negative margins count as 0, and a
    // rectangle without a positive size gets no margins at all.
    struct Case { RectangleF r; Padding in; Padding out; };
    const Case cases[] = {
        {{0, 0, 10, 10}, Padding(20, 0, 20, 0), Padding(5, 0, 5, 0)},
        {{0, 0, 10, 4}, Padding(0, 3, 0, 9), Padding(0, 1, 0, 3)},
        {{0, 0, 10, 10}, Padding(-3, 2, 4, -1), Padding(0, 2, 4, 0)},
        {{0, 0, -5, 0}, Padding(1), Padding(0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageLayout::FitPadding(c.r, c.in), c.out);
        for (auto a : {ContentAlignment::TopLeft, ContentAlignment::MiddleCenter, ContentAlignment::BottomRight}) {
            const RectangleF s = ImageLayout::GetSlice(c.r, c.in, a);
            // The limit is 0 for a normal rectangle. For the one with width -5 it is -5, since a
            // slice may carry over a negative size that the rectangle already had, but must not
            // add to it.
            EXPECT_GE(s.Width, std::min(0.0f, c.r.Width));
            EXPECT_GE(s.Height, std::min(0.0f, c.r.Height));
        }
    }
}

TEST(NineSlice, CornersStayAndTheCentreStretches) {
    // 3x3 source: red corners, blue everything else.
    QImage src(3, 3, QImage::Format_ARGB32_Premultiplied);
    src.fill(QColor(0, 0, 255));
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}})
        src.setPixelColor(x, y, QColor(255, 0, 0));
    // No opacity and an opacity of 1 must give the same picture, so both go through the same
    // probes.
    for (std::optional<float> opacity : {std::optional<float>(), std::optional<float>(1.0f)}) {
        QImage im = blank(30, 20);
        {
            QPainter p(&im);
            Graphics g(p);
            // Smooth sampling would mix red and blue where slices one source pixel wide are
            // scaled, and the exact colour checks would fail.
            g.SetInterpolationMode(d::InterpolationMode::NearestNeighbor);
            ImageLayout::DrawNineSlice(g, src, RectangleF(0, 0, 30, 20), Padding(1), opacity);
        }
        EXPECT_EQ(im.pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(im.pixelColor(29, 19), QColor(255, 0, 0));
        // With a margin of 1 the corners take one pixel each, so columns 1 and 28 are the first
        // and last of the stretched part. Red there would mean that a corner was scaled.
        EXPECT_EQ(im.pixelColor(1, 0), QColor(0, 0, 255));
        EXPECT_EQ(im.pixelColor(15, 10), QColor(0, 0, 255));
        EXPECT_EQ(im.pixelColor(28, 19), QColor(0, 0, 255));
    }
    // A padding wider than the destination draws without failing.
    QImage im = blank(4, 4);
    QPainter p(&im);
    Graphics g(p);
    ImageLayout::DrawNineSlice(g, src, RectangleF(0, 0, 4, 4), Padding(10));
}

TEST(Align, AlongOneAxis) {
    const Rectangle r(10, 20, 100, 50);
    EXPECT_EQ(ImageLayout::AlignX(d::HorizontalAlignment::Left, r, 30), 10);
    EXPECT_EQ(ImageLayout::AlignX(d::HorizontalAlignment::Right, r, 30), 80);
    // The free space is 100 - 31 = 69; half of it is cut down to 34, and 10 + 34 = 44. The odd
    // width is there to fix this rounding.
    EXPECT_EQ(ImageLayout::AlignX(d::HorizontalAlignment::Center, r, 31), 44);
    EXPECT_EQ(ImageLayout::AlignY(d::VerticalAlignment::Bottom, r, 10), 60);
    EXPECT_EQ(ImageLayout::AlignY(d::VerticalAlignment::Center, r, 10), 40);
}

TEST(ArrowPoints, PerDirectionAndAlignment) {
    const Rectangle r(0, 0, 60, 30);
    auto right = GlassButtonPainter::GetArrowPoints(ArrowDirection::ToRight, 20, r, 2, ImageAlignment::Left);
    // The result is optional, so ASSERT ends the test here; reading the points of an empty result
    // would be undefined.
    ASSERT_TRUE(right);
    EXPECT_EQ((*right)[0], Point(48, 11));
    // The second point is the tip. It lies at y = 15, half the height of 30, and the other two lie
    // 4 above and 4 below it.
    EXPECT_EQ((*right)[1], Point(52, 15));
    EXPECT_EQ((*right)[2], Point(48, 19));
    auto downTop = GlassButtonPainter::GetArrowPoints(ArrowDirection::ToDown, 20, r, 2, ImageAlignment::Top);
    ASSERT_TRUE(downTop);
    EXPECT_EQ((*downTop)[0], Point(36, 23));
    EXPECT_EQ((*downTop)[2], Point(33, 26));
    auto downLeft = GlassButtonPainter::GetArrowPoints(ArrowDirection::ToDown, 20, r, 2, ImageAlignment::Left);
    ASSERT_TRUE(downLeft);
    EXPECT_EQ((*downLeft)[1], Point(56, 15));
    // Some pairs of direction and image alignment have no arrow, and direction None has none
    // either. The result is then empty, so callers must test it before drawing.
    EXPECT_FALSE(GlassButtonPainter::GetArrowPoints(ArrowDirection::ToRight, 20, r, 2, ImageAlignment::Top));
    EXPECT_FALSE(GlassButtonPainter::GetArrowPoints(ArrowDirection::None, 20, r, 2, ImageAlignment::Left));
}

TEST(TitleAndText, SplitKeepsEveryCharacterAndNeverReadsPastTheEnd) {
    const QString sep = GlassButtonPainter::LineSeparator();
    struct Case { QString in, first, second; };
    // The split happens at the first separator, which is dropped; later ones stay in the second
    // part. A separator at the very end gives an empty second part, the case where a read beyond
    // it would go past the end.
    const Case cases[] = {
        {"one" + sep + "two", "one", "two"},
        {"one" + sep, "one", ""},
        {sep + "x", "", "x"},
        {"single", "single", ""},
        {"a" + sep + "b" + sep + "c", "a", "b" + sep + "c"},
    };
    for (const auto& c : cases) {
        const auto [first, second] = GlassButtonPainter::SplitLines(c.in);
        EXPECT_EQ(first, c.first) << c.in.toStdString();
        EXPECT_EQ(second, c.second) << c.in.toStdString();
    }
}

TEST(ContrastColour, DependsOnTheGlassLightness) {
    AnimatedColor light(QColor(240, 240, 240));
    AnimatedColor dark(QColor(20, 20, 40));
    const QColor fore(10, 60, 200);
    // The same text colour gets a saturation near 80 on light glass and near 20 on dark glass. The
    // tolerance is needed because the result passes through a QColor with whole channel steps and
    // is converted back.
    EXPECT_NEAR(HslColor(GlassButtonPainter::ContrastColor(light, fore)).Saturation(), 80, 1.5);
    EXPECT_NEAR(HslColor(GlassButtonPainter::ContrastColor(dark, fore)).Saturation(), 20, 1.5);
}

TEST(GlassFill, ColoursOfBothSets) {
    AnimatedColor c(QColor(100, 100, 100, 200));
    // The flag picks the colour set. The input has alpha 200, which must come back in each colour
    // checked, and the third colour of the first set is the input itself.
    const auto first = GlassDrawing::GlassColors(false, c);
    EXPECT_EQ(first[0], QColor(135, 124, 109, 200));
    EXPECT_EQ(first[2], QColor(100, 100, 100, 200));
    const auto second = GlassDrawing::GlassColors(true, c);
    EXPECT_EQ(second[0], QColor(100, 150, 200, 200));
    EXPECT_EQ(second[1], QColor(100, 100, 130, 200));
    QImage im = blank(20, 20);
    {
        QPainter p(&im);
        Graphics g(p);
        GlassDrawing::DrawGlass(g, false, AnimatedColor(QColor(0, 0, 200)), Rectangle(0, 0, 20, 20), CornerRadius(4),
                                QColor(255, 0, 0));
    }
    // Below the 0.35 stop the body has the current colour.
    const QColor mid = im.pixelColor(10, 12);
    // Row 12 of 20 is at about 0.6 of the height, well past the stop.
    EXPECT_LT(mid.red(), 20);
    EXPECT_GT(mid.blue(), 180);
    // The inner rectangle of 20 x 20 is 19 x 19, so the last column and row, 19, get no glass.
    EXPECT_EQ(im.pixelColor(19, 19).alpha(), 0);  // outside the inner rectangle
}

TEST(TextEffect, BlurThatIsNotPositiveHasNoShadowBitmap) {
    const Rectangle r(0, 0, 100, 20);
    // The size is the rectangle divided by the blur: 100 / 2 by 20 / 2 gives 50 x 10.
    EXPECT_EQ(TextEffect::ShadowBitmapSize(r, 2.0f), Size(50, 10));
    EXPECT_EQ(TextEffect::ShadowBitmapSize(Rectangle(0, 0, 5, 5), 2.0f), Size(2, 2));  // 2.5 rounds to 2
    EXPECT_FALSE(TextEffect::ShadowBitmapSize(r, 0.0f));
    EXPECT_FALSE(TextEffect::ShadowBitmapSize(r, -1.0f));
    // 100 / 1000 rounds to 0, and a bitmap without width is reported as no size, just as for a
    // blur of zero or less.
    EXPECT_FALSE(TextEffect::ShadowBitmapSize(r, 1000.0f));
    // Drawing with such a blur draws the text alone, without failing.
    for (float blur : {0.0f, -2.0f, 1000.0f}) {
        QImage im = blank(100, 20);
        QPainter p(&im);
        Graphics g(p);
        TextEffect e;
        e.Font = QFont("DejaVu Sans", 10);
        e.Draw(g, r, "Hi", blur, PointF(3, 3));
    }
}

TEST(TextEffect, BlurOfOneDrawsASharpShadowAtTheOffset) {
    QImage im = blank(60, 40);
    // White replaces the transparent background because a transparent pixel reads as red 0 and
    // blue 0, which the search below would take for the black shadow.
    im.fill(Qt::white);
    {
        QPainter p(&im);
        Graphics g(p);
        TextEffect e;
        e.Font = QFont("DejaVu Sans", 20, QFont::Bold);
        e.SetTextAlign(ContentAlignment::TopLeft);
        e.SetShadowAlpha(255);
        e.SetTextColor(QColor(0, 0, 255));
        // A blur of 1 leaves the shadow bitmap as large as the rectangle, so the shadow keeps its
        // edges and the offset can be measured.
        e.Draw(g, Rectangle(0, 0, 60, 40), "I", 1.0f, PointF(6, 0));
    }
    // The "I" stem: blue text at its place, the black shadow six pixels right.
    int blueX = -1, blackX = -1;
    for (int x = 0; x < 60; ++x) {
        // One row through the stem is enough. The first blue column is found before black is
        // looked for, and black counts only to the right of it, so a dark edge on the left cannot
        // be taken for the shadow.
        const QColor c = im.pixelColor(x, 16);
        if (blueX < 0 && c.blue() > 200 && c.red() < 60)
            blueX = x;
        if (blackX < 0 && c.blue() < 60 && c.red() < 60 && x > blueX && blueX >= 0)
            blackX = x;
    }
    // Both start at -1 for not found; stopping here keeps that value out of the subtraction.
    ASSERT_GE(blueX, 0);
    ASSERT_GE(blackX, 0);
    // The spare 2 pixels allow for antialiased edges, where the first column that meets the limits
    // can move.
    EXPECT_NEAR(blackX - blueX, 6, 2);
}
