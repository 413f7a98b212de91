// View-model controls and the containers built on them, through real
// widgets: load and view-model creation, sub views, containers and their
// views, merging, command bars following the nearest view model, the dialog
// button bar inside a control, and the layouts' bindings.
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "tests/toolkit/controls/panels/widget_probe.h"
#include "toolkit/controls/buttons/command_bottom_bar.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/list_boxes.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/controls/toolstrips/data_items.h"
#include "toolkit/controls/views/command_bar_view.h"
#include "toolkit/controls/views/view_layouts.h"
#include "toolkit/controls/views/view_model_window.h"

using namespace karvolin::windows::forms;
namespace kw = karvolin::windows;
using karvolin::framework::ScopedTraceCapture;
using pellumo::testing::ErrorCapture;
using pellumo::testing::Spin;

namespace {

class Note : public QObject {
    Q_OBJECT
public:
    explicit Note(const QString& name, QObject* parent = nullptr) : QObject(parent) { setObjectName(name); }
};

// Commands, a list of notes with a selection, and three parts for panes.
class NotesViewModel : public kw::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandAdd READ CommandAdd CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandClear READ CommandClear CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandOK READ CommandOK CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandCancel READ CommandCancel CONSTANT)
    Q_PROPERTY(karvolin::windows::ObjectListModel* Items READ Items CONSTANT)
    Q_PROPERTY(QObject* SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QObject* NavigationView READ NavigationView CONSTANT)
    Q_PROPERTY(QObject* ContentView READ ContentView CONSTANT)
    Q_PROPERTY(QObject* PreviewView READ PreviewView CONSTANT)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle NOTIFY AnyPropertyChanged)
public:
    Q_INVOKABLE NotesViewModel() : items_(new kw::ObjectListModel(&Note::staticMetaObject, this)) {
        for (const char* name : {"first", "second", "third"})
            items_->Append(new Note(QString::fromLatin1(name), this));
        for (QObject*& part : parts_)
            part = new QObject(this);
    }
    kw::ViewModelCommand* CommandAdd() {
        if (add_ == nullptr)
            add_ = CreateCommand("Add", [this] { ++adds; }, QKeyCombination(Qt::ControlModifier, Qt::Key_N));
        return add_;
    }
    kw::ViewModelCommand* CommandClear() {
        if (clear_ == nullptr)
            clear_ = CreateCommand("Clear", [] {}, [this] { return canClear; });
        return clear_;
    }
    kw::ViewModelCommand* CommandOK() {
        if (ok_ == nullptr)
            ok_ = CreateCommand("OK", [this] { ++oks; });
        return ok_;
    }
    kw::ViewModelCommand* CommandCancel() {
        if (cancel_ == nullptr)
            cancel_ = CreateCommand("Cancel", [this] { ++cancels; });
        return cancel_;
    }
    kw::ObjectListModel* Items() const { return items_; }
    QObject* SelectedItem() const { return selected_; }
    void SetSelectedItem(QObject* item) { SetProperty("SelectedItem", selected_, item); }
    QObject* NavigationView() const { return parts_[0]; }
    QObject* ContentView() const { return parts_[1]; }
    QObject* PreviewView() const { return parts_[2]; }
    QString Title() const { return title_; }
    void SetTitle(const QString& v) { SetProperty("Title", title_, v); }
    Q_INVOKABLE QString ErrorFor(const QString& member) const {
        return member == QLatin1String("Title") && title_.isEmpty() ? QStringLiteral("A title is needed") : QString();
    }

    void OnViewLoaded(QObject*) override { ++loads; }

    int adds = 0, oks = 0, cancels = 0, loads = 0;
    bool canClear = false;

private:
    kw::ObjectListModel* items_;
    QObject* selected_ = nullptr;
    QString title_ = QStringLiteral("Notes");
    QObject* parts_[3] = {};
    kw::ViewModelCommand *add_ = nullptr, *clear_ = nullptr, *ok_ = nullptr, *cancel_ = nullptr;
};

class NotesView : public ViewModelView {
    Q_OBJECT
public:
    using ViewModelView::ViewModelView;
};
KARVOLIN_VIEW_MODEL_TYPE(NotesView, NotesViewModel)

