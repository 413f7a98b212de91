// Helpers over widget trees, the overlay loading circle and the buffered
// paint-on control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "toolkit/controls/utilities/buffered_paint_on_control.h"
#include "toolkit/controls/utilities/control_helpers.h"
#include "toolkit/controls/utilities/overlay_loading_circle.h"

using namespace karvolin::windows::forms;

TEST(ControlHelpers, AncestryAndCoordinates) {
    QWidget window;
    window.resize(300, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(20, 30, 200, 100);
    auto* inner = new QWidget(panel);
    inner->setGeometry(5, 6, 50, 50);
    auto* other = new QWidget(&window);
    other->setGeometry(100, 150, 50, 40);
    window.show();

    // A widget counts as its own ancestor, and a null descendant gives false. The order of the
    // arguments matters: ancestor first.
    EXPECT_TRUE(ControlHelpers::IsSelfOrAncestorOf(inner, inner));
    EXPECT_TRUE(ControlHelpers::IsSelfOrAncestorOf(&window, inner));
    EXPECT_FALSE(ControlHelpers::IsSelfOrAncestorOf(inner, panel));
    EXPECT_FALSE(ControlHelpers::IsSelfOrAncestorOf(inner, nullptr));
    EXPECT_FALSE(ControlHelpers::IsSelfOrAncestorOf(other, inner));

    // Inner starts at (20 + 5, 30 + 6) = (25, 36) in the window and other at (100, 150), so the
    // result is (-74, -112). Negative coordinates are kept, not clipped.
    EXPECT_EQ(ControlHelpers::TranslatePoint(inner, other, QPoint(1, 2)), QPoint(25 + 1 - 100, 36 + 2 - 150));
    // Moves the origin by (100 - 20, 150 - 30) = (80, 120) and leaves the size alone.
    EXPECT_EQ(ControlHelpers::TranslateRectangle(other, panel, QRect(0, 0, 10, 10)), QRect(80, 120, 10, 10));
    // The widget is 50 wide, so its columns run from 0 to 49 and x 50 is already outside.
    EXPECT_TRUE(ControlHelpers::IsPointOver(inner, inner->mapToGlobal(QPoint(49, 49))));
    EXPECT_FALSE(ControlHelpers::IsPointOver(inner, inner->mapToGlobal(QPoint(50, 10))));
    EXPECT_TRUE(ControlHelpers::IsAliveAndVisible(inner));
    inner->hide();
    EXPECT_TRUE(ControlHelpers::IsAlive(inner));
    EXPECT_FALSE(ControlHelpers::IsAliveAndVisible(inner));
    EXPECT_FALSE(ControlHelpers::IsAlive(nullptr));

    auto& adapter = ControlLayoutAdapter::Default();
    EXPECT_EQ(&adapter, &ControlLayoutAdapter::Default());
    adapter.SetSize(other, QSize(70, 20));
    adapter.SetLocation(other, QPoint(3, 4));
    EXPECT_EQ(other->geometry(), QRect(3, 4, 70, 20));
    QObject notAWidget;
    // A default QSize is invalid, with -1 for both sides, which sets "no answer" apart from a real
    // size of zero.
    EXPECT_EQ(adapter.GetPreferredSize(&notAWidget), QSize());
}

TEST(ControlHelpers, SelectNextControlOrParent) {
    // window: [first: [a], second: [b, c, disabled]]
    QWidget window;
    auto* first = new QWidget(&window);
    auto* a = new QLineEdit(first);
    auto* second = new QWidget(&window);
    auto* b = new QLineEdit(second);
    auto* c = new QLineEdit(second);
    auto* disabled = new QLineEdit(second);
    disabled->setEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        QWidget* from;
        QWidget* expected;
    };
    const Case cases[] = {
        {a, b},  // alone in its parent: the next one after the parent
        {b, c},  // the next one in the parent
        {c, b},  // wraps round inside the parent, skipping a disabled one
    };
    for (const Case& k : cases) {
        // Clears the previous result first. Two of the cases expect b, so a call that did nothing
        // could otherwise pass on focus left over from before.
        window.setFocus();
        ControlHelpers::SelectNextControlOrParent(k.from);
        // Asks the window for its own focus widget rather than the application, so the check does
        // not need the window to be active.
        EXPECT_EQ(window.focusWidget(), k.expected);
    }
    ControlHelpers::SelectNextControlOrParent(nullptr);
}

