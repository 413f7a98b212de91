// Frame timers, animators, value animators, animated images, the screen
// curtain and the form shaker, on hand-driven timers and clocks.
#include <gmock/gmock.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <thread>

#include "tests/testkit/manual_timer.h"
#include "toolkit/controls/animation/animated_images.h"
#include "toolkit/controls/animation/frame_timers.h"
#include "toolkit/controls/animation/screen_effects.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ManualTimer;
using karvolin::testkit::ScopedManualTimers;

namespace {

// The function returned by clock() captures this, so a ManualClock has to outlive the calls of the
// timer it drives. The tests declare it before the timer for that reason.
struct ManualClock {
    qint64 now = 0;
    FrameClock clock() {
        return [this] { return now; };
    }
};

}  // namespace

// Drives a frame timer by hand: the clock moves first, then the UI timer fires, so the handler
// sees the elapsed time of that step.
TEST(FrameTimer, CountsTheFramesSinceTheLastTick) {
    ScopedManualTimers timers;
    ManualClock clock;
    FormsFrameTimer t;
    t.SetClock(clock.clock());
    t.SetInterval(30);
    QList<int> frames;
    t.FrameAnimating().Add([&](IFrameTimer*, int n) { frames << n; });
    t.Start();
    ASSERT_TRUE(t.Enabled());
    // The factory's first timer is the one made for t, which works because the factory was
    // registered before t was built. At() gives null for an index out of range, hence the check
    // before use.
    ManualTimer* ui = timers.Factory().At(0);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Interval(), 30);
    for (qint64 step : {95, 10, 0, 60, 29}) {
        clock.now += step;
        ui->Fire();
    }
    // The counts are elapsed time over the interval of 30, with one as the floor: 95 gives 3, 10
    // and 0 give 1, 60 gives 2 and 29 gives 1.
    EXPECT_EQ(frames, (QList<int>{3, 1, 1, 2, 1}));
    t.Stop();
    EXPECT_FALSE(t.Enabled());
}

// An interval of 0 means "not set": it can be read, but neither started with nor assigned.
TEST(FrameTimer, RefusesToRunWithoutAPositiveInterval) {
    ScopedManualTimers timers;
    FormsFrameTimer t;
    EXPECT_EQ(t.FramePerSecond(), 0);
    EXPECT_THROW(t.Start(), std::logic_error);
    EXPECT_FALSE(t.Enabled());
    EXPECT_THROW(t.SetInterval(0), std::invalid_argument);
    EXPECT_THROW(t.SetFramePerSecond(0), std::invalid_argument);
    // The rejected setters left the interval as it was.
    EXPECT_EQ(t.Interval(), 0);
    // Rate and interval are two views of one value: 1000 / 20 is 50 ms, and 1000 / 50 is 20 frames
    // again.
    t.SetFramePerSecond(20);
    EXPECT_EQ(t.Interval(), 50);
    EXPECT_EQ(t.FramePerSecond(), 20);
    // A tick without an interval counts one frame instead of dividing by 0.
    LoopFrameTimer loop;
    int frames = 0;
    loop.FrameAnimating().Add([&](IFrameTimer*, int n) { frames = n; });
    loop.Tick();
    EXPECT_EQ(frames, 1);
}

// The callback answers true on its first call (1 < 2) and false on its second, which has to both
// remove it and stop the timer.
TEST(FrameTimer, TriggerCallbackIsDroppedAndTheTimerStoppedWhenItAnswersFalse) {
    ScopedManualTimers timers;
    FormsFrameTimer t;
    t.SetInterval(10);
    int calls = 0;
    t.StartAnimation(AnimationCallback(&calls, 0, [&](int) { return ++calls < 2; }));
    ASSERT_TRUE(t.Enabled());
    timers.Factory().At(0)->Fire();
    EXPECT_TRUE(t.Enabled());
    timers.Factory().At(0)->Fire();
    EXPECT_FALSE(t.Enabled());
    // Tick is called directly, past the stopped UI timer, so an unchanged count shows that the
    // callback itself is gone.
    t.Tick();
    EXPECT_EQ(calls, 2);
}

