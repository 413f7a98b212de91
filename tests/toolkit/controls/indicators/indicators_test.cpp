// The loading circle and the animated bar: their tables, timers driven by
// hand, and pixel probes of the bar.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "tests/testkit/manual_timer.h"
#include "toolkit/controls/indicators/animated_bar.h"
#include "toolkit/controls/indicators/loading_circle.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ManualTimer;
using karvolin::testkit::ScopedManualTimers;

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool Bluish(const QColor& c) { return c.blue() > c.red() + 60; }
bool Greyish(const QColor& c) { return std::abs(c.red() - c.blue()) < 8 && std::abs(c.green() - c.blue()) < 8; }

}  // namespace

TEST(LoadingCircle, SpokeAnglesAndColoursOfTheDefaultRing) {
    ScopedManualTimers timers;
    LoadingCircle c;
    EXPECT_EQ(c.SpokeAngles(), (std::vector<double>{36, 72, 108, 144, 180, 216, 252, 288, 324, 360}));
    for (const QColor& col : c.SpokeColors())
        EXPECT_EQ(col, QColor(169, 169, 169));
    c.SetActive(true);
    std::vector<int> alphas;
    for (const QColor& col : c.SpokeColors())
        alphas.push_back(col.alpha());
    EXPECT_EQ(alphas, (std::vector<int>{255, 25, 50, 75, 100, 125, 150, 175, 200, 225}));
    EXPECT_EQ(c.GetPreferredSize(QSize(5, 40)), QSize(28, 40));
}

TEST(LoadingCircle, PresetsSetTheirNumbersAndCustomKeepsThem) {
    ScopedManualTimers timers;
    LoadingCircle c;
    struct Case {
        LoadingCircle::StylePresets preset;
        int spokes, thickness, inner, outer;
    };
    using P = LoadingCircle::StylePresets;
    for (const Case& k : {Case{P::MacOSX, 12, 2, 5, 11}, Case{P::Firefox, 9, 4, 6, 7}, Case{P::IE7, 24, 4, 8, 9},
                          Case{P::Custom, 24, 4, 8, 9}}) {
        c.SetStylePreset(k.preset);
        EXPECT_EQ(c.NumberSpoke(), k.spokes);
        EXPECT_EQ(c.SpokeThickness(), k.thickness);
        EXPECT_EQ(c.InnerCircleRadius(), k.inner);
        EXPECT_EQ(c.OuterCircleRadius(), k.outer);
        EXPECT_EQ(int(c.SpokeAngles().size()), k.spokes);
    }
    // Stored zeros read back as the defaults; a spoke count of 0 is refused.
    c.SetNumberSpoke(0);
    EXPECT_EQ(c.NumberSpoke(), 24);
    c.SetInnerCircleRadius(0);
    c.SetSpokeThickness(-2);
    EXPECT_EQ(c.InnerCircleRadius(), 8);
    EXPECT_EQ(c.SpokeThickness(), 4);
}

TEST(LoadingCircle, RunsOnItsTimerAndStopsWhenRemovedFromItsParent) {
    ScopedManualTimers timers;
    QWidget form;
    auto* c = new LoadingCircle(&form);
    ManualTimer* t = timers.Factory().At(0);
    ASSERT_EQ(t, c->Timer());
    EXPECT_EQ(c->RotationSpeed(), 100);
    for (int bad : {0, -5})
        c->SetRotationSpeed(bad);
    EXPECT_EQ(t->Interval(), 100);
    c->SetRotationSpeed(40);
    EXPECT_EQ(t->Interval(), 40);

    EXPECT_FALSE(t->Enabled());
    c->SetActive(true);
    for (int i = 0; i < 13; ++i)
        t->Fire();
    EXPECT_EQ(c->CurrentStep(), 3);
    c->SetActive(false);
    EXPECT_EQ(c->CurrentStep(), 0);
    EXPECT_FALSE(t->Enabled());

    c->SetActive(true);
    c->setParent(nullptr);
    EXPECT_FALSE(c->Active());
    EXPECT_FALSE(t->Enabled());

    c->setParent(&form);
    c->SetAutoStop(false);
    c->SetActive(true);
    c->setParent(nullptr);
    EXPECT_TRUE(c->Active());
    EXPECT_TRUE(t->Enabled());
    delete c;
}

TEST(LoadingCircle, PaintsTheBrightSpokeWhereTheStepPoints) {
    ScopedManualTimers timers;
    LoadingCircle c;
    c.resize(40, 40);
    c.SetColor(Qt::black);
    c.SetActive(true);
    // Spoke 0 (the opaque one) lies at angle index `step`: 36 degrees at step 0.
    auto alphaAt = [&](double degrees) {
        QImage img(40, 40, QImage::Format_ARGB32);
        img.fill(Qt::white);
        c.render(&img);
        const double a = M_PI * degrees / 180.0;
        const QPoint centre = c.CenterPoint();
        return 255 - img.pixelColor(int(std::lround(centre.x() + 9 * std::cos(a))),
                                    int(std::lround(centre.y() + 9 * std::sin(a))))
                         .red();
    };
    const int brightAt36 = alphaAt(36);
    EXPECT_GT(brightAt36, alphaAt(72) + 100);
    // One step on, the bright spoke is at 72 degrees; the faintest follows it.
    c.Advance(true);
    EXPECT_EQ(c.CurrentStep(), 1);
    EXPECT_GT(alphaAt(72), alphaAt(108) + 100);
}

