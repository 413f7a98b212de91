// The table-size picker: geometry, selection, growth and limits; its
// drop-down; and the drop-down presenters of tool buttons.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "toolkit/controls/popups/drop_down_presenter.h"
#include "toolkit/controls/popups/named_control_host.h"
#include "toolkit/controls/popups/pool_picker.h"

using namespace karvolin::windows::forms;

namespace {

// The centre of a cell of the default grid (cell 24, margin 2).
QPoint Cell(int column, int row) { return {4 + column * 24 + 12, 2 + row * 24 + 12}; }

}  // namespace

TEST(PoolPicker, GeometryAndHitTest) {
    PoolPicker picker;
    EXPECT_EQ(picker.GridRectangle(), QRect(4, 2, 120, 96));
    EXPECT_EQ(picker.PreferredSize(), QSize(126, 100 + picker.fontMetrics().height()));
    EXPECT_EQ(picker.size(), picker.PreferredSize());
    picker.SetShowText(false);
    EXPECT_EQ(picker.size(), QSize(124, 100));
    struct Case {
        QPoint point;
        HitPart part;
        int column, row;
    };
    const Case cases[] = {
        {{4, 2}, HitPart::Pool, 0, 0},      {{27, 25}, HitPart::Pool, 0, 0},   {{28, 26}, HitPart::Pool, 1, 1},
        {{123, 97}, HitPart::Pool, 4, 3},   {{124, 50}, HitPart::Border, -1, -1}, {{3, 50}, HitPart::Border, -1, -1},
        {{50, 98}, HitPart::Button, -1, -1}, {{130, 110}, HitPart::Button, -1, -1}, {{50, 1}, HitPart::Border, -1, -1},
    };
    for (const auto& c : cases) {
        const PoolHitInfo hit = picker.HitTest(c.point);
        EXPECT_EQ(hit.Part, c.part) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.Column, c.column) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.Row, c.row) << c.point.x() << "," << c.point.y();
    }
}

TEST(PoolPicker, SelectionCaptionAndPool) {
    PoolPicker picker;
    QSignalSpy captions(&picker, &PoolPicker::CaptionChanged);
    EXPECT_EQ(picker.Caption(), QStringLiteral("Cancel"));
    picker.SetSelection({3, 2});
    EXPECT_EQ(picker.Caption(), QStringLiteral("3 x 2 Table"));
    picker.SetSelection({12, 6});  // clamped to the 10 x 10 maximum; the pool grows to hold it
    EXPECT_EQ(picker.Selection(), QSize(10, 6));
    EXPECT_EQ(picker.PoolSize(), QSize(10, 6));
    picker.SetSelection({0, 3});
    EXPECT_EQ(picker.Caption(), QStringLiteral("Cancel"));
    picker.SetSelection({0, 0});
    picker.SetCancelText(QStringLiteral("No table"));
    EXPECT_EQ(picker.Caption(), QStringLiteral("No table"));
    EXPECT_EQ(captions.count(), 4);
}

TEST(PoolPicker, LimitsAreCheckedOnlyAgainstRealLimits) {
    PoolPicker picker;
    struct Case {
        const char* name;
        bool minimum;  // else the maximum
        QSize value;
        bool accepted;
    };
    // Against the default maximum 10 x 10 and minimum 0 x 0, in order.
    const Case cases[] = {
        {"negative minimum", true, {-1, 0}, false},
        {"minimum at the maximum", true, {10, 2}, false},
        {"minimum below the maximum", true, {3, 2}, true},
        {"negative maximum", false, {5, -1}, false},
        {"maximum at the minimum", false, {3, 8}, false},
        {"maximum without a width limit", false, {0, 8}, true},
        // The maximum's width is no limit now: any minimum width will do.
        {"wide minimum", true, {12, 2}, true},
        {"minimum height at the maximum", true, {12, 8}, false},
    };
    for (const auto& c : cases) {
        const QSize before = c.minimum ? picker.MinimumPoolSize() : picker.MaximumPoolSize();
        bool threw = false;
        try {
            if (c.minimum)
                picker.SetMinimumPoolSize(c.value);
            else
                picker.SetMaximumPoolSize(c.value);
        } catch (const std::out_of_range&) {
            threw = true;
        }
        EXPECT_EQ(!threw, c.accepted) << c.name;
        EXPECT_EQ(c.minimum ? picker.MinimumPoolSize() : picker.MaximumPoolSize(), c.accepted ? c.value : before)
            << c.name;
    }
    EXPECT_EQ(picker.ClampSize({1, 9}), QSize(12, 8));
    EXPECT_EQ(picker.ClampSize({20, 3}), QSize(20, 3));
    EXPECT_EQ(picker.PoolSize(), QSize(12, 4));

    PoolPicker other;
    other.SetPoolSize({8, 4});
    other.SetMaximumPoolSize({6, 6});
    EXPECT_EQ(other.PoolSize(), QSize(6, 4));
    EXPECT_THROW(other.SetCellSize(4), std::out_of_range);
    EXPECT_THROW(other.SetCellMargin(24), std::out_of_range);
    EXPECT_THROW(other.SetCellMargin(0), std::out_of_range);
    EXPECT_EQ(other.CellSize(), 24);
    EXPECT_EQ(other.CellMargin(), 2);
    other.SetCellMargin(23);
    EXPECT_EQ(other.CellMargin(), 23);
}