class NotesBoundView : public BoundViewControl {
    Q_OBJECT
public:
    using BoundViewControl::BoundViewControl;
};
KARVOLIN_VIEW_MODEL_TYPE(NotesBoundView, NotesViewModel)

class NotesSubView : public SubViewControl {
    Q_OBJECT
public:
    using SubViewControl::SubViewControl;
};
KARVOLIN_VIEW_MODEL_TYPE(NotesSubView, NotesViewModel)

class NotesCommandView : public CommandViewControl {
    Q_OBJECT
public:
    using CommandViewControl::CommandViewControl;
};
KARVOLIN_VIEW_MODEL_TYPE(NotesCommandView, NotesViewModel)

class NotesListView : public ItemsListView {
    Q_OBJECT
public:
    using ItemsListView::ItemsListView;
};
KARVOLIN_VIEW_MODEL_TYPE(NotesListView, NotesViewModel)

// Command view types that cannot be made: one throws, one is no control.
class ThrowingView : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE ThrowingView() { throw std::runtime_error("view broke"); }
};
class NotAControl : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE NotAControl() = default;
};

class Environment : public ::testing::Environment {
public:
    void SetUp() override { ToolkitStartup::Startup(false); }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

// A top-level widget holding child, shown.
struct Host {
    explicit Host(QWidget* child) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(child);
        window.resize(640, 480);
    }
    void Show() {
        window.show();
        Spin();
    }
    QWidget window;
};

QToolButton* ButtonFor(QToolBar* strip, const QString& text) {
    for (QAction* a : strip->actions())
        if (a->text() == text)
            return qobject_cast<QToolButton*>(strip->widgetForAction(a));
    return nullptr;
}

}  // namespace

TEST(ViewModelControlLoad, BoundDataContextWaitsUnlessCreationIsForced) {
    struct Case {
        bool bound;
        bool force;
        bool created;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "bound " << c.bound << " force " << c.force);
        kw::BindingSource source;
        source.SetDataSourceType(&NotesViewModel::staticMetaObject);
        auto* view = new NotesView();
        if (c.bound)
            kw::DataBindings::Add(view, "DataContext", &source, QString(), true);
        view->SetForceCreateViewModel(c.force);
        Host host(view);
        EXPECT_EQ(view->IsDataContextBound(), c.bound);
        EXPECT_FALSE(view->HasViewModel());
        host.Show();
        EXPECT_TRUE(view->IsLoaded());
        ASSERT_EQ(view->HasViewModel(), c.created);
        if (!c.created)
            continue;
        auto* vm = qobject_cast<NotesViewModel*>(view->CurrentViewModel());
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->View(), view);
        EXPECT_EQ(vm->parent(), view);
        EXPECT_EQ(vm->loads, 1);
        EXPECT_EQ(view->ViewModelBindingSource()->DataSource(), vm);
    }
}

TEST(ViewModelControlLoad, BoundDataContextDeliversTheViewModel) {
    NotesViewModel vm;
    kw::BindingSource source;
    source.SetDataSourceType(&NotesViewModel::staticMetaObject);
    auto* view = new NotesView();
    kw::DataBindings::Add(view, "DataContext", &source, QString(), true);
    Host host(view);
    host.Show();
    source.SetDataSource(&vm);
    EXPECT_EQ(view->CurrentViewModel(), &vm);
    EXPECT_EQ(vm.View(), view);
    EXPECT_EQ(vm.loads, 1);  // assigned after load: told at once
    // The source losing its object is no value: the view keeps its model.
    source.SetDataSource(nullptr);
    EXPECT_EQ(view->CurrentViewModel(), &vm);
}

TEST(ViewModelControlLoad, ViewModelGivenBeforeLoadIsToldOnceByTheLoad) {
    NotesViewModel vm;
    auto* view = new NotesView(&vm);
    EXPECT_EQ(view->ViewModelBindingSource()->DataSource(), &vm);
    EXPECT_EQ(vm.View(), view);
    Host host(view);
    EXPECT_EQ(vm.loads, 0);
    host.Show();
    EXPECT_EQ(vm.loads, 1);
    EXPECT_EQ(view->CurrentViewModel(), &vm);
    QObject notAViewModel;
    static_cast<kw::IViewModelView*>(view)->SetViewModel(&notAViewModel);
    EXPECT_FALSE(view->HasViewModel());
}

