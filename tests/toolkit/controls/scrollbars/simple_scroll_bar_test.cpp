// The simple scroll bar: its geometry and setters, the sources of its value
// events through real mouse input, and the office box colours it draws with.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <tuple>

#include "toolkit/controls/scrollbars/office_box_painter.h"
#include "toolkit/controls/scrollbars/simple_scroll_bar.h"

using namespace karvolin::windows::forms;
using Src = SimpleScrollSource;

namespace {

using Rec = std::tuple<Src, int, int>;

// Keeps the two kinds of notification apart: events holds the detailed ones with source, old and
// new value, and plain counts the bare ValueChanged ones. The handlers capture this, so a Fixture
// must not be copied.
struct Fixture {
    SimpleScrollBar bar;
    std::vector<Rec> events;
    int plain = 0;
    Fixture() {
        bar.show();
        bar.ScrollValueChanged.Add([this](SimpleScrollBar*, const SimpleScrollEventArgs& e) {
            events.emplace_back(e.Source(), e.OldValue(), e.NewValue());
        });
        bar.ValueChanged().Add([this](QObject*) { ++plain; });
    }
    std::vector<Rec> Take() { return std::exchange(events, {}); }
    void Press(QPoint p) { QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, p); }
    void Release(QPoint p) { QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, p); }
    void Drag(QPoint to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
};

}  // namespace

// The track is 150 - 2 * 16 = 118. LargeChange 10 of 100 would give a thumb of 11.8, which is
// raised to 16; pixels per value are then (118 - 16) / 100 = 1.02, and value 100 sits at 16 + 102
// = 118. LargeChange 50 gives 59 and 0.59, and value 50 sits at 16 + 29.5, cut to 45. An empty
// range gives a full thumb and the bar's width as the ratio.
TEST(SimpleScrollBar, GeometryOfTheThumbAndButtons) {
    struct Case {
        int minimum, maximum, largeChange, value;
        int thumbSize;
        double pixelsPerValue;
        int thumbPosition;
    };
    // 150 pixels wide: a track of 118 between the two 16-pixel buttons.
    const Case cases[] = {
        {0, 100, 10, 0, 16, 1.02, 16},    {0, 100, 10, 100, 16, 1.02, 118}, {20, 120, 10, 20, 16, 1.02, 16},
        {0, 100, 50, 50, 59, 0.59, 45},   {0, 100, 100, 0, 118, 0.0, 16},   {0, 0, 1, 0, 118, 150.0, 16},
    };
    for (const auto& c : cases) {
        SimpleScrollBar bar;
        // The limits go first, since LargeChange and the value are cut to the Maximum in force
        // when they are set.
        bar.SetMaximum(c.maximum);
        bar.SetMinimum(c.minimum);
        bar.SetLargeChange(c.largeChange);
        bar.SetValue(c.value);
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " large " << c.largeChange);
        EXPECT_EQ(bar.size(), QSize(150, 17));
        EXPECT_EQ(bar.ThumbSize(), c.thumbSize);
        EXPECT_NEAR(bar.PixelsPerValue(), c.pixelsPerValue, 1e-9);
        EXPECT_EQ(bar.ThumbPosition(), c.thumbPosition);
    }
    SimpleScrollBar bar;
    EXPECT_EQ(bar.ThumbRectangle(), QRect(16, 0, 16, 16));
    EXPECT_EQ(bar.FirstButtonRectangle(), QRect(0, 0, 16, 16));
    EXPECT_EQ(bar.SecondButtonRectangle(), QRect(133, 0, 16, 16));
    // A bar shorter than its two buttons has an empty thumb, not a negative one.
    bar.setMinimumSize(0, 0);
    bar.resize(20, 17);
    EXPECT_EQ(bar.ThumbSize(), 0);

    bar.resize(150, 17);
    bar.SetHorizontal(false);
    // Turning the bar swaps its width and height and sets a minimum size again, replacing the 0 x
    // 0 from above.
    EXPECT_EQ(bar.size(), QSize(17, 150));
    EXPECT_EQ(bar.minimumSize(), QSize(15, 64));
    EXPECT_EQ(bar.SecondButtonRectangle(), QRect(0, 133, 16, 16));
    bar.SetHorizontal(true);
    EXPECT_EQ(bar.size(), QSize(150, 17));
}

