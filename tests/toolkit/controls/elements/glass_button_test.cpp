// Glass buttons: the colour slide on the shared animator, split releases,
// Radio siblings and the drawn image size.
#include <gmock/gmock.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "tests/testkit/manual_timer.h"
#include "toolkit/controls/buttons/glass_button.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ManualTimer;
using karvolin::testkit::ScopedManualTimers;

namespace {

// The shared animator on a hand-driven timer and clock (50 ms a tick).
class GlassSlide : public ::testing::Test {
protected:
    ScopedManualTimers timers;
    qint64 now = 0;
    std::shared_ptr<FormsFrameTimer> frameTimer = std::make_shared<FormsFrameTimer>();

    void SetUp() override {
        frameTimer->SetInterval(50);
        frameTimer->SetClock([this] { return now; });
        GlassButton::SharedAnimator().SetTimer(frameTimer);
    }
    void TearDown() override { GlassButton::SharedAnimator().AnimatingItems.clear(); }
    bool Tick() {
        now += 50;
        ManualTimer* t = timers.Factory().At(0);
        return t && t->Fire();
    }
    static bool Animating(GlassButton* b) { return GlassButton::SharedAnimator().AnimatingItems.contains(b); }
};

}  // namespace

TEST_F(GlassSlide, SpeedZeroChangesTheColourAtOnce) {
    GlassButton b;
    b.SetAnimationSpeed(0);
    b.InvokeMouseEnter(EventArgs{});
    EXPECT_EQ(b.GlassColor().Current(), b.HoverColor());
    EXPECT_FALSE(Animating(&b));
}

TEST_F(GlassSlide, DefaultSpeedSlidesOverSeveralFramesThenLeavesTheAnimator) {
    GlassButton b;
    ASSERT_EQ(b.AnimationSpeed(), 20);
    b.InvokeMouseEnter(EventArgs{});
    EXPECT_TRUE(Animating(&b));
    EXPECT_EQ(b.GlassColor().Current(), QColor(209, 209, 209));
    ASSERT_TRUE(Tick());
    EXPECT_EQ(b.GlassColor().Current(), QColor(229, 229, 229));
    Tick();
    Tick();
    EXPECT_EQ(b.GlassColor().Current(), QColor(255, 255, 255));
    EXPECT_FALSE(Animating(&b));
    EXPECT_FALSE(frameTimer->Enabled());
}

TEST_F(GlassSlide, ButtonDestroyedDuringASlideLeavesTheAnimator) {
    auto* b = new GlassButton;
    b->InvokeMouseEnter(EventArgs{});
    ASSERT_TRUE(Animating(b));
    delete b;
    EXPECT_TRUE(GlassButton::SharedAnimator().AnimatingItems.isEmpty());
    Tick();
}

TEST_F(GlassSlide, LateTickMovesByEveryMissedFrame) {
    GlassButton b;
    b.InvokeMouseEnter(EventArgs{});
    now += 50;  // one frame missed
    Tick();
    EXPECT_EQ(b.GlassColor().Current(), QColor(249, 249, 249));
}

namespace {

struct SplitFixture {
    QWidget host;
    GlassButton* button = new GlassButton(&host);
    QMenu menu;
    SplitFixture(ImageAlignment a) {
        host.resize(200, 100);
        button->setGeometry(10, 10, 100, 40);
        button->SetAnimationSpeed(0);
        button->SetImageAlignment(a);
        button->SetShowSplitArea(true);
        button->SetSplitAreaSize(20);
        button->SetArrowDirection(ArrowDirection::ToDown);
        menu.addAction(QStringLiteral("One"));
        menu.addAction(QStringLiteral("Two"));
        button->SetContextMenu(&menu);
        host.show();
    }
};

}  // namespace

TEST(GlassButton, ReleaseOverTheSplitAreaOpensTheMenuWithoutAClick) {
    for (const auto [alignment, splitPoint, mainPoint] :
         {std::tuple{ImageAlignment::Left, QPoint(90, 20), QPoint(30, 20)},
          std::tuple{ImageAlignment::Top, QPoint(50, 35), QPoint(50, 10)}}) {
        SplitFixture f(alignment);
        QSignalSpy clicks(f.button, &VisualElementControl::Click);
        QSignalSpy splits(f.button, &GlassButton::SplitClicked);
        QTest::mouseMove(f.button, splitPoint);
        QTest::mouseClick(f.button, Qt::LeftButton, {}, splitPoint);
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(splits.count(), 1);
        EXPECT_TRUE(f.menu.isVisible());
        EXPECT_EQ(f.menu.pos(), f.button->mapToGlobal(QPoint(0, 40)));
        f.menu.hide();
        QTest::mouseMove(f.button, mainPoint);
        QTest::mouseClick(f.button, Qt::LeftButton, {}, mainPoint);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(f.button->State(), ButtonElementState::Hot);
    }
}