TEST(ViewModelControlLoad, KeysErrorMarksAndTheControlWithoutCommands) {
    auto* view = new NotesView();
    auto* title = new QLineEdit(view);
    kw::DataBindings::Add(title, "text", view->ViewModelBindingSource(), "Title", true,
                          kw::DataSourceUpdateMode::OnPropertyChanged);
    view->AddInputBinding("CommandAdd");
    Host host(view);
    host.Show();
    auto* vm = qobject_cast<NotesViewModel*>(view->CurrentViewModel());
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(title->text(), "Notes");
    // A key no child takes reaches the control and its command's shortcut.
    QTest::keyClick(title, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(vm->adds, 1);
    view->SetErrorProviderEnabled(true);
    ErrorProvider* errors = view->GetErrorProvider();
    EXPECT_EQ(errors->MarkOf(title), nullptr);
    title->setText("");
    EXPECT_EQ(errors->GetError(title), "A title is needed");
    view->SetErrorProviderEnabled(false);

    // Binding source and view model, but nothing to bind commands with.
    auto* bound = new NotesBoundView();
    Host other(bound);
    other.Show();
    ASSERT_NE(bound->CurrentViewModel(), nullptr);
    EXPECT_EQ(bound->ViewModelBindingSource()->DataSource(), bound->CurrentViewModel());
    EXPECT_EQ(bound->viewer->DataSource(), bound->CurrentViewModel());
    EXPECT_FALSE(CommandBottomBar::CanBindCommands(bound));
}

TEST(SubViewControl, NonMainViewCreatesNothingAndTakesWhatItIsGiven) {
    auto* view = new NotesSubView();
    Host host(view);
    ScopedTraceCapture trace;
    host.Show();
    EXPECT_FALSE(view->HasViewModel());
    EXPECT_EQ(view->DataContext(), nullptr);
    EXPECT_TRUE(trace.Contains("Non main view trying to create view model :NotesSubView, NotesViewModel"));
    NotesViewModel vm;
    view->SetDataContext(&vm);
    EXPECT_EQ(view->CurrentViewModel(), &vm);
    EXPECT_EQ(vm.View(), nullptr);  // only a main view becomes the view
    EXPECT_EQ(vm.loads, 0);
    view->SetDataContext(nullptr);  // no value: ignored
    EXPECT_EQ(view->CurrentViewModel(), &vm);
}

TEST(ViewContainer, ShowsTheViewOfItsViewModelOrAPropertyGrid) {
    auto* container = new ViewContainer();
    Host host(container);
    host.Show();

    QObject plain;
    NotesViewModel withoutView;
    NotesViewModel withView;
    auto* ownView = new QLabel("own view");
    withView.SetView(ownView);
    NotesViewModel ofTheHost;
    ofTheHost.SetView(&host.window);  // the window around the container
    struct Case {
        QObject* viewModel;
        QWidget* expected;  // none: a property grid
    };
    for (const Case& c : {Case{&plain, nullptr}, Case{&withoutView, nullptr}, Case{&withView, ownView},
                          Case{&ofTheHost, nullptr}}) {
        SCOPED_TRACE(c.viewModel == &plain ? "plain" : "view model");
        container->SetViewModel(c.viewModel);
        QWidget* shown = container->ViewControl();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->parentWidget(), container);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->geometry(), container->rect());
        if (c.expected != nullptr) {
            EXPECT_EQ(shown, c.expected);
        } else {
            auto* grid = qobject_cast<PropertyGridPanel*>(shown);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->Content(), c.viewModel);
        }
    }
    container->SetViewModel(nullptr);
    EXPECT_EQ(container->ViewControl(), nullptr);
    ofTheHost.SetView(nullptr);
    // Views the container did not make stay with their view models.
    delete withoutView.View();
    delete ownView;
}