// Here a bad value is corrected, not refused: changes below 1 become 1 and those above Maximum
// become Maximum. The last pair leaves both changes at 7, which the later checks build on.
TEST(SimpleScrollBar, SettersCorrectOutOfRangeValuesSilently) {
    Fixture f;
    auto& b = f.bar;
    for (auto [set, expected] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {500, 100}, {7, 7}}) {
        b.SetSmallChange(set);
        EXPECT_EQ(b.SmallChange(), expected) << set;
        b.SetLargeChange(set);
        EXPECT_EQ(b.LargeChange(), expected) << set;
    }
    b.SetValue(80);
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::ValueChange, 0, 80}}));
    b.SetMaximum(50);
    EXPECT_EQ(b.Value(), 50);
    EXPECT_EQ(b.LargeChange(), 7);
    b.SetLargeChange(60);
    EXPECT_EQ(b.LargeChange(), 50);
    b.SetMinimum(-3);
    EXPECT_EQ(b.Minimum(), 0);
    b.SetMinimum(60);
    // A Minimum above Maximum does not push the value up; it stays at 50.
    EXPECT_EQ(b.Value(), 50);
    b.SetMaximum(-1);
    EXPECT_EQ(b.Maximum(), 0);
    EXPECT_EQ(b.LargeChange(), 1);
    // The value went from 80 to 50 and then to 0 without an event, so a listener does not hear of
    // corrections made by the limits.
    EXPECT_TRUE(f.Take().empty());
    // SetValue with events reports even an unchanged value.
    b.SetValue(b.Value(), true, Src::ThumbUp);
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::ThumbUp, 0, 0}}));
    // One for SetValue(80) and one for the forced report just above; the silent corrections raised
    // no plain notification either.
    EXPECT_EQ(f.plain, 2);
}

// The track pages on the press, while the two buttons step on the release. Taking the events
// between the press and the release at 140 shows this: only the page from 0 to 10 has arrived by
// then.
TEST(SimpleScrollBar, MouseInputReportsItsSources) {
    Fixture f;
    f.Press({100, 8});  // the track right of the thumb
    f.Release({100, 8});
    f.Press({140, 8});  // the second button: the step comes on release
    EXPECT_TRUE(f.Take() == std::vector<Rec>({{Src::LargeClicked, 0, 10}}));
    f.Release({140, 8});
    f.Press({5, 8});
    f.Release({5, 8});
    f.Press({5, 8});
    f.Release({5, 8});
    f.Press({120, 8});
    f.Release({120, 8});
    // At value 19 the thumb starts at 16 + 19 * 1.02 = 35, so 20 lies to its left and the page
    // goes back.
    f.Press({20, 8});  // the track left of the thumb
    f.Release({20, 8});
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::Button2Clicked, 10, 11},
                                          {Src::Button1Clicked, 11, 10},
                                          {Src::Button1Clicked, 10, 9},
                                          {Src::LargeClicked, 9, 19},
                                          {Src::LargeClicked, 19, 9}}));

    // Dragging the thumb: thumb at 16 + 9 * 1.02 = 25, grabbed 5 in;
    // at 81 the value is (81 - 5 - 16) / 1.02 = 58.8, cut to 58.
    f.Press({30, 8});
    f.Drag({81, 8});
    f.Drag({500, 8});
    f.Release({500, 8});
    // The release reports ThumbUp even though the value did not change since the last move, so a
    // listener can rely on it as the end of the drag.
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::ThumbMove, 9, 58}, {Src::ThumbMove, 58, 100}, {Src::ThumbUp, 100, 100}}));
    EXPECT_EQ(f.bar.ThumbPosition(), 118);
}

