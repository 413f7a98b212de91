// Items built from data: selecting generated items by path and by node,
// items generated from a list source that follow its changes, and the font
// and font-size boxes bound to a view model.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <stdexcept>

#include "foundation/viewmodel/component_command_manager.h"
#include "foundation/viewmodel/list_binding.h"
#include "sample_items_view_model.h"
#include "toolkit/controls/toolstrips/data_items.h"
#include "toolkit/controls/toolstrips/item_generator.h"

using namespace karvolin::windows::forms;
using karvolin::windows::ObjectListModel;
using toolstrip_test::ItemsViewModel;
using toolstrip_test::Node;

namespace {
QString Texts(const QWidget* w) {
    QStringList out;
    for (QAction* a : w->actions())
        out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out.join(QLatin1Char(','));
}
}  // namespace

TEST(HierarchicalDataComponent, SelectsByPathAndByNode) {
    ItemsViewModel vm;
    Node root(QStringLiteral("root"));
    Node* a = root.Add(QStringLiteral("a"));
    Node* b = root.Add(QStringLiteral("b"));
    Node* a1 = a->Add(QStringLiteral("a1"));
    Node* a2 = a->Add(QStringLiteral("a2"));
    Node* deep = a2->Add(QStringLiteral("b"));  // same text as a top-level node
    vm.SetNodes(root.Children());

    QMenuBar bar;
    QMenu* menu = bar.addMenu(QStringLiteral("Go"));
    menu->addAction(QStringLiteral("Home"));
    QAction* start = menu->addSeparator();
    ToolStripItemGenerator generator;
    generator.ItemBinding.Children = QStringLiteral("children");
    generator.SetDataSource(&vm, QStringLiteral("Nodes"));
    generator.SetTargetItem(menu->menuAction());
    generator.SetRange(start, nullptr);
    generator.Generate();
    ASSERT_EQ(Texts(menu), QStringLiteral("Home,|,a,b"));

    const auto tagOfSelected = [&] {
        return generator.SelectedItem() ? generator.SelectedItem()->property("tag").value<QObject*>() : nullptr;
    };
    struct PathCase {
        QVariantList path;
        QObject* selected;
    };
    const PathCase paths[] = {
        {{QStringLiteral("b")}, b},
        {{QStringLiteral("a"), QStringLiteral("a1")}, a1},
        {{QStringLiteral("a"), QStringLiteral("a2"), QStringLiteral("b")}, deep},
        {{QVariant::fromValue<QObject*>(a), QVariant::fromValue<QObject*>(a2)}, a2},
    };
    for (const PathCase& c : paths) {
        generator.SelectPath(c.path);
        EXPECT_EQ(tagOfSelected(), c.selected) << c.path.size();
    }
    // Items outside the generated range are never matched.
    EXPECT_THROW(generator.SelectPath({QStringLiteral("Home")}), std::invalid_argument);
    EXPECT_THROW(generator.SelectPath({QStringLiteral("a"), QStringLiteral("b")}), std::invalid_argument);

    // By node: the direct child wins over a deeper item of the same node text.
    EXPECT_TRUE(generator.SelectNode(b));
    EXPECT_EQ(tagOfSelected(), b);
    EXPECT_TRUE(generator.SelectNode(deep));
    EXPECT_EQ(tagOfSelected(), deep);
    EXPECT_EQ(qobject_cast<QMenu*>(generator.SelectedItem()->parent())->activeAction(), generator.SelectedItem());
    Node stranger(QStringLiteral("a"));
    EXPECT_FALSE(generator.SelectNode(&stranger));
    EXPECT_EQ(tagOfSelected(), deep);
}

TEST(HierarchicalDataComponent, ItsSourceAndMemberAreBindable) {
    ItemsViewModel vm;
    Node root(QStringLiteral("root"));
    root.Add(QStringLiteral("a"));
    vm.SetNodes(root.Children());
    QToolBar strip;
    ToolStripItemGenerator generator;
    generator.SetTargetStrip(&strip);
    QSignalSpy changed(&generator, &HierarchicalDataComponent::DataSourceChanged);
    generator.DataBindings().Add(QStringLiteral("dataMember"), &vm, QStringLiteral("Title"));
    generator.SetDataSourceObject(&vm);
    vm.SetTitle(QStringLiteral("Nodes"));
    EXPECT_EQ(generator.DataMember(), QStringLiteral("Nodes"));
    EXPECT_EQ(generator.DataSource(), &vm);
    EXPECT_GE(changed.count(), 2);
    generator.Generate();
    EXPECT_EQ(Texts(&strip), QStringLiteral("a"));
}

