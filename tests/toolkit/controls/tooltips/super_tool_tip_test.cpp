// Super tool tips on hand-driven timers: the show delay, a disabled info,
// the fade, placement by direction, what the content shows, and what
// disposing a provider releases; the plain tool-tip provider.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "tests/testkit/manual_timer.h"
#include "toolkit/controls/tooltips/super_tool_tip_drop_down.h"
#include "toolkit/controls/tooltips/super_tool_tip_provider.h"
#include "toolkit/controls/tooltips/tool_tip_provider.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ManualTimer;
using karvolin::testkit::ScopedManualTimers;

namespace {

// Everything but the two texts keeps its default, so a test sets just the field it is about, such
// as Enabled or DropDownDirection.
std::shared_ptr<SuperToolTipInfo> Tip(const QString& header, const QString& body = QStringLiteral("Body text")) {
    auto info = std::make_shared<SuperToolTipInfo>();
    info->HeaderText = header;
    info->BodyText = body;
    return info;
}

// Delivery is synchronous and passes through the target's event filters, so a test can check the
// provider on the next line without running the event loop.
void Send(QObject* target, QEvent::Type type) {
    QEvent e(type);
    QApplication::sendEvent(target, &e);
}

// A top-level window with two buttons at known places.
struct Stage {
    // Declared before the buttons because they take its address as their parent. It also deletes
    // them, so a test must not.
    QWidget window;
    QPushButton* a = new QPushButton(QStringLiteral("A"), &window);
    QPushButton* b = new QPushButton(QStringLiteral("B"), &window);
    Stage() {
        // With the client area at (100, 100), button A has its top-left corner at (120, 140) on
        // the screen and the spot just below it at (120, 170).
        window.setGeometry(100, 100, 400, 300);
        a->setGeometry(20, 40, 80, 30);
        b->setGeometry(200, 40, 80, 30);
        window.show();
    }
};

}  // namespace

class SuperToolTips : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the provider goes first, while the timer factory
    // it got its timers from still exists. Swapping the two would break both construction and
    // teardown.
    ScopedManualTimers timers;
    // Made after the timers, so its delay (0) and fade (1) tick by hand.
    std::unique_ptr<SuperToolTipProvider> provider = std::make_unique<SuperToolTipProvider>();
    // The index is the order of creation: the provider makes its delay timer first and its fade
    // timer second. A change of that order would silently swap these two accessors.
    ManualTimer* Delay() { return timers.Factory().At(0); }
    ManualTimer* FadeTimer() { return timers.Factory().At(1); }
};

TEST_F(SuperToolTips, MovingToAnotherItemWithinTheDelayShowsOnlyTheSecond) {
    Stage s;
    auto first = Tip(QStringLiteral("First"));
    auto second = Tip(QStringLiteral("Second"));
    provider->SetSuperToolTip(s.a, first);
    provider->SetSuperToolTip(s.b, second);
    ASSERT_EQ(Delay()->Interval(), 500);
    Send(s.a, QEvent::Enter);
    // Entering arms the delay and nothing more. The window itself is made when the delay first
    // fires, which is why HasWindow is still false further down.
    EXPECT_TRUE(Delay()->Enabled());
    Send(s.a, QEvent::Leave);
    Send(s.b, QEvent::Enter);  // before the delay has elapsed
    EXPECT_EQ(provider->CurrentOwner(), s.b);
    EXPECT_FALSE(provider->HasWindow());
    EXPECT_TRUE(Delay()->Fire());
    ASSERT_TRUE(provider->HasWindow());
    EXPECT_TRUE(provider->Window().IsShown());
    EXPECT_EQ(provider->Window().Info(), second);
    EXPECT_FALSE(Delay()->Enabled());  // one shot
    EXPECT_EQ(provider->Window().Content()->HeaderLabel()->text(), QStringLiteral("Second"));

    // Pressing the item closes the window.
    QTest::mousePress(s.b, Qt::LeftButton);
    EXPECT_FALSE(provider->Window().IsShown());
    EXPECT_EQ(provider->CurrentOwner(), nullptr);
}

