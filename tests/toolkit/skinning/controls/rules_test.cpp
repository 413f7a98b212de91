// The state-to-frame rules, hit tests and geometry the skinners paint by.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "support.h"
#include "toolkit/skinning/controls/control_type.h"
#include "toolkit/skinning/controls/skin_rules.h"

using namespace karvolin::windows::forms;

namespace {

// One input with the frame each rule must give for it. Frames count from 1. Check boxes take four
// per value: 1 to 4 unchecked, 5 to 8 checked, 9 to 12 indeterminate, in the order normal, over or
// focused, pressed, disabled.
struct ButtonCase {
    const char* name;
    ButtonInput in;
    int push, unchecked, checked, indeterminate, radioOff, radioOn;
};

// enabled, focused, over, buttonDown
const ButtonCase kButtonCases[] = {
    {"normal", {true, false, false, false}, 1, 1, 5, 9, 1, 5},
    {"over", {true, false, true, false}, 2, 2, 6, 10, 2, 6},
    {"focused", {true, true, false, false}, 5, 2, 6, 10, 2, 6},
    {"down over, not focused", {true, false, true, true}, 2, 3, 7, 11, 7, 7},
    {"down focused, not over", {true, true, false, true}, 3, 2, 6, 10, 2, 6},
    {"down focused over", {true, true, true, true}, 3, 3, 7, 11, 7, 7},
    {"down elsewhere", {true, false, false, true}, 1, 1, 5, 9, 1, 5},
    {"disabled", {false, true, true, true}, 4, 4, 8, 12, 4, 8},
};

TEST(SkinRules, ButtonStatesFollowTheTable) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.name);
        // A push button shows frame 3 only when it is down and focused; down with the pointer over
        // it but no focus stays at 2. Disabled outranks everything, so its row sets the other
        // three flags and still expects 4.
        EXPECT_EQ(PushButtonState(c.in), c.push);
        // Here the pointer decides instead: down and over gives 3 with or without focus, while
        // down with focus alone gives 2. The checked and indeterminate results are always 4 and 8
        // higher, as in 3, 7, 11.
        EXPECT_EQ(CheckBoxState(CheckValue::Unchecked, c.in), c.unchecked);
        EXPECT_EQ(CheckBoxState(CheckValue::Checked, c.in), c.checked);
        EXPECT_EQ(CheckBoxState(CheckValue::Indeterminate, c.in), c.indeterminate);
        // Follows the check box numbers except when pressed, where both the off and the on state
        // use frame 7.
        EXPECT_EQ(RadioButtonState(false, c.in), c.radioOff);
        EXPECT_EQ(RadioButtonState(true, c.in), c.radioOn);
    }
}

TEST(SkinRules, ThumbComboAndUpDownFrames) {
    // enabled, over thumb, down, focused -> frame
    const std::tuple<bool, bool, bool, bool, int> thumb[] = {
        {true, false, false, false, 0}, {true, true, false, false, 3}, {true, true, true, false, 2},
        {true, false, false, true, 2},  {true, false, true, false, 0}, {false, true, true, true, 1},
    };
    // Frame 1, disabled, wins over every other flag. Being down counts only with the pointer over
    // the thumb, so down alone stays at 0, while focus alone already gives 2.
    for (const auto& [enabled, over, down, focused, frame] : thumb)
        EXPECT_EQ(TrackThumbFrame(enabled, over, down, focused), frame) << enabled << over << down << focused;

    // enabled, dropped, focused, hot -> frame
    const std::tuple<bool, bool, bool, bool, int> combo[] = {
        {true, false, false, false, 0}, {true, true, true, true, 1}, {true, false, true, false, 2},
        {true, false, false, true, 2},  {false, true, true, true, 3},
    };
    // Disabled comes first, then dropped, and only then focus or hover, which have frame 2 in
    // common. A dropped box that is also focused and hot therefore gives 1.
    for (const auto& [enabled, dropped, focused, hot, frame] : combo)
        EXPECT_EQ(ComboButtonFrame(enabled, dropped, focused, hot), frame);

    // Unless the first two arguments are both true, one picture covers the two buttons. When they
    // are, the third picks the half that takes column 1, and the other half keeps column 0.
    EXPECT_TRUE(UpDownFrame(false, true, true).wholeColumn);
    EXPECT_TRUE(UpDownFrame(true, false, true).wholeColumn);
    const UpDownFrames upper = UpDownFrame(true, true, true);
    EXPECT_FALSE(upper.wholeColumn);
    EXPECT_EQ(upper.upperColumn, 1);
    EXPECT_EQ(upper.lowerColumn, 0);
    const UpDownFrames lower = UpDownFrame(true, true, false);
    EXPECT_EQ(lower.upperColumn, 0);
    EXPECT_EQ(lower.lowerColumn, 1);
}

