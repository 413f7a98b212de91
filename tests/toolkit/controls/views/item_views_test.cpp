// The item content views and their presenters: the current item both ways
// on the grid and the list (through the shared contract, with real clicks),
// the presenters' converters, a replaced content view that stops talking to
// its presenter, the factory's products, and the tabbed command window's
// buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "foundation/framework/item_containers.h"
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/view_model_base.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/lists/list_boxes.h"
#include "toolkit/controls/views/content_presenter.h"
#include "toolkit/controls/views/item_content_views.h"
#include "toolkit/controls/views/tabbed_command_window.h"

using namespace karvolin::windows::forms;
namespace kw = karvolin::windows;
namespace kf = karvolin::framework;

namespace {

class Entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY Changed)
    Q_PROPERTY(int Count READ Count WRITE SetCount NOTIFY Changed)
    Q_PROPERTY(QObject* Parent READ Parent CONSTANT)
public:
    explicit Entry(QString name, QObject* parent = nullptr) : QObject(parent), name_(std::move(name)) {}
    QString Name() const { return name_; }
    void SetName(const QString& v) {
        name_ = v;
        emit Changed();
    }
    int Count() const { return count_; }
    void SetCount(int v) {
        count_ = v;
        emit Changed();
    }
    QObject* Parent() const { return parent(); }
signals:
    void Changed();

private:
    QString name_;
    int count_ = 0;
};

// A folder: a node with children and a container with items.
class Folder : public QObject, public kf::IHierarchicalNode, public kf::IItemContainer {
    Q_OBJECT
public:
    Folder() {
        children.SetDisplayMember("Name");
        items.SetDisplayMember("Name");
        for (const char* n : {"sub1", "sub2"})
            children.Append(new Entry(n, &children));
        for (const char* n : {"a", "b", "c"})
            items.Append(new Entry(n, &items));
    }
    QAbstractItemModel* Children() const override { return const_cast<kw::ObjectListModel*>(&children); }
    QAbstractItemModel* Items() const override { return const_cast<kw::ObjectListModel*>(&items); }
    kw::ObjectListModel children{&Entry::staticMetaObject};
    kw::ObjectListModel items{&Entry::staticMetaObject};
};

QVariant obj(QObject* o) { return QVariant::fromValue(o); }

// A content view as a widget, and where row r of it is on screen.
struct ViewCase {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QPoint(QWidget*, int)> rowPoint;
    std::function<QWidget*(QWidget*)> clickTarget;
};

std::vector<ViewCase> ViewCases() {
    return {
        {"grid", [] { return new GridItemsView; },
         [](QWidget* w, int r) {
             auto* g = static_cast<GridItemsView*>(w)->Grid();
             return g->visualRect(g->model()->index(r, 0)).center();
         },
         [](QWidget* w) { return static_cast<GridItemsView*>(w)->Grid()->viewport(); }},
        {"list",
         [] {
             auto* l = new ListItemsView;
             l->SetDisplayMember("Name");
             return l;
         },
         [](QWidget* w, int r) {
             auto* l = static_cast<ListItemsView*>(w);
             return l->visualRect(l->model()->index(r, 0)).center();
         },
         [](QWidget* w) { return static_cast<ListItemsView*>(w)->viewport(); }},
    };
}

}  // namespace

TEST(ItemContentViews, CurrentItemFollowsCodeAndClicksOnBothViews) {
    for (const ViewCase& c : ViewCases()) {
        SCOPED_TRACE(c.name);
        Folder folder;
        std::unique_ptr<QWidget> widget(c.make());
        auto* view = dynamic_cast<kw::ICurrentItemView*>(widget.get());
        ASSERT_NE(view, nullptr);
        view->SetContent(&folder.items);
        EXPECT_EQ(view->Content(), &folder.items);
        widget->resize(300, 200);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        int changes = 0;
        view->ConnectCurrentItemChanged(widget.get(), [&] { ++changes; });

        view->SetCurrentItem(obj(folder.items.At(2)));
        EXPECT_EQ(view->CurrentItem(), obj(folder.items.At(2)));
        EXPECT_GE(changes, 1);

        changes = 0;
        QTest::mouseClick(c.clickTarget(widget.get()), Qt::LeftButton, {}, c.rowPoint(widget.get(), 0));
        EXPECT_EQ(view->CurrentItem(), obj(folder.items.At(0)));
        EXPECT_GE(changes, 1);
    }
}

