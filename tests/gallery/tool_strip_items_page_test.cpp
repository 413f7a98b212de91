// The tool strip items page: its merge and revert buttons move the view's
// items into the host strips and back, and its bound items follow the
// sample view model when clicked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "gallery/gallery_page.h"
#include "toolkit/controls/toolstrips/bindable_items.h"

using namespace karvolin::windows::forms;

namespace {

std::unique_ptr<QWidget> MakePage() {
    for (const auto& page : karvolin::gallery::RegisteredPages())
        if (page.key == QStringLiteral("toolstripitems"))
            return std::unique_ptr<QWidget>(page.create());
    return nullptr;
}

QGroupBox* Box(QWidget* page, const QString& title) {
    for (auto* box : page->findChildren<QGroupBox*>())
        if (box->title() == title)
            return box;
    return nullptr;
}

QAbstractButton* ButtonIn(QWidget* box, const QString& text) {
    for (auto* b : box->findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QString Texts(const QWidget* w) {
    QStringList out;
    for (QAction* a : w->actions())
        out << a->text();
    return out.join(QLatin1Char(','));
}

}  // namespace

TEST(ToolStripItemsPage, MergeAndRevertButtonsMoveTheViewItems) {
    auto page = MakePage();
    ASSERT_TRUE(page);
    page->show();
    QGroupBox* merged = Box(page.get(), QStringLiteral("Merged strips"));
    QGroupBox* reverted = Box(page.get(), QStringLiteral("Merged, then reverted"));
    ASSERT_TRUE(merged && reverted);
    // Host strips come first in each pair, the view's after them.
    QList<QToolBar*> strips = merged->findChildren<QToolBar*>();
    QList<QMenuBar*> menus = merged->findChildren<QMenuBar*>();
    ASSERT_EQ(strips.size(), 2);
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(Texts(strips[0]), QStringLiteral("New,Open,Bold,Italic"));
    EXPECT_EQ(Texts(menus[0]), QStringLiteral("&File,F&ormat,&Help"));
    EXPECT_TRUE(strips[1]->isHidden());
    EXPECT_EQ(Texts(reverted->findChildren<QToolBar*>()[0]), QStringLiteral("New,Open,Print"));

    QTest::mouseClick(ButtonIn(merged, QStringLiteral("Revert")), Qt::LeftButton);
    EXPECT_EQ(Texts(strips[0]), QStringLiteral("New,Open,Print"));
    EXPECT_EQ(Texts(strips[1]), QStringLiteral("Bold,Italic,Print"));
    EXPECT_EQ(Texts(menus[0]), QStringLiteral("&File,&Help"));
    EXPECT_FALSE(strips[1]->isHidden());
    QTest::mouseClick(ButtonIn(merged, QStringLiteral("Merge")), Qt::LeftButton);
    EXPECT_EQ(Texts(strips[0]), QStringLiteral("New,Open,Bold,Italic"));
    QMenu* file = menus[0]->actions()[0]->menu<QMenu*>();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Texts(file), QStringLiteral("New,Open...,Export...,Exit"));
}

TEST(ToolStripItemsPage, BoundItemsFollowTheSampleViewModel) {
    auto page = MakePage();
    ASSERT_TRUE(page);
    page->show();
    QGroupBox* box = Box(page.get(), QStringLiteral("Items bound to a view model"));
    ASSERT_TRUE(box);
    auto* strip = box->findChild<QToolBar*>();
    auto* state = box->findChildren<QLabel*>().value(0);
    ASSERT_TRUE(strip && state);
    QAction* save = nullptr;
    QAction* mode3 = nullptr;
    QAction* saved = nullptr;
    for (QAction* a : strip->actions()) {
        if (a->text() == QStringLiteral("Save"))
            save = a;
        else if (a->text() == QStringLiteral("Mode 3"))
            mode3 = a;
        else if (a->text() == QStringLiteral("Saved"))
            saved = a;
    }
    ASSERT_TRUE(save && mode3 && saved);
    QTest::mouseClick(strip->widgetForAction(mode3), Qt::LeftButton);
    EXPECT_TRUE(state->text().contains(QStringLiteral("Mode 3")));
    QTest::mouseClick(strip->widgetForAction(save), Qt::LeftButton);
    EXPECT_TRUE(state->text().contains(QStringLiteral("Saved yes")));
    EXPECT_TRUE(saved->isChecked());
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(ButtonIn(box, QStringLiteral("Mark as changed")), Qt::LeftButton);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(saved->isChecked());
}
