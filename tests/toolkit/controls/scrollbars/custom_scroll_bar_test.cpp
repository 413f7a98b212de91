// The custom scroll bar: its setters, its geometry, event sequences of held
// arrows, track paging, drags, keys and menu commands on a hand-driven
// repeat timer, and pixel probes of its drawing.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <tuple>

#include "tests/testkit/manual_timer.h"
#include "toolkit/controls/scrollbars/custom_scroll_bar.h"
#include "toolkit/controls/scrollbars/custom_scroll_bar_renderer.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ScopedManualTimers;

namespace {

using T = ScrollEventType;
constexpr auto V = ScrollOrientation::VerticalScroll;
constexpr auto H = ScrollOrientation::HorizontalScroll;
using Rec = std::tuple<T, int, int, ScrollOrientation>;

// Collects what one bar reports: the arguments of each Scroll event in the order raised, and a
// count of ValueChanged notifications. Both handlers capture this, so a Recorder must stay where
// it was built; a copy would receive nothing, because the handlers would go on writing to the
// first object.
struct Recorder {
    std::vector<Rec> events;
    int valueChanged = 0;
    explicit Recorder(CustomScrollBar& bar) {
        bar.Scroll.Add([this](CustomScrollBar*, const ScrollEventArgs& e) {
            events.emplace_back(e.Type, e.OldValue, e.NewValue, e.Orientation);
        });
        bar.ValueChanged().Add([this](QObject*) { ++valueChanged; });
    }
    // Hands out the events and leaves the list empty, so an expectation sees just what was raised
    // since the previous Take. valueChanged is not reset here and keeps counting.
    std::vector<Rec> Take() { return std::exchange(events, {}); }
};

// A vertical bar of 19 x 200: arrows 18 high, a thumb of 16 between 19 and 180.
struct Fixture {
    // Members are built in the order of their declaration, and the order matters: the manual
    // timers must be in place before the bar obtains its repeat timer, and the recorder needs a
    // finished bar to subscribe to.
    ScopedManualTimers timers;
    CustomScrollBar bar;
    Recorder rec{bar};
    Fixture() {
        bar.resize(19, 200);
        bar.show();
    }
    // Sends the move straight to the bar, so the point may lie outside it, as in a drag that has
    // left the widget. The button argument is NoButton because a move changes no button; the held
    // left button belongs in the buttons argument. sendEvent returns after the bar has handled the
    // move, so its events can be read at once.
    void Drag(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    QColor Pixel(QImage& img, int x, int y) { return img.pixelColor(x, y); }
};

// Compares channel by channel and leaves alpha out. With the default tolerance (10, 10, 10)
// matches (13, 7, 10) but not (14, 10, 10); a tolerance of 0 asks for equal red, green and blue.
bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

// The bar starts with a range of 0 to 100, LargeChange 10 and SmallChange 1. The largest value it
// can hold is Maximum - LargeChange = 90, so 95 is cut to 90. A value set from code is reported as
// ThumbPosition with -1 where the old value would stand.
TEST(CustomScrollBar, SettersKeepTheValueBetweenMinimumAndTheReachableMaximum) {
    Fixture f;
    auto& b = f.bar;
    b.SetValue(95);
    EXPECT_EQ(b.Value(), 90);
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::ThumbPosition, -1, 90, V}}));
    EXPECT_EQ(f.rec.valueChanged, 1);

    // The changes are refused rather than cut here. A LargeChange of 1 is no larger than
    // SmallChange, so 10 stays.
    b.SetLargeChange(1);
    EXPECT_EQ(b.LargeChange(), 10);
    for (int refused : {10, 11, 0})
        b.SetSmallChange(refused);
    // SmallChange has to be at least 1 and below LargeChange: with LargeChange at 10, the values
    // 10, 11 and 0 all leave it at 1.
    EXPECT_EQ(b.SmallChange(), 1);
    for (int refused : {-1, 100, 150})
        b.SetMinimum(refused);
    b.SetMaximum(0);
    // A negative Minimum is refused, and so is one that reaches or passes Maximum (100 and 150).
    // Likewise a Maximum of 0 would not lie above Minimum 0. Both ends of the range keep their old
    // values.
    EXPECT_EQ(b.Minimum(), 0);
    EXPECT_EQ(b.Maximum(), 100);

    // Lowering Maximum below Value + LargeChange moves Value with an event.
    b.SetMaximum(50);
    // The reachable maximum drops to 50 - 10 = 40, which pulls the value down from 90.
    EXPECT_EQ(b.Value(), 40);
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::ThumbPosition, -1, 40, V}}));

    // Raising Minimum above Value moves it silently.
    b.SetValue(5);
    // Drops the event of SetValue(5), so that the check for silence below speaks of SetMinimum
    // alone.
    f.rec.Take();
    b.SetMinimum(20);
    EXPECT_EQ(b.Value(), 20);
    EXPECT_TRUE(f.rec.Take().empty());

    // LargeChange is cut to the range.
    b.SetLargeChange(40);
    // The range is now 50 - 20 = 30, so 40 becomes 30. The reachable maximum is then 50 - 30 = 20,
    // equal to Minimum, and the value has no room left to move.
    EXPECT_EQ(b.LargeChange(), 30);
    EXPECT_EQ(b.MaximumValue(), 20);
}