TEST_F(SuperToolTips, ADisabledInfoShowsNothingAndLeavesTheCurrentOwner) {
    Stage s;
    auto off = Tip(QStringLiteral("Off"));
    off->Enabled = false;
    provider->SetSuperToolTip(s.a, off);
    provider->SetSuperToolTip(s.b, Tip(QStringLiteral("On")));
    provider->Show(s.b);
    // Asking for the disabled tip returns without touching B's pending request, so the delay fired
    // below still brings up B's tip.
    provider->Show(s.a);
    EXPECT_EQ(provider->CurrentOwner(), s.b);
    Delay()->Fire();
    EXPECT_EQ(provider->Window().Info(), provider->GetSuperToolTip(s.b));
    // Leaving B is what clears the owner here. Entering A then neither claims ownership nor arms
    // the delay.
    Send(s.b, QEvent::Leave);
    Send(s.a, QEvent::Enter);
    EXPECT_EQ(provider->CurrentOwner(), nullptr);
    EXPECT_FALSE(Delay()->Enabled());
    EXPECT_FALSE(provider->Window().IsShown());
}

TEST_F(SuperToolTips, FadeOutClosesTheWindowOnlyWhenFullyTransparent) {
    Stage s;
    provider->Fade = true;
    provider->SetSuperToolTip(s.a, Tip(QStringLiteral("Fading")));
    Send(s.a, QEvent::Enter);
    Delay()->Fire();
    ISuperToolTipWindow& w = provider->Window();
    EXPECT_TRUE(w.IsShown());
    // With Fade on, the window is shown at once but fully transparent, and the fade timer raises
    // its opacity from there.
    EXPECT_DOUBLE_EQ(w.Opacity(), 0.0);
    EXPECT_EQ(FadeTimer()->Interval(), 50);
    int ticks = 0;
    // Fire returns false once the timer has stopped. Calls 1 to 10 take the opacity from 0.1 to
    // 1.0, call 11 stops the timer and still counts, and call 12 ends the loop. The limit of 50
    // keeps a timer that never stops from hanging the test.
    while (FadeTimer()->Fire() && ticks < 50)
        ++ticks;
    EXPECT_EQ(ticks, 11);  // ten steps of 0.1, then the tick that stops
    EXPECT_DOUBLE_EQ(w.Opacity(), 1.0);
    EXPECT_FALSE(provider->IsFading());

    Send(s.a, QEvent::Leave);
    EXPECT_TRUE(provider->IsFading());
    // The check comes before the tick, so the window is seen open at every opacity from 1.0 down
    // to 0.1.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(w.IsShown()) << i;
        FadeTimer()->Fire();
    }
    EXPECT_DOUBLE_EQ(w.Opacity(), 0.0);
    EXPECT_TRUE(w.IsShown());  // transparent, closed by the next tick
    FadeTimer()->Fire();
    EXPECT_FALSE(w.IsShown());
    EXPECT_FALSE(FadeTimer()->Enabled());
}

TEST_F(SuperToolTips, ANewItemWhileFadingClosesAtOnceAndWaitsAgain) {
    Stage s;
    provider->Fade = true;
    provider->SetSuperToolTip(s.a, Tip(QStringLiteral("A")));
    provider->SetSuperToolTip(s.b, Tip(QStringLiteral("B")));
    provider->Show(s.a);
    Delay()->Fire();
    // One tick leaves the window at a tenth of its opacity, in the middle of fading in, when the
    // other item is asked for.
    FadeTimer()->Fire();
    // A change of item skips the fade-out: the old window closes inside this call, the fade timer
    // stops and the full delay starts again for B.
    provider->Show(s.b);
    EXPECT_FALSE(provider->Window().IsShown());
    EXPECT_FALSE(FadeTimer()->Enabled());
    EXPECT_TRUE(Delay()->Enabled());
    Delay()->Fire();
    EXPECT_EQ(provider->Window().Info(), provider->GetSuperToolTip(s.b));
}

