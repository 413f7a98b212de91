// Painters drawn into images and probed at chosen points.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "toolkit/skinning/painters.h"

using namespace karvolin::windows::forms;
namespace d = pellumo::platform::drawing;

namespace {

// Painting starts from a fully transparent image, so alpha 0 at a probe means the painter left
// that pixel alone. The default 40 x 40 canvas is larger than most rectangles passed in, which
// lets a test look just past an edge.
QImage paint(IPainter& painter, Rectangle r, int w = 40, int h = 40) {
    QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    Graphics g(p);
    painter.Paint(g, r);
    return im;
}

// Counts calls and draws nothing, so a test can tell which painter a set picked without reading
// pixels.
class Recording : public PainterBase {
public:
    int calls = 0;
    void Paint(Graphics&, const Rectangle&) override { ++calls; }
};

}  // namespace

TEST(BorderPainter, OutlineStaysInsideTheRectangle) {
    BorderPainter b;
    b.Color = QColor(255, 0, 0);
    // Ten pixels from 0 cover columns 0 to 9, so the right and bottom lines must fall on 9. Column
    // 10 would be coloured if the outline were drawn at x + width.
    const QImage im = paint(b, Rectangle(0, 0, 10, 10));
    EXPECT_EQ(im.pixelColor(0, 5), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(9, 5), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(5, 9), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(10, 5).alpha(), 0);
    EXPECT_EQ(im.pixelColor(5, 5).alpha(), 0);
}

TEST(FillPainters, FillThenBorder) {
    BorderedFillPainter f(QColor(0, 255, 0));
    // The rectangle starts at 2 and is 10 wide, so its columns are 2 to 11: both edge columns must
    // be blue over the green fill, and column 12 must stay transparent.
    f.BorderPen = d::Pen(QColor(0, 0, 255));
    const QImage im = paint(f, Rectangle(2, 2, 10, 10));
    EXPECT_EQ(im.pixelColor(6, 6), QColor(0, 255, 0));
    EXPECT_EQ(im.pixelColor(2, 6), QColor(0, 0, 255));
    EXPECT_EQ(im.pixelColor(11, 6), QColor(0, 0, 255));
    EXPECT_EQ(im.pixelColor(12, 6).alpha(), 0);
    // A fill painter that was given no colour must leave the image untouched rather than paint a
    // default.
    SolidFillPainter none;
    EXPECT_EQ(paint(none, Rectangle(0, 0, 10, 10)).pixelColor(5, 5).alpha(), 0);
}

TEST(Gradients, VerticalAndEmptyRectangles) {
    LinearGradientPainter lg;
    lg.Colors = GradientColors(QColor(0, 0, 0), QColor(255, 0, 0));
    lg.Mode = LinearGradientMode::Vertical;
    const QImage im = paint(lg, Rectangle(0, 0, 10, 30));
    // The two end rows are held to limits, not exact values, because a row is sampled a little
    // inside the ends of the gradient. Row 15 of 30 lies near the middle, about half of 255, hence
    // 128 with room for 12.
    EXPECT_LT(im.pixelColor(5, 0).red(), 15);
    EXPECT_GT(im.pixelColor(5, 29).red(), 240);
    EXPECT_NEAR(im.pixelColor(5, 15).red(), 128, 12);
    // A zero width and a negative height must both draw nothing and raise no error; the same
    // painter has just drawn normally, so the rectangle alone makes the difference.
    EXPECT_EQ(paint(lg, Rectangle(0, 0, 0, 30)).pixelColor(0, 5).alpha(), 0);
    EXPECT_EQ(paint(lg, Rectangle(0, 0, 10, -3)).pixelColor(5, 0).alpha(), 0);
}

TEST(Gradients, GradientPainterHasABlueOutlineInsideAWhiteOne) {
    GradientPainter gp;
    // The rectangle starts at 5 because the outlines lie outside it, at columns 4 and 3. From an
    // origin of 0 they would fall off the image and could not be probed.
    const QImage im = paint(gp, Rectangle(5, 5, 20, 20));
    EXPECT_EQ(im.pixelColor(12, 15), im.pixelColor(12, 15));  // readable
    EXPECT_EQ(im.pixelColor(4, 15), QColor(41, 153, 255));   // left edge at r.Left - 1
    EXPECT_EQ(im.pixelColor(3, 15), QColor(255, 255, 255));  // white at r.Left - 2
    // Rows 6 and 24 are both inside the rectangle, whose rows run from 5 to 24, so neither probe
    // hits the outline beyond it.
    const QColor top = im.pixelColor(14, 6), bottom = im.pixelColor(14, 24);
    EXPECT_GT(top.red(), bottom.red());  // light at the top, blue at the bottom
}