TEST(ListToolStripItemGenerator, OneItemPerRowFollowingTheList) {
    Node a(QStringLiteral("Alpha")), b(QStringLiteral("Beta")), c(QStringLiteral("Gamma"));
    ObjectListModel list(&Node::staticMetaObject);
    list.SetDisplayMember(QStringLiteral("text"));
    list.Append(&a);
    list.Append(&b);
    QListView view;
    view.setModel(&list);

    QToolBar strip;
    strip.addAction(QStringLiteral("Fixed"));
    ListToolStripItemGenerator generator;
    generator.SetDataSourceControl(&view);
    generator.SetTargetStrip(&strip);
    EXPECT_EQ(generator.List(), &list);
    generator.Generate();
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,Alpha,Beta"));

    // Each change of the list regenerates the items, only those.
    list.Append(&c);
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,Alpha,Beta,Gamma"));
    list.Move(2, 0);
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,Gamma,Alpha,Beta"));
    list.RemoveAt(1);
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,Gamma,Beta"));

    QObject* clicked = nullptr;
    QObject::connect(&generator, &ToolStripItemGenerator::ItemClick, [&](QObject* node) { clicked = node; });
    strip.actions()[2]->trigger();
    EXPECT_EQ(clicked, &b);
    generator.SetList(nullptr);
    list.Clear();
    EXPECT_EQ(Texts(&strip), QStringLiteral("Fixed,Gamma,Beta"));
}

TEST(FontSizeToolStripComboBox, ParsesSizesInRange) {
    const struct {
        const char* text;
        QVariant size;
    } cases[] = {
        {"12", 12},     {" 9 ", 9},    {"10.5", 10.5}, {"10.26", 10.5}, {"1", 1},     {"1638", 1638},
        {"0", {}},      {"-4", {}},    {"1639", {}},   {"", {}},        {"big", {}},  {"nan", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontSizeToolStripComboBox::ParseSize(QString::fromLatin1(c.text)), c.size) << c.text;
}

TEST(FontSizeToolStripComboBox, TypedAndPickedSizesReachTheViewModel) {
    ItemsViewModel vm;
    vm.SetMode(11);
    FontSizeToolStripComboBox box;
    box.DataBindings().Add(QStringLiteral("selectedItem"), &vm, QStringLiteral("Mode"));
    EXPECT_TRUE(box.Filled());
    EXPECT_EQ(box.ComboBox()->currentText(), QStringLiteral("11"));
    ASSERT_GT(box.ComboBox()->count(), 5);

    box.ComboBox()->setEditText(QStringLiteral("14"));
    emit box.ComboBox()->lineEdit()->editingFinished();
    EXPECT_EQ(vm.Mode(), 14);
    // Text that is no size is refused and the last size shown again.
    box.ComboBox()->setEditText(QStringLiteral("huge"));
    emit box.ComboBox()->lineEdit()->editingFinished();
    EXPECT_EQ(vm.Mode(), 14);
    EXPECT_EQ(box.ComboBox()->currentText(), QStringLiteral("14"));

    const int eight = box.ComboBox()->findText(QStringLiteral("8"));
    ASSERT_GE(eight, 0);
    box.ComboBox()->setCurrentIndex(eight);
    emit box.ComboBox()->activated(eight);
    EXPECT_EQ(vm.Mode(), 8);
    vm.SetMode(20);
    EXPECT_EQ(box.SelectedItem(), QVariant(20));
    EXPECT_EQ(box.ComboBox()->currentText(), QStringLiteral("20"));
}

TEST(FontToolStripComboBox, FillsOnceAndKeepsAKnownFamily) {
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    ItemsViewModel vm;
    FontToolStripComboBox box;
    EXPECT_FALSE(box.Filled());
    vm.SetTitle(families.last());
    box.DataBindings().Add(QStringLiteral("selectedItem"), &vm, QStringLiteral("Title"));
    EXPECT_TRUE(box.Filled());
    EXPECT_EQ(box.ComboBox()->count(), families.size());
    EXPECT_EQ(box.SelectedItem(), QVariant(families.last()));

    box.EnsureFilled();
    EXPECT_EQ(box.ComboBox()->count(), families.size());
    box.ComboBox()->setCurrentIndex(0);
    EXPECT_EQ(vm.Title(), families.first());
    vm.SetTitle(QStringLiteral("No Such Family Anywhere"));
    EXPECT_EQ(box.SelectedItem(), QVariant(families.first()));
}