TEST(OverlayLoadingCircle, SitsCentredOverItsTargetWhileTheSourceIsHidden) {
    QWidget window;
    window.resize(400, 300);
    auto* frame = new QWidget(&window);
    frame->setGeometry(10, 20, 300, 200);
    auto* target = new QWidget(frame);
    target->setGeometry(40, 30, 200, 100);
    auto* source = new QWidget(frame);
    source->setGeometry(0, 0, 10, 10);
    // The circle is a child of the window and the target a child of the frame, so the target's
    // position has to be translated into the window's coordinates.
    auto* circle = new OverlayLoadingCircle(&window);
    circle->resize(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(circle->AutoActivate());

    circle->SetOverlayTarget(target);
    // Target at (50, 50) in the window, 200 x 100: the centre spot is (130, 85).
    EXPECT_EQ(circle->geometry(), QRect(130, 85, 40, 30));
    target->setGeometry(0, 0, 100, 60);
    // The target now starts at (10, 20) in the window: 10 + (100 - 40) / 2 = 40 and 20 + (60 - 30)
    // / 2 = 35. The circle follows without SetOverlayTarget being called again.
    EXPECT_EQ(circle->geometry(), QRect(40, 35, 40, 30));
    frame->move(0, 0);
    target->move(10, 10);
    // Needs the frame's new place as well as the target's: (0 + 10 + 30, 0 + 10 + 15) = (40, 25).
    EXPECT_EQ(circle->geometry(), QRect(40, 25, 40, 30));

    // Shown and spinning while the source is hidden, hidden and stopped
    // once it shows.
    source->hide();
    circle->SetVisibilitySource(source);
    EXPECT_TRUE(circle->isVisible());
    EXPECT_TRUE(circle->Active());
    source->show();
    EXPECT_FALSE(circle->isVisible());
    EXPECT_FALSE(circle->Active());
    source->hide();
    EXPECT_TRUE(circle->Active());

    // Without AutoActivate the spinning is left to the owner.
    circle->SetAutoActivate(false);
    source->show();
    // Visibility still follows the source; just the spinning stays as it was.
    EXPECT_FALSE(circle->isVisible());
    EXPECT_TRUE(circle->Active());
    circle->SetActive(false);
    circle->SetAutoActivate(true);
    // Without a source the circle stays hidden, and AutoActivate, on again, does not start it.
    circle->SetVisibilitySource(nullptr);
    EXPECT_FALSE(circle->isVisible());
    EXPECT_FALSE(circle->Active());
}

TEST(BufferedPaintOnControl, WhatItLeavesUnpaintedShowsTheParent) {
    class Dot : public BufferedPaintOnControl {
    public:
        using BufferedPaintOnControl::BufferedPaintOnControl;

    protected:
        void OnPaint(PaintEventArgs& e) override { e.Painter.fillRect(QRect(10, 10, 20, 20), Qt::blue); }
    };
    QWidget parent;
    parent.resize(100, 100);
    // Makes the parent fill itself with the palette's window colour, so red in the picture means
    // the parent shows through.
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::red);
    parent.setPalette(p);
    auto* dot = new Dot(&parent);
    dot->setGeometry(20, 20, 50, 50);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QImage shot = parent.grab().toImage();
    // The control starts at (20, 20), so this is its point (20, 20), inside the blue square that
    // covers 10 to 29. The next two are its points (5, 5) and (45, 45): within the control,
    // outside the square.
    EXPECT_EQ(shot.pixelColor(40, 40), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(25, 25), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(65, 65), QColor(Qt::red));
}
