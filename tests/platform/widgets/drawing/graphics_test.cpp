// The drawing surface's rules, checked on real pixels.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "platform/widgets/drawing/drawing_helpers.h"
#include "platform/widgets/drawing/graphics.h"

using namespace ::pellumo::platform::drawing;

namespace {

QImage blank(int w = 20, int h = 20) {
    QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    return im;
}

int alphaAt(const QImage& im, int x, int y) { return qAlpha(im.pixel(x, y)); }

}  // namespace

TEST(Geometry, RightAndBottomAreExclusive) {
    const Rectangle r(2, 3, 10, 5);
    EXPECT_EQ(r.Right(), 12);
    EXPECT_EQ(r.Bottom(), 8);
    EXPECT_TRUE(r.Contains(11, 7));
    EXPECT_FALSE(r.Contains(12, 7));
    EXPECT_EQ(r.Inflated(-1, 2), Rectangle(3, 1, 8, 9));
}

TEST(Geometry, RoundsHalfToEven) {
    struct Case { double in; int out; };
    for (auto c : {Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{1.4999, 1}, Case{-2.5, -2}})
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RectangleF(0.5f, 1.5f, 2.5f, 9.5f).Round(), Rectangle(0, 2, 2, 10));
}

TEST(Colors, NamedColoursAreTheWebOnes) {
    EXPECT_EQ(Colors::Gray(), QColor(128, 128, 128));
    EXPECT_EQ(Colors::WhiteSmoke(), QColor(245, 245, 245));
    EXPECT_EQ(Colors::Named("whitesmoke"), Colors::WhiteSmoke());
    EXPECT_FALSE(Colors::Named("no-such-colour").isValid());
    EXPECT_EQ(FromArgb(100, QColor()).alpha(), 100);
}

TEST(Graphics, OutlineCoversOneMorePixelThanItsSize) {
    for (auto mode : {SmoothingMode::None, SmoothingMode::AntiAlias}) {
        QImage im = blank();
        {
            QPainter p(&im);
            Graphics g(p);
            g.SetSmoothingMode(mode);
            g.DrawRectangle(Pen(Colors::Black()), Rectangle(2, 2, 9, 9));
        }
        // Both edges lie on whole pixels, sharp in either mode.
        EXPECT_EQ(alphaAt(im, 2, 5), 255) << int(mode);
        EXPECT_EQ(alphaAt(im, 11, 5), 255) << int(mode);
        EXPECT_EQ(alphaAt(im, 12, 5), 0) << int(mode);
        EXPECT_EQ(alphaAt(im, 1, 5), 0) << int(mode);
        EXPECT_EQ(alphaAt(im, 6, 6), 0) << int(mode);
    }
}

TEST(Graphics, SmoothedFillHasPixelCentresOnWholeCoordinates) {
    QImage aliased = blank(), smooth = blank();
    for (QImage* im : {&aliased, &smooth}) {
        QPainter p(im);
        Graphics g(p);
        g.SetSmoothingMode(im == &smooth ? SmoothingMode::AntiAlias : SmoothingMode::None);
        g.FillRectangle(Colors::Black(), RectangleF(2, 2, 5, 5));
    }
    EXPECT_EQ(alphaAt(aliased, 2, 4), 255);
    EXPECT_EQ(alphaAt(aliased, 7, 4), 0);
    // The smoothed edge pixels are half covered, as the pixel centre sits on the edge.
    EXPECT_NEAR(alphaAt(smooth, 2, 4), 128, 2);
    EXPECT_NEAR(alphaAt(smooth, 7, 4), 128, 2);
    EXPECT_EQ(alphaAt(smooth, 4, 4), 255);
}

TEST(GraphicsPath, ArcsRunClockwiseFromThreeOClock) {
    // A quarter arc from 0 degrees sweeping 90 ends at six o'clock.
    GraphicsPath p;
    p.AddArc(0, 0, 20, 20, 0, 90);
    const auto pts = p.Points();
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR(pts.front().X, 20, 0.01);
    EXPECT_NEAR(pts.front().Y, 10, 0.01);
    EXPECT_NEAR(pts.back().X, 10, 0.01);
    EXPECT_NEAR(pts.back().Y, 20, 0.01);
}

TEST(GraphicsPath, SegmentsJoinTheOpenFigureAndZeroArcsAreCorners) {
    GraphicsPath p;
    p.AddArc(0, 0, 0, 0, 180, 90);  // degenerate: the corner point
    p.AddLine(5, 0, 10, 0);
    p.CloseFigure();
    const auto pts = p.Points();
    // Corner, the joining segment's end, the line's end, and back (closed).
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], PointF(0, 0));
    EXPECT_EQ(pts[1], PointF(5, 0));
    EXPECT_EQ(pts[2], PointF(10, 0));
    EXPECT_EQ(pts[3], PointF(0, 0));
}

