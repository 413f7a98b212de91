// The zoom slider and the colour pickers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "toolkit/controls/pickers/color_pickers.h"
#include "toolkit/controls/pickers/zoom_slider.h"

using namespace karvolin::windows::forms;

namespace {
// Exercises the zoom slider, the colour palette and the colour combo box with simulated mouse
// input, comparing the results with geometry worked out by hand. The slider tests go from value to
// thumb position and back, the palette tests from a point to a cell and then to a picked colour.
// The combo tests chain these together: a click in the drop-down's picker, sometimes by way of a
// replaceable colour dialog, ends in the combo's colour. Blended colours are compared within a few
// steps per channel by Near, flat ones exactly.
bool Near(const QColor& a, const QColor& b, int tolerance = 4) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
}  // namespace

// ---- zoom slider (339 x 150, 18 x 18 buttons, an 11 x 15 thumb)

TEST(ZoomSlider, LayoutAndValueToThumb) {
    ZoomSlider slider;
    EXPECT_EQ(slider.size(), QSize(339, 150));
    // The buttons keep 2 pixels from the ends (339 - 2 - 18 = 319) and are centred vertically,
    // (150 - 18) / 2 = 66.
    EXPECT_EQ(slider.MinusRectangle(), QRect(2, 66, 18, 18));
    EXPECT_EQ(slider.PlusRectangle(), QRect(319, 66, 18, 18));
    EXPECT_EQ(slider.ThumbRectangle(), QRect(163, 67, 11, 15));  // at the value, 50
    EXPECT_EQ(slider.TrackLeft(), 17);
    EXPECT_EQ(slider.TrackRight(), 310);
    EXPECT_EQ(slider.SliderArea(), QRect(17, 0, 300, 150));
    struct Case {
        int value, thumbX;
    };
    // Left half 146 wide for 0..50, right half 147 for 50..100.
    const Case cases[] = {{0, 17}, {1, 19}, {25, 90}, {49, 160}, {50, 163}, {51, 165}, {75, 236}, {100, 310}};
    // Each half is scaled on its own with whole-number division: 25 gives 17 + 25 * 146 / 50 = 90,
    // and 75 gives 163 + 25 * 147 / 50 = 236, with the half pixel dropped.
    for (const auto& c : cases)
        EXPECT_EQ(slider.ThumbXFor(c.value), c.thumbX) << c.value;
    // An uneven split: 0..100 below, 100..400 above.
    slider.SetMaximum(400);
    slider.SetMiddleValue(100);
    // The middle value keeps the middle of the track whatever the ranges on either side, so 100
    // now stands where 50 stood before.
    EXPECT_EQ(slider.ThumbXFor(100), 163);
    EXPECT_EQ(slider.ThumbXFor(250), 163 + 150 * 147 / 300);
    EXPECT_EQ(slider.ThumbXFor(50), 17 + 73);
}

TEST(ZoomSlider, AResizedThumbStillShowsTheValue) {
    ZoomSlider slider;
    slider.SetValue(75);
    // The value is set before the resize, so the thumb's place has to be worked out again from the
    // value and the new width.
    slider.resize(220, 26);
    slider.show();
    // Track 17..191 (174 wide, halves of 87): 75 sits half-way up the right half.
    EXPECT_EQ(slider.ThumbRectangle(), QRect(17 + 87 + 25 * 87 / 50, 5, 11, 15));
}

TEST(ZoomSlider, SettingTheValueClampsAndTellsOnce) {
    ZoomSlider slider;
    QSignalSpy changed(&slider, &ZoomSlider::ValueChanged);
    slider.SetValue(150);
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_EQ(slider.ThumbRectangle().x(), 310);
    EXPECT_EQ(changed.count(), 1);
    slider.SetValue(120);
    // 120 is held to 100, which is already the value, so nothing is announced a second time.
    EXPECT_EQ(changed.count(), 1);
    slider.SetValue(-5);
    EXPECT_EQ(slider.Value(), 0);
}