TEST(SkinRules, ScrollBarPartsAndHits) {
    using H = ScrollBarHit;
    // part, hit, down -> frame
    const std::tuple<H, H, bool, int> frames[] = {
        {H::leftArrow, H::offControl, true, 0}, {H::leftArrow, H::leftArrow, false, 1},
        {H::leftArrow, H::leftArrow, true, 2},  {H::rightArrow, H::leftArrow, true, 3},
        {H::rightArrow, H::rightArrow, false, 4}, {H::rightArrow, H::rightArrow, true, 5},
        {H::bottomArrow, H::bottomArrow, true, 5}, {H::topArrow, H::track, true, 0},
        {H::button, H::button, false, 1},        {H::button, H::button, true, 2},
        {H::button, H::track, true, 0},
    };
    // A part reacts only when the hit is on that part: the left arrow stays at 0 while the track
    // is pressed. Right and bottom arrows use the same three states shifted by 3, so 3, 4 and 5.
    for (const auto& [part, hit, down, frame] : frames)
        EXPECT_EQ(ScrollPartFrame(part, hit, down), frame) << int(part) << int(hit) << down;

    // A horizontal bar at (100, 50), 200 x 17; thumb from 40 to 80 along it.
    const QRect bar(100, 50, 200, 17);
    // Thumb positions are relative to the bar and ends are exclusive. With the bar starting at
    // 100, the thumb covers x 140 to 179, the arrows 100 to 116 and 283 to 299, and the rows run
    // from y 50 to 66.
    const std::tuple<QPoint, H> horizontal[] = {
        {{99, 55}, H::offControl}, {{100, 55}, H::leftArrow},   {{116, 55}, H::leftArrow},
        {{117, 55}, H::track},     {{140, 55}, H::button},      {{179, 55}, H::button},
        {{180, 55}, H::track},     {{283, 55}, H::rightArrow},  {{299, 66}, H::rightArrow},
        {{300, 55}, H::offControl}, {{150, 67}, H::offControl},
    };
    for (const auto& [p, hit] : horizontal)
        EXPECT_EQ(ScrollBarHitTest(Qt::Horizontal, bar, 17, 40, 80, p), hit) << p.x() << "," << p.y();
    // Upright the same rules apply along y: arrows at 0 to 16 and 83 to 99, the thumb from 30 to
    // 49.
    const QRect vbar(0, 0, 17, 100);
    EXPECT_EQ(ScrollBarHitTest(Qt::Vertical, vbar, 17, 30, 50, {5, 0}), H::topArrow);
    EXPECT_EQ(ScrollBarHitTest(Qt::Vertical, vbar, 17, 30, 50, {5, 40}), H::button);
    EXPECT_EQ(ScrollBarHitTest(Qt::Vertical, vbar, 17, 30, 50, {5, 83}), H::bottomArrow);
    EXPECT_EQ(ScrollBarHitTest(Qt::Vertical, vbar, 17, 30, 50, {5, 20}), H::track);
}

TEST(SkinRules, ThumbSpanUsesTheRangeAndNeverOverruns) {
    // length 134: a track of 100 between arrows of 17.
    struct Case {
        // One row holds the range, value, page and smallest thumb, followed by the expected start
        // and end, both measured from the bar's beginning and with the end exclusive.
        int min, max, value, page, minThumb, start, end;
    } const cases[] = {
        {0, 99, 0, 10, 0, 17, 27},      // value 0: right after the first arrow
        {0, 99, 50, 10, 0, 67, 77},
        {0, 99, 90, 10, 0, 107, 117},   // the last value ends at the second arrow
        {20, 119, 20, 10, 0, 17, 27},   // the minimum takes part
        {20, 119, 70, 10, 0, 67, 77},
        {5, 5, 5, 1, 0, 17, 117},       // no range: the thumb fills the track
        {0, 0, 0, 10, 0, 17, 117},
        {10, 0, 3, 1, 0, 17, 117},      // maximum below minimum
        {0, 99, 500, 10, 0, 107, 117},  // a value past the end stays inside
        {0, 9999, 0, 1, 8, 17, 25},     // a short thumb is kept grabbable
        {0, 9999, 9999, 1, 8, 109, 117},
    };
    for (const Case& c : cases) {
        // With 0 to 99 there are 100 values on 100 pixels, so page 10 makes a 10 pixel thumb and
        // value 50 starts it at 17 + 50 = 67. The last position is 99 - 10 + 1 = 90. When the
        // thumb is raised to 8 pixels, the end position moves to 117 - 8 = 109.
        const ThumbSpan s = ScrollThumbSpan(134, 17, c.min, c.max, c.value, c.page, c.minThumb);
        EXPECT_EQ(s.start, c.start) << c.min << " " << c.max << " " << c.value;
        EXPECT_EQ(s.end, c.end) << c.min << " " << c.max << " " << c.value;
    }
    // A bar shorter than its two arrows has no track and no negative span.
    const ThumbSpan tiny = ScrollThumbSpan(20, 17, 0, 99, 50, 10);
    // The arrows would need 34 of the 20 pixels, so the track length would come out as -14 if it
    // were not limited.
    EXPECT_GE(tiny.end, tiny.start);
}