TEST(Brushes, LinearGradientRunsCornerToCornerAlongItsAngle) {
    const RectangleF r(0, 0, 10, 20);
    LinearGradientBrush v(r, QColor(0, 0, 0), QColor(200, 0, 0), LinearGradientMode::Vertical);
    EXPECT_EQ(v.ColorAt(5, 0).red(), 0);
    EXPECT_EQ(v.ColorAt(5, 10).red(), 100);
    EXPECT_EQ(v.ColorAt(5, 20).red(), 200);
    LinearGradientBrush h(r, QColor(0, 0, 0), QColor(200, 0, 0), LinearGradientMode::Horizontal);
    EXPECT_EQ(h.ColorAt(10, 0).red(), 200);
    LinearGradientBrush blend(r, QColor(), QColor(), LinearGradientMode::Vertical);
    blend.SetInterpolationColors({{QColor(0, 0, 0), QColor(100, 0, 0), QColor(100, 0, 200)}, {0, 0.5f, 1}});
    EXPECT_EQ(blend.ColorAt(0, 10).red(), 100);
    EXPECT_EQ(blend.ColorAt(0, 15).blue(), 100);
}

TEST(Brushes, PathGradientFadesFromCentreToEdge) {
    QImage im = blank(40, 20);
    {
        QPainter p(&im);
        Graphics g(p);
        PathGradientBrush b(RectangleF(0, 0, 40, 20));
        b.CenterColor = QColor(255, 0, 0, 255);
        b.SurroundColor = QColor(255, 0, 0, 0);
        g.FillRectangle(b, RectangleF(0, 0, 40, 20));
    }
    EXPECT_GT(alphaAt(im, 20, 10), 240);
    EXPECT_LT(alphaAt(im, 38, 10), 30);
    EXPECT_LT(alphaAt(im, 20, 19), 40);
    EXPECT_EQ(alphaAt(im, 0, 0), 0);
}

TEST(Graphics, EmptyColourPaintsNothingAndImageOpacityScalesAlpha) {
    QImage src(4, 4, QImage::Format_ARGB32_Premultiplied);
    src.fill(QColor(0, 0, 255));
    QImage im = blank();
    {
        QPainter p(&im);
        Graphics g(p);
        g.FillRectangle(QColor(), RectangleF(0, 0, 20, 20));
        g.DrawImage(src, RectangleF(0, 0, 4, 4));
        g.DrawImage(src, RectangleF(10, 10, 4, 4), 0.5f);
    }
    EXPECT_EQ(alphaAt(im, 5, 5), 0);
    EXPECT_EQ(alphaAt(im, 3, 3), 255);
    EXPECT_NEAR(alphaAt(im, 11, 11), 128, 2);
}

TEST(DrawingHelpers, PlacementBySizeMode) {
    const Rectangle r(0, 0, 100, 50);
    struct Case { ImageSizeMode mode; Size size; Rectangle out; };
    const Case cases[] = {
        {ImageSizeMode::Normal, {20, 10}, {0, 0, 20, 10}},
        {ImageSizeMode::Stretch, {20, 10}, {0, 0, 100, 50}},
        {ImageSizeMode::Center, {20, 10}, {40, 20, 20, 10}},
        {ImageSizeMode::Zoom, {20, 20}, {25, 0, 50, 50}},
        {ImageSizeMode::Zoom, {0, 20}, {0, 0, 0, 0}},
        {ImageSizeMode::ScaleDown, {20, 10}, {40, 20, 20, 10}},
        {ImageSizeMode::ScaleDown, {200, 50}, {0, 12, 100, 25}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBySizeMode(c.size, r, c.mode), c.out) << int(c.mode);
    EXPECT_EQ(AlignRectangle({10, 10}, r, ContentAlignment::BottomRight), Rectangle(90, 40, 10, 10));
    EXPECT_EQ(VerticalCentre(Rectangle(0, 3, 10, 5)), 5);
}

TEST(DrawingHelpers, HslRoundTripsAndAnimatedColourClamps) {
    for (QColor c : {QColor(12, 200, 99), QColor(0, 0, 0), QColor(255, 255, 255, 7)})
        EXPECT_EQ(HslColor(c).ToColor(), c);
    EXPECT_TRUE(HslColor(QColor(20, 20, 20)).IsDark());
    EXPECT_EQ(AnimatedColor::Add(QColor(250, 10, 0, 200), 100, 10, -20, 5), QColor(255, 0, 5, 255));
    AnimatedColor a(QColor(0, 0, 0));
    EXPECT_FALSE(a.StepTowards(QColor(10, 0, 0), 6));
    EXPECT_TRUE(a.StepTowards(QColor(10, 0, 0), 6));
}
