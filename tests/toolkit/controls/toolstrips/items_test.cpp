// Bindable items and groupers: spring widths, hiding while disabled, radio
// items joining a group, groupers that never leave the group unchecked and
// let go of destroyed strips, the generator between its markers, and items
// bound to a view model both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <stdexcept>

#include "foundation/viewmodel/component_command_manager.h"
#include "sample_items_view_model.h"
#include "toolkit/controls/toolstrips/bindable_items.h"
#include "toolkit/controls/toolstrips/item_generator.h"

using namespace karvolin::windows::forms;
using karvolin::windows::ComponentCommandManager;
using karvolin::windows::DataSourceUpdateMode;
using toolstrip_test::ItemsViewModel;
using toolstrip_test::Node;

namespace {

// A single flat colour means any one pixel tells which image is shown, so the tests sample only
// pixel (1, 1).
QImage Solid(QColor c) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Joins the action texts in strip order, with a separator written as "|". One string comparison
// then checks the items, their order, their number and where the markers stand.
QString Texts(const QWidget* w) {
    QStringList out;
    for (QAction* a : w->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out.join(QLatin1Char(','));
}

}  // namespace

TEST(SpringWidth, SharesTheFreeWidthAndKeepsTheDefault) {
    struct Case {
        const char* name;
        int display, overflow;
        std::vector<SpringLayoutItem> items;
        int defaultWidth, expected;
    };
    // The initialisers read as spring flag, on-overflow flag, fixed width and margin. A spring
    // carries width 0 because its width is the result being worked out.
    const SpringLayoutItem spring{true, false, 0, 0}, button{false, false, 100, 0};
    const Case cases[] = {
        {"two springs and a 100-px button", 500, 0, {spring, spring, button}, 50, 200},
        {"a share under the default width", 500, 0, {spring, spring, button}, 250, 250},
        {"one spring takes all", 500, 0, {spring, button}, 50, 400},
        {"margins of every item count", 500, 0, {{true, false, 0, 2}, {true, false, 0, 2}, {false, false, 100, 2}}, 50, 197},
        {"a visible overflow button", 500, 12, {spring, spring, button}, 50, 194},
        {"items on the overflow do not count", 500, 0, {spring, spring, button, {false, true, 300, 0}}, 50, 200},
        {"nothing left", 80, 0, {spring, spring, button}, 23, 23},
    };
    for (const Case& c : cases) {
        // Every row fails on the same assertion line, so the trace is what names the row.
        SCOPED_TRACE(c.name);
        // The free width is the display width less the overflow button, the fixed items and each
        // item's margin, split evenly among the springs. With margins: 500 - 100 - 3 * 2 = 394, so
        // 197 each. With an overflow button: 500 - 12 - 100 = 388, so 194 each. The default width
        // is a floor: 200 gives way to 250, and 80 - 100 leaves nothing, so 23 stands.
        EXPECT_EQ(SpringWidth(c.display, c.overflow, c.items, c.defaultWidth), c.expected);
    }
}

TEST(SpringControlHost, TwoSpringTextBoxesShareARealStrip) {
    QToolBar strip;
    // A movable tool bar draws a drag handle, which would take width from the shared space.
    strip.setMovable(false);
    auto* first = new BindableToolStripTextBox(&strip);
    auto* second = new BindableToolStripTextBox(&strip);
    strip.addAction(first);
    auto* button = new ToolStripButton(QStringLiteral("Go"), &strip);
    strip.addAction(button);
    strip.addAction(second);
    // The strip creates the button's widget when the action is added, so the width can be fixed
    // only after addAction. The known 100 pixels bound the sums below.
    strip.widgetForAction(button)->setFixedWidth(100);
    first->SetSpring(true);
    second->SetSpring(true);
    strip.resize(500, 30);
    strip.show();
    // Two rounds, because handling one layout event can post another that changes the widths
    // again.
    QApplication::processEvents();
    QApplication::processEvents();
    // The ideal share is (500 - 100) / 2 = 200, but the style's spacing and margins take some of
    // it. The test therefore checks equal widths within bounds, not an exact figure.
    const int a = first->Control()->width(), b = second->Control()->width();
    EXPECT_EQ(a, b);
    EXPECT_GT(a, 150);
    EXPECT_LE(a + b + 100, 500);
    // A narrower strip narrows them again.
    strip.resize(400, 30);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LT(first->Control()->width(), a);
    EXPECT_EQ(first->Control()->width(), second->Control()->width());
    // The ideal share is now (400 - 100) / 2 = 150. Two boxes and the button must still fit, or
    // the strip would push items onto its overflow.
    EXPECT_LE(first->Control()->width() * 2 + 100, 400);
}

TEST(BindableToolStripButton, HideWhenDisabled) {
    QToolBar strip;
    auto* button = new BindableToolStripButton(QStringLiteral("Send"), &strip);
    strip.addAction(button);
    button->SetHideWhenDisabled(true);
    button->SetEnabled(false);
    // This reads the action's own visible flag, so the strip does not have to be shown for the
    // test.
    EXPECT_FALSE(button->isVisible());
    button->SetEnabled(true);
    EXPECT_TRUE(button->isVisible());
    // Coming back into view is not enough: the button must also be usable again.
    EXPECT_TRUE(button->isEnabled());
    // The command manager's way, and a plain disable of the action.
    button->setProperty("enabled", false);
    EXPECT_FALSE(button->isVisible());
    button->setProperty("enabled", true);
    EXPECT_TRUE(button->isVisible() && button->isEnabled());
    button->setEnabled(false);
    EXPECT_FALSE(button->isVisible());
    // Turning the flag off shows it while disabled.
    button->SetHideWhenDisabled(false);
    // The last call left the item disabled, so clearing the flag has to bring it back by itself,
    // without any change of the enabled state.
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->IsItemEnabled());
}

