// The menu panel: how it sizes itself and places its items, the caption
// bar, and the mouse on its items through real widget events.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "toolkit/controls/menus/vista_menu.h"

using namespace karvolin::windows::forms;
using Orientation = VistaMenu::VistaMenuOrientation;

namespace {

QImage Red(int side = 16) {
    QImage i(side, side, QImage::Format_ARGB32);
    i.fill(QColor(255, 0, 0));
    return i;
}

QColor PixelAt(VistaMenu& menu, QPoint p) { return menu.grab().toImage().pixelColor(p); }

struct SizeCase {
    const char* name;
    Orientation orientation;
    int items;
    QSize size;
    QList<QRect> bounds;  // of the first and the last item
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class MenuSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MenuSize, FollowsTheItemsAndPlacesThem) {
    const SizeCase& c = GetParam();
    VistaMenu menu;
    menu.SetOrientation(c.orientation);
    for (int i = 0; i < c.items; ++i)
        menu.Items().Add(QStringLiteral("Item %1").arg(i), QStringLiteral("Description"));
    menu.show();
    QApplication::processEvents();
    EXPECT_EQ(menu.size(), c.size);
    EXPECT_EQ(menu.maximumSize(), c.size);
    // The minimum never passes the maximum, also with no item at all.
    EXPECT_LE(menu.minimumHeight(), menu.maximumHeight());
    EXPECT_LE(menu.minimumWidth(), menu.maximumWidth());
    if (!c.bounds.isEmpty()) {
        EXPECT_EQ(menu.Items().At(0)->Bounds().toQRect(), c.bounds.first());
        EXPECT_EQ(menu.Items().At(c.items - 1)->Bounds().toQRect(), c.bounds.last());
    }
}

INSTANTIATE_TEST_SUITE_P(
    VistaMenu, MenuSize,
    ::testing::Values(
        // 3 x (48 + 3) + 1; the width stays the constructor's 288.
        SizeCase{"VerticalThree", Orientation::Vertical, 3, {288, 154}, {{5, 4, 278, 48}, {5, 104, 278, 48}}},
        // 2 x (150 + 4) + 1 wide, 48 + 5 high; items 150 wide, client height - 7 high.
        SizeCase{"HorizontalTwo", Orientation::Horizontal, 2, {309, 53}, {{5, 4, 150, 46}, {157, 4, 150, 46}}},
        // Empty: one pixel of border only, the minimum following the maximum down.
        SizeCase{"VerticalEmpty", Orientation::Vertical, 0, {288, 1}, {}},
        SizeCase{"HorizontalEmpty", Orientation::Horizontal, 0, {1, 53}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VistaMenu, AnEmptiedMenuKeepsItsMinimumAtOrBelowItsMaximum) {
    VistaMenu menu;
    menu.Items().Add(QStringLiteral("One"));
    menu.Items().Add(QStringLiteral("Two"));
    EXPECT_EQ(menu.height(), 103);
    menu.Items().Clear();
    EXPECT_EQ(menu.maximumHeight(), 1);
    EXPECT_LE(menu.minimumHeight(), menu.maximumHeight());
    EXPECT_EQ(menu.height(), 1);
    menu.Items().Add(QStringLiteral("Back"));
    EXPECT_EQ(menu.height(), 52);
}

TEST(VistaMenu, TheCaptionMovesEveryItemRightByItsWidth) {
    VistaMenu menu;
    for (const char* t : {"A", "B", "C"})
        menu.Items().Add(QString::fromLatin1(t));
    for (const ElementPtr& item : menu.Items())
        EXPECT_EQ(item->Left(), 5);
    menu.Caption().SetVisible(true);
    for (const ElementPtr& item : menu.Items()) {
        EXPECT_EQ(item->Left(), 25);
        EXPECT_EQ(item->Width(), 278 - 20);
    }
    menu.Caption().SetWidth(40);
    EXPECT_EQ(menu.Items().At(2)->Left(), 40);
    EXPECT_EQ(menu.Items().At(2)->Width(), 278 - 35);
    // The bar itself is drawn along the left edge, in its gradient.
    menu.show();
    const QColor bar = PixelAt(menu, QPoint(20, 70));
    const QColor item = PixelAt(menu, QPoint(150, 70));
    EXPECT_NE(bar, item);

    VistaMenu horizontal;
    horizontal.SetOrientation(Orientation::Horizontal);
    EXPECT_THROW(horizontal.Caption().SetVisible(false), std::invalid_argument);
    EXPECT_THROW(horizontal.Caption().SetVisible(true), std::invalid_argument);
    EXPECT_FALSE(horizontal.Caption().Visible());
}

class MenuMouse : public ::testing::Test {
protected:
    QWidget window;
    VistaMenu* menu = new VistaMenu(&window);
    VistaMenuItem* first = nullptr;
    VistaMenuItem* second = nullptr;
    QList<VistaMenuItem*> clicked;

    void SetUp() override {
        first = menu->Items().Add(QStringLiteral("First"), QStringLiteral("Enabled"), Red());
        second = menu->Items().Add(QStringLiteral("Second"), QStringLiteral("Disabled"), Red());
        menu->VistaMenuItemClick.Add([this](auto& e) { clicked << e.Item; });
        window.resize(320, 200);
        window.show();
        QApplication::processEvents();
    }
    static QPoint Centre(VistaMenuItem* i) { return i->Bounds().toQRect().center(); }
    // A point in the upper half of an item, clear of image and text.
    static QPoint Upper(VistaMenuItem* i) { return QPoint(i->Right() - 8, i->Top() + 5); }
    // The middle of an item's image.
    static QPoint ImageAt(VistaMenuItem* i) { return QPoint(i->Left() + 2 + 8, i->Bottom() - 8); }
    void Press(VistaMenuItem* i) {
        QTest::mouseMove(menu, Centre(i));
        QTest::mousePress(menu, Qt::LeftButton, {}, Centre(i));
    }
    void Release(VistaMenuItem* i) { QTest::mouseRelease(menu, Qt::LeftButton, {}, Centre(i)); }
};

TEST_F(MenuMouse, ADisabledItemNeverBecomesHotNorRaisesAClickAndShowsItsImageGreyed) {
    second->SetEnabled(false);
    const QColor idle = PixelAt(*menu, Upper(second));
    EXPECT_EQ(PixelAt(*menu, ImageAt(first)), QColor(255, 0, 0));
    EXPECT_NE(PixelAt(*menu, ImageAt(second)), QColor(255, 0, 0));

    QTest::mouseMove(menu, Centre(second));
    EXPECT_EQ(menu->Controller().HotElement(), second);  // under the mouse...
    EXPECT_FALSE(second->Hot());                          // ...yet never hot
    EXPECT_EQ(PixelAt(*menu, Upper(second)), idle);
    Press(second);
    EXPECT_FALSE(second->Pressed());
    EXPECT_TRUE(clicked.isEmpty());
    Release(second);

    // The enabled item beside it lights up and reports its press.
    const QColor firstIdle = PixelAt(*menu, Upper(first));
    QTest::mouseMove(menu, Centre(first));
    EXPECT_TRUE(first->Hot());
    EXPECT_FALSE(second->Hot());
    EXPECT_NE(PixelAt(*menu, Upper(first)), firstIdle);
    Press(first);
    EXPECT_TRUE(first->Pressed());
    EXPECT_THAT(clicked, ::testing::ElementsAre(first));
    Release(first);
    EXPECT_FALSE(first->Pressed());
    EXPECT_FALSE(first->Checked());  // select on click is off

    // Enabled again, the item follows the mouse once more.
    second->SetEnabled(true);
    QTest::mouseMove(menu, Centre(first));
    QTest::mouseMove(menu, Centre(second));
    EXPECT_TRUE(second->Hot());
}

TEST_F(MenuMouse, SelectOnClickChecksOneItemAndACheckedItemShowsNoPressedFrame) {
    menu->SelectOnClick = true;
    Press(first);
    EXPECT_TRUE(first->Checked());
    EXPECT_TRUE(first->Pressed());
    Release(first);
    EXPECT_EQ(menu->SelectedIndex(), 0);
    Press(first);  // already checked: no pressed frame
    EXPECT_FALSE(first->Pressed());
    Release(first);
    Press(second);
    Release(second);
    EXPECT_EQ(menu->SelectedIndex(), 1);
    EXPECT_FALSE(first->Checked());
    EXPECT_EQ(clicked.size(), 3);

    menu->SetSelectedIndex(0);
    EXPECT_EQ(menu->SelectedIndex(), 0);
    second->SetEnabled(false);
    menu->SetSelectedIndex(1);  // a disabled item is ignored
    EXPECT_EQ(menu->SelectedIndex(), 0);
    EXPECT_THROW(menu->SetSelectedIndex(2), std::out_of_range);
    EXPECT_THROW(menu->SetSelectedIndex(-1), std::out_of_range);
}