TEST(ViewContainer, OldViewIsDisposedOnlyWhenAsked) {
    for (bool dispose : {false, true}) {
        SCOPED_TRACE(dispose);
        ViewContainer container;
        container.DisposeOldView = dispose;
        int changing = 0, changed = 0;
        QObject::connect(&container, &ViewContainer::ViewControlChanging, [&] { ++changing; });
        QObject::connect(&container, &ViewContainer::ViewControlChanged, [&] { ++changed; });
        QPointer<QWidget> first = new QLabel("first");
        container.SetViewControl(first);
        container.SetViewControl(first);  // unchanged: nothing
        container.SetViewControl(new QLabel("second"));
        EXPECT_EQ(changing, 2);
        EXPECT_EQ(changed, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(first.isNull(), dispose);
        if (first != nullptr) {
            EXPECT_EQ(first->parentWidget(), nullptr);
            delete first.data();
        }
    }
    // A view the container made itself (a property grid) is held by nothing
    // else: replaced, it goes even when old views are kept.
    ViewContainer container;
    QObject plain;
    container.SetViewModel(&plain);
    QPointer<QWidget> grid = container.ViewControl();
    ASSERT_NE(qobject_cast<PropertyGridPanel*>(grid), nullptr);
    container.SetViewControl(new QLabel("next"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(grid.isNull());
}

TEST(MergingSubView, MovesItsStripsAndHidesWhenNothingOfItsOwnIsLeft) {
    for (bool keepsALabel : {false, true}) {
        SCOPED_TRACE(keepsALabel);
        QMainWindow target;
        auto* view = new MergingSubView();
        auto* strip = new QToolBar(view);
        strip->addAction("Merged");
        if (keepsALabel)
            new QLabel("stays", view);
        view->SetMergeTarget(&target);
        Host host(view);
        host.Show();
        EXPECT_EQ(strip->parentWidget(), &target);
        EXPECT_EQ(view->isVisible(), keepsALabel);
    }
}

TEST(CommandViewContainer, ShowsACommandBarOverTheNearestViewModelBothWays) {
    auto* view = new NotesCommandView();
    Host host(view);
    host.Show();
    CommandViewContainer* container = view->CommandContainer();
    auto* first = qobject_cast<NotesViewModel*>(view->CurrentViewModel());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ViewModelWindow::FindViewModelBindingSource(container), view->ViewModelBindingSource());
    EXPECT_EQ(container->ViewModel(), first);
    auto* bar = qobject_cast<CommandBarView*>(container->ViewControl());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->CurrentViewModel(), first);
    EXPECT_GT(container->height(), 0);

    // View to view model: a click on the strip runs the command; the view
    // model's availability disables its button.
    QToolButton* add = ButtonFor(bar->ToolStrip(), "Add");
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(first->adds, 1);
    QToolButton* clear = ButtonFor(bar->ToolStrip(), "Clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isEnabled());
    first->canClear = true;
    first->CommandClear()->RaiseCanExecuteChanged();
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_FALSE(bar->Context()->actions().isEmpty());

    // View model to view: another view model is followed, and none.
    NotesViewModel second;
    view->SetViewModel(&second);
    EXPECT_EQ(container->ViewModel(), &second);
    auto* nextBar = qobject_cast<CommandBarView*>(container->ViewControl());
    ASSERT_NE(nextBar, nullptr);
    EXPECT_EQ(nextBar->CurrentViewModel(), &second);
    Spin();
    add = ButtonFor(nextBar->ToolStrip(), "Add");
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(second.adds, 1);
    EXPECT_EQ(first->adds, 1);
    view->SetViewModel(static_cast<kw::ViewModelBase*>(nullptr));
    EXPECT_EQ(container->ViewModel(), nullptr);
    EXPECT_EQ(container->ViewControl(), nullptr);
}

TEST(CommandViewContainer, CommandBarMergesIntoTheOwner) {
    QMainWindow owner;
    auto* view = new NotesCommandView();
    view->CommandContainer()->SetOwner(&owner);
    Host host(view);
    host.Show();
    auto* bar = qobject_cast<CommandBarView*>(view->CommandContainer()->ViewControl());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MergeTarget(), &owner);
    EXPECT_EQ(bar->ToolStrip()->parentWidget(), &owner);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(view->CommandContainer()->height(), 0);
    owner.show();
    QToolButton* add = ButtonFor(bar->ToolStrip(), "Add");
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(qobject_cast<NotesViewModel*>(view->CurrentViewModel())->adds, 1);
}

TEST(CommandViewContainer, CommandViewThatCannotBeMadeGoesToTheErrorSink) {
    for (const QMetaObject* type : {&ThrowingView::staticMetaObject, &NotAControl::staticMetaObject}) {
        SCOPED_TRACE(type->className());
        ErrorCapture errors;
        CommandViewContainer container;
        container.ViewControlType = type;
        NotesViewModel vm;
        EXPECT_NO_THROW(container.SetViewModel(&vm));
        EXPECT_EQ(container.ViewModel(), &vm);
        EXPECT_EQ(container.ViewControl(), nullptr);
        EXPECT_EQ(errors.Messages().size(), 1);
    }
}

TEST(CommandBottomBar, BindsOkAndCancelToTheCommandsOfAViewModelControl) {
    auto* view = new NotesView();
    auto* layout = new QVBoxLayout(view);
    auto* bar = new CommandBottomBar(view);
    layout->addWidget(bar);
    ASSERT_TRUE(CommandBottomBar::CanBindCommands(view));
    bar->SetBindCommands(true);
    Host host(view);
    host.Show();
    auto* vm = qobject_cast<NotesViewModel*>(view->CurrentViewModel());
    ASSERT_NE(vm, nullptr);
    QTest::mouseClick(bar->OKButton(), Qt::LeftButton);
    QTest::mouseClick(bar->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(vm->oks, 1);
    EXPECT_EQ(vm->cancels, 1);
    // Unbinding passes empty names: the buttons run nothing any more.
    bar->SetBindCommands(false);
    QTest::mouseClick(bar->OKButton(), Qt::LeftButton);
    EXPECT_EQ(vm->oks, 1);
    EXPECT_EQ(view->CommandManager()->CommandOf(bar->OKButton()), nullptr);
}

TEST(ViewLayouts, ListPanesAndTabsFollowTheViewModel) {
    // The list and its selection, both ways.
    {
        auto* view = new NotesListView();
        Host host(view);
        host.Show();
        auto* vm = qobject_cast<NotesViewModel*>(view->CurrentViewModel());
        ASSERT_NE(vm, nullptr);
        NotifyingListBox* list = view->ListBox();
        ASSERT_EQ(list->Count(), 3);
        EXPECT_EQ(list->ItemText(1), "second");
        vm->SetSelectedItem(vm->Items()->At(2));
        EXPECT_EQ(list->SelectedIndex(), 2);
        list->SetSelectedIndex(0);
        EXPECT_EQ(vm->SelectedItem(), vm->Items()->At(0));
        vm->Items()->Append(new Note("fourth", vm));
        EXPECT_EQ(list->Count(), 4);
    }
    // Each pane shows the part of the view model it is bound to.
    {
        auto* view = new NavigationThreePaneView();
        Host host(view);
        host.Show();
        NotesViewModel vm;
        view->SetViewModel(&vm);
        EXPECT_EQ(view->NavigationPane()->ViewModel(), vm.NavigationView());
        EXPECT_EQ(view->ContentPane()->ViewModel(), vm.ContentView());
        EXPECT_EQ(view->PreviewPane()->ViewModel(), vm.PreviewView());
        EXPECT_NE(qobject_cast<PropertyGridPanel*>(view->ContentPane()->ViewControl()), nullptr);
    }
    // A page per item; the selected page is the view model's item.
    {
        auto* view = new TabbedViewModelControl();
        Host host(view);
        host.Show();
        NotesViewModel vm;
        view->SetViewModel(&vm);
        BindableTabControl* tabs = view->TabControl();
        ASSERT_EQ(tabs->count(), 3);
        tabs->setCurrentIndex(1);
        EXPECT_EQ(vm.SelectedItem(), vm.Items()->At(1));
        vm.SetSelectedItem(vm.Items()->At(2));
        EXPECT_EQ(tabs->currentIndex(), 2);
    }
}

#include "view_model_controls_test.moc"