TEST(RadioToolStripButton, JoinsOnlyWithATagAndABoundValue) {
    struct Case {
        const char* name;
        bool tag, bind;
        bool joins;
    };
    const Case cases[] = {
        {"tag and binding", true, true, true},
        {"no tag", false, true, false},
        {"no binding", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemsViewModel vm;
        // Declared after the view model, so the strip and its bound items are destroyed first,
        // while the object they are bound to still exists.
        QToolBar strip;
        auto* item = new RadioToolStripButton(QStringLiteral("One"), &strip);
        strip.addAction(item);
        // Between BeginInit and EndInit the tag and the binding may arrive in either order. The
        // item decides about joining at EndInit, when both are known.
        item->BeginInit();
        if (c.tag)
            item->SetTag(1);
        if (c.bind)
            item->DataBindings().Add(QStringLiteral("currentValue"), &vm, QStringLiteral("Mode"));
        EXPECT_EQ(item->GroupToolStrip(), nullptr);  // not while initialising
        item->EndInit();
        // Comparing the two truth values lets one line serve joining and non-joining rows alike.
        EXPECT_EQ(item->GroupToolStrip() == &strip, c.joins);
    }
}

TEST(RadioToolStripButton, GroupFollowsTheViewModelBothWays) {
    ItemsViewModel vm;
    QToolBar strip;
    QList<RadioToolStripButton*> items;
    for (int i = 1; i <= 3; ++i) {
        auto* item = new RadioToolStripButton(QString::number(i), &strip);
        strip.addAction(item);
        item->BeginInit();
        item->SetTag(i);
        item->DataBindings().Add(QStringLiteral("currentValue"), &vm, QStringLiteral("Mode"));
        item->EndInit();
        items << item;
    }
    // Nothing has set Mode yet. The item tagged 1 is checked because a fresh view model starts
    // with Mode 1 and the binding reads it on joining.
    EXPECT_TRUE(items[0]->isChecked());
    vm.SetMode(2);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[2]->isChecked());
    // trigger() stands for a user's click. The item writes its tag 3 to Mode, and that change in
    // turn unchecks the item tagged 2.
    items[2]->trigger();
    EXPECT_EQ(vm.Mode(), 3);
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
}

TEST(CheckImageToolStripButton, ShowsTheCheckedImageOrNone) {
    // The button has no parent, so the smart pointer is its only owner.
    auto button = std::make_unique<CheckImageToolStripButton>(QStringLiteral("Bold"));
    button->SetImage(Solid(Qt::red));
    EXPECT_EQ(button->Image().pixelColor(1, 1), QColor(Qt::red));
    button->trigger();
    ASSERT_TRUE(button->isChecked());
    // With no checked image set, the checked button shows nothing; it does not fall back to the
    // normal image. The icon must agree with Image().
    EXPECT_TRUE(button->Image().isNull());
    EXPECT_TRUE(button->icon().isNull());
    button->SetCheckedImage(Solid(Qt::blue));
    EXPECT_EQ(button->Image().pixelColor(1, 1), QColor(Qt::blue));
    button->trigger();
    // Red returns without another SetImage, so the normal image is kept while the checked one is
    // on show.
    EXPECT_EQ(button->Image().pixelColor(1, 1), QColor(Qt::red));
}