// At height 200 a LargeChange of 10 in a range of 100 gives a thumb of 16, which can start
// anywhere from 19 to 180 - 16 = 164. Value 45 is half of the reachable 90, so the thumb starts
// half way, 19 + 72.5, given as 92. At height 45 the track runs from 19 to 25 and the 10-pixel
// minimum gives way to its 6 pixels; with no travel left, value 90 starts at 19 too. At height 30
// the track would be negative, and the length is 0.
TEST(CustomScrollBar, ThumbLengthAndPositionFollowTheRangeAndNeverLeaveTheTrack) {
    struct Case {
        int height, minimum, maximum, value;
        int length, start;
    };
    // Track from 19 to height - 20; the length is LargeChange / range of the
    // arrows' gap, at least 10, never longer than the track nor negative.
    const Case cases[] = {
        {200, 0, 100, 0, 16, 19},    {200, 0, 100, 90, 16, 164}, {200, 0, 100, 45, 16, 92},
        {200, 20, 120, 20, 16, 19},  {200, 0, 1000, 0, 10, 19},  {45, 0, 100, 0, 6, 19},
        {45, 0, 100, 90, 6, 19},     {30, 0, 100, 50, 0, 19},    {20, 0, 100, 0, 0, 19},
    };
    for (const auto& c : cases) {
        ScopedManualTimers timers;
        CustomScrollBar bar;
        bar.resize(19, c.height);
        bar.show();
        // Maximum goes first and the value last: Minimum is checked against the Maximum in force,
        // and the value is cut to the range and LargeChange in force when it is set.
        bar.SetMaximum(c.maximum);
        bar.SetMinimum(c.minimum);
        bar.SetValue(c.value);
        SCOPED_TRACE(testing::Message() << "height " << c.height << " range " << c.minimum << ".." << c.maximum
                                        << " value " << c.value);
        EXPECT_EQ(bar.ThumbLength(), c.length);
        EXPECT_EQ(bar.ThumbRectangle().height(), c.length);
        EXPECT_EQ(bar.ThumbRectangle().y(), c.start);
        EXPECT_GE(bar.ThumbRectangle().height(), 0);
    }
}

// The press itself makes the first step, and the timer makes the others. Its interval is the long
// delay until the first Fire, which switches it to the short one. The timer is driven by hand, so
// no real time passes and the number of steps is exact.
TEST(CustomScrollBar, HoldingTheBottomArrowRepeatsAfter600MsThenEvery10MsAndReportsTheLimit) {
    Fixture f;
    QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    auto* timer = f.timers.Factory().At(0);
    // Proves that the timer fired below is the one the bar uses; otherwise the rest of the test
    // would say nothing about the bar.
    ASSERT_EQ(timer, f.bar.RepeatTimer());
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::SmallIncrement, 0, 1, V}}));
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 600);
    EXPECT_EQ(f.bar.BottomArrowState(), ScrollBarArrowButtonState::DownPressed);

    timer->Fire();
    EXPECT_EQ(timer->Interval(), 10);
    // The press led to 1 and the Fire above to 2; 87 more lead to 89, one short of the reachable
    // 90. That makes 88 timer events in all, the last from 88 to 89.
    for (int i = 0; i < 87; ++i)
        timer->Fire();
    auto events = f.rec.Take();
    ASSERT_EQ(events.size(), 88u);
    EXPECT_EQ(events.back(), Rec(T::SmallIncrement, 88, 89, V));

    timer->Fire();
    timer->Fire();
    timer->Fire();
    // At the limit: Last, then unchanged-value events in this bar's orientation.
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::Last, 89, 90, V},
                                              {T::SmallIncrement, -1, 90, V},
                                              {T::SmallIncrement, -1, 90, V}}));
    // Reaching the limit does not stop the repeat; the release does. The release of an arrow
    // raises no event of its own, unlike the end of a thumb drag.
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(f.bar.ThumbRectangle().y(), 164);

    QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(f.bar.BottomArrowState(), ScrollBarArrowButtonState::DownNormal);
    EXPECT_TRUE(f.rec.Take().empty());
}

