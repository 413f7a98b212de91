// Tab and shadow panels, the padded picture box, the rounded form, the
// client layout container and the focus glow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "tests/toolkit/controls/panels/widget_probe.h"
#include "toolkit/controls/groupboxes/glow_group_boxes.h"
#include "toolkit/skinning/decorated/glow_decorator.h"
#include "toolkit/skinning/decorated/shadow_panels.h"
#include "toolkit/skinning/decorated/tab_panel.h"

using namespace karvolin::windows::forms;
using pellumo::testing::Picture;
using pellumo::testing::Spin;
using Corner = TabPanel::TabPanelCornerStyles;

TEST(TabPanel, CornerSizeFollowsTheHeightWithinItsLimits) {
    struct Case {
        int height;
        Corner style;
        int k;
    };
    // Between the limits, Normal gives a twentieth of the height (100 gives 5) and Small a
    // fortieth (200 gives 5). The result stays within 2 and 16: 400 would give 20 and yields 16,
    // and height 0 yields 2. The pair 76 and 75 pins the step from 4 down to 2 in the Normal
    // style.
    const Case cases[] = {{100, Corner::Normal, 5}, {40, Corner::Normal, 2},  {400, Corner::Normal, 16},
                          {76, Corner::Normal, 4},  {75, Corner::Normal, 2},  {200, Corner::Small, 5},
                          {100, Corner::Small, 2},  {1000, Corner::Small, 16}, {0, Corner::Normal, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TabPanel::CornerSize(c.height, c.style), c.k) << c.height << " " << int(c.style);
}

TEST(TabPanel, AnEmptyHeaderSizeTakesTheTextPlusTheCurves) {
    TabPanel panel;
    panel.SetHeaderText(QStringLiteral("abc"));
    const QFontMetrics fm(panel.HeaderFont());
    // The size is measured with the panel's own header font, so the expected value follows
    // whatever font the platform supplies. The curves add 24 to the width and the margins 6 to the
    // height.
    EXPECT_EQ(panel.HeaderTabSize(), Size(fm.horizontalAdvance("abc") + 24, fm.height() + 6));
    // A given dimension is a minimum.
    panel.SetHeaderSize(Size(200, 0));
    // The two dimensions are treated separately: the width of 200 is taken, and the height of 0 is
    // still measured from the font.
    EXPECT_EQ(panel.HeaderTabSize(), Size(200, fm.height() + 6));
    // With both dimensions set, the size comes back exactly as given and the text is not measured
    // into it.
    panel.SetHeaderSize(Size(30, 12));
    EXPECT_EQ(panel.HeaderTabSize(), Size(30, 12));
}

TEST(TabPanel, DesignDpiOutsideItsRangeBecomesTheDefault) {
    TabPanel panel;
    // A value out of range is replaced, not clamped: 500 becomes 96 and not 400. The upper end
    // itself, 400, is still accepted.
    for (auto [value, stored] : {std::pair{500.0f, 96.0f}, {2.0f, 96.0f}, {120.0f, 120.0f}, {400.0f, 400.0f}}) {
        panel.SetDesignDpi(value);
        EXPECT_FLOAT_EQ(panel.DesignDpi(), stored);
    }
}

TEST(TabPanel, ANewPanelPaintsWithTheDefaultSetUntilAStyleIsSet) {
    TabPanel panel;
    EXPECT_EQ(panel.Style(), TabPanel::TabPanelStyles::Business);
    // Style reports Business from the start, but Colors points at the shared default set until
    // SetStyle is called, even for that same style. The pointers are compared, not the colours.
    EXPECT_EQ(panel.Colors, &TabPanelColors::Default());
    panel.SetStyle(TabPanel::TabPanelStyles::Vista);
    EXPECT_EQ(panel.Colors->Border, QColor(138, 150, 230));
    panel.SetStyle(TabPanel::TabPanelStyles::Custom);
    // The custom style points at the panel's own set and does not copy it, so later edits through
    // CustomColors reach the painting.
    EXPECT_EQ(panel.Colors, &panel.CustomColors());

    // The body fills and outlines in the set's colours.
    TabPanel painted;
    painted.resize(120, 80);
    // Both ends of the gradient are the same colour, so the probe does not depend on where in the
    // body it falls.
    painted.CustomColors().Body = GradientColors(QColor(0, 0, 200), QColor(0, 0, 200));
    painted.CustomColors().Border = QColor(200, 0, 0);
    painted.SetStyle(TabPanel::TabPanelStyles::Custom);
    const QImage shot = Picture(&painted);
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(0, 0, 200));
    // Column 0 lies in the 2-pixel margin round the body, which the panel leaves unpainted.
    EXPECT_EQ(shot.pixelColor(0, 40), QColor(Qt::white));
}

