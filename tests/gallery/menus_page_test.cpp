// The gallery's menu sample: pressing its items checks them one at a time
// and reports the press; the disabled item stays silent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "gallery/gallery_page.h"
#include "toolkit/controls/menus/vista_menu.h"
#include "toolkit/controls/popups/named_control_host.h"

using namespace karvolin::windows::forms;

TEST(MenusPage, PressingTheSampleItemsSelectsAndReportsThem) {
    std::unique_ptr<QWidget> page;
    for (const auto& p : karvolin::gallery::RegisteredPages())
        if (p.key == QStringLiteral("menus"))
            page.reset(p.create());
    ASSERT_NE(page, nullptr);
    page->show();
    // Pending events are run first, so that the sizes and item bounds read below are those of a
    // page already shown.
    QApplication::processEvents();
    auto* menu = page->findChild<VistaMenu*>(QStringLiteral("verticalMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Caption().Visible());
    EXPECT_EQ(menu->height(), 5 * 51 + 1);
    EXPECT_EQ(menu->SelectedIndex(), 2);
    QLabel* report = nullptr;
    // The label is recognised by how its text starts before any press. The pointer is kept, so
    // later changes of the text do not matter.
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("Press")))
            report = l;
    ASSERT_NE(report, nullptr);

    // Takes the item's centre in the menu's own coordinates and moves the mouse there before
    // clicking, as a user would.
    const auto press = [&](int index) {
        const QPoint at = menu->Items().At(index)->Bounds().toQRect().center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    };
    // The selection starts at 2, so reaching 1 shows that the press moved it.
    press(1);
    EXPECT_EQ(report->text(), QStringLiteral("Pressed: Open"));
    EXPECT_EQ(menu->SelectedIndex(), 1);
    press(3);  // disabled
    // The report and the selection must both still show the earlier press of item 1.
    EXPECT_EQ(report->text(), QStringLiteral("Pressed: Open"));
    EXPECT_EQ(menu->SelectedIndex(), 1);

    auto* horizontal = page->findChild<VistaMenu*>(QStringLiteral("horizontalMenu"));
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->size(), QSize(3 * 112 + 1, 53));
    // The drop-down sample carries a menu through a named control host.
    auto* host = page->findChild<NamedControlHost*>(QStringLiteral("actionsMenu"));
    ASSERT_NE(host, nullptr);
    // The cast gives null if the host carries some other kind of control.
    auto* hosted = qobject_cast<VistaMenu*>(host->Control());
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->Items().Count(), 2);
}