// The value is already at Minimum, so the press cannot move it and reports SmallDecrement with -1
// as the old value. This unchanged-value event has to carry the orientation of the bar, and a
// vertical bar alone could not tell that from a fixed vertical one.
TEST(CustomScrollBar, ArrowAtTheLimitReportsTheBarsOwnOrientation) {
    ScopedManualTimers timers;
    for (auto o : {ScrollBarOrientation::Vertical, ScrollBarOrientation::Horizontal}) {
        CustomScrollBar bar;
        bar.SetOrientation(o);
        o == ScrollBarOrientation::Vertical ? bar.resize(19, 200) : bar.resize(200, 19);
        bar.show();
        // Subscribed after the setup, so that only the press is recorded.
        Recorder rec(bar);
        const QPoint topArrow = bar.TopArrowRectangle().center();
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, topArrow);
        const auto expected = o == ScrollBarOrientation::Vertical ? V : H;
        EXPECT_EQ(rec.Take(), (std::vector<Rec>{{T::SmallDecrement, -1, 0, expected}}));
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, topArrow);
    }
}

// The press pages once and each Fire pages again while the point lies beyond the thumb. At value
// 30 the thumb still ends above y = 100; at 40 it reaches the point, and the bar stops its own
// timer without waiting for the release.
TEST(CustomScrollBar, PressingTheTrackPagesUntilTheThumbPassesThePointThenStops) {
    Fixture f;
    QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    auto* timer = f.bar.RepeatTimer();
    // The bound of 10 ends the loop even if the bar should fail to stop its timer.
    for (int i = 0; i < 10 && timer->Enabled(); ++i)
        f.timers.Factory().At(0)->Fire();
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::LargeIncrement, 0, 10, V},
                                              {T::LargeIncrement, 10, 20, V},
                                              {T::LargeIncrement, 20, 30, V},
                                              {T::LargeIncrement, 30, 40, V}}));
    EXPECT_FALSE(timer->Enabled());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge just
    // past the thumb.
    EXPECT_GE(f.bar.ThumbRectangle().bottom() + 1, 100);
    QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));

    // Above the thumb it pages down to Minimum, which is reported as First.
    QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    for (int i = 0; i < 10 && timer->Enabled(); ++i)
        f.timers.Factory().At(0)->Fire();
    // At value 10 the thumb still starts below y = 20, so paging goes on to 0. The step that
    // arrives at Minimum is reported as First in place of LargeDecrement, just as a held bottom
    // arrow reports Last.
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::LargeDecrement, 40, 30, V},
                                              {T::LargeDecrement, 30, 20, V},
                                              {T::LargeDecrement, 20, 10, V},
                                              {T::First, 10, 0, V}}));
    EXPECT_FALSE(timer->Enabled());
}