TEST(ZoomSlider, ButtonClicksStepTowardsAndNotPastTheMiddle) {
    struct Case {
        int minimum, middle, maximum, start;
        bool plus;
        int clicks, expected;
    };
    // One click moves by a tenth of the range on that side of the middle: for 10, 100, 500 that is
    // 9 below and 40 above, so two clicks from 100 give 180 and one from 20 gives 11. A step that
    // would cross the middle stops on it: 95 + 9 = 104 becomes 100, and 52 - 5 = 47 becomes 50.
    const Case cases[] = {
        {0, 50, 100, 50, true, 1, 55},    {0, 50, 100, 50, true, 10, 100}, {0, 50, 100, 30, true, 1, 35},
        {0, 50, 100, 48, true, 1, 50},    {0, 50, 100, 50, false, 1, 45},  {0, 50, 100, 52, false, 1, 50},
        {0, 50, 100, 0, false, 1, 0},     {10, 100, 500, 100, true, 2, 180}, {10, 100, 500, 95, true, 1, 100},
        {10, 100, 500, 300, false, 1, 260}, {10, 100, 500, 20, false, 1, 11},
    };
    for (const auto& c : cases) {
        ZoomSlider slider;
        // The range goes in before the value, because the value is clamped when set: a start of
        // 300 would be cut to 100 under the default maximum.
        slider.SetMaximum(c.maximum);
        slider.SetMinimum(c.minimum);
        slider.SetMiddleValue(c.middle);
        slider.SetValue(c.start);
        QSignalSpy plus(&slider, &ZoomSlider::PlusClick);
        QSignalSpy minus(&slider, &ZoomSlider::MinusClick);
        const QPoint button = (c.plus ? slider.PlusRectangle() : slider.MinusRectangle()).center();
        for (int i = 0; i < c.clicks; ++i)
            QTest::mouseClick(&slider, Qt::LeftButton, {}, button);
        EXPECT_EQ(slider.Value(), c.expected) << c.start << (c.plus ? " plus x" : " minus x") << c.clicks;
        // Clicks are counted even when the value can't move, as with minus at 0.
        EXPECT_EQ((c.plus ? plus : minus).count(), c.clicks);
    }
}

TEST(ZoomSlider, DraggingSnapsNearTheMiddleAndClicksMoveTheThumb) {
    ZoomSlider slider;
    slider.SetValue(20);
    const QPoint thumb = slider.ThumbRectangle().center();
    // The press lands on the thumb, which starts the drag that the following moves continue.
    QTest::mousePress(&slider, Qt::LeftButton, {}, thumb);
    // Thumb left = mouse x - 5; within 3 of the middle (163) snaps.
    QTest::mouseMove(&slider, QPoint(163 + 5 + 3, 75));
    // Mouse x 171 puts the thumb at 166, exactly 3 from the middle, so the snap distance includes
    // 3.
    EXPECT_EQ(slider.Value(), 50);
    QTest::mouseMove(&slider, QPoint(163 + 5 + 30, 75));
    // Thumb at 193: 2 * 176 / 293 - 1 is about 0.201, times 50 is 10.07, cut to 10, so the value
    // is 60.
    EXPECT_EQ(slider.Value(), 50 + int((2.0 * (193 - 17) / 293 - 1) * 50));
    QTest::mouseMove(&slider, QPoint(400, 75));
    // The mouse is beyond the 339 pixel wide widget, and the value stops at the maximum.
    EXPECT_EQ(slider.Value(), 100);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(400, 75));
    // A click on the track is a one-move drag.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(17 + 5 + 73, 75));
    // Position and value don't convert back exactly: the thumb is at 90, where 25 is drawn, yet 2
    // * 73 / 293 * 50 is 24.9 and is cut to 24.
    EXPECT_EQ(slider.Value(), int(2.0 * 73 / 293 * 50));
}

TEST(ZoomSlider, ATrackWithoutWidthIsNotDividedBy) {
    ZoomSlider slider;
    slider.resize(30, 20);  // the buttons overlap: no track
    slider.show();
    // Makes sure the narrow size really leaves no track; with one, the drag below would prove
    // nothing.
    ASSERT_LE(slider.TrackWidth(), 0);
    QTest::mousePress(&slider, Qt::LeftButton, {}, slider.ThumbRectangle().center());
    for (int x : {0, 10, 20, 29})
        QTest::mouseMove(&slider, QPoint(x, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(29, 10));
    // The value keeps its default throughout the drag, since no position can be turned into a
    // value.
    EXPECT_EQ(slider.Value(), 50);
}

TEST(ZoomSlider, PaintsItsGradientOrShowsItsParent) {
    QWidget parent;
    parent.resize(400, 200);
    // The parent has to paint its own background, or there would be no known colour to see through
    // the slider.
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 10));
    parent.setPalette(pal);
    auto* slider = new ZoomSlider(&parent);
    slider->move(0, 0);
    QImage shot = parent.grab().toImage();
    // Rows 0 and 149 are the two ends of the vertical gradient, where blending can shift a channel
    // slightly, hence the tolerance.
    EXPECT_TRUE(Near(shot.pixelColor(100, 0), QColor(197, 220, 248))) << shot.pixelColor(100, 0).name().toStdString();
    EXPECT_TRUE(Near(shot.pixelColor(100, 149), QColor(116, 149, 194)));
    slider->SetTransparentBackground(true);
    shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 1), QColor(10, 200, 10));
    EXPECT_EQ(shot.pixelColor(100, 140), QColor(10, 200, 10));
    // The track line stays drawn.
    EXPECT_EQ(shot.pixelColor(100, 74), QColor(116, 150, 194));
}