TEST_F(SuperToolTips, PlacementByDirection) {
    Stage s;
    auto info = Tip(QStringLiteral("Placed"));
    provider->SetSuperToolTip(s.a, info);
    const QPoint topLeft = s.a->mapToGlobal(QPoint(0, 0));
    struct Case {
        std::optional<SuperToolTipDirection> direction;
        // QRect counts its right and bottom as the last pixel inside, so the outer corner needs
        // one more: a rectangle at x 100 with width 50 has right() 149, while its edge lies at
        // 150. The lambdas add that 1 on the right and bottom sides.
        std::function<QPoint(QRect)> corner;  // the window corner at the anchor
        QPoint anchor;
    };
    const QPoint below = topLeft + QPoint(0, s.a->height());
    // Without a direction the window opens as for BelowRight, from the button's lower left corner.
    // The other three rows meet the button's top-left corner, BelowLeft included: there the
    // window's top-right corner touches it.
    const Case cases[] = {
        {std::nullopt, [](QRect r) { return r.topLeft(); }, below},
        {SuperToolTipDirection::BelowRight, [](QRect r) { return r.topLeft(); }, below},
        {SuperToolTipDirection::AboveLeft, [](QRect r) { return r.bottomRight() + QPoint(1, 1); }, topLeft},
        {SuperToolTipDirection::AboveRight, [](QRect r) { return r.bottomLeft() + QPoint(0, 1); }, topLeft},
        {SuperToolTipDirection::BelowLeft, [](QRect r) { return r.topRight() + QPoint(1, 0); }, topLeft},
    };
    for (const Case& c : cases) {
        // The info is shared with the provider, so a change made after registration counts at the
        // next Show without registering again.
        info->DropDownDirection = c.direction;
        provider->Show(s.a);
        Delay()->Fire();
        QWidget* w = provider->Window().Widget();
        // The label after a failure is the direction's number, or -1 for the row without one.
        EXPECT_EQ(c.corner(w->geometry()), c.anchor) << (c.direction ? int(*c.direction) : -1);
        // Closing lets the next direction start from no owner and no open window, so its Show arms
        // the delay afresh.
        provider->Close(s.a);
    }
}

TEST_F(SuperToolTips, ToolBarItemsOpenBelowTheirButtonAndStatusBarItemsAbove) {
    QWidget window;
    window.setGeometry(50, 50, 400, 300);
    auto* bar = new QToolBar(&window);
    bar->setGeometry(0, 0, 400, 30);
    bar->addAction(QStringLiteral("First"));
    QAction* item = bar->addAction(QStringLiteral("Second"));
    auto* status = new QStatusBar(&window);
    status->setGeometry(0, 270, 400, 30);
    // The same class as the bar above. What differs is that it sits in a QStatusBar, and that
    // alone turns the expected side from below to above.
    auto* statusBar = new QToolBar(status);
    statusBar->setGeometry(0, 0, 400, 30);
    QAction* statusItem = statusBar->addAction(QStringLiteral("State"));
    window.show();
    // Tips are registered for the actions, while the mouse events go to the buttons the tool bar
    // made for them. The provider has to lead from the button back to its action, which it then
    // reports as the owner.
    provider->SetSuperToolTip(item, Tip(QStringLiteral("Item")));
    provider->SetSuperToolTip(statusItem, Tip(QStringLiteral("Status")));

    QWidget* button = bar->widgetForAction(item);
    Send(button, QEvent::Enter);
    EXPECT_EQ(provider->CurrentOwner(), item);
    Delay()->Fire();
    const QRect shown = provider->Window().Widget()->geometry();
    // The button's geometry is in the bar's coordinates, so the bar does the mapping. The extra 1
    // steps from the button's last pixel row to the first row below it.
    EXPECT_EQ(shown.topLeft(), bar->mapToGlobal(button->geometry().bottomLeft() + QPoint(0, 1)));
    Send(button, QEvent::Leave);
    EXPECT_FALSE(provider->Window().IsShown());

    QWidget* statusButton = statusBar->widgetForAction(statusItem);
    Send(statusButton, QEvent::Enter);
    Delay()->Fire();
    const QRect above = provider->Window().Widget()->geometry();
    // The height is taken from the bar's top edge unless the button starts above it: a button at y
    // 3 gives 0. The window therefore clears the bar as a whole, not just the button.
    const QPoint anchor = statusBar->mapToGlobal(QPoint(statusButton->x(), std::min(statusButton->y(), 0)));
    EXPECT_EQ(above.bottomLeft() + QPoint(0, 1), anchor);
}