// The thumb starts at 19 and is grabbed at 27, 8 pixels in, and that offset is kept while
// dragging. At 100 it starts at 92, which is value 45. Points far outside the bar give the ends of
// the range: 90, not 100, and 0.
TEST(CustomScrollBar, DraggingTheThumbReachesMinimumAndTheMaximumValueNeverMaximum) {
    Fixture f;
    QTest::mousePress(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 27));
    EXPECT_EQ(f.bar.ThumbState(), ScrollBarState::Pressed);
    f.Drag({10, 100});
    f.Drag({10, 400});
    f.Drag({10, -50});
    QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, -50));
    // The moves carry the real old value. The release reports EndScroll with -1 and the final
    // value, which is where a listener learns that the drag is over.
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::ThumbTrack, 0, 45, V},
                                              {T::ThumbTrack, 45, 90, V},
                                              {T::ThumbTrack, 90, 0, V},
                                              {T::EndScroll, -1, 0, V}}));
    EXPECT_EQ(f.bar.ThumbState(), ScrollBarState::Normal);
    EXPECT_FALSE(f.bar.RepeatTimer()->Enabled());
}

TEST(CustomScrollBar, KeysMoveByTheChangesWithinTheRange) {
    Fixture f;
    f.bar.setFocus();
    struct Step {
        Qt::Key key;
        int value;
    };
    // End goes to the reachable maximum of 90, not to 100. Page keys move by LargeChange and arrow
    // keys by SmallChange. Left and Right do nothing on a vertical bar.
    const Step steps[] = {{Qt::Key_End, 90},     {Qt::Key_Down, 90},    {Qt::Key_PageUp, 80}, {Qt::Key_Up, 79},
                          {Qt::Key_Home, 0},     {Qt::Key_Up, 0},       {Qt::Key_PageDown, 10},
                          {Qt::Key_Down, 11},    {Qt::Key_Left, 11},    {Qt::Key_Right, 11}};
    for (const auto& s : steps) {
        QTest::keyClick(&f.bar, s.key);
        EXPECT_EQ(f.bar.Value(), s.value) << QKeySequence(s.key).toString().toStdString();
    }
    // Ten keys but six events: End, PageUp, Up, Home, PageDown and Down move the value. Down at
    // 90, Up at 0 and the two sideways keys raise nothing, whereas an arrow button held at the
    // limit goes on reporting.
    EXPECT_EQ(f.rec.Take().size(), 6u);

    f.bar.SetOrientation(ScrollBarOrientation::Horizontal);
    f.bar.resize(200, 19);
    // After the switch the roles are swapped: Right steps from 11 to 12 and Down is ignored.
    QTest::keyClick(&f.bar, Qt::Key_Right);
    QTest::keyClick(&f.bar, Qt::Key_Down);
    EXPECT_EQ(f.bar.Value(), 12);
    QTest::keyClick(&f.bar, Qt::Key_Left);
    EXPECT_EQ(f.bar.Value(), 11);
}

// The commands are addressed by their index, so this test depends on the order of MenuCommands: 0
// is scroll here, and the other six are named below. The list is fetched once and used to the end,
// which shows that a change of orientation gives the same actions new texts.
TEST(CustomScrollBar, ContextCommandsScrollAndSwitchTheirTextsWithTheOrientation) {
    Fixture f;
    const auto cmds = f.bar.MenuCommands();
    ASSERT_EQ(cmds.size(), 7);
    // The menu holds three actions beyond the seven commands.
    EXPECT_EQ(f.bar.ContextMenu()->actions().size(), 10);
    const QString verticalTop = cmds[1]->text();
    // bottom, page up, scroll up, top, page down, scroll down
    for (int i : {2, 3, 5, 1, 4, 6})
        cmds[i]->trigger();
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::ThumbPosition, -1, 90, V},
                                              {T::ThumbPosition, -1, 80, V},
                                              {T::ThumbPosition, -1, 79, V},
                                              {T::ThumbPosition, -1, 0, V},
                                              {T::ThumbPosition, -1, 10, V},
                                              {T::ThumbPosition, -1, 11, V}}));

    // Scroll here centres the thumb on the last right-click.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(10, 100), f.bar.mapToGlobal(QPointF(10, 100)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&f.bar, &right);
    cmds[0]->trigger();
    // The thumb is 16 long, so centring it on 100 puts its start at 92, which is value 45. Unlike
    // the other commands this one reports the real old value, 11. The right press adds no event:
    // it remembers the point but does not page.
    EXPECT_EQ(f.rec.Take(), (std::vector<Rec>{{T::ThumbPosition, 11, 45, V}}));
    EXPECT_EQ(f.bar.ThumbRectangle().y(), 92);

    f.bar.SetOrientation(ScrollBarOrientation::Horizontal);
    EXPECT_NE(cmds[1]->text(), verticalTop);
    f.bar.SetOrientation(ScrollBarOrientation::Vertical);
    EXPECT_EQ(cmds[1]->text(), verticalTop);
}