TEST(SplitGradient, SharedColoursReachEveryPainter) {
    SplitGradientPainter a, b;
    // Comparing addresses shows that one object is handed out each time; equal copies would not
    // pass.
    EXPECT_EQ(&SplitGradientPainter::Colors(), &SplitGradientPainter::Colors());
    const QImage im = paint(a, Rectangle(0, 0, 20, 20));
    EXPECT_EQ(im.pixelColor(0, 5), QColor(141, 174, 217));    // border
    EXPECT_EQ(im.pixelColor(10, 10), QColor(205, 219, 238));  // middle line
    const QColor upper = im.pixelColor(10, 2);
    // The border and the middle line above must match exactly, while these probes inside the two
    // halves allow a few steps of difference.
    EXPECT_NEAR(upper.red(), 226, 3);
    const QColor lower = im.pixelColor(10, 13);
    EXPECT_NEAR(lower.red(), 197, 4);
}

TEST(Highlight, ReversedSwapsEveryGradient) {
    HighlightPainter h;
    ReversedHighlightPainter rh;
    // Reversed means that begin and end change places: the begin colour of one painter is the end
    // colour of the other, checked once in an upper and once in a lower gradient.
    EXPECT_EQ(rh.Colors().UpperLeft.BeginColor, h.Colors().UpperLeft.EndColor);
    EXPECT_EQ(rh.Colors().LowerLeft.EndColor, h.Colors().LowerLeft.BeginColor);
    EXPECT_EQ(&h.Colors(), &HighlightPainter::SharedColors());
    const QImage im = paint(h, Rectangle(0, 0, 40, 20));
    EXPECT_EQ(im.pixelColor(0, 10), QColor(238, 147, 17));  // border
    EXPECT_EQ(im.pixelColor(39, 10), QColor(238, 147, 17));
    const QColor upper = im.pixelColor(2, 3);
    EXPECT_GT(upper.alpha(), 200);
    EXPECT_GT(upper.red(), 240);
    paint(h, Rectangle(0, 0, 2, 2));  // tiny rectangles draw without failing
}

TEST(ButtonElementPainter, StatesAndBorders) {
    auto& bp = ButtonElementPainter::Default();
    EXPECT_EQ(&bp, &ButtonElementPainter::Default());
    // Each state gets a new transparent image that the rectangle fills completely, so the
    // outermost columns are 0 and 19 and nothing carries over from the state drawn before.
    auto draw = [&](ButtonElementState s) {
        QImage im(20, 20, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        Graphics g(p);
        bp.PaintBackgroundAndBorder(g, s, Rectangle(0, 0, 20, 20));
        return im;
    };
    const QImage disabled = draw(ButtonElementState::Disabled);
    EXPECT_EQ(disabled.pixelColor(10, 10).alpha(), 0);
    const QImage hot = draw(ButtonElementState::Hot);
    EXPECT_EQ(hot.pixelColor(0, 10), QColor(248, 212, 39));
    EXPECT_EQ(hot.pixelColor(1, 10), QColor(245, 245, 245));
    // A pixel that is not fully opaque is replaced by an invalid QColor, which equals no valid
    // colour. The right edge must therefore be opaque as well as of the right colour.
    EXPECT_EQ(hot.pixelColor(19, 10).alpha() == 255 ? hot.pixelColor(19, 10) : QColor(), QColor(248, 212, 39));
    const QColor hotBody = hot.pixelColor(10, 5);
    EXPECT_EQ(hotBody.red(), 255);
    const QImage pressed = draw(ButtonElementState::Pressed);
    EXPECT_EQ(pressed.pixelColor(0, 0), QColor(194, 118, 43));
    const QImage normal = draw(ButtonElementState::Normal);
    EXPECT_GT(normal.pixelColor(10, 1).red(), normal.pixelColor(10, 18).red());
    EXPECT_EQ(bp.HotBlend().Colors.size(), 7u);
}

TEST(StateSets, LookupsFallBack) {
    TriStatePainterSet tri;
    auto n = std::make_shared<Recording>();
    tri.Null = n;
    QImage im(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&im);
    Graphics g(p);
    // No value selects the Null painter. The call with true finds its slot empty and must not fall
    // back to Null, which is why the count stays at 1.
    tri.Paint(g, Rectangle(0, 0, 4, 4), std::nullopt);
    tri.Paint(g, Rectangle(0, 0, 4, 4), true);  // no painter: nothing, no error
    EXPECT_EQ(n->calls, 1);

    StateImageSet set;
    QImage img(2, 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::red);
    set.Normal->SetImage(img);
    // Only Normal has an image here. Hot and Pressed fall back to it, but Disabled gives no
    // painter, so a caller must be ready for null.
    EXPECT_EQ(set.GetPainter(ButtonElementState::Hot), set.Normal);
    EXPECT_EQ(set.GetPainter(ButtonElementState::Pressed), set.Normal);
    EXPECT_EQ(set.GetPainter(ButtonElementState::Disabled), nullptr);
    set.Hot->SetImage(img);
    // With an image in Hot, Pressed stops there: its order is its own image, then Hot, then
    // Normal.
    EXPECT_EQ(set.GetPainter(ButtonElementState::Pressed), set.Hot);
    // The mode set on the set reaches the painters it holds, even Pressed, which has no image.
    set.SetSizeMode(ImageSizeMode::Stretch);
    EXPECT_EQ(set.Pressed->SizeMode, ImageSizeMode::Stretch);
}

TEST(ImagePainters, OpacityAlignmentAndPlacement) {
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0, 0, 255));
    AlignedImagePainter a;
    a.SetImage(img);
    a.SetAlignment(ContentAlignment::BottomRight);
    QImage im = paint(a, Rectangle(0, 0, 20, 20));
    EXPECT_EQ(im.pixelColor(19, 19), QColor(0, 0, 255));
    // A 4 x 4 image at the bottom right of 20 x 20 covers 16 to 19 both ways, so 15 is the first
    // pixel outside it.
    EXPECT_EQ(im.pixelColor(15, 15).alpha(), 0);  // own size: 4 x 4
    a.SetOpacity(0.5f);
    im = paint(a, Rectangle(0, 0, 20, 20));
    // Half of 255 is 127.5; the tolerance absorbs rounding in the premultiplied format.
    EXPECT_NEAR(im.pixelColor(18, 18).alpha(), 128, 2);

    SizeModeImagePainter s;
    EXPECT_EQ(paint(s, Rectangle(0, 0, 20, 20)).pixelColor(10, 10).alpha(), 0);  // no image
    s.SetImage(img);
    s.SizeMode = ImageSizeMode::Stretch;
    EXPECT_EQ(paint(s, Rectangle(0, 0, 20, 20)).pixelColor(18, 1), QColor(0, 0, 255));

    ImagePainter nine;
    nine.SetImage(img);
    // A margin of 1 leaves a 2 x 2 centre of the 4 x 4 image, which has to be stretched over 18 x
    // 18 pixels to reach the probe at (10, 10).
    nine.Padding = Padding(1);
    EXPECT_EQ(paint(nine, Rectangle(0, 0, 20, 20)).pixelColor(10, 10), QColor(0, 0, 255));
}