// Mend: a panel narrower or lower than its 2-pixel margins is not painted
// with a negative body rectangle.
TEST(TabPanel, ATinyPanelPaintsNothing) {
    // With a margin of 2 on each side, the body would be 3 - 4 = -1 wide for the first size, 4 - 4
    // = 0 wide for the second and 1 - 4 = -3 high for the third. A header text is set so that the
    // header is tried as well.
    for (QSize s : {QSize(3, 3), QSize(4, 100), QSize(100, 1)}) {
        TabPanel panel;
        panel.resize(s);
        panel.SetHeaderText(QStringLiteral("Tab"));
        const QImage shot = Picture(&panel);
        EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::white));
    }
}

TEST(TabPanel, TheHeaderPathWidensFromItsBottomToItsTop) {
    const GraphicsPath path = TabPanel::CreateHeaderPath(Rectangle(10, 0, 100, 30), 6);
    const RectangleF b = path.GetBounds();
    // The path fills the rectangle's full width, from x 10 to 10 + 100 = 110. The curves of size 6
    // bend inwards and never outside it.
    EXPECT_FLOAT_EQ(b.X, 10);
    EXPECT_FLOAT_EQ(b.Right(), 110);
    // Near the top the whole width is inside; near the bottom only the middle.
    EXPECT_TRUE(path.IsVisible(16, 2));
    EXPECT_FALSE(path.IsVisible(16, 28));
    EXPECT_TRUE(path.IsVisible(60, 28));
}

TEST(ShadowPanel, ShowsTheShadowOnlyWithARadius) {
    ShadowPanel panel;
    panel.resize(100, 60);
    panel.SetBackColorBegin(QColor(0, 150, 0));
    panel.SetBackColorEnd(QColor(0, 150, 0));
    QImage shot = Picture(&panel);
    // The probe is 4 pixels from the right edge. A red part below 200 shows that something darker
    // covers the white there, without fixing the exact shade of the shadow.
    EXPECT_LT(shot.pixelColor(96, 30).red(), 200);
    EXPECT_EQ(shot.pixelColor(40, 30), QColor(0, 150, 0));
    panel.SetRadius(0);
    shot = Picture(&panel);
    EXPECT_EQ(shot.pixelColor(96, 30), QColor(Qt::white));
    panel.SetShadowSize(-3);
    // A negative size is taken by its amount, so -3 is stored as 3.
    EXPECT_EQ(panel.ShadowSize(), 3);
    panel.resize(1, 1);
    // Nothing is compared here: painting a panel of one pixel, with a shadow larger than itself,
    // just has to return.
    Picture(&panel);
}

TEST(PaddedPictureBox, StretchesTheImageOnlyWithAPadding) {
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    PaddedPictureBox box;
    box.resize(60, 60);
    box.SetImage(red);
    // Without a padding the 10 x 10 image keeps its size at the top-left, so (5, 5) is red and
    // (40, 40) is empty. With a padding it is stretched over the box and reaches (40, 40).
    EXPECT_EQ(Picture(&box).pixelColor(40, 40), QColor(Qt::white));
    EXPECT_EQ(Picture(&box).pixelColor(5, 5), QColor(Qt::red));
    box.SetImagePadding(Padding(2));
    EXPECT_EQ(Picture(&box).pixelColor(40, 40), QColor(Qt::red));
}