TEST(SuperToolTipInfo, VisibilityOfTheHeaderAndFooterRows) {
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    struct Case {
        QString header;
        // Three states: unset lets the content decide, while true or false overrules it. So a
        // titled header can be hidden and an empty one shown.
        std::optional<bool> showHeader;
        QString footer;
        QImage footerImage;
        std::optional<bool> showFooter;
        bool headerVisible, footerVisible;
    };
    // The last row has an image with a height but no width, which counts as no image and leaves
    // the footer hidden.
    const Case cases[] = {
        {"", std::nullopt, "", QImage(), std::nullopt, false, false},
        {"Title", std::nullopt, "", icon, std::nullopt, true, true},  // a footer with only an image
        {"Title", false, "More", QImage(), false, false, false},
        {"", true, "", QImage(), true, true, true},
        {"", std::nullopt, "", QImage(0, 16, QImage::Format_ARGB32), std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        auto info = std::make_shared<SuperToolTipInfo>();
        info->HeaderText = c.header;
        info->ShowHeader = c.showHeader;
        info->FooterText = c.footer;
        info->FooterImage = c.footerImage;
        info->ShowFooter = c.showFooter;
        EXPECT_EQ(info->IsHeaderVisible(), c.headerVisible) << c.header.toStdString();
        EXPECT_EQ(info->IsFooterVisible(), c.footerVisible) << c.footer.toStdString();
        SuperToolTipContent content;
        content.SetInfo(info);
        // A child widget reports isVisible() as false until its ancestors are shown, so the row
        // checks below would mean nothing without this.
        content.show();
        EXPECT_EQ(content.HeaderLabel()->isVisible(), c.headerVisible);
        EXPECT_FALSE(content.HeaderSeparator()->isVisible());  // off in the default style
        EXPECT_EQ(content.FooterRow()->isVisible(), c.footerVisible);
        EXPECT_EQ(content.FooterSeparator()->isVisible(), c.footerVisible);
        // Forcing the footer on does not bring up its picture: the fourth row shows the footer row
        // with no picture in it.
        EXPECT_EQ(content.FooterPicture()->isVisible(), c.footerVisible && SuperToolTipInfo::HasImage(c.footerImage));
    }
}

TEST(SuperToolTipContent, TheBodyImageIsShownOneHundredWide) {
    SuperToolTipContent content;
    auto info = std::make_shared<SuperToolTipInfo>();
    info->BodyText = QStringLiteral("A long body text that wraps within its three hundred pixels of width, "
                                    "so that the window stays narrow however much is said in it.");
    info->BodyImage = QImage(200, 50, QImage::Format_ARGB32);
    info->BodyImage.fill(Qt::blue);
    content.SetInfo(info);
    content.show();
    EXPECT_TRUE(content.BodyPicture()->isVisible());
    // The height follows the image's proportions: 200 x 50 scaled to a width of 100 gives 50 * 100
    // / 200 = 25.
    EXPECT_EQ(content.BodyPicture()->size(), QSize(100, 25));
    EXPECT_EQ(content.BodyLabel()->width(), 300);
    // The wrapped text is shown whole.
    EXPECT_GE(content.BodyLabel()->height(), content.BodyLabel()->heightForWidth(300));
    // Room for two lines at least shows that the text really wrapped; a label with a single line
    // could pass the check before.
    EXPECT_GE(content.BodyLabel()->height(), 2 * content.BodyLabel()->fontMetrics().lineSpacing());
    // Integer arithmetic, rounded down: a content 320 wide would have a separator of 304.
    EXPECT_EQ(content.SeparatorWidth(), content.width() * 95 / 100);

    // Mend: an image without width counts as none (no division by zero).
    for (const QImage& none : {QImage(), QImage(0, 50, QImage::Format_ARGB32)}) {
        // Changing a clone leaves the first info with its blue image.
        auto other = info->Clone();
        other->BodyImage = none;
        content.SetInfo(other);
        EXPECT_FALSE(content.BodyPicture()->isVisible());
    }
    // A null info is accepted and clears the text left by the info before it.
    content.SetInfo(nullptr);
    EXPECT_TRUE(content.BodyLabel()->text().isEmpty());
}

TEST(SuperToolTipContent, PaintsTheGradientWithABorder) {
    SuperToolTipContent content;
    content.SetInfo(Tip(QStringLiteral("Header"), QStringLiteral("Body")));
    // Grabbing renders the widget into a pixmap without it being shown.
    const QImage img = content.grab().toImage();
    const SuperToolTipStyle& style = SuperToolTipStyles::Default();
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), style.BorderColor);
    // Both samples are taken in one column just inside the border, so they differ by height alone.
    // Adding two channels compares the brightness without tying the test to exact colours.
    const QColor top = img.pixelColor(img.width() - 3, 2);
    const QColor bottom = img.pixelColor(img.width() - 3, img.height() - 3);
    EXPECT_GT(top.blue() + top.red(), bottom.blue() + bottom.red());  // light at the top
}

