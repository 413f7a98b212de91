// The popup window: placement near every screen corner, resize zones,
// animation choice, the hide animation, nesting and the named host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include "foundation/framework/check.h"
#include "toolkit/controls/popups/named_control_host.h"
#include "toolkit/controls/popups/popup.h"

using namespace karvolin::windows::forms;

namespace {

struct PlacementCase {
    const char* name;
    QRect anchor;
    QRect working;
    QPoint topLeft;
    bool flipH, flipV;
};

// A 200 x 150 popup on a 1280 x 994 working area.
const PlacementCase kPlacements[] = {
    {"top-left", {10, 10, 100, 20}, {0, 0, 1280, 994}, {10, 30}, false, false},
    {"top-right", {1250, 10, 30, 20}, {0, 0, 1280, 994}, {1080, 30}, true, false},
    {"bottom-left", {10, 970, 100, 20}, {0, 0, 1280, 994}, {10, 820}, false, true},
    {"bottom-right", {1250, 970, 30, 20}, {0, 0, 1280, 994}, {1080, 820}, true, true},
    {"second screen", {1290, 10, 30, 20}, {1280, 0, 1024, 768}, {1290, 30}, false, false},
    // Larger than the room above or to the left: it stays on the area.
    {"tall above", {10, 100, 100, 20}, {0, 0, 1280, 200}, {10, 0}, false, true},
    {"wide", {100, 10, 30, 20}, {0, 0, 150, 994}, {0, 30}, true, false},
};

}  // namespace

TEST(PopupPlacement, NearEachCornerFlipsAndStaysOnTheWorkingArea) {
    for (const auto& c : kPlacements) {
        const PopupPlacement p = Popup::Place(c.anchor, QSize(200, 150), c.working);
        EXPECT_EQ(p.TopLeft, c.topLeft) << c.name;
        EXPECT_EQ(p.FlipHorizontal, c.flipH) << c.name;
        EXPECT_EQ(p.FlipVertical, c.flipV) << c.name;
        EXPECT_GE(p.TopLeft.x(), c.working.x()) << c.name;
        EXPECT_GE(p.TopLeft.y(), c.working.y()) << c.name;
    }
}

TEST(PopupPlacement, ResizeZonesFaceAwayFromTheAnchor) {
    struct Case {
        bool flipH, flipV;
        QPoint point;
        ResizeHit hit;
    };
    // Zones over a 200 x 150 client area.
    const Case cases[] = {
        // Opened below right: bottom, right and the bottom-right corner.
        {false, false, {199, 149}, ResizeHit::BottomRight},
        {false, false, {189, 139}, ResizeHit::BottomRight},
        {false, false, {100, 149}, ResizeHit::Bottom},
        {false, false, {100, 145}, ResizeHit::Bottom},
        {false, false, {100, 144}, ResizeHit::None},
        {false, false, {199, 70}, ResizeHit::Right},
        {false, false, {0, 0}, ResizeHit::None},
        {false, false, {0, 70}, ResizeHit::None},
        {false, false, {100, 0}, ResizeHit::None},
        // Flipped both ways (bottom-right corner of the screen): top, left, top-left.
        {true, true, {0, 0}, ResizeHit::TopLeft},
        {true, true, {11, 11}, ResizeHit::TopLeft},
        {true, true, {100, 5}, ResizeHit::Top},
        {true, true, {0, 70}, ResizeHit::Left},
        {true, true, {199, 149}, ResizeHit::None},
        {true, true, {199, 70}, ResizeHit::None},
        {true, true, {100, 149}, ResizeHit::None},
        // Above the anchor only: top, right, top-right.
        {false, true, {199, 0}, ResizeHit::TopRight},
        {false, true, {0, 0}, ResizeHit::Top},
        {false, true, {199, 70}, ResizeHit::Right},
        {false, true, {199, 149}, ResizeHit::Right},
        // Left of the anchor only: bottom, left, bottom-left.
        {true, false, {0, 149}, ResizeHit::BottomLeft},
        {true, false, {199, 149}, ResizeHit::Bottom},
        {true, false, {0, 0}, ResizeHit::Left},
    };
    const GripBounds zones(QRect(0, 0, 200, 150));
    for (const auto& c : cases)
        EXPECT_EQ(Popup::HitTest(zones, c.point, c.flipH, c.flipV), c.hit)
            << c.flipH << c.flipV << " at " << c.point.x() << "," << c.point.y();
}