TEST(AnimatedBarPixels, EmptyBarShowsBackgroundDividersAndAFullBarIsFilled) {
    ScopedManualTimers timers;
    AnimatedBar bar;
    ASSERT_EQ(bar.Value(), 50);
    // 300 wide: dividers every 30 pixels.
    const QImage empty = bar.RenderBar(300, 34, 0);
    const QImage full = bar.RenderBar(300, 34, 100);
    for (int x : {15, 150, 285}) {
        EXPECT_TRUE(Greyish(empty.pixelColor(x, 17))) << x;
        EXPECT_TRUE(Bluish(full.pixelColor(x, 17))) << x;
    }
    for (int p = 30; p < 300; p += 30) {
        EXPECT_TRUE(Near(empty.pixelColor(p, 17), bar.LightBackColor())) << p;
        EXPECT_TRUE(Near(full.pixelColor(p, 17), bar.DarkBarColor())) << p;
    }
    // The bar fills by the value it is given, not by Value (here 50).
    const QImage quarter = bar.RenderBar(300, 34);
    EXPECT_TRUE(Bluish(quarter.pixelColor(140, 17)));
    EXPECT_TRUE(Greyish(quarter.pixelColor(160, 17)));
    EXPECT_TRUE(Near(quarter.pixelColor(120, 17), bar.DarkBarColor()));
    EXPECT_TRUE(Near(quarter.pixelColor(180, 17), bar.LightBackColor()));

    // The painted control: the bar above, its reflection fading below.
    bar.SetValue(100);
    const QImage shot = bar.Snapshot();
    EXPECT_EQ(shot.size(), QSize(300, 50));
    EXPECT_TRUE(Bluish(shot.pixelColor(15, 15)));
    const QColor reflection = shot.pixelColor(15, 35);
    EXPECT_GT(reflection.blue(), reflection.red());
    EXPECT_LT(reflection.blue() - reflection.red(), shot.pixelColor(15, 15).blue() - shot.pixelColor(15, 15).red());
}

TEST(AnimatedBarPixels, NoDividersWithoutACountOrRoomBetweenThem) {
    ScopedManualTimers timers;
    AnimatedBar bar;
    for (int dividers : {0, -3, 400}) {
        bar.SetDividers(dividers);
        const QImage img = bar.RenderBar(300, 34, 0);
        EXPECT_FALSE(Near(img.pixelColor(30, 17), bar.LightBackColor(), 1)) << dividers;
        EXPECT_EQ(img.pixelColor(30, 17), img.pixelColor(45, 17)) << dividers;
    }
}

TEST(AnimatedBar, ProgressbarStepsWrapAroundAndRaiseProgressed) {
    ScopedManualTimers timers;
    AnimatedBar bar;
    ManualTimer* step = timers.Factory().At(0);
    ASSERT_EQ(step, bar.StepTimer());
    int progressed = 0;
    bar.Progressed.Add([&](AnimatedBar*) { ++progressed; });
    bar.SetBarType(BarType::Progressbar);
    bar.SetStepSize(2);
    EXPECT_TRUE(step->Enabled());
    EXPECT_EQ(step->Interval(), 100);
    for (int i = 0; i < 24; ++i)
        step->Fire();
    EXPECT_FLOAT_EQ(bar.Value(), 98);
    step->Fire();
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    step->Fire();
    EXPECT_FLOAT_EQ(bar.Value(), 2);
    EXPECT_EQ(progressed, 26);

    bar.SetStepSize(-4);
    step->Fire();
    EXPECT_FLOAT_EQ(bar.Value(), 100);
    bar.SetStepInterval(0);
    EXPECT_FALSE(step->Enabled());
    bar.SetStepInterval(50);
    EXPECT_TRUE(step->Enabled());
    EXPECT_EQ(step->Interval(), 50);

    bar.SetBarType(BarType::Static);
    EXPECT_EQ(bar.StepSize(), 0);
    EXPECT_FALSE(step->Enabled());
}

TEST(AnimatedBar, SlideMovesByFifthsLandsOnTheTargetAndStops) {
    ScopedManualTimers timers;
    AnimatedBar bar;
    qint64 now = 0;
    bar.FrameTimer()->SetClock([&] { return now; });
    bar.SetBarType(BarType::Animated);
    bar.SetValue(10);
    EXPECT_FLOAT_EQ(bar.Value(), 50);
    ASSERT_TRUE(bar.Sliding());
    ManualTimer* frame = timers.Factory().At(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Interval(), AnimatedBar::SlideFrameInterval);
    auto tick = [&] {
        now += AnimatedBar::SlideFrameInterval;
        frame->Fire();
    };
    tick();
    EXPECT_FLOAT_EQ(bar.Value(), 42);
    tick();
    EXPECT_FLOAT_EQ(bar.Value(), 35.6f);

    // A new value retargets the running slide upwards.
    bar.SetValue(80);
    std::vector<float> seen;
    for (int i = 0; i < 100 && frame->Enabled(); ++i) {
        tick();
        seen.push_back(bar.Value());
    }
    EXPECT_FALSE(bar.Sliding());
    EXPECT_FLOAT_EQ(bar.Value(), 80);
    EXPECT_LT(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen[0], 35.6f + (80 - 35.6f) / 5);

    // A late tick moves by as many frames as passed.
    bar.SetValue(0);
    now += 2 * AnimatedBar::SlideFrameInterval;
    frame->Fire();
    EXPECT_NEAR(bar.Value(), 80 * 0.8f * 0.8f, 1e-3);
}