// The start timer fires once and the whole loop runs inside that Fire call, so all three frames
// are recorded by the time it returns. The handler has to stop the timer, or Fire would not come
// back.
TEST(LoopFrameTimer, RunsItsLoopUntilStopped) {
    ScopedManualTimers timers;
    ManualClock clock;
    LoopFrameTimer t;
    t.SetClock(clock.clock());
    t.SetInterval(25);
    QList<int> sleeps;
    // The fake sleep moves the clock on by the time asked for, so each pass measures one interval
    // of 25 and reports one frame, without real waiting.
    t.SetSleep([&](int ms) {
        sleeps << ms;
        clock.now += ms;
    });
    QList<int> frames;
    t.FrameAnimating().Add([&](IFrameTimer* sender, int n) {
        frames << n;
        if (frames.size() == 3)
            sender->Stop();
    });
    t.Start();
    ASSERT_TRUE(t.StartTimer()->Enabled());
    static_cast<ManualTimer*>(t.StartTimer())->Fire();
    EXPECT_FALSE(t.StartTimer()->Enabled());
    EXPECT_EQ(frames, (QList<int>{1, 1, 1}));
    EXPECT_EQ(sleeps, (QList<int>{25, 25, 25}));
    EXPECT_FALSE(t.Enabled());
}

// Deletes the timer from an event that its own loop dispatches, so the loop has to notice that its
// object is gone and leave without touching it.
TEST(LoopFrameTimer, EndsWhenDestroyedWhilePumpingEvents) {
    ScopedManualTimers timers;
    auto* t = new LoopFrameTimer;
    t->SetInterval(5);
    int sleeps = 0;
    t->SetSleep([&](int) { ++sleeps; });
    int frames = 0;
    t->FrameAnimating().Add([&](IFrameTimer*, int) {
        // The zero-delay shot posts the deletion instead of running it inside the handler; it
        // happens when the loop next pumps events. That lambda is also what frees t.
        if (++frames == 2)
            QTimer::singleShot(0, [t] { delete t; });
    });
    t->Start();
    auto* starter = static_cast<ManualTimer*>(t->StartTimer());
    starter->Fire();
    // Only locals are read from here on, as t no longer exists.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(sleeps, 2);
}

// Item 1 is added twice but listed once, so a single removal takes it out. The timer keeps running
// while item 2 is left and stops with the last removal.
TEST(ItemsAnimator, KeepsOneEntryPerItemAndRunsOnlyWhileItemsAnimate) {
    ScopedManualTimers timers;
    ItemsAnimator<int> animator;
    auto timer = std::make_shared<FormsFrameTimer>();
    timer->SetInterval(10);
    animator.SetTimer(timer);
    animator.AddItemAnimation(1);
    animator.AddItemAnimation(1);
    EXPECT_EQ(animator.AnimatingItems, QList<int>{1});
    EXPECT_TRUE(timer->Enabled());
    animator.AddItemAnimation(2);
    animator.RemoveItemAnimation(1);
    EXPECT_TRUE(timer->Enabled());
    animator.RemoveItemAnimation(2);
    EXPECT_FALSE(timer->Enabled());
}

// A handler may remove items while a pass is under way, so the pass cannot rely on the list
// keeping its length.
TEST(ItemsAnimator, PassVisitsBackwardsAndSurvivesHandlersRemovingOtherItems) {
    ScopedManualTimers timers;
    ItemsAnimator<int> animator;
    auto timer = std::make_shared<FormsFrameTimer>();
    timer->SetInterval(10);
    animator.SetTimer(timer);
    for (int i : {1, 2, 3, 4})
        animator.AddItemAnimation(i);
    QList<int> visited;
    animator.ItemAnimating.Add([&](ItemsAnimator<int>* a, ItemAnimationEventArgs<int>& e) {
        visited << e.Item;
        EXPECT_EQ(e.FrameCount, 2);
        // The pass starts at the end, with 4. Its handler removes 3, 2 and 1, and Done then
        // removes 4 itself, leaving an empty list with no valid index to go on with.
        if (e.Item == 4) {
            // Finishes three others at once.
            a->RemoveItemAnimation(3);
            a->RemoveItemAnimation(2);
            a->RemoveItemAnimation(1);
        }
        e.Done = e.Item == 4;
    });
    animator.DoAnimation(2);
    EXPECT_EQ(visited, QList<int>{4});
    EXPECT_TRUE(animator.AnimatingItems.isEmpty());
    EXPECT_FALSE(timer->Enabled());

    for (int i : {1, 2, 3})
        animator.AddItemAnimation(i);
    visited.clear();
    animator.DoAnimation(2);
    // Without item 4 no handler sets Done, so each item is visited once from the back and the list
    // keeps its order.
    EXPECT_EQ(visited, (QList<int>{3, 2, 1}));
    EXPECT_EQ(animator.AnimatingItems, (QList<int>{1, 2, 3}));
}