// The thumb starts at 16 and is grabbed 4 in. At 90 the value is (90 - 4 - 16) / 1.02 = 68.6, cut
// to 68. The value follows the pointer all along and only the events are held back. The single
// ThumbUp has 68 as its old value too, so the value before the drag cannot be read from it.
TEST(SimpleScrollBar, WithoutRealCauseTheDragIsSilentUntilTheRelease) {
    Fixture f;
    f.bar.SetRealCauseScrollEvent(false);
    f.Press({20, 8});
    f.Drag({70, 8});
    f.Drag({90, 8});
    EXPECT_TRUE(f.Take().empty());
    EXPECT_EQ(f.bar.Value(), 68);
    f.Release({90, 8});
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::ThumbUp, 68, 68}}));
    EXPECT_EQ(f.plain, 1);
}

// A LargeChange equal to the range fills the track, and the ratio is 0. A drag divides by that
// ratio, so it has to be skipped in this case.
TEST(SimpleScrollBar, ADragWithoutRoomToTravelChangesNothing) {
    Fixture f;
    f.bar.SetLargeChange(100);
    ASSERT_EQ(f.bar.PixelsPerValue(), 0.0);
    // Setting the value the bar already has raises nothing in this short form; the list below
    // holds only the release.
    f.bar.SetValue(0);
    f.Press({60, 8});
    f.Drag({100, 8});
    f.Drag({10, 8});
    f.Release({10, 8});
    EXPECT_EQ(f.bar.Value(), 0);
    EXPECT_EQ(f.Take(), (std::vector<Rec>{{Src::ThumbUp, 0, 0}}));
    // A Maximum below Minimum gives a negative ratio: no drag either.
    f.bar.SetLargeChange(1);
    f.bar.SetMinimum(50);
    f.bar.SetMaximum(10);
    ASSERT_LT(f.bar.PixelsPerValue(), 0.0);
    // The false suppresses the events and just puts the value at the new Maximum.
    f.bar.SetValue(10, false, Src::ValueChange);
    const QPoint thumb = f.bar.ThumbRectangle().center();
    f.Press(thumb);
    f.Drag(thumb + QPoint(30, 0));
    EXPECT_EQ(f.bar.Value(), 10);
}

// The expected renderer is a separate object made by the factory, so the two are compared by a
// colour of their tables and not by address.
TEST(SimpleScrollBar, SkinStyleMakesTheRendererOfThatScheme) {
    Fixture f;
    auto* first = f.bar.Renderer();
    ASSERT_NE(first, nullptr);
    f.bar.SetSkinStyle(ToolStripRendererType::Olive);
    EXPECT_EQ(f.bar.SkinStyle(), ToolStripRendererType::Olive);
    const auto olive = ToolStripRendererFactory::Create(ToolStripRendererType::Olive);
    EXPECT_EQ(f.bar.Renderer()->ColorTable().MenuBorder(), olive->ColorTable().MenuBorder());
    const OfficeBoxColors c = OfficeBoxPainter::GetBoxColors(olive->ColorTable());
    EXPECT_EQ(c.NormalBegin, olive->ColorTable().OverflowButtonGradientBegin());
    EXPECT_EQ(c.ActiveBegin, olive->ColorTable().RaftingContainerGradientEnd());
    EXPECT_EQ(c.ActiveEnd, olive->ColorTable().OverflowButtonGradientMiddle());
    // An invalid QColor stands for a colour that this scheme leaves unset.
    EXPECT_FALSE(c.Background.isValid());
    EXPECT_FALSE(c.ArrowBorder.isValid());

    // The painted thumb shows the grip lines in the middle.
    QImage shot = f.bar.grab().toImage();
    const QRect t = f.bar.ThumbRectangle();
    // At value 0 the thumb is the square from 16 to 31, so the centre is (24, 8). Columns 24 and
    // 20 carry grip lines and column 25 must not, which tells separate lines from a filled patch.
    const int cx = t.left() + t.width() / 2, cy = t.top() + t.height() / 2;
    EXPECT_EQ(shot.pixelColor(cx, cy), OfficeBoxPainter::GripColor());
    EXPECT_EQ(shot.pixelColor(cx - 4, cy + 3), OfficeBoxPainter::GripColor());
    EXPECT_NE(shot.pixelColor(cx + 1, cy), OfficeBoxPainter::GripColor());
}