TEST(GlassButton, SplitReleaseWithoutAMenuDoesNothing) {
    SplitFixture f(ImageAlignment::Left);
    f.button->SetContextMenu(nullptr);
    QSignalSpy clicks(f.button, &VisualElementControl::Click);
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(90, 20));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(f.menu.isVisible());
}

TEST(GlassButton, CheckingARadioButtonUnchecksOnlyItsRadioSiblings) {
    QWidget host;
    auto make = [&](ButtonBehaviorMode m) {
        auto* b = new GlassButton(&host);
        b->SetAnimationSpeed(0);
        b->SetBehaviorMode(m);
        b->SetChecked(true);
        return b;
    };
    GlassButton* radio1 = make(ButtonBehaviorMode::Radio);
    GlassButton* check = make(ButtonBehaviorMode::Check);
    GlassButton* normal = make(ButtonBehaviorMode::Normal);
    GlassButton* radio2 = new GlassButton(&host);
    radio2->SetAnimationSpeed(0);
    radio2->SetBehaviorMode(ButtonBehaviorMode::Radio);
    radio2->SetChecked(true);
    EXPECT_FALSE(radio1->Checked());
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(normal->Checked());
    EXPECT_TRUE(radio2->Checked());
}

TEST(GlassButton, ImageHeightFollowsTheButtonMarginAndUpperBound) {
    GlassButton b;
    b.SetAnimationSpeed(0);
    b.SetSize(Size(120, 40));
    b.SetImageAlignment(ImageAlignment::Left);
    b.SetImageMargin(4);
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    b.SetImage(image);
    EXPECT_EQ(b.ComputeImageSize(Size(20, 10)), Size(64, 32));
    b.SetImageSize(Size(16, 16));
    EXPECT_EQ(b.ComputeImageSize(Size(20, 10)), Size(32, 16));
    b.SetImageAlignment(ImageAlignment::Top);
    EXPECT_EQ(b.ComputeImageSize(Size(20, 10)), Size(16, 8));

    // Painted: the red image sits at the margin, 16 high.
    b.SetImageAlignment(ImageAlignment::Left);
    b.SetShowBackground(false);
    QImage shot(120, 40, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter p(&shot);
    b.PaintElement(p);
    p.end();
    EXPECT_EQ(b.DrawnImageSize(), Size(32, 16));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(5, 21), QColor(Qt::white));
}

TEST(GlassButton, ImageIsDrawnOnlyAtAPositiveSize) {
    GlassButton b;
    b.SetSize(Size(6, 6));
    b.SetImageAlignment(ImageAlignment::Left);
    b.SetImageMargin(4);
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    b.SetImage(image);
    QImage shot(6, 6, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter p(&shot);
    b.PaintElement(p);
    p.end();
    EXPECT_EQ(b.DrawnImageSize(), Size());
}

TEST(GlassButton, RefusesNegativeRadiusAndSpeedAndDerivesBorders) {
    GlassButton b;
    EXPECT_THROW(b.SetRadius(-1), std::invalid_argument);
    EXPECT_EQ(b.Radius(), 6);
    EXPECT_THROW(b.SetAnimationSpeed(-1), std::invalid_argument);
    EXPECT_EQ(b.AnimationSpeed(), 20);
    b.SetBaseColor(QColor(20, 40, 120));
    EXPECT_EQ(b.BorderColor().alpha(), 100);
    EXPECT_GT(b.BorderColor().lightness(), QColor(20, 40, 120).lightness());
    b.SetBaseColor(QColor(0, 0, 0, 0));
    EXPECT_EQ(b.BorderColor().alpha(), 0);
    EXPECT_TRUE(b.ShouldSerializeBaseColor());
    EXPECT_FALSE(b.ShouldSerializeHoverColor());
}

TEST(GlassButton, ShowBackgroundOffPaintsNoGlassUntilTheMouseIsInside) {
    GlassButton b;
    b.SetAnimationSpeed(0);
    b.SetSize(Size(60, 30));
    b.SetShowBackground(false);
    auto shoot = [&] {
        QImage shot(60, 30, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        QPainter p(&shot);
        b.PaintElement(p);
        return shot;
    };
    EXPECT_EQ(shoot().pixelColor(30, 20).alpha(), 0);
    b.InvokeMouseEnter(EventArgs{});
    EXPECT_GT(shoot().pixelColor(30, 20).alpha(), 0);
}
