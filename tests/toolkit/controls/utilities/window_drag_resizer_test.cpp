// The drag resizer: the nine-part frame arithmetic, and moves and resizes
// driven by the mouse through the control's own events.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "toolkit/controls/utilities/window_drag_resizer.h"

using namespace karvolin::windows::forms;
using Part = CornerDirectionPart;

TEST(ResizeFrameMath, PartsOfAFrame) {
    const QRect r(10, 20, 100, 50);
    const QMargins p(4, 3, 6, 5);
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::Client), QRect(14, 23, 90, 42));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::Left), QRect(10, 23, 4, 42));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::Right), QRect(104, 23, 6, 42));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::Top), QRect(14, 20, 90, 3));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::Bottom), QRect(14, 65, 90, 5));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::TopLeft), QRect(10, 20, 4, 3));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::TopRight), QRect(104, 20, 6, 3));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::BottomLeft), QRect(10, 65, 4, 5));
    EXPECT_EQ(ResizeFrameMath::PartBounds(r, p, Part::BottomRight), QRect(104, 65, 6, 5));
    EXPECT_TRUE(ResizeFrameMath::PartBounds(r, p, Part::Nowhere).isEmpty());
    EXPECT_EQ(ResizeFrameMath::Inflate(ResizeFrameMath::Deflate(r, p), p), r);
    EXPECT_EQ(ResizeFrameMath::Grow(ResizeFrameMath::Shrink(r.size(), p), p), r.size());
    EXPECT_EQ(ResizeFrameMath::Deflate(r, 2), QRect(12, 22, 96, 46));
}

TEST(CornerCursors, HitTestAndCursorOfEachPart) {
    const QRect r(0, 0, 100, 60);
    const QMargins p(5, 5, 5, 5);
    struct Case {
        QPoint point;
        Part part;
        Qt::CursorShape cursor;
    } cases[] = {
        {{2, 2}, Part::TopLeft, Qt::SizeFDiagCursor},     {{50, 2}, Part::Top, Qt::SizeVerCursor},
        {{97, 2}, Part::TopRight, Qt::SizeBDiagCursor},   {{2, 30}, Part::Left, Qt::SizeHorCursor},
        {{50, 30}, Part::Client, Qt::ArrowCursor},        {{97, 30}, Part::Right, Qt::SizeHorCursor},
        {{2, 57}, Part::BottomLeft, Qt::SizeBDiagCursor}, {{50, 57}, Part::Bottom, Qt::SizeVerCursor},
        {{97, 57}, Part::BottomRight, Qt::SizeFDiagCursor}, {{150, 30}, Part::Nowhere, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        const Part part = CornerCursors::HitTest(r, p, c.point);
        EXPECT_EQ(part, c.part) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(CornerCursors::CursorFor(part), c.cursor);
    }
    // Without a border the whole control is client area.
    EXPECT_EQ(CornerCursors::HitTest(r, QMargins(), QPoint(0, 0)), Part::Client);
}

namespace {

// A child control of 100 x 60 at (50, 40), border 6, minimum 40 x 30.
struct Rig {
    Rig() {
        parent.resize(400, 300);
        control = new QWidget(&parent);
        control->setGeometry(50, 40, 100, 60);
        control->setMinimumSize(40, 30);
        resizer = new WindowDragResizer(control);
        resizer->ResizeBorder = PaddingF::All(6);
        parent.show();
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, from);
        // Moves carry the held button; QTest::mouseMove does not.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), control->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, to);
    }
    QWidget parent;
    QWidget* control;
    WindowDragResizer* resizer;
};

}  // namespace

struct DragCase {
    const char* name;
    QPoint from;  // in the control, before the drag
    QPoint by;    // mouse offset
    QRect result;
};
class ResizerDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(ResizerDrag, MovesTheHandleOrTheControl) {
    Rig rig;
    const DragCase& c = GetParam();
    rig.Drag(c.from, c.from + c.by);
    EXPECT_EQ(rig.control->geometry(), c.result);
    EXPECT_FALSE(rig.resizer->IsMoving());
    EXPECT_FALSE(rig.resizer->IsResizing());
}