// DoAnimation answers whether the value changed. With a step of 10, 95 goes to 105, is held at 100
// and reports true; the next call finds it at the bound and reports false.
TEST(ValueAnimators, IntegerValueReachesTheBoundThenReportsNoChange) {
    IntValueAnimator a(10);
    a.SetValue(95);
    int started = 0;
    a.AnimationStarted().Add([&](IValueAnimator*) { ++started; });
    EXPECT_TRUE(a.AnimateToMaximum());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(a.DoAnimation(1));
    EXPECT_EQ(a.IntValue(), 100);
    EXPECT_FALSE(a.DoAnimation(1));
    EXPECT_FALSE(a.AnimateToMaximum());
    EXPECT_TRUE(a.AnimateToMinimum());
    EXPECT_TRUE(a.DoAnimation(3));
    // Three frames are taken in one call: 100 - 3 * 10 = 70.
    EXPECT_EQ(a.IntValue(), 70);
    EXPECT_EQ(IntValueAnimator().CurrentStep, 0);
}

// (75 - 50) / (150 - 50) is 0.25, and so is (3 - 2) / (6 - 2) for doubles. Equal bounds must give
// 0 instead of dividing by zero.
TEST(ValueAnimators, ProgressIsTheShareOfTheRangeAndZeroForAnEmptyRange) {
    IntValueAnimator i;
    i.Minimum = 50;
    i.Maximum = 150;
    i.SetValue(75);
    EXPECT_FLOAT_EQ(i.Progress(), 0.25f);
    i.Maximum = 50;
    EXPECT_FLOAT_EQ(i.Progress(), 0.0f);
    DoubleValueAnimator d;
    d.Minimum = 2;
    d.Maximum = 2;
    EXPECT_FLOAT_EQ(d.Progress(), 0.0f);
    d.Maximum = 6;
    d.SetValue(3);
    EXPECT_FLOAT_EQ(d.Progress(), 0.25f);
}

// Runs the animator through its trigger: starting puts it in the trigger's list, which starts the
// frame timer, and reaching the bound takes it out again.
TEST(ValueAnimators, DoubleValueRunsOnItsTriggerUntilTheBound) {
    ScopedManualTimers timers;
    CallbackAnimator trigger;
    auto timer = std::make_shared<FormsFrameTimer>();
    timer->SetInterval(10);
    trigger.SetTimer(timer);
    DoubleValueAnimator d;
    d.Trigger = &trigger;
    d.SetSpeed(4);
    int started = 0;
    d.AnimationStarted().Add([&](IValueAnimator*) { ++started; });
    // An empty range has nowhere to go: no start event and no entry in the trigger.
    EXPECT_FALSE(d.AnimateBetween(5, 5));
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(trigger.AnimatingItems.isEmpty());

    d.SetValue(20);
    // The higher value comes first, so the animation runs downwards while Minimum and Maximum are
    // still set in ascending order.
    EXPECT_TRUE(d.AnimateBetween(10, 0));
    EXPECT_EQ(d.Minimum, 0);
    EXPECT_EQ(d.Maximum, 10);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(trigger.AnimatingItems.size(), 1);
    QList<double> values;
    // Fire answers false once the timer has stopped, which ends this loop; the limit of 6 keeps a
    // timer that fails to stop from hanging the test.
    for (int i = 0; i < 6 && timers.Factory().At(0)->Fire(); ++i)
        values << d.DoubleValue();
    // The value starts at 20, outside the range, and the first tick brings it to the bound 10.
    // Then 4 comes off per tick: 6, 2, and 0 instead of -2. The fifth tick changes nothing, which
    // ends the animation.
    EXPECT_EQ(values, (QList<double>{10, 6, 2, 0, 0}));
    EXPECT_TRUE(trigger.AnimatingItems.isEmpty());
    EXPECT_FALSE(timer->Enabled());
}