TEST_F(SuperToolTips, ShowForClosesAfterItsTime) {
    Stage s;
    provider->SetSuperToolTip(s.a, Tip(QStringLiteral("Timed")));
    provider->ShowFor(s.a, 3000);
    // The third timer, made by ShowFor after the provider's own two. It already exists before the
    // delay has fired and the window has opened.
    ManualTimer* timed = timers.Factory().At(2);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->Interval(), 3000);
    Delay()->Fire();
    EXPECT_TRUE(provider->Window().IsShown());
    timed->Fire();
    EXPECT_FALSE(provider->Window().IsShown());
    // Nothing here returns to an event loop, so the pending deferred deletion has to be delivered
    // by hand before the factory can report the timer as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timers.Factory().At(2), nullptr);  // disposed itself
}

TEST_F(SuperToolTips, RegistrationFollowsTheComponentsLife) {
    // On the heap, so that it can be deleted while still registered.
    auto* button = new QPushButton;
    provider->SetSuperToolTip(button, Tip(QStringLiteral("X")));
    EXPECT_TRUE(provider->HasSuperToolTip(button));
    EXPECT_TRUE(SuperToolTipProvider::CanExtend(button));
    EXPECT_FALSE(SuperToolTipProvider::CanExtend(provider.get()));
    delete button;
    // The pointer no longer refers to a widget and serves purely as a lookup key, so
    // HasSuperToolTip must not dereference it.
    EXPECT_FALSE(provider->HasSuperToolTip(button));
    QPushButton other;
    provider->SetSuperToolTip(&other, Tip(QStringLiteral("Y")));
    // A null info removes the registration, after which entering the button has no effect.
    provider->SetSuperToolTip(&other, nullptr);
    EXPECT_FALSE(provider->HasSuperToolTip(&other));
    Send(&other, QEvent::Enter);
    EXPECT_EQ(provider->CurrentOwner(), nullptr);

    // Zero is refused before anything is stored, so the old interval of 50 remains. An accepted
    // value reaches the existing fade timer at once.
    EXPECT_THROW(provider->SetFadeInterval(0), std::invalid_argument);
    EXPECT_EQ(provider->FadeInterval(), 50);
    provider->SetFadeInterval(20);
    EXPECT_EQ(FadeTimer()->Interval(), 20);
}