// ---- colour palette

TEST(ColorPalette, HitTest) {
    struct Case {
        QPoint point;
        int column, row;
        bool more;
    };
    // Columns start every 15 pixels from x 3 and are 13 wide, so 15 is still column 0, 16 is a gap
    // and 18 is column 1. Row 0 covers y 16..28, rows 1 to 5 follow without gaps from 32, 12
    // pixels each, and row 6 covers 112..124. From 125 on, the more-colours row answers.
    const Case cases[] = {
        {{3, 16}, 0, 0, false},    {{15, 28}, 0, 0, false},   {{16, 20}, -1, 0, false},  {{18, 20}, 1, 0, false},
        {{138, 20}, 9, 0, false},  {{150, 20}, 9, 0, false},  {{153, 20}, -1, 0, false}, {{2, 20}, -1, 0, false},
        {{10, 15}, 0, -1, false},  {{10, 29}, 0, -1, false},  {{10, 32}, 0, 1, false},   {{10, 43}, 0, 1, false},
        {{10, 44}, 0, 2, false},   {{10, 91}, 0, 5, false},   {{10, 92}, 0, -1, false},  {{10, 100}, 0, -1, false},
        {{10, 112}, 0, 6, false},  {{10, 124}, 0, 6, false},  {{10, 125}, 0, -1, true},  {{80, 135}, 5, -1, true},
    };
    for (const auto& c : cases) {
        // Column and row are found independently, so one can be -1 while the other is valid; a
        // cell is hit only when both are at least 0.
        const auto hit = ColorPalettePicker::HitTest(c.point);
        EXPECT_EQ(hit.Column, c.column) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.Row, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.MoreColors, c.more) << c.point.x() << "," << c.point.y();
    }
}

TEST(ColorPalette, HoverHighlightsOnlyACellAndAClickPicksIt) {
    ColorPalettePicker picker;
    picker.show();
    QSignalSpy changed(&picker, &ColorPalettePicker::SelectedColorChanged);
    QTest::mouseMove(&picker, QPoint(16, 20));  // between two columns
    // The hit test still finds row 0 at this point, but the hovered cell is cleared in both parts.
    EXPECT_EQ(picker.HoveredCell(), QPoint(-1, -1));
    QTest::mouseMove(&picker, QPoint(10, 100));  // between the shades and the standard row
    EXPECT_EQ(picker.HoveredCell(), QPoint(-1, -1));
    // The point is 6 pixels inside column 4 (3 + 4 * 15) and inside the third of the joined rows
    // (32 + 2 * 12), which is row 3 because row 0 stands apart.
    QTest::mouseMove(&picker, QPoint(3 + 4 * 15 + 6, 32 + 2 * 12 + 6));
    EXPECT_EQ(picker.HoveredCell(), QPoint(4, 3));
    const QImage shot = picker.grab().toImage();
    const QRect cell = ColorPalettePicker::CellRectangle(4, 3);
    // The highlight is two nested frames: white on the cell's own edge and orange one pixel
    // outside it, leaving the centre in the cell's colour.
    EXPECT_EQ(shot.pixelColor(cell.topLeft()), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(cell.topLeft() - QPoint(1, 1)), QColor(255, 69, 0));
    EXPECT_EQ(shot.pixelColor(cell.center()), picker.Palette().At(4, 3));
    QTest::mouseClick(&picker, Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(picker.SelectedColor(), picker.Palette().At(4, 3));
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(16, 20));
    EXPECT_EQ(changed.count(), 1);

    // The more-colours row asks the callback, with white.
    QColor asked;
    // The colour is passed by reference both ways: the callback reads the starting colour from it
    // and leaves its choice there, which is taken over when it returns OK.
    picker.MoreColorsRequested = [&](QColor& c) {
        asked = c;
        c = QColor(1, 2, 3);
        return DialogResult::OK;
    };
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(60, 132));
    EXPECT_EQ(asked, QColor(Qt::white));
    EXPECT_EQ(picker.SelectedColor(), QColor(1, 2, 3));
}