TEST(PopupPlacement, ResizingKeepsTheLimitsAndTheFarEdge) {
    const QRect start(100, 100, 200, 150);
    // Dragging the top-left corner up and left grows towards it.
    EXPECT_EQ(Popup::ResizedGeometry(start, {-20, -10}, ResizeHit::TopLeft, {50, 50}, {0, 0}),
              QRect(80, 90, 220, 160));
    // Limits: the maximum stops growth, the far (right, bottom) edge stays.
    EXPECT_EQ(Popup::ResizedGeometry(start, {-100, -100}, ResizeHit::TopLeft, {50, 50}, {250, 180}),
              QRect(50, 70, 250, 180));
    EXPECT_EQ(Popup::ResizedGeometry(start, {-190, 0}, ResizeHit::Right, {50, 50}, {0, 0}), QRect(100, 100, 50, 150));
    // A maximum of 0 x 0, like Qt's own maximum, is no limit.
    EXPECT_EQ(Popup::ResizedGeometry(start, {500, 500}, ResizeHit::BottomRight, {}, {0, 0}),
              QRect(100, 100, 700, 650));
    EXPECT_EQ(Popup::ResizedGeometry(start, {500, 0}, ResizeHit::Right, {}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}),
              QRect(100, 100, 700, 150));
}

TEST(PopupPlacement, AnimationChoice) {
    using A = PopupAnimations;
    struct Case {
        const char* name;
        int animation;
        bool showing, flipH, flipV, menuAnimate, menuFade;
        int flags;
    };
    const int hide = int(AnimationFlags::Hide);
    const int slide = int(A::Slide), blend = int(A::Blend);
    const Case cases[] = {
        {"default fades", int(A::SystemDefault), true, false, false, true, true, blend},
        {"default slides down", int(A::SystemDefault), true, false, false, true, false, slide | 4},
        {"default hides upwards", int(A::SystemDefault), false, false, false, true, false, hide | slide | 8},
        {"flipped slides up", int(A::SystemDefault), true, false, true, true, false, slide | 8},
        {"menu animation off", int(A::SystemDefault), true, false, false, false, true, 0},
        {"none", int(A::None), true, false, false, true, true, 0},
        {"a direction alone", int(A::TopToBottom), true, false, false, true, true, 0},
        {"roll flipped sideways", int(A::Roll) | int(A::LeftToRight), true, true, false, true, true, 2},
        {"centre blend", int(A::Center) | blend, true, false, false, false, false, 16 | blend},
        {"slide left, flipped", slide | int(A::RightToLeft) | int(A::TopToBottom), false, true, true, false, false,
         hide | slide | 1 | 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Popup::AnimationFlagsFor(PopupAnimations(c.animation), c.showing, c.flipH, c.flipV, c.menuAnimate,
                                           c.menuFade),
                  c.flags)
            << c.name;
}

class PopupWidget : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
        QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
        window.setGeometry(50, 50, 200, 100);
        window.show();
    }
    QWidget window;  // the owner window the popups open from
    static QWidget* Content(QSize size) {
        auto* w = new QWidget;
        w->resize(size);
        w->setMinimumSize(80, 60);
        return w;
    }
};

TEST_F(PopupWidget, TakesItsContentAndRefusesNone) {
    QWidget parent;
    auto* content = new QWidget(&parent);
    content->resize(120, 90);
    content->setMaximumSize(300, 200);
    Popup popup(content);
    EXPECT_EQ(content->parentWidget(), &popup);
    EXPECT_EQ(popup.size(), QSize(120, 90));
    EXPECT_EQ(popup.MaximumResizeSize(), QSize(300, 200));
    EXPECT_EQ(content->minimumSize(), QSize(120, 90));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::Popup));
    try {
        Popup none(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const karvolin::framework::ArgumentNullError& e) {
        EXPECT_EQ(e.Parameter(), "content");
    }
    EXPECT_THROW(popup.Show(nullptr), karvolin::framework::ArgumentNullError);
}