TEST(SkinRules, ProgressFillComboButtonFramesAndMaximize) {
    // width, min, max, value -> filled
    const std::tuple<int, int, int, int, int> fills[] = {
        {100, 0, 100, 0, 0},   {100, 0, 100, 50, 50},  {100, 0, 100, 100, 100}, {100, 20, 100, 60, 50},
        {100, 20, 100, 20, 0}, {100, 50, 50, 50, 0},   {100, 60, 40, 50, 0},    {100, 0, 100, 150, 100},
        {100, 0, 100, -5, 0},  {0, 0, 100, 50, 0},
    };
    // The fill is the value's share of the range: (60 - 20) / (100 - 20) of 100 gives 50. Values
    // outside the range are clamped, and an empty or reversed range fills nothing, which also
    // avoids a division by zero.
    for (const auto& [w, min, max, value, filled] : fills)
        EXPECT_EQ(ProgressFillWidth(w, min, max, value), filled) << min << " " << max << " " << value;

    const QSize client(120, 22);
    // A reported rectangle that fits in the control is used as it is. An empty one, or one
    // reaching past the edge as 110 + 30 = 140 does in 120, is replaced by a 17 wide strip at the
    // right, from 120 - 17 = 103, one pixel in at top and bottom.
    EXPECT_EQ(ComboButtonRect(QRect(100, 1, 18, 20), client, 17), QRect(100, 1, 18, 20));
    EXPECT_EQ(ComboButtonRect(QRect(), client, 17), QRect(103, 1, 17, 20));
    EXPECT_EQ(ComboButtonRect(QRect(110, 1, 30, 20), client, 17), QRect(103, 1, 17, 20));

    // Frames lie side by side: 40 / 4 is 10 wide, so frame 3 starts at 30. A strip narrower than
    // its frame count, an index equal to the count and a count of 0 all give an empty rectangle.
    EXPECT_EQ(FrameOf(QSize(40, 10), 3, 4), QRect(30, 0, 10, 10));
    EXPECT_TRUE(FrameOf(QSize(3, 10), 0, 4).isEmpty());
    EXPECT_TRUE(FrameOf(QSize(40, 10), 4, 4).isEmpty());
    EXPECT_TRUE(FrameOf(QSize(40, 10), 0, 0).isEmpty());

    // The work area's own origin counts: a second screen to the right, a top panel.
    EXPECT_EQ(MaximizedBounds(QRect(0, 0, 1280, 1000)), QRect(-4, -4, 1292, 1012));
    // The origin moves out by 4 and both sizes grow by 12: 1280 - 4 = 1276 and 1024 + 12 = 1036.
    EXPECT_EQ(MaximizedBounds(QRect(1280, 30, 1024, 738)), QRect(1276, 26, 1036, 750));
}


TEST(ControlKinds, ClassesMatchExactly) {
    QWidget root;
    auto* push = new QPushButton(&root);
    auto* own = new skin_test::OwnButton(&root);
    auto* check = new QCheckBox(&root);
    auto* list = new QListWidget(&root);
    auto* tree = new QTreeWidget(&root);
    auto* bare = new QTreeWidget(&root);
    // Hiding the header is the sole difference from the tree above, and it turns the kind from
    // ListView into TreeView.
    bare->setHeaderHidden(true);
    auto* tabs = new QTabWidget(&root);
    auto* bar = new QScrollBar(&root);
    auto* named = new QWidget(&root);
    // The property names a kind for a widget whose class says nothing, and the value none, set on
    // a push button below, takes out one that would otherwise match.
    named->setProperty(kSkinControlTypeProperty, QStringLiteral("TrackBar"));
    auto* excluded = new QPushButton(&root);
    excluded->setProperty(kSkinControlTypeProperty, QStringLiteral("none"));
    EXPECT_EQ(KindOf(push), ControlType::Button);
    // A button of another class is not matched as a Button, so controls that paint themselves are
    // left out.
    EXPECT_EQ(KindOf(own), std::nullopt);
    EXPECT_EQ(KindOf(check), ControlType::CheckBox);
    EXPECT_EQ(KindOf(list), ControlType::ListBox);
    EXPECT_EQ(KindOf(tree), ControlType::ListView);
    EXPECT_EQ(KindOf(bare), ControlType::TreeView);
    EXPECT_EQ(KindOf(tabs), ControlType::TabControl);
    EXPECT_EQ(KindOf(bar), ControlType::ScrollBar);
    EXPECT_EQ(KindOf(named), ControlType::TrackBar);
    EXPECT_EQ(KindOf(excluded), std::nullopt);
    // A scroll area's own bars are not stand-alone bars.
    EXPECT_TRUE(IsScrollAreaBar(list->verticalScrollBar()));
    EXPECT_EQ(KindOf(list->verticalScrollBar()), std::nullopt);
    // The returned name is in lower case, while the property above is matched with capitals in it.
    EXPECT_EQ(KindName(ControlType::TrackBar), QStringLiteral("trackbar"));
}

}  // namespace