// ---- colour combo box

class ColorCombo : public ::testing::Test {
protected:
    // Shows and activates a real window, since the drop-down reacts to activation. The current
    // dialog runner is kept because tests replace it.
    void SetUp() override {
        window.setGeometry(100, 100, 300, 200);
        combo = new ColorPickerComboBox(&window);
        combo->setGeometry(10, 10, 120, 24);
        window.show();
        QApplication::setActiveWindow(&window);
        saved = ColorDialog();
    }
    // Puts the shared runner back, so that a lambda holding references to a finished test's locals
    // can't be called by a later one.
    void TearDown() override { ColorDialog() = saved; }
    // Row 132 lies in the more-colours area, which starts at y 125 in the picker.
    QPoint MoreRow() const { return {60, 132}; }
    QWidget window;
    ColorPickerComboBox* combo = nullptr;
    ColorDialogRunner saved;
};

TEST_F(ColorCombo, ClickingACellClosesTheDropDownAndChangesTheColour) {
    QSignalSpy changed(combo, &ColorPickerComboBox::ColorChanged);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->Color(), QColor(Qt::black));
    combo->showPopup();
    ColorPaletteDropDown* dropDown = combo->DropDown();
    ASSERT_TRUE(dropDown->isVisible());
    EXPECT_TRUE(dropDown->windowFlags().testFlag(Qt::Tool));
    // The drop-down opens directly under the combo, with the left edges aligned in screen
    // coordinates.
    EXPECT_EQ(dropDown->geometry().topLeft(), combo->mapToGlobal(QPoint(0, combo->height())));
    const QRect cell = ColorPalettePicker::CellRectangle(5, 6);
    QTest::mouseClick(dropDown->Picker(), Qt::LeftButton, {}, cell.center());
    // Closing only hides the drop-down; its picker is still read on the next line.
    EXPECT_FALSE(dropDown->isVisible());
    EXPECT_EQ(combo->Color(), dropDown->Picker()->Palette().At(5, 6));
    EXPECT_EQ(changed.count(), 1);
    // The closed box shows the colour.
    const QImage shot = combo->grab().toImage();
    EXPECT_EQ(shot.pixelColor(30, 12), combo->Color());
}

TEST_F(ColorCombo, TheColourDialogKeepsTheDropDownOpenUntilItCloses) {
    combo->showPopup();
    ColorPaletteDropDown* dropDown = combo->DropDown();
    ASSERT_TRUE(dropDown->isVisible());
    bool keptOpen = false;
    ColorDialog() = [&](QWidget*, const QColor&) -> std::optional<QColor> {
        // The dialog takes the activation away from the drop-down.
        QApplication::setActiveWindow(&window);
        // Sampled while the dialog is running, because the flag is set only for that time and is
        // off again after the click returns.
        keptOpen = dropDown->KeepOpen() && dropDown->isVisible();
        // An empty result stands for a cancelled dialog.
        return std::nullopt;
    };
    QTest::mouseClick(dropDown->Picker(), Qt::LeftButton, {}, MoreRow());
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(dropDown->isVisible());  // cancelled: still open
    EXPECT_FALSE(dropDown->KeepOpen());

    ColorDialog() = [&](QWidget*, const QColor&) -> std::optional<QColor> {
        QApplication::setActiveWindow(&window);
        keptOpen = dropDown->isVisible();
        return QColor(12, 34, 56);
    };
    QTest::mouseClick(dropDown->Picker(), Qt::LeftButton, {}, MoreRow());
    // The drop-down stays up during the dialog even when a colour is chosen; it closes once the
    // colour has been handed to the combo.
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(combo->Color(), QColor(12, 34, 56));
    EXPECT_FALSE(dropDown->isVisible());
}

TEST_F(ColorCombo, ActivatingAnotherWindowClosesTheDropDown) {
    combo->showPopup();
    ColorPaletteDropDown* dropDown = combo->DropDown();
    ASSERT_TRUE(dropDown->isVisible());
    // The drop-down is activated first so that the next line really takes the activation away from
    // it. With no dialog running, that loss closes it.
    QApplication::setActiveWindow(dropDown);
    QApplication::setActiveWindow(&window);
    EXPECT_FALSE(dropDown->isVisible());
}