// Uses the bar through the interface alone. The sender has to be the bar itself, so that a
// listener on several bars can tell them apart.
TEST(CustomScrollBar, ImplementsTheScrollBarContract) {
    ScopedManualTimers timers;
    VerticalCustomScrollBar bar;
    karvolin::windows::IScrollBar& contract = bar;
    int changed = 0;
    contract.ValueChanged().Add([&](QObject* sender) {
        EXPECT_EQ(sender, &bar);
        ++changed;
    });
    contract.SetValue(30);
    EXPECT_EQ(contract.Value(), 30);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(contract.Control(), &bar);
    HorizontalCustomScrollBar h;
    EXPECT_EQ(h.Orientation(), ScrollBarOrientation::Horizontal);
    EXPECT_EQ(h.size(), QSize(200, 19));
    EXPECT_EQ(h.TopArrowRectangle(), QRect(1, 2, 18, 16));
}

// Both pictures are taken at value 0, when the thumb covers rows 19 to 34. Row 27 therefore
// crosses the thumb and row 100 the bare track; comparing the two rows finds a thumb without
// knowing its colours.
TEST(CustomScrollBarPixels, ADisabledBarDrawsNoThumbNoGripGreyGlyphsAndTheDisabledBorder) {
    Fixture f;
    QImage on = f.bar.grab().toImage();
    f.bar.setEnabled(false);
    EXPECT_EQ(f.bar.ThumbState(), ScrollBarState::Disabled);
    EXPECT_EQ(f.bar.TopArrowState(), ScrollBarArrowButtonState::UpDisabled);
    QImage off = f.bar.grab().toImage();

    EXPECT_TRUE(Near(on.pixelColor(0, 100), QColor(93, 140, 201), 0));
    EXPECT_TRUE(Near(off.pixelColor(0, 100), QColor(128, 128, 128), 0));
    // The background does not change along the bar: the thumb's place shows it.
    for (int x = 3; x < 16; ++x) {
        EXPECT_EQ(off.pixelColor(x, 27), off.pixelColor(x, 100)) << x;
    }
    int thumbPixels = 0;
    for (int x = 3; x < 16; ++x)
        thumbPixels += on.pixelColor(x, 27) != on.pixelColor(x, 100);
    // Columns 3 to 15 make 13 probes, of which at least 9 must differ. This guards the comparison
    // above, which would also hold if row 27 missed the thumb.
    EXPECT_GT(thumbPixels, 8);

    // Counts the pixels of an arrow that come within 12 per channel of the glyph colour. A
    // disabled arrow must have none, as its glyph is grey.
    auto glyphPixels = [](const QImage& img, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Near(img.pixelColor(x, y), ScrollBarResources::GlyphColor(), 12);
        return n;
    };
    EXPECT_GT(glyphPixels(on, f.bar.TopArrowRectangle()), 10);
    EXPECT_EQ(glyphPixels(off, f.bar.TopArrowRectangle()), 0);
    EXPECT_EQ(glyphPixels(off, f.bar.BottomArrowRectangle()), 0);
}