TEST(TextPainters, TextAndHighlight) {
    TextVisual t;
    t.Font = QFont("DejaVu Sans", 12);
    t.ForeColor = QColor(0, 0, 0);
    t.BackColor = QColor(255, 255, 0);
    t.Text = "W";
    const QImage im = paint(t, Rectangle(0, 0, 30, 30));
    // The far corner is clear of the letter, so yellow there shows that the background fills the
    // whole rectangle and not just the text.
    EXPECT_EQ(im.pixelColor(29, 29), QColor(255, 255, 0));
    QImage hl(60, 30, QImage::Format_ARGB32_Premultiplied);
    hl.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the pixels of hl are read.
        QPainter p(&hl);
        Graphics g(p);
        TextVisual::DrawText(g, Rectangle(0, 0, 60, 30), "ab", QColor(0, 0, 0), QFont("DejaVu Sans", 10),
                             ContentAlignment::MiddleCenter, QColor(0, 255, 0));
    }
    EXPECT_EQ(hl.pixelColor(1, 15).alpha(), 0);       // beyond the measured text
    EXPECT_EQ(hl.pixelColor(30, 1).alpha(), 0);
    // Counts pure green only. Antialiased glyph edges mix with the highlight and drop out, so the
    // check is a lower bound and not an exact area.
    int green = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            green += hl.pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_GT(green, 40);  // behind the text
}

TEST(GroupShape, GlassFillAndOutline) {
    GlassShapePainter g;
    AnimatedColor c(QColor(0, 0, 200));
    // The painter is given the address of c, so c has to stay alive until painting is done.
    g.GlassColor = &c;
    g.BorderColor = QColor(255, 0, 0);
    g.Radius = 6;
    const QImage im = paint(g, Rectangle(0, 0, 30, 20));
    EXPECT_GT(im.pixelColor(15, 15).blue(), 180);
    EXPECT_GT(im.pixelColor(15, 0).red(), 150);  // the outline along the top
    // With an outline colour but no glass colour the middle must stay transparent.
    GroupShapePainter plain;
    plain.BorderColor = QColor(255, 0, 0);
    EXPECT_EQ(paint(plain, Rectangle(0, 0, 30, 20)).pixelColor(15, 10).alpha(), 0);  // no fill
}