TEST(AutoHideMenuStrip, OneControllerShowsAndHidesTheStrip) {
    QWidget window;
    auto* strip = new AutoHideMenuStrip(&window);
    strip->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    window.show();
    // Hidden by hand after the window is shown, so the activation below has something to bring up.
    strip->hide();
    strip->SetAutoHide(true);
    MenuStripAutoHide* controller = strip->Controller();
    strip->SetAutoHide(false);
    strip->SetAutoHide(true);
    // Switching the feature off and on keeps the same controller, so a pointer taken earlier stays
    // good.
    EXPECT_EQ(strip->Controller(), controller);
    controller->OnMenuActivate();
    // isHidden looks at the strip's own flag, whereas isVisible would also depend on its window.
    EXPECT_FALSE(strip->isHidden());
    controller->OnMenuDeactivate();
    EXPECT_TRUE(strip->isHidden());
    // A strip the user shows stays.
    strip->show();
    controller->OnMenuActivate();
    controller->OnMenuDeactivate();
    EXPECT_FALSE(strip->isHidden());
}

namespace {

// A view model with a menu of items tagged 1, 2 and 3, plus one whose tag is text. The items are
// children of the menu, so the pointers in the list are dead once the menu is gone.
struct ValueMenu {
    ItemsViewModel vm;
    // Held by pointer so that a test can destroy the menu while the view model lives on. In the
    // normal case the member order also destroys the menu first.
    std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
    QList<ToolStripMenuItem*> items;
    ToolStripMenuItem* wrongType = nullptr;
    ValueMenu() {
        for (int i = 1; i <= 3; ++i) {
            auto* item = new ToolStripMenuItem(QString::number(i), menu.get());
            item->SetTag(i);
            menu->addAction(item);
            items << item;
        }
        wrongType = new ToolStripMenuItem(QStringLiteral("text"), menu.get());
        // The string "1" looks like the first item's tag, but Mode is an int, so the grouper has
        // to leave this item out.
        wrongType->SetTag(QStringLiteral("1"));
        menu->addAction(wrongType);
    }
};

}  // namespace

TEST(ToolStripValueGrouper, NeverAllUncheckedWithoutDefault) {
    ValueMenu m;
    // The test does not delete the grouper: it is tied to the menu and goes with it.
    auto* grouper = ToolStripValueGrouper::Group(&m.vm, QStringLiteral("Mode"), m.menu.get());
    EXPECT_EQ(grouper->Items().size(), 3);  // the text tag is of another type
    EXPECT_TRUE(m.items[0]->isChecked());
    m.items[1]->trigger();
    EXPECT_EQ(m.vm.Mode(), 2);
    m.items[1]->trigger();  // unchecking the checked one
    EXPECT_TRUE(m.items[1]->isChecked());
    EXPECT_EQ(m.vm.Mode(), 2);
    // Items added later join.
    auto* four = new ToolStripMenuItem(QStringLiteral("4"), m.menu.get());
    four->SetTag(4);
    m.menu->addAction(four);
    // The new item was added after Group returned and nothing was called to announce it. The
    // grouper has to notice the addition itself.
    m.vm.SetMode(4);
    EXPECT_TRUE(four->isChecked());
    EXPECT_FALSE(m.items[1]->isChecked());
}

TEST(ToolStripValueGrouper, UncheckingFallsBackToTheDefault) {
    ValueMenu m;
    // The last argument is the default value that Mode takes when the checked item is unchecked.
    ToolStripValueGrouper::Group(&m.vm, QStringLiteral("Mode"), m.menu.get(), 1);
    m.items[2]->trigger();
    EXPECT_EQ(m.vm.Mode(), 3);
    // A second click on the checked item clears it. Mode goes from 3 to the default 1, which
    // checks the first item, so the group still has one checked.
    m.items[2]->trigger();
    EXPECT_EQ(m.vm.Mode(), 1);
    EXPECT_TRUE(m.items[0]->isChecked());
    EXPECT_FALSE(m.items[2]->isChecked());
}