namespace {

// Two 1x1 frames (red, then blue), 10 ms each.
QByteArray TwoFrameGif() {
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
        0xff, 0, 0, 0, 0, 0xff,
        0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
        0x21, 0xf9, 4, 0, 1, 0, 0, 0,
        0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,
        0x21, 0xf9, 4, 0, 1, 0, 0, 0,
        0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4c, 0x01, 0,
        0x3b};
    // The length is passed because the data holds zero bytes. QByteArray copies it, so the local
    // array may go out of scope.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// QMovie reads from the buffer without owning it, so the caller's buffer must outlive the movie.
// The data is set before opening because an open QBuffer refuses setData.
std::shared_ptr<QMovie> Movie(QBuffer& buffer) {
    buffer.setData(TwoFrameGif());
    buffer.open(QIODevice::ReadOnly);
    auto movie = std::make_shared<QMovie>(&buffer);
    movie->setCacheMode(QMovie::CacheAll);
    return movie;
}

class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

// Elements that show the same movie share one invoker, which has to live until the last of them
// lets go.
TEST(AnimatedImages, FrameChangeRepaintsTheControlAndElementsShareAnInvoker) {
    QWidget host;
    auto* control = new PaintCounter(&host);
    control->resize(20, 20);
    host.show();
    // Hidden widgets get no paint events, so the paint count means nothing until the window is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QBuffer buffer;
    auto movie = Movie(buffer);
    ASSERT_TRUE(movie->isValid());
    ASSERT_EQ(movie->frameCount(), 2);

    ControlImageManager<int> manager(control);
    auto invoker = manager.SetImage(1, movie);
    ASSERT_TRUE(invoker);
    EXPECT_TRUE(invoker->CanAnimate());
    EXPECT_EQ(manager.SetImage(2, movie), invoker);
    EXPECT_EQ(manager.SetImage(1, movie), invoker);

    // Stopping the movie and draining pending events settles the count, so a later paint can only
    // come from the jump below.
    movie->stop();
    QCoreApplication::processEvents();
    const int before = control->paints;
    ASSERT_TRUE(movie->jumpToNextFrame());
    // Repaints are posted and may be merged, so this waits for one, giving up after about 50 * 5 =
    // 250 ms.
    for (int i = 0; i < 50 && control->paints == before; ++i)
        QTest::qWait(5);
    EXPECT_GT(control->paints, before);
    EXPECT_EQ(movie->currentImage().pixelColor(0, 0), QColor(0, 0, 255));

    // Another image for element 1: the shared invoker stays for element 2.
    QBuffer other;
    auto movie2 = Movie(other);
    auto second = manager.SetImage(1, movie2);
    EXPECT_NE(second, invoker);
    EXPECT_EQ(manager.Elements().at(2), invoker);
    EXPECT_EQ(invoker->Control(), control);
    // Element 2 lets go too: the invoker is stopped and released.
    EXPECT_EQ(manager.SetImage(2, nullptr), nullptr);
    // The local shared pointer keeps the invoker alive after the manager drops it, so its cleared
    // control can still be checked.
    EXPECT_EQ(invoker->Control(), nullptr);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
}

// Raises a frame change on a worker thread. The list is still empty after the join, so nothing ran
// there; the handler runs once this thread pumps its events.
TEST(AnimatedImages, FrameChangeFromAnotherThreadIsQueuedToTheControlsThread) {
    QWidget control;
    QBuffer buffer;
    AnimationInvoker invoker(&control, Movie(buffer));
    QList<Qt::HANDLE> threads;
    invoker.Invalidating.Add([&](AnimationInvoker*, CancelEventArgs& e) {
        threads << QThread::currentThreadId();
        e.Cancel = true;
    });
    std::thread worker([&] { invoker.OnFrameChanged(1); });
    worker.join();
    EXPECT_TRUE(threads.isEmpty());
    for (int i = 0; i < 50 && threads.isEmpty(); ++i)
        QTest::qWait(5);
    ASSERT_EQ(threads.size(), 1);
    EXPECT_EQ(threads.at(0), QThread::currentThreadId());
}

namespace {

// Paints a green corner on red, so a shifted picture shows up: of the points compared below, (2,
// 2) is green while (40, 30) and the last pixel (79, 59) are red.
class Colored : public QWidget {
public:
    explicit Colored(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(200, 30, 30));
        p.fillRect(0, 0, 10, 10, QColor(20, 160, 40));
    }
};

}  // namespace