TEST(RoundedForm, ItsMaskCutsTheCorners) {
    RoundedForm form;
    form.resize(100, 60);
    form.show();
    // Lets the show and resize events arrive before the mask is read.
    Spin();
    EXPECT_FALSE(form.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(form.mask().contains(QPoint(50, 30)));
    // The middle of the top edge must remain, so the mask cuts the corners and not a whole border
    // row.
    EXPECT_TRUE(form.mask().contains(QPoint(50, 0)));
}

TEST(ClientLayoutContainer, FollowsTheControlsClientArea) {
    QWidget host;
    host.resize(200, 100);
    ClientLayoutContainer container(&host);
    EXPECT_EQ(container.LayoutRectangle(), QRect(0, 0, 200, 100));
    host.show();
    host.resize(150, 80);
    // The first rectangle is right at construction; the later one depends on the host's resize
    // being delivered.
    Spin();
    EXPECT_EQ(container.LayoutRectangle(), QRect(0, 0, 150, 80));
}

namespace {

// A white form holding a decorated container at (10, 10).
struct GlowFixture {
    // Declared first because the pointers below are created with it as their ancestor, in the
    // order of declaration. The form also deletes them, so the fixture has no destructor.
    QWidget form;
    gGlowGroupBox* box = new gGlowGroupBox(&form);
    QLineEdit* edit = new QLineEdit(box);
    QLineEdit* other = new QLineEdit(box);
    GlowFixture() {
        form.resize(320, 200);
        box->setGeometry(10, 10, 300, 180);
        edit->setGeometry(40, 40, 120, 24);
        other->setGeometry(40, 120, 120, 24);
        box->SetGlowColor(QColor(0, 0, 255));
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // How far the pixel left of the edit (by gap pixels) is tinted blue.
    int Tint(QWidget* target, int gap) {
        // Takes the picture of the box, so the target must be its direct child: only then are
        // target->x() and y() coordinates in that picture. White gives 255 - 255 = 0, and a blue
        // tint lowers red and raises the result.
        const QImage shot = Picture(box);
        const QColor c = shot.pixelColor(target->x() - gap, target->y() + target->height() / 2);
        return c.blue() - c.red();
    }
};

}  // namespace

TEST(GlowDecorator, AFocusedChildGlowsRoundItsBounds) {
    GlowFixture f;
    f.box->SetGlowOnFocus(true);
    f.edit->setFocus();
    Spin();
    ASSERT_TRUE(f.edit->hasFocus());
    EXPECT_GT(f.Tint(f.edit, 1), 40);
    EXPECT_GT(f.Tint(f.edit, 4), 10);
    // Stronger near the child than farther out, nothing beyond the widest pen.
    EXPECT_GT(f.Tint(f.edit, 1), f.Tint(f.edit, 4));
    // The result must be exactly 0 at 12 pixels, since a fading tail would still leave a small
    // difference.
    EXPECT_EQ(f.Tint(f.edit, 12), 0);
    EXPECT_EQ(f.Tint(f.other, 2), 0);

    // The glow moves with the focus.
    f.other->setFocus();
    Spin();
    EXPECT_EQ(f.Tint(f.edit, 2), 0);
    EXPECT_GT(f.Tint(f.other, 2), 20);

    // A child that asks to be left alone does not glow; nor without GlowOnFocus.
    f.other->setProperty(GlowDecorator::SkipProperty(), true);
    // Focus has not changed since the last check, so the property must be honoured by the next
    // painting alone.
    EXPECT_EQ(f.Tint(f.other, 2), 0);
    // An invalid QVariant removes the dynamic property. Without this the last check would pass
    // because of the property and prove nothing about GlowOnFocus.
    f.other->setProperty(GlowDecorator::SkipProperty(), QVariant());
    f.box->SetGlowOnFocus(false);
    EXPECT_EQ(f.Tint(f.other, 2), 0);
}

TEST(GlowDecorator, ChildContainersGetTheirOwnDecorator) {
    GlowFixture f;
    auto* inner = new QWidget(f.box);
    inner->setGeometry(180, 20, 110, 150);
    auto* nested = new QLineEdit(inner);
    nested->setGeometry(20, 20, 70, 24);
    // Widgets added to a parent that is already visible stay hidden until they are shown, and a
    // hidden edit cannot take the focus.
    inner->show();
    nested->show();
    f.box->SetIncludeChildContainers(true);
    ASSERT_NE(f.box->Decorator().ChildDecorator(inner), nullptr);
    EXPECT_TRUE(f.box->Decorator().ChildDecorator(inner)->GlowOnFocus());
    nested->setFocus();
    Spin();
    const QImage shot = Picture(f.box);
    // Two offsets are added because nested is placed within inner: (180 + 20 - 1, 20 + 20 + 12) is
    // (199, 52) in the box, one pixel left of the edit at half its height.
    const QColor c = shot.pixelColor(inner->x() + nested->x() - 1, inner->y() + nested->y() + 12);
    EXPECT_GT(c.blue() - c.red(), 20);
    // Its glow keeps the default colour.
    EXPECT_EQ(f.box->Decorator().ChildDecorator(inner)->GlowColor(), QColor(173, 216, 230));

    f.box->SetIncludeChildContainers(false);
    EXPECT_EQ(f.box->Decorator().ChildDecorator(inner), nullptr);
    // A tab widget never glows.
    EXPECT_FALSE(GlowDecorator::IsEligible(new QTabWidget(f.box)));
}

TEST(GlowDecorator, ReplacingOrLosingTheContainerDetaches) {
    GlowDecorator decorator;
    // Created without a parent because the test deletes it itself while the decorator still refers
    // to it.
    auto* first = new QWidget;
    auto* child = new QLineEdit(first);
    decorator.SetGlowOnFocus(true);
    decorator.SetIncludeChildContainers(true);
    decorator.SetContainer(first);
    // The switches were set before there was a container, so SetContainer must apply them to the
    // children it finds.
    EXPECT_NE(decorator.ChildDecorator(child), nullptr);
    // Declared after the decorator and therefore destroyed before it, so the decorator loses a
    // container once more when the test ends.
    QWidget second;
    decorator.SetContainer(&second);
    // The old child still exists, but its decorator must go with the container that was replaced.
    EXPECT_EQ(decorator.ChildDecorator(child), nullptr);
    decorator.SetContainer(first);
    delete first;
    EXPECT_EQ(decorator.Container(), nullptr);
    // Children added later are hooked too.
    decorator.SetContainer(&second);
    // No events are processed before the check, so the hook must be in place as soon as the new
    // child's constructor returns.
    auto* late = new QWidget(&second);
    EXPECT_NE(decorator.ChildDecorator(late), nullptr);
}
