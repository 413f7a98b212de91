// The tab tool-tip balloon on hand-driven timers: delay and duration in
// ticks, empty texts, tips taken over from the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "support.h"
#include "tests/testkit/manual_timer.h"
#include "toolkit/skinning/controls/tab_skin.h"

using namespace karvolin::windows::forms;
using karvolin::testkit::ScopedManualTimers;

namespace {

void Fire(karvolin::framework::ITimer* timer, int ticks) {
    auto* manual = static_cast<karvolin::testkit::ManualTimer*>(timer);
    for (int i = 0; i < ticks; ++i)
        manual->Fire();
}

TEST(TabToolTip, ShownOnTheEleventhTickGoneOnTheThirtyFirst) {
    ScopedManualTimers timers;
    QWidget owner;
    owner.show();
    TabToolTipWindow balloon(&owner);
    balloon.Start(QStringLiteral("Recipients"), QStringLiteral("Caption"), QImage(), QRect(10, 30, 200, 20));
    Fire(balloon.Timer(), 10);
    EXPECT_FALSE(balloon.Shown());
    EXPECT_FALSE(balloon.isVisible());
    Fire(balloon.Timer(), 1);
    EXPECT_TRUE(balloon.Shown());
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_GT(balloon.width(), 8);
    Fire(balloon.Timer(), 19);
    EXPECT_TRUE(balloon.isVisible());
    Fire(balloon.Timer(), 1);
    EXPECT_FALSE(balloon.isVisible());
    EXPECT_FALSE(balloon.Shown());
    EXPECT_EQ(balloon.Ticks(), 0);
    EXPECT_FALSE(balloon.Timer()->Enabled());

    // An empty title never shows, even with a caption.
    balloon.Start(QString(), QStringLiteral("Caption"), QImage(), QRect(10, 30, 200, 20));
    Fire(balloon.Timer(), 15);
    EXPECT_FALSE(balloon.isVisible());
}

TEST(TabToolTip, PagesTipsAreTakenOverAndShownForTheTabUnderThePointer) {
    ScopedManualTimers timers;
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Message"));
    tabs.addTab(new QWidget, QStringLiteral("Log"));
    tabs.setTabToolTip(0, QStringLiteral("The body"));
    tabs.resize(300, 200);
    tabs.show();
    TabControlSkinWindow skin(&tabs, ShareBitmap(skin_test::Coded(skin_test::Palette(4), 40, 24)));
    skin.SetToolTipCaption(tabs.widget(0), QStringLiteral("Message"));
    skin.AttachToolTips(&tabs);
    ASSERT_TRUE(skin.ToolTipsEnabled());
    ASSERT_NE(skin.Balloon(), nullptr);
    EXPECT_EQ(tabs.tabToolTip(0), QString());
    EXPECT_EQ(skin.ToolTipOf(tabs.widget(0)), QStringLiteral("The body"));

    QTabBar* bar = tabs.findChild<QTabBar*>();
    const QPoint onFirst = bar->tabRect(0).center(), onSecond = bar->tabRect(1).center();
    skin.ShowTipAt(onFirst);
    Fire(skin.Balloon()->Timer(), 5);
    // Restarted for the same page, the count runs on.
    skin.ShowTipAt(onFirst);
    EXPECT_EQ(skin.Balloon()->Ticks(), 5);
    Fire(skin.Balloon()->Timer(), 6);
    EXPECT_TRUE(skin.Balloon()->isVisible());
    EXPECT_EQ(skin.Balloon()->Title(), QStringLiteral("The body"));
    EXPECT_EQ(skin.Balloon()->Caption(), QStringLiteral("Message"));
    // Another page, without a text of its own: hidden, nothing counts.
    skin.ShowTipAt(onSecond);
    EXPECT_FALSE(skin.Balloon()->isVisible());
    Fire(skin.Balloon()->Timer(), 15);
    EXPECT_FALSE(skin.Balloon()->isVisible());

    // A page added later: its text moves into the balloon.
    tabs.addTab(new QWidget, QStringLiteral("Added"));
    tabs.setTabToolTip(2, QStringLiteral("Added later"));
    QApplication::processEvents();
    EXPECT_EQ(tabs.tabToolTip(2), QString());
    EXPECT_EQ(skin.ToolTipOf(tabs.widget(2)), QStringLiteral("Added later"));

    // Disposed, the pages get their own tips back.
    skin.Dispose();
    EXPECT_EQ(tabs.tabToolTip(0), QStringLiteral("The body"));
}

}  // namespace