TEST(ScreenCurtain, FreezesTheControlsPictureAndFadesInSixFramesWithInputPassingThrough) {
    ScopedManualTimers timers;
    QWidget window;
    window.resize(200, 150);
    auto* control = new Colored(&window);
    control->setGeometry(20, 30, 80, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ScreenCurtain curtain;
    curtain.Show(control);
    EXPECT_TRUE(curtain.isVisible());
    // The curtain is a window of its own, so its place is the child control's in screen
    // coordinates, not within the parent.
    EXPECT_EQ(curtain.geometry(), QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    const QImage grabbed = control->grab().toImage();
    const QImage& picture = curtain.Picture();
    ASSERT_EQ(picture.size(), grabbed.size());
    for (const QPoint p : {QPoint(2, 2), QPoint(40, 30), QPoint(79, 59)})
        EXPECT_EQ(picture.pixelColor(p), grabbed.pixelColor(p)) << p.x() << "," << p.y();
    // The curtain takes input while it stands still and lets it through only from FadeOut on.
    EXPECT_FALSE(curtain.windowFlags() & Qt::WindowTransparentForInput);

    curtain.FadeOut();
    EXPECT_EQ(curtain.FrameCount(), 6);
    EXPECT_TRUE(curtain.Fading());
    ASSERT_NE(curtain.windowHandle(), nullptr);
    EXPECT_TRUE(curtain.windowHandle()->flags() & Qt::WindowTransparentForInput);
    ManualTimer* timer = static_cast<ManualTimer*>(curtain.Timer());
    QList<double> opacities;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(timer->Fire());
        opacities << curtain.CurtainOpacity();
    }
    ASSERT_EQ(opacities.size(), 6);
    // The first tick still shows the curtain nearly opaque. The following ones go down by a sixth:
    // 0.833 at i = 1, 0.167 at i = 5.
    EXPECT_NEAR(opacities.at(0), 0.999, 0.005);
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(opacities.at(i), 1.0 - i / 6.0, 0.01) << i;
    EXPECT_TRUE(curtain.isVisible());
    // Six frames leave the curtain visible at a sixth of its opacity; the seventh tick hides it,
    // restores its input flag and stops the timer.
    ASSERT_TRUE(timer->Fire());
    EXPECT_FALSE(curtain.isVisible());
    EXPECT_FALSE(curtain.Fading());
    EXPECT_EQ(curtain.CurtainOpacity(), 0);
    EXPECT_FALSE(curtain.windowHandle()->flags() & Qt::WindowTransparentForInput);
    EXPECT_FALSE(timer->Fire());
}

TEST(ScreenCurtain, ClosesWhenTheTrackedWindowIsDestroyedAndLimitsItsTimes) {
    ScopedManualTimers timers;
    auto* window = new QWidget;
    window->resize(100, 80);
    window->show();
    ScreenCurtain curtain;
    curtain.Show(window);
    EXPECT_TRUE(curtain.isVisible());
    delete window;
    // No events are pumped after the delete, so the curtain has to close during the window's
    // destruction.
    EXPECT_FALSE(curtain.isVisible());
    EXPECT_EQ(curtain.Tracked(), nullptr);

    // Out-of-range times are raised, not refused: an interval of 0 becomes 1, and a duration of 10
    // becomes 40 because it may not be shorter than one frame.
    curtain.SetFrameInterval(0);
    EXPECT_EQ(curtain.FrameInterval(), 1);
    curtain.SetFrameInterval(40);
    curtain.SetDuration(10);
    EXPECT_EQ(curtain.Duration(), 40);
    curtain.SetCurtainOpacity(1.0);
    EXPECT_LE(curtain.CurtainOpacity(), 0.999);
    EXPECT_EQ(SmoothUpdate::Curtain().Duration(), 50);
    EXPECT_FALSE(SmoothUpdate::Curtain().CloseOnOwnerDestroyed);
}

TEST(FormShaker, MovesTheForm26TimesNearItsPlaceAndReturns) {
    QWidget form;
    form.setGeometry(100, 100, 120, 80);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint home = form.pos();
    FormShaker shaker(&form);
    QList<QPoint> positions;
    int sleeps = 0, picks = 0;
    // Stands in for the random source and walks evenly through lo to lo + 13, both ends included,
    // so the full range of offsets is used.
    shaker.random = [&](int lo, int hi) {
        EXPECT_EQ(hi - lo, 13);
        return lo + (picks++ % 14);
    };
    // Records the position at each pause instead of waiting the 50 ms, so the list holds each
    // place the form was moved to.
    shaker.sleep = [&](int ms) {
        EXPECT_EQ(ms, 50);
        ++sleeps;
        positions << form.pos();
    };
    shaker.Shake();
    EXPECT_EQ(sleeps, 26);
    ASSERT_EQ(positions.size(), 26);
    for (const QPoint& p : positions) {
        // With 14 possible picks starting one pixel from home, the offsets run from 1 to 14, so
        // the form leaves its place on each move.
        EXPECT_GE(p.x(), home.x() + 1);
        EXPECT_LE(p.x(), home.x() + 14);
        EXPECT_GE(p.y(), home.y() + 1);
        EXPECT_LE(p.y(), home.y() + 14);
    }
    EXPECT_EQ(form.pos(), home);
}

TEST(FormShaker, StopsWhenTheFormIsDestroyedWhilePumpingEvents) {
    auto* form = new QWidget;
    form->show();
    FormShaker shaker(form);
    int sleeps = 0;
    shaker.sleep = [&](int) { ++sleeps; };
    // The deletion waits in the event queue and runs when Shake first pumps events, which is
    // before its first sleep; hence the expected count of 0.
    QTimer::singleShot(0, [form] { delete form; });
    shaker.Shake();
    EXPECT_EQ(sleeps, 0);
}