TEST_F(SuperToolTips, TheWindowIsAToolTipPopupThatTakesNoGrabNoFocusAndFades) {
    Stage s;
    s.window.activateWindow();
    QApplication::processEvents();
    s.a->setFocus();
    // The later check that the focus has not moved proves something only if the button had it to
    // begin with, hence an assertion that ends the test.
    ASSERT_EQ(QApplication::focusWidget(), s.a);
    provider->Fade = true;
    auto info = Tip(QStringLiteral("Through the popup"));
    provider->SetSuperToolTip(s.a, info);
    Send(s.a, QEvent::Enter);
    Delay()->Fire();
    // The provider hands out the window as an interface; the mode, the host and the flipping are
    // found on the concrete popup. The pointer is used to the end of the test, so the provider
    // must keep reusing one window.
    auto* drop = dynamic_cast<SuperToolTipDropDown*>(&provider->Window());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->Mode(), PopupMode::ToolTip);
    EXPECT_EQ(drop->windowType(), Qt::ToolTip);
    // The content is carried by its control host inside the popup.
    EXPECT_EQ(drop->Host()->Control(), drop->Content());
    EXPECT_TRUE(drop->isAncestorOf(drop->Content()));
    EXPECT_EQ(drop->Content()->HeaderLabel()->text(), QStringLiteral("Through the popup"));
    EXPECT_EQ(drop->size(), drop->Content()->size());

    ASSERT_TRUE(drop->isVisible());
    EXPECT_TRUE(drop->Content()->isVisible());
    EXPECT_EQ(drop->Content()->geometry(), drop->rect());
    EXPECT_EQ(drop->geometry().topLeft(), s.a->mapToGlobal(QPoint(0, s.a->height())));
    // Qt lists windows of type Qt::Popup here, not tool tips, so null shows that the tip has not
    // entered popup mode, where it would take the mouse input.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_FALSE(drop->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), s.a);
    // The fade is the window's opacity.
    EXPECT_DOUBLE_EQ(drop->windowOpacity(), 0.0);
    for (int i = 0; i < 5; ++i)
        FadeTimer()->Fire();
    // Five steps of 0.1. The tolerance allows for rounding in the stored window opacity.
    EXPECT_NEAR(drop->windowOpacity(), 0.5, 0.01);
    // Ends as soon as the window is opaque, without waiting for the further tick that stops the
    // timer.
    while (FadeTimer()->Fire() && drop->windowOpacity() < 1.0) {
    }
    EXPECT_DOUBLE_EQ(drop->windowOpacity(), 1.0);
    QTest::mousePress(s.a, Qt::LeftButton);  // pressing the item fades the window out
    // Ten ticks reach zero opacity and the eleventh hides the window, which leaves one to spare.
    for (int i = 0; i < 12 && drop->isVisible(); ++i)
        FadeTimer()->Fire();
    EXPECT_FALSE(drop->isVisible());

    // At the right edge of the screen the window stays on the working area.
    const QRect work = s.window.screen()->availableGeometry();
    // right() is the last pixel column inside the area, hence the 1: with right() at 1919 and a
    // width of 400 the window starts at 1520 and ends exactly at 1919.
    s.window.move(work.right() - s.window.width() + 1, s.window.y());
    // With the button flush against the window's right side, a tip opening rightwards has just the
    // button's width left, too little for the long body set below.
    s.b->move(s.window.width() - s.b->width(), s.b->y());
    info->BodyText = QStringLiteral("A body long enough to make the window wider than the button it belongs to.");
    provider->SetSuperToolTip(s.b, info);
    provider->Fade = false;
    provider->Show(s.b);
    Delay()->Fire();
    ASSERT_TRUE(drop->isVisible());
    EXPECT_TRUE(drop->FlippedHorizontally());
    EXPECT_LE(drop->geometry().right(), work.right());
    // Turning to the other side changes the horizontal position alone; the window still starts
    // right below the button.
    EXPECT_EQ(drop->geometry().top(), s.b->mapToGlobal(QPoint(0, s.b->height())).y());

    // Opening up and to the left at the screen's top-left corner, it keeps
    // the left and top edges on the working area too.
    provider->Close(s.b);
    s.window.move(work.topLeft());
    info->DropDownDirection = SuperToolTipDirection::AboveLeft;
    provider->Show(s.b);
    Delay()->Fire();
    ASSERT_TRUE(drop->isVisible());
    EXPECT_GE(drop->geometry().left(), work.left());
    EXPECT_GE(drop->geometry().top(), work.top());

    // For contrast: a drop-down popup does take the mouse and keyboard.
    Popup dropDown(new QLabel(QStringLiteral("Grabs")));
    dropDown.Show(s.a);
    EXPECT_EQ(QApplication::activePopupWidget(), &dropDown);
    dropDown.hide();
}

