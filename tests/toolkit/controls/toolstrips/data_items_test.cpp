// Items filled from data: the selector drop-down and its enumeration form,
// the enumeration combo box, and the context menus that take their data
// from the control they open on or list a view model's commands.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include "foundation/viewmodel/component_command_manager.h"
#include "sample_items_view_model.h"
#include "toolkit/controls/toolstrips/data_items.h"

using namespace karvolin::windows::forms;
using karvolin::windows::BindingSource;
using karvolin::windows::ComponentCommandManager;
using toolstrip_test::ItemsViewModel;

namespace {
QString Texts(const QWidget* w) {
    QStringList out;
    for (QAction* a : w->actions())
        out << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    return out.join(QLatin1Char(','));
}
}  // namespace

TEST(SelectorDropDownButton, FillsOnceOnFirstOpeningAndChecksTheSelection) {
    SelectorDropDownButton button;
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(Texts(button.DropDown()), QStringLiteral("..."));
    button.SetDataSource({QStringLiteral("Low"), QStringLiteral("High")});
    button.SetSelectedItem(QStringLiteral("High"));
    EXPECT_EQ(button.text(), QStringLiteral("High"));
    button.OnOpening();
    EXPECT_EQ(Texts(button.DropDown()), QStringLiteral("Low,High*"));
    // A later data source does not refill; the checks still follow.
    button.SetDataSource({QStringLiteral("Other")});
    button.DropDown()->actions()[0]->trigger();
    EXPECT_EQ(button.SelectedItem(), QVariant(QStringLiteral("Low")));
    button.OnOpening();
    EXPECT_EQ(Texts(button.DropDown()), QStringLiteral("Low*,High"));
}

TEST(EnumSelectorDropDownButton, TakesTheBoundPropertysEnumeration) {
    ItemsViewModel vm;
    EnumSelectorDropDownButton button;
    button.BeginInit();
    button.DataBindings().Add(QStringLiteral("selectedItem"), &vm, QStringLiteral("Priority"));
    button.EndInit();
    EXPECT_EQ(button.text(), QStringLiteral("Normal"));
    button.OnOpening();
    EXPECT_EQ(Texts(button.DropDown()), QStringLiteral("Low,Normal*,High"));
    button.DropDown()->actions()[2]->trigger();
    EXPECT_EQ(vm.Priority(), ItemsViewModel::Level::High);
    vm.SetPriority(ItemsViewModel::Level::Low);
    EXPECT_EQ(button.text(), QStringLiteral("Low"));
}

TEST(EnumToolStripComboBox, ValuesOfTheBoundEnumerationBothWays) {
    ItemsViewModel vm;
    EnumToolStripComboBox box;
    box.BeginInit();
    box.DataBindings().Add(QStringLiteral("selectedItem"), &vm, QStringLiteral("Priority"));
    box.EndInit();
    ASSERT_EQ(box.ComboBox()->count(), 3);
    EXPECT_EQ(box.ComboBox()->itemText(2), QStringLiteral("High"));
    vm.SetPriority(ItemsViewModel::Level::High);
    box.ComboBox()->setCurrentIndex(0);
    EXPECT_EQ(vm.Priority(), ItemsViewModel::Level::Low);
}

TEST(DataContextMenuStrip, ContextFromProviderMemberOrControl) {
    QLabel control;
    QObject member;
    control.setProperty("Row", QVariant::fromValue<QObject*>(&member));
    DataContextMenuStrip menu;
    menu.OpenedOn(&control);
    EXPECT_EQ(menu.DataContext(), &control);
    menu.DataMember = QStringLiteral("Row");
    menu.OpenedOn(&control);
    EXPECT_EQ(menu.DataContext(), &member);
    QObject provided;
    menu.ContextProvider = [&provided](QWidget*) { return &provided; };
    menu.OpenedOn(&control);
    EXPECT_EQ(menu.DataContext(), &provided);
    EXPECT_EQ(menu.SourceControl(), &control);
}

TEST(CommandContextMenuStrip, OneBoundItemPerCommandOfTheCurrentObject) {
    EXPECT_EQ(CommandContextMenuStrip::CommandText(QStringLiteral("CommandChangeSettings")),
              QStringLiteral("Change Settings"));
    ItemsViewModel vm;
    BindingSource source;
    ComponentCommandManager commands;
    commands.SetCommandSource(&source);
    CommandContextMenuStrip menu;
    menu.SetCommandManager(&commands);
    menu.SetDataSource(&source);
    EXPECT_TRUE(menu.actions().isEmpty());
    source.SetDataSource(&vm);
    EXPECT_EQ(Texts(&menu), QStringLiteral("Save,Open"));
    QAction* save = menu.actions()[0];
    save->trigger();
    EXPECT_EQ(vm.saves, 1);
    EXPECT_FALSE(save->isEnabled());  // saved: the command is unavailable
    source.SetDataSource(nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}