TEST_F(PopupWidget, OpensAboveAndLeftAtTheBottomRightCornerAndResizesFromTopLeft) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    QWidget corner;
    corner.setGeometry(work.right() - 60, work.bottom() - 40, 60, 40);
    auto* anchor = new QPushButton(QStringLiteral("x"), &corner);
    anchor->setGeometry(10, 10, 40, 20);
    corner.show();

    auto* popup = new Popup(Content({200, 150}));
    popup->SetResizable(true);
    popup->Show(anchor);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->FlippedHorizontally());
    EXPECT_TRUE(popup->FlippedVertically());
    EXPECT_TRUE(work.contains(popup->geometry())) << popup->geometry().x() << "," << popup->geometry().y();
    EXPECT_LE(popup->geometry().bottom(), anchor->mapToGlobal(QPoint(0, 0)).y());

    // A drag from the top-left corner grows the popup up and left.
    const QRect before = popup->geometry();
    QWidget* content = popup->Content();
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(content, QPoint(-18, -8));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(-18, -8));
    EXPECT_EQ(popup->geometry(), QRect(before.x() - 20, before.y() - 10, 220, 160));
    EXPECT_EQ(content->size(), QSize(220, 160));
    // The bottom-right corner does not resize this popup.
    const QRect grown = popup->geometry();
    QTest::mousePress(content, Qt::LeftButton, {}, QPoint(218, 158));
    QTest::mouseMove(content, QPoint(240, 170));
    QTest::mouseRelease(content, Qt::LeftButton, {}, QPoint(240, 170));
    EXPECT_EQ(popup->geometry(), grown);
    popup->hide();
    delete popup;
}

TEST_F(PopupWidget, HideAnimationRunsBeforeTheWindowHides) {
    Popup popup(Content({100, 80}));
    popup.SetShowingAnimation(PopupAnimations::None);
    popup.SetHidingAnimation(PopupAnimations::Blend);
    QSignalSpy closed(&popup, &Popup::Closed);
    popup.Show(&window);
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.RunningAnimation(), nullptr);

    popup.hide();
    EXPECT_TRUE(popup.isVisible());
    ASSERT_NE(popup.RunningAnimation(), nullptr);
    EXPECT_EQ(closed.count(), 0);
    popup.RunningAnimation()->setCurrentTime(popup.AnimationDuration());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_DOUBLE_EQ(popup.windowOpacity(), 1.0);

    // Shown again and hidden twice: the second request hides at once.
    popup.Show(&window);
    popup.hide();
    EXPECT_TRUE(popup.isVisible());
    popup.hide();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.RunningAnimation(), nullptr);
}

TEST_F(PopupWidget, ShowingAnimationFollowsTheSystemMenuEffects) {
    Popup popup(Content({100, 80}));
    popup.Show(&window);
    EXPECT_EQ(popup.RunningAnimation(), nullptr);  // menu animation off
    popup.hide();
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, true);
    popup.Show(&window);
    ASSERT_NE(popup.RunningAnimation(), nullptr);
    EXPECT_LT(popup.windowOpacity(), 1.0);
    popup.RunningAnimation()->setCurrentTime(popup.AnimationDuration());
    EXPECT_DOUBLE_EQ(popup.windowOpacity(), 1.0);
    popup.hide();
}

TEST_F(PopupWidget, NestedPopupMakesTheOuterOneFixedUntilItCloses) {
    auto* outerContent = Content({200, 150});
    auto* button = new QPushButton(QStringLiteral("more"), outerContent);
    button->setGeometry(10, 10, 60, 24);
    Popup outer(outerContent);
    outer.SetResizable(true);
    outer.Show(&window);
    Popup inner(Content({100, 80}));
    inner.Show(button);
    EXPECT_EQ(inner.ParentPopup(), &outer);
    EXPECT_EQ(outer.ChildPopup(), &inner);
    EXPECT_FALSE(outer.Resizable());
    inner.hide();
    EXPECT_TRUE(outer.Resizable());
    // Closing the outer popup closes an open inner one.
    inner.Show(button);
    outer.hide();
    EXPECT_FALSE(inner.isVisible());
}

TEST_F(PopupWidget, AltKeysAreNotItsOwnAndAltF4Closes) {
    Popup popup(Content({100, 80}));
    popup.Show(&window);
    QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier);
    QApplication::sendEvent(&popup, &altX);
    EXPECT_FALSE(altX.isAccepted());
    EXPECT_TRUE(popup.isVisible());
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(&popup, &altF4);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupWidget, DisposedContentDisposesThePopup) {
    QPointer<Popup> popup = new Popup(Content({100, 80}));
    delete popup->Content();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(NamedControlHost, HostsTheControlUnderAName) {
    QMenu menu;
    auto* label = new QPushButton(QStringLiteral("inside"));
    auto* host = new NamedControlHost(label, QStringLiteral("content"), &menu);
    menu.addAction(host);
    EXPECT_EQ(host->Control(), label);
    EXPECT_EQ(host->Name(), QStringLiteral("content"));
    EXPECT_EQ(menu.findChild<NamedControlHost*>(QStringLiteral("content")), host);
    EXPECT_THROW(NamedControlHost(nullptr), karvolin::framework::ArgumentNullError);
}