TEST(ToolStripValueGrouper, UnknownMemberIsRefused) {
    ValueMenu m;
    EXPECT_THROW(ToolStripValueGrouper::Group(&m.vm, QStringLiteral("NoSuchMember"), m.menu.get()),
                 std::invalid_argument);
    // The member is refused without leaving a half-made grouper behind as a child of the menu.
    EXPECT_TRUE(m.menu->findChildren<ToolStripValueGrouper*>().isEmpty());
}

TEST(ToolStripValueGrouper, GoesWithItsStripAndLetsGoOfDestroyedItems) {
    ValueMenu m;
    // The guarded pointer turns null when the grouper is destroyed, so its end can be checked
    // without touching freed memory.
    QPointer<ToolStripValueGrouper> grouper = ToolStripValueGrouper::Group(&m.vm, QStringLiteral("Mode"), m.menu.get());
    // Deleting an action also takes it out of the menu. From here on m.items[2] dangles and must
    // not be used.
    delete m.items[2];
    EXPECT_EQ(grouper->Items().size(), 2);
    m.vm.SetMode(3);  // no item left for it; nothing dangles
    // A value without an item may leave the whole group unchecked. Keeping one checked is a rule
    // for clicks, not for values set by the view model.
    EXPECT_FALSE(m.items[0]->isChecked());
    m.menu.reset();
    EXPECT_TRUE(grouper.isNull());
    m.vm.SetMode(1);  // the binding went with the grouper
}

TEST(ToolStripItemGenerator, ClearRemovesOnlyTheItemsBetweenTheMarkers) {
    ItemsViewModel vm;
    Node root(QStringLiteral("root"));
    Node* a = root.Add(QStringLiteral("a"));
    root.Add(QStringLiteral("b"));
    a->Add(QStringLiteral("a1"));
    vm.SetNodes(root.Children());

    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    // The two separators are the markers, and they start side by side. Generated items go between
    // them; everything outside belongs to the menu's author.
    QAction* start = file->addSeparator();
    QAction* end = file->addSeparator();
    file->addAction(QStringLiteral("Exit"));

    ToolStripItemGenerator generator;
    // Names the property that holds a node's children. It is what makes node a, which has a child,
    // open a sub-menu.
    generator.ItemBinding.Children = QStringLiteral("children");
    generator.SetDataSource(&vm, QStringLiteral("Nodes"));
    // The target is the action that opens the menu, and the items land in that action's menu.
    generator.SetTargetItem(file->menuAction());
    generator.SetRange(start, end);
    generator.Generate();
    EXPECT_EQ(Texts(file), QStringLiteral("Open,|,a,b,|,Exit"));
    QAction* itemA = file->actions()[2];
    ASSERT_NE(itemA->menu<QMenu*>(), nullptr);
    EXPECT_EQ(Texts(itemA->menu<QMenu*>()), QStringLiteral("a1"));
    EXPECT_TRUE(generator.IsGenerated(itemA));
    EXPECT_FALSE(generator.IsGenerated(file->actions()[0]));

    // A new list regenerates in place, without doubles.
    QVariantList one{root.Children()[1]};
    // No second Generate call: the change of the bound list alone rebuilds the range. Only node b
    // is left, so the old a and b must both go before the new b is added.
    vm.SetNodes(one);
    EXPECT_EQ(Texts(file), QStringLiteral("Open,|,b,|,Exit"));
    generator.Clear();
    // Both markers survive, so the range could be filled again.
    EXPECT_EQ(Texts(file), QStringLiteral("Open,|,|,Exit"));
}

TEST(ToolStripItemGenerator, ItemsGoAfterThoseThereAndClicksRunTheBoundCommand) {
    ItemsViewModel vm;
    Node root(QStringLiteral("root"));
    Node* a = root.Add(QStringLiteral("a"));
    vm.SetNodes(root.Children());
    QToolBar strip;
    strip.addAction(QStringLiteral("Fixed"));
    ToolStripItemGenerator generator;
    generator.SetDataSource(&vm, QStringLiteral("Nodes"));
    generator.SetTargetStrip(&strip);
    generator.Generate();
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,a"));
    // On a tool bar the generated items are buttons, where a menu would call for menu items.
    EXPECT_NE(qobject_cast<ToolStripButton*>(strip.actions()[1]), nullptr);
    ComponentCommandManager commands;
    commands.SetCommandSource(&vm);
    // The command is bound to the generator, not to an item, so it covers whatever items the
    // generator makes. A click hands the clicked item's node to the command.
    commands.SetCommandBinding(&generator, QStringLiteral("CommandOpen"));
    strip.actions()[1]->trigger();
    EXPECT_EQ(vm.opened.value<QObject*>(), a);
    generator.Clear();
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed"));
}