// The images are 15 wide and 17 high, so the frame lies in rows 0 and 16 and columns 0 and 14. The
// probes at x 1, 7 and 13 stay off the corners, since the corner at (0, 0) is transparent.
TEST(CustomScrollBarPixels, ArrowImagesHaveFrameLinesOnlyInHotActiveAndPressedStates) {
    using S = ScrollBarArrowButtonState;
    const auto& frame = CustomScrollBarRenderer::ArrowFrameColors();
    for (S s : {S::UpHot, S::DownActive, S::DownPressed}) {
        const QImage img = CustomScrollBarRenderer::CreateArrowButtonImage(s);
        ASSERT_EQ(img.size(), QSize(15, 17));
        for (int x : {1, 7, 13}) {
            EXPECT_EQ(img.pixelColor(x, 0), frame[0]) << int(s) << " x " << x;
            EXPECT_EQ(img.pixelColor(x, 16), frame[1]) << int(s) << " x " << x;
        }
        // The side lines run from F[2] on the left to F[0] on the right.
        EXPECT_TRUE(Near(img.pixelColor(0, 8), frame[2], 2));
        EXPECT_TRUE(Near(img.pixelColor(14, 8), frame[0], 8));
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
        // The fill of the row's upper part starts with M[0].
        EXPECT_TRUE(Near(img.pixelColor(2, 2), CustomScrollBarRenderer::ArrowFillRow(s)[0], 4));
    }
    for (S s : {S::UpNormal, S::DownDisabled}) {
        const QImage img = CustomScrollBarRenderer::CreateArrowButtonImage(s);
        // Without a frame the edge pixels stay transparent, so whatever lies under the image shows
        // through.
        EXPECT_EQ(img.pixelColor(7, 0).alpha(), 0);
        EXPECT_EQ(img.pixelColor(0, 8).alpha(), 0);
    }
    // The glyph: a downward triangle at (3, 6), grey when disabled.
    const QImage normal = CustomScrollBarRenderer::CreateArrowButtonImage(S::DownNormal);
    // The triangle has its top left corner at (3, 6) and its tip at (7, 10). The point (3, 10),
    // below the corner and beside the tip, must be empty, which rules out a square or an upward
    // triangle.
    EXPECT_EQ(normal.pixelColor(3, 6), ScrollBarResources::GlyphColor());
    EXPECT_EQ(normal.pixelColor(7, 10), ScrollBarResources::GlyphColor());
    EXPECT_EQ(normal.pixelColor(3, 10).alpha(), 0);
    const QColor grey = CustomScrollBarRenderer::CreateArrowButtonImage(S::DownDisabled).pixelColor(7, 8);
    EXPECT_GT(grey.alpha(), 0);
    EXPECT_EQ(grey.red(), grey.blue());
}

// The spare space halves to (15 - 8) / 2 = 3 across and (16 - 8) / 2 = 4 down, in whole pixels,
// and the expected corner lies one pixel further: 2 + 3 + 1 = 6 and 19 + 4 + 1 = 24.
TEST(CustomScrollBarPixels, GripRectangleIsCentredOnTheThumb) {
    const QImage& grip = ScrollBarResources::GripNormal();
    EXPECT_EQ(CustomScrollBarRenderer::GetGripRectangle({2, 19, 15, 16}, ScrollBarOrientation::Vertical, grip),
              Rectangle(6, 24, 8, 8));
    EXPECT_EQ(CustomScrollBarRenderer::HorizontalGrip().size(), QSize(8, 8));
}

TEST(CustomScrollBar, PointerMovesLightTheirPartAndUpdatesWaitForEndUpdate) {
    Fixture f;
    using S = ScrollBarArrowButtonState;
    // A move with no button held. The state of the parts depends on where the pointer is: over the
    // bare track all three are Active, and the part directly under it becomes Hot.
    auto hover = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), f.bar.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&f.bar, &move);
    };
    hover({10, 100});
    EXPECT_EQ(f.bar.ThumbState(), ScrollBarState::Active);
    EXPECT_EQ(f.bar.TopArrowState(), S::UpActive);
    EXPECT_EQ(f.bar.BottomArrowState(), S::DownActive);
    hover({10, 5});
    EXPECT_EQ(f.bar.TopArrowState(), S::UpHot);
    hover({10, 190});
    EXPECT_EQ(f.bar.BottomArrowState(), S::DownHot);
    hover({10, 27});
    EXPECT_EQ(f.bar.ThumbState(), ScrollBarState::Hot);
    EXPECT_TRUE(f.rec.Take().empty());

    // While in an update the bar neither paints nor lays itself out.
    f.bar.BeginUpdate();
    EXPECT_FALSE(f.bar.updatesEnabled());
    f.bar.resize(19, 400);
    QApplication::processEvents();
    // The bar already has its new height, yet the arrow stays at 200 - 19 = 181. EndUpdate makes
    // up for the missed layout and moves it to 400 - 19 = 381.
    EXPECT_EQ(f.bar.BottomArrowRectangle().y(), 181);
    f.bar.EndUpdate();
    EXPECT_TRUE(f.bar.updatesEnabled());
    EXPECT_EQ(f.bar.BottomArrowRectangle().y(), 381);
}