TEST(PoolPicker, DraggingSelectsAndReleasingOffTheGridCancels) {
    PoolPicker picker;
    picker.SetGrowOnHover(false);
    picker.show();
    QSignalSpy picked(&picker, &PoolPicker::SizePicked);
    QSignalSpy cancelled(&picker, &PoolPicker::Cancelled);
    QTest::mousePress(&picker, Qt::LeftButton, {}, Cell(0, 0));
    QTest::mouseMove(&picker, Cell(2, 1));
    EXPECT_EQ(picker.Selection(), QSize(3, 2));
    EXPECT_EQ(picker.Caption(), QStringLiteral("3 x 2 Table"));
    QTest::mouseMove(&picker, QPoint(2, 50));
    EXPECT_EQ(picker.Caption(), QStringLiteral("Cancel"));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(2, 50));
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(picked.count(), 0);

    QTest::mouseMove(&picker, Cell(1, 2));
    QTest::mousePress(&picker, Qt::LeftButton, {}, Cell(1, 2));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, Cell(1, 2));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toSize(), QSize(2, 3));
    QTest::mouseClick(&picker, Qt::RightButton, {}, Cell(1, 2));
    EXPECT_EQ(cancelled.count(), 2);
}

TEST(PoolPicker, GrowsNearItsEdgesWithinTheMaximum) {
    PoolPicker picker;
    picker.show();
    // Near the right edge of five columns: two more (the margin cell included).
    QTest::mouseMove(&picker, QPoint(110, 30));
    EXPECT_EQ(picker.PoolSize(), QSize(7, 4));
    EXPECT_EQ(picker.Selection(), QSize(5, 2));
    picker.SetPoolSize({10, 4});
    QTest::mouseMove(&picker, QPoint(4 + 240 - 3, 30));
    EXPECT_EQ(picker.PoolSize().width(), 10);
    // Rows still grow below.
    QTest::mouseMove(&picker, QPoint(30, 2 + 96 - 3));
    EXPECT_EQ(picker.PoolSize(), QSize(10, 6));
    // Without GrowOnHover only a drag grows it.
    picker.SetGrowOnHover(false);
    QTest::mouseMove(&picker, QPoint(30, 2 + 144 - 3));
    EXPECT_EQ(picker.PoolSize().height(), 6);
    QTest::mousePress(&picker, Qt::LeftButton, {}, QPoint(30, 2 + 144 - 3));
    EXPECT_EQ(picker.PoolSize().height(), 8);
    picker.SetDesignMode(true);
    QTest::mouseMove(&picker, QPoint(30, 2 + 192 - 3));
    EXPECT_EQ(picker.PoolSize().height(), 8);
}