INSTANTIATE_TEST_SUITE_P(
    Handles, ResizerDrag,
    ::testing::Values(DragCase{"Client", {50, 30}, {15, -10}, QRect(65, 30, 100, 60)},
                      DragCase{"Left", {2, 30}, {-10, 5}, QRect(40, 40, 110, 60)},
                      DragCase{"Right", {98, 30}, {20, 5}, QRect(50, 40, 120, 60)},
                      DragCase{"Top", {50, 2}, {7, -12}, QRect(50, 28, 100, 72)},
                      DragCase{"Bottom", {50, 58}, {7, 12}, QRect(50, 40, 100, 72)},
                      DragCase{"TopLeft", {2, 2}, {10, 10}, QRect(60, 50, 90, 50)},
                      DragCase{"TopRight", {98, 2}, {10, -10}, QRect(50, 30, 110, 70)},
                      DragCase{"BottomLeft", {2, 58}, {-10, 10}, QRect(40, 40, 110, 70)},
                      DragCase{"BottomRight", {98, 58}, {-10, -10}, QRect(50, 40, 90, 50)},
                      // Past the minimum: the fixed edges stay.
                      DragCase{"LeftBeyondMinimum", {2, 30}, {200, 0}, QRect(110, 40, 40, 60)},
                      DragCase{"TopLeftInsideOut", {2, 2}, {300, -20}, QRect(110, 20, 40, 80)},
                      DragCase{"BottomRightBeyondMinimum", {98, 58}, {-90, -90}, QRect(50, 40, 40, 30)}),
    [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

TEST(WindowDragResizer, WithoutBorderEverythingMovesAndHandlersMayClamp) {
    Rig rig;
    rig.resizer->ResizeBorder = PaddingF();
    int started = 0, ended = 0;
    rig.resizer->MoveStarted.Add([&](WindowDragResizer*) { ++started; });
    rig.resizer->MoveEnded.Add([&](WindowDragResizer*) { ++ended; });
    rig.resizer->BoundsChanging.Add([&](WindowDragResizer*, RectangleChangedEventArgs& e) {
        QRect r = e.Rectangle;
        r.moveLeft(std::max(0, r.left()));
        e.Rectangle = r;
    });
    rig.Drag(QPoint(1, 1), QPoint(-200, 11));
    EXPECT_EQ(rig.control->geometry(), QRect(0, 50, 100, 60));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

TEST(WindowDragResizer, DisabledOrNoResizeIgnoresHandles) {
    Rig rig;
    rig.resizer->AllowResize = false;
    rig.Drag(QPoint(98, 30), QPoint(118, 30));
    EXPECT_EQ(rig.control->geometry(), QRect(50, 40, 100, 60));
    rig.resizer->AllowResize = true;
    rig.resizer->Enabled = false;
    rig.Drag(QPoint(50, 30), QPoint(70, 30));
    EXPECT_EQ(rig.control->geometry(), QRect(50, 40, 100, 60));
}

TEST(WindowDragResizer, HoverCursorFollowsTheHitTest) {
    Rig rig;
    QMouseEvent hover(QEvent::MouseMove, QPointF(2, 2), rig.control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rig.control, &hover);
    EXPECT_EQ(rig.control->cursor().shape(), Qt::SizeFDiagCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rig.control, &leave);
    EXPECT_EQ(rig.control->cursor().shape(), Qt::ArrowCursor);
}

TEST(FormDragResizer, DoubleClickTogglesAMaximisedBorderlessForm) {
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(200, 120);
    FormDragResizer resizer(&form);
    resizer.ResizeBorder = PaddingF::All(5);
    resizer.DoubleClickMaximize = true;
    form.show();
    form.setWindowState(Qt::WindowMaximized);
    // Not normal: the border is no handle.
    EXPECT_EQ(resizer.HitTest(QPoint(1, 1)), WindowDragResizer::HTCLIENT);
    QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(resizer.HitTest(QPoint(1, 1)), WindowDragResizer::HTTOPLEFT);
    QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}