TEST(ItemContentViews, GridMakesColumnsFromTheItemsAndItsCellsForwardValues) {
    Folder folder;
    GridItemsView view;
    view.SetContent(&folder.items);
    KDataGridModel* model = view.Grid()->GridModel();
    ASSERT_EQ(model->columnCount(), 2);  // Name and Count; the object member is left out
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(model->rowCount(), 3);

    EXPECT_EQ(view.CellAt(1, 0).Value().toString(), "b");
    EXPECT_TRUE(view.CellAt(1, 1).SetValue(7));
    EXPECT_EQ(static_cast<Entry*>(folder.items.At(1))->Count(), 7);

    // An object that is not in the list changes nothing; none clears.
    view.SetCurrentItem(obj(folder.items.At(2)));
    Entry stranger("x");
    view.SetCurrentItem(obj(&stranger));
    EXPECT_EQ(view.CurrentItem(), obj(folder.items.At(2)));
    view.SetCurrentItem({});
    EXPECT_FALSE(view.CurrentItem().isValid());

    // Removing the current item's row tells the new current item.
    view.SetCurrentItem(obj(folder.items.At(2)));
    int changes = 0;
    QObject::connect(&view, &GridItemsView::CurrentItemChanged, [&] { ++changes; });
    folder.items.RemoveAt(2);
    EXPECT_GE(changes, 1);
    EXPECT_NE(view.CurrentItem(), obj(folder.items.At(2)));

    // Something that is no list leaves an empty grid and no content.
    Entry plain("plain");
    view.SetContent(&plain);
    EXPECT_EQ(view.Content(), nullptr);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(view.CurrentItem().isValid());
}

TEST(ContentPresenters, ConvertersChooseWhatTheViewShows) {
    Folder folder;
    Entry plain("plain");
    struct Case {
        const char* name;
        std::function<ContentPresenter*()> make;
        QObject* content;
        QObject* shown;
    } cases[] = {
        {"plain presenter, list", [] { return new ContentPresenter; }, &folder.items, &folder.items},
        {"children of a node", [] { return new ChildrenPresenter; }, &folder, &folder.children},
        {"items of a container", [] { return new ItemsPresenter; }, &folder, &folder.items},
        {"items of no container", [] { return new ItemsPresenter; }, &plain, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ContentPresenter> presenter(c.make());
        ListItemsView view;
        presenter->SetContent(c.content);
        presenter->SetContentView(&view);  // the content is shown when the view comes
        EXPECT_EQ(view.Content(), c.shown);
        EXPECT_EQ(presenter->Content(), c.content);
        EXPECT_EQ(presenter->View(), &view);
    }
    // A custom converter, and a new content shown again.
    ContentPresenter presenter;
    GridItemsView grid;
    presenter.ContentConverter = [&](QObject* o) -> QObject* { return o == &plain ? &folder.children : nullptr; };
    presenter.SetContentView(&grid);
    presenter.SetContent(&plain);
    EXPECT_EQ(grid.Content(), &folder.children);
    presenter.SetContent(&folder);
    EXPECT_EQ(grid.Content(), nullptr);
}

TEST(ContentPresenters, CurrentItemIsTheViewsAndAReplacedViewFallsSilent) {
    Folder folder;
    ItemsPresenter presenter;
    EXPECT_FALSE(presenter.CurrentItem().isValid());  // no view yet
    presenter.SetContent(&folder);
    GridItemsView first;
    ListItemsView second;
    second.SetDisplayMember("Name");
    presenter.SetContentView(&first);
    int raised = 0;
    QObject::connect(&presenter, &ContentPresenter::CurrentItemChanged, [&] { ++raised; });

    presenter.SetCurrentItem(obj(folder.items.At(1)));
    EXPECT_EQ(first.CurrentItem(), obj(folder.items.At(1)));
    EXPECT_EQ(presenter.CurrentItem(), obj(folder.items.At(1)));
    EXPECT_GE(raised, 1);

    presenter.SetContentView(&second);
    EXPECT_EQ(second.Content(), &folder.items);
    raised = 0;
    first.SetCurrentItem(obj(folder.items.At(2)));  // the old view: not raised
    EXPECT_EQ(raised, 0);
    second.SetCurrentItem(obj(folder.items.At(1)));
    EXPECT_GE(raised, 1);
    EXPECT_EQ(presenter.CurrentItem(), obj(folder.items.At(1)));

    // Setting the same view again does not subscribe twice.
    presenter.SetContentView(&second);
    raised = 0;
    second.SetCurrentItem(obj(folder.items.At(2)));
    const int once = raised;
    presenter.SetContentView(nullptr);
    presenter.SetContentView(&second);
    raised = 0;
    second.SetCurrentItem(obj(folder.items.At(0)));
    EXPECT_EQ(raised, once);
}

TEST(ContentViewFactory, MakesPresentersOverGridsAndPlainViews) {
    Folder folder;
    {
        ChildrenPresenter* children = ContentViewFactory::CreateChildrenView();
        std::unique_ptr<QObject> view(children->View());
        auto* grid = qobject_cast<GridItemsView*>(view.get());
        ASSERT_NE(grid, nullptr);
        children->SetContent(&folder);
        EXPECT_EQ(grid->Content(), &folder.children);
        QPointer<ChildrenPresenter> alive(children);
        view.reset();
        EXPECT_TRUE(alive.isNull());  // the presenter goes with its view
    }
    {
        ItemsPresenter* items = ContentViewFactory::CreateItemsView();
        std::unique_ptr<QObject> view(items->View());
        ASSERT_NE(qobject_cast<GridItemsView*>(view.get()), nullptr);
        items->SetContent(&folder);
        EXPECT_EQ(qobject_cast<GridItemsView*>(view.get())->Content(), &folder.items);
    }
    std::unique_ptr<PropertyGridPanel> panel(ContentViewFactory::CreatePropertyView());
    panel->SetContent(&folder);
    EXPECT_EQ(panel->Content(), &folder);
    std::unique_ptr<GridItemsView> grid(ContentViewFactory::CreateGridView());
    EXPECT_EQ(grid->Content(), nullptr);
}

namespace {

class ThreeCommands : public kw::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandA READ CommandA CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandB READ CommandB CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandC READ CommandC CONSTANT)
public:
    kw::ViewModelCommand* CommandA() { return Make(a_, "A"); }
    kw::ViewModelCommand* CommandB() { return Make(b_, "B"); }
    kw::ViewModelCommand* CommandC() { return Make(c_, "C"); }
    QStringList ran;

private:
    kw::ViewModelCommand* Make(kw::ViewModelCommand*& slot, const QString& name) {
        if (!slot)
            slot = CreateCommand(name, [this, name] { ran << name; });
        return slot;
    }
    kw::ViewModelCommand* a_ = nullptr;
    kw::ViewModelCommand* b_ = nullptr;
    kw::ViewModelCommand* c_ = nullptr;
};