TEST(PoolPicker, KeysMoveTheSelectionEnterPicksEscapeCancels) {
    PoolPicker picker;
    picker.show();
    QSignalSpy picked(&picker, &PoolPicker::SizePicked);
    QSignalSpy cancelled(&picker, &PoolPicker::Cancelled);
    struct Step {
        Qt::Key key;
        QSize selection;
    };
    const Step steps[] = {
        {Qt::Key_Right, {1, 1}}, {Qt::Key_Right, {2, 1}}, {Qt::Key_Down, {2, 2}}, {Qt::Key_Up, {2, 1}},
        {Qt::Key_Up, {2, 0}},    {Qt::Key_Up, {2, 0}},    {Qt::Key_Left, {1, 0}}, {Qt::Key_Down, {1, 1}},
    };
    for (const auto& s : steps) {
        QTest::keyClick(&picker, s.key);
        EXPECT_EQ(picker.Selection(), s.selection) << s.key;
    }
    EXPECT_FALSE(picker.Tracking());
    // Past the pool: it grows to hold the selection.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&picker, Qt::Key_Right);
    EXPECT_EQ(picker.Selection(), QSize(6, 1));
    EXPECT_EQ(picker.PoolSize(), QSize(6, 4));
    // While not tracking the mouse does not move the selection.
    QTest::mouseMove(&picker, Cell(0, 0));
    EXPECT_EQ(picker.Selection(), QSize(6, 1));
    QTest::keyClick(&picker, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toSize(), QSize(6, 1));
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    picker.hide();
    picker.show();
    EXPECT_TRUE(picker.Tracking());
}

TEST(PoolPickerDropDown, APickClosesItAndGrowthWidensIt) {
    PoolPickerDropDown dropDown;
    dropDown.popup(QPoint(100, 100));
    ASSERT_TRUE(dropDown.isVisible());
    PoolPicker* picker = dropDown.Picker();
    EXPECT_TRUE(picker->hasFocus());
    const int width = dropDown.width();
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(picker, Qt::Key_Right);
    EXPECT_GT(dropDown.width(), width);
    QSignalSpy picked(picker, &PoolPicker::SizePicked);
    QTest::keyClick(picker, Qt::Key_Enter);
    EXPECT_EQ(picked.count(), 1);
    EXPECT_FALSE(dropDown.isVisible());
    dropDown.popup(QPoint(100, 100));
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_FALSE(dropDown.isVisible());
}

TEST(DropDownPresenter, OneKindPerButtonAndTheControlInsideTheDropDown) {
    QWidget bar;
    bar.setGeometry(100, 100, 200, 40);
    auto* split = new QToolButton(&bar);
    split->setPopupMode(QToolButton::MenuButtonPopup);
    split->setGeometry(0, 0, 40, 24);
    auto* instant = new QToolButton(&bar);
    instant->setPopupMode(QToolButton::InstantPopup);
    instant->setGeometry(50, 0, 40, 24);
    auto* plain = new QToolButton(&bar);
    plain->setPopupMode(QToolButton::DelayedPopup);
    bar.show();

    auto* label = new QLabel(QStringLiteral("inside"));
    DropDownPresenter* forSplit = DropDownPresenter::Create(label, split);
    ASSERT_NE(dynamic_cast<SplitButtonPresenter*>(forSplit), nullptr);
    EXPECT_EQ(forSplit->Host()->Control(), label);
    EXPECT_EQ(DropDownPresenter::Create(new QLabel, plain), nullptr);
    DropDownPresenter* forInstant = DropDownPresenter::Create(new QLabel(QStringLiteral("other")), instant);
    ASSERT_NE(dynamic_cast<DropDownButtonPresenter*>(forInstant), nullptr);
    EXPECT_EQ(instant->menu(), forInstant->DropDown());

    // Resting on the split button opens its drop-down below it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(split, &enter);
    ToolWindowDropDown* dropDown = forSplit->DropDown();
    ASSERT_TRUE(dropDown->isVisible());
    EXPECT_EQ(dropDown->geometry().topLeft(), split->mapToGlobal(QPoint(0, split->height())));
    QCursor::setPos(split->mapToGlobal(QPoint(5, 5)));
    forSplit->CloseIfMouseOutside();
    EXPECT_TRUE(dropDown->isVisible());
    QCursor::setPos(QPoint(5, 5));
    forSplit->CloseIfMouseOutside();
    EXPECT_FALSE(dropDown->isVisible());

    // The drop-down button opens through the button's own drop-down.
    bool opened = false;
    QTimer::singleShot(0, forInstant->DropDown(), [&] {
        opened = forInstant->DropDown()->isVisible();
        forInstant->DropDown()->close();
    });
    forInstant->ShowDropDown();
    EXPECT_TRUE(opened);
}