TEST(BoundItems, FollowTheViewModelBothWays) {
    ItemsViewModel vm;
    QToolBar strip;
    auto* button = new BindableToolStripButton(QString(), &strip);
    strip.addAction(button);
    // Without this a click would leave the checked state alone, and the trigger further down could
    // not reach Saved.
    button->SetCheckOnClick(true);
    button->DataBindings().Add(QStringLiteral("text"), &vm, QStringLiteral("Title"));
    button->DataBindings().Add(QStringLiteral("checked"), &vm, QStringLiteral("Saved"));
    auto* menuItem = new BindableToolStripMenuItem(QString(), &strip);
    menuItem->DataBindings().Add(QStringLiteral("enabled"), &vm, QStringLiteral("CanEdit"));
    auto* save = new BindableToolStripMenuItem(QStringLiteral("Save"), &strip);
    ComponentCommandManager commands;
    commands.SetCommandSource(&vm);
    commands.SetCommandBinding(save, QStringLiteral("CommandSave"));
    EXPECT_TRUE(button->DataBindings().HasBindings());
    // A command binding is kept apart from the data bindings and does not count as one.
    EXPECT_FALSE(save->DataBindings().HasBindings());

    // View model -> items.
    EXPECT_EQ(button->text(), QStringLiteral("Untitled"));
    vm.SetTitle(QStringLiteral("Spring letter"));
    EXPECT_EQ(button->text(), QStringLiteral("Spring letter"));
    vm.SetCanEdit(false);
    EXPECT_FALSE(menuItem->isEnabled());
    // Only menuItem is bound to CanEdit. The save item takes its enabled state from its command,
    // so this change passes it by.
    EXPECT_TRUE(save->isEnabled());
    // Items -> view model.
    button->setText(QStringLiteral("Autumn letter"));
    EXPECT_EQ(vm.Title(), QStringLiteral("Autumn letter"));
    // One click runs through the whole chain: checked becomes true, the binding sets Saved, the
    // command becomes unavailable and the save item is disabled.
    button->trigger();
    EXPECT_TRUE(vm.Saved());
    EXPECT_FALSE(save->isEnabled());  // the command is not available once saved
    vm.SetSaved(false);
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(save->isEnabled());
    // A disabled action ignores trigger(), which is why Saved was cleared first. The command runs
    // once and sets Saved, and the button follows.
    save->trigger();
    EXPECT_EQ(vm.saves, 1);
    EXPECT_TRUE(button->isChecked());
}

TEST(BoundItems, ADropDownItemFollowsItsViewModelAndOwnsItsDropDown) {
    ItemsViewModel vm;
    QToolBar strip;
    auto* item = new BindableDropDownItem(QString(), &strip);
    strip.addAction(item);
    item->DataBindings().Add(QStringLiteral("text"), &vm, QStringLiteral("Title"));
    item->DataBindings().Add(QStringLiteral("enabled"), &vm, QStringLiteral("CanEdit"));
    EXPECT_EQ(item->text(), QStringLiteral("Untitled"));
    vm.SetCanEdit(false);
    EXPECT_FALSE(item->isEnabled());
    item->setText(QStringLiteral("Drafts"));
    EXPECT_EQ(vm.Title(), QStringLiteral("Drafts"));
    QMenu* dropDown = item->DropDown();
    ASSERT_NE(dropDown, nullptr);
    // The menu is made once and handed out again; a new one per call would lose the actions added
    // to the first.
    EXPECT_EQ(item->DropDown(), dropDown);
    dropDown->addAction(QStringLiteral("Open"));
    QPointer<QMenu> watch(dropDown);
    // Deleting the action takes it off the strip, and its drop-down menu has to go with it.
    delete item;
    EXPECT_TRUE(watch.isNull());
}