void ClickAll(TabbedCommandWindow& w) {
    for (int i = 0; i < TabbedCommandWindow::CommandButtonCount; ++i)
        QTest::mouseClick(w.CommandButton(i), Qt::LeftButton);
}

}  // namespace

TEST(TabbedCommandWindow, ButtonsRunTheNamedCommandsAndFollowNewNames) {
    ThreeCommands vm;
    TabbedCommandWindow window(&vm);
    EXPECT_EQ(window.TabControl()->count(), 2);
    ASSERT_NE(window.Page(1), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ClickAll(window);  // no names yet: nothing is bound
    EXPECT_TRUE(vm.ran.isEmpty());

    window.setProperty("FirstCommandName", "CommandA");
    window.setProperty("SecondCommandName", "CommandB");
    window.setProperty("ThirdCommandName", "CommandC");
    ClickAll(window);
    EXPECT_EQ(vm.ran, (QStringList{"A", "B", "C"}));

    vm.ran.clear();
    window.SetFirstCommandName("CommandC");
    window.SetThirdCommandName(QString());  // unbound
    ClickAll(window);
    EXPECT_EQ(vm.ran, (QStringList{"C", "B"}));
}

TEST(TabbedCommandWindow, OkAndCancelCloseWithTheirResults) {
    using ::pellumo::platform::DialogResult;
    const struct {
        const char* name;
        std::function<QAbstractButton*(TabbedCommandWindow&)> button;
        DialogResult result;
    } cases[] = {
        {"ok", [](TabbedCommandWindow& w) { return w.ButtonBar()->OKButton(); }, DialogResult::OK},
        {"cancel", [](TabbedCommandWindow& w) { return w.ButtonBar()->CancelButton(); }, DialogResult::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeCommands vm;
        TabbedCommandWindow window(&vm);
        QTimer::singleShot(0, &window, [&] { QTest::mouseClick(c.button(window), Qt::LeftButton); });
        EXPECT_EQ(window.ShowDialog(), c.result);
        EXPECT_FALSE(window.isVisible());
    }
}

#include "item_views_test.moc"