TEST(SuperToolTipProviderDisposal, ReleasesItsOwnWindowContentAndTimersNotItsContainer) {
    // Mend: the container the provider joined is not disposed with it.
    ScopedManualTimers timers;
    QObject container;
    // Declared after the container so that it is destroyed first and leaves the container's child
    // list. In the other order the container would try to delete an object on the stack.
    QObject sibling(&container);
    QPushButton button;
    button.show();
    auto* provider = new SuperToolTipProvider(&container);
    provider->SetSuperToolTip(&button, Tip(QStringLiteral("Mine")));
    provider->Show(&button);
    // The window and its content do not exist until the delay fires, so without this there would
    // be nothing to watch being released.
    timers.Factory().At(0)->Fire();
    // A QPointer turns null when its object is destroyed, which makes the deletion visible after
    // the provider has gone.
    QPointer<QWidget> window = provider->Window().Widget();
    QPointer<QWidget> content = provider->Window().Content();
    ASSERT_TRUE(window && content && window->isVisible());
    delete provider;
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(content.isNull());
    EXPECT_EQ(timers.Factory().At(0), nullptr);
    EXPECT_EQ(timers.Factory().At(1), nullptr);
    EXPECT_EQ(container.children().size(), 1);  // the sibling stays
    // There is no expectation to check: the send merely has to return normally with the provider
    // deleted.
    Send(&button, QEvent::Enter);  // no filter left behind

    // Deleting the container takes a provider that joined it.
    auto* box = new QObject;
    // Here the ordinary QObject rule applies: a parent deletes its children.
    QPointer<SuperToolTipProvider> joined = new SuperToolTipProvider(box);
    delete box;
    EXPECT_TRUE(joined.isNull());
}

TEST(ToolTipProvider, SetsThePlainTipAndHidesItWhileInactive) {
    QPushButton button;
    ToolTipProvider tips;
    IToolTipProvider& contract = tips;
    contract.SetToolTip(&button, QStringLiteral("Plain"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Plain"));
    // The widget's own tool tip takes the text; the image and the title do not appear in it.
    contract.SetToolTip(&button, QImage(16, 16, QImage::Format_ARGB32), QStringLiteral("Text"), QStringLiteral("Title"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Text"));
    EXPECT_TRUE(contract.Active());
    button.show();
    // Sends the help event by which Qt asks a widget for its tip, then reports whether a tip with
    // the expected text is up.
    auto ask = [&] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&button, &help);
        return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Text");
    };
    contract.SetActive(false);
    EXPECT_FALSE(ask());
    // The text is not set again before asking, so it must have outlasted the inactive spell.
    contract.SetActive(true);
    EXPECT_TRUE(ask());
    QToolTip::hideText();
}
