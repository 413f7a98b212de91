// The toolkit's start-up registrations, and the application host.
#include <gmock/gmock.h>

#include <QApplication>

#include "foundation/framework/helpers.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "foundation/widgets/dialogs/folder_dialogs.h"
#include "toolkit/controls/printing/print_preview_form.h"
#include "toolkit/controls/services/application_host.h"
#include "toolkit/controls/services/file_dialog_services.h"
#include "toolkit/controls/services/message_box_service.h"
#include "toolkit/controls/services/small_adapters.h"
#include "toolkit/controls/services/toolkit_startup.h"
#include "toolkit/controls/services/ui_dispatch_service.h"
#include "toolkit/controls/services/ui_timer_factory.h"
#include "toolkit/controls/services/view_adapters.h"
#include "toolkit/controls/utilities/forms_timer.h"
#include "toolkit/controls/views/view_binders.h"
#include "toolkit/controls/views/view_window_factory.h"

using namespace karvolin::windows::forms;
namespace kw = karvolin::windows;
using karvolin::framework::ServiceRegistry;

template <class Impl, class Contract>
bool Is(const std::shared_ptr<Contract>& p) {
    return dynamic_cast<Impl*>(p.get()) != nullptr;
}

TEST(ToolkitStartup, RegistersOnceInOrderAndIgnoresLaterCalls) {
    ASSERT_FALSE(ToolkitStartup::HasRun());
    const size_t bindersBefore = kw::ViewModelManager::Default().Binders().size();
    const size_t adaptersBefore = kw::ViewAdapters::Factories().size();
    ToolkitStartup::Startup(false);
    ToolkitStartup::Startup(true);  // changes nothing
    EXPECT_TRUE(ToolkitStartup::HasRun());
    EXPECT_FALSE(ToolkitStartup::ApplicationSet());

    EXPECT_TRUE(Is<QtApplicationHost>(ServiceRegistry::Get<kw::IApplicationService>()));
    EXPECT_TRUE(Is<UIDispatchService>(ServiceRegistry::Get<kw::IUIDispatchService>()));
    auto previewA = ServiceRegistry::Get<kw::IPrintPreviewView>();
    EXPECT_TRUE(Is<PrintPreviewForm>(previewA));
    EXPECT_NE(previewA, ServiceRegistry::Get<kw::IPrintPreviewView>());  // one per use
    EXPECT_TRUE(Is<DialogFactory>(ServiceRegistry::Get<kw::IDialogFactory>()));
    EXPECT_TRUE(Is<UITimerFactory>(ServiceRegistry::Get<kw::IUITimerFactory>()));
    EXPECT_TRUE(Is<MessageBoxService>(ServiceRegistry::Get<kw::IMessageService>()));
    auto folderA = ServiceRegistry::Get<kw::IFolderDialogService>();
    auto folderB = ServiceRegistry::Get<kw::IFolderDialogService>();
    EXPECT_TRUE(Is<kw::FolderItemDialog>(folderA));  // both tests answer yes here
    EXPECT_NE(folderA, folderB);  // one per use
    // The view models' dispatch goes through the toolkit's service now.
    EXPECT_TRUE(Is<UIDispatchService>(kw::CurrentDispatchService()));

    const auto binders = kw::ViewModelManager::Default().Binders();
    ASSERT_EQ(binders.size(), bindersBefore + 2);
    EXPECT_TRUE(Is<FormViewBinder>(binders[bindersBefore]));
    EXPECT_TRUE(Is<ControlViewBinder>(binders[bindersBefore + 1]));
    auto factory = kw::ViewModelManager::Default().Service();
    EXPECT_TRUE(Is<ViewWindowFactory>(factory));
    std::unique_ptr<QObject> defaultView(factory->CreateDefaultView());
    EXPECT_NE(defaultView, nullptr);
    kw::IViewModelView* editView = factory->CreateDefaultEditView();
    EXPECT_NE(editView, nullptr);
    delete dynamic_cast<QObject*>(editView);
    ASSERT_EQ(kw::ViewAdapters::Factories().size(), adaptersBefore + 1);
    EXPECT_TRUE(Is<ViewAdapterFactory>(kw::ViewAdapters::Factories().back()));

    // The timers of view models come from the registered factory.
    auto timer = kw::TimerFactory::UITimer();
    EXPECT_NE(dynamic_cast<FormsTimer*>(timer.get()), nullptr);
}

TEST(ToolkitStartup, TheTwoSystemTestsChooseOneOfThreeFolderDialogs) {
    struct Case {
        bool commonItem, newStyle;
        std::function<bool(const std::shared_ptr<kw::IFolderDialogService>&)> is;
    };
    const Case cases[] = {
        {true, true, Is<kw::FolderItemDialog, kw::IFolderDialogService>},
        {true, false, Is<kw::FolderItemDialog, kw::IFolderDialogService>},
        {false, true, Is<kw::NewStyleFolderDialog, kw::IFolderDialogService>},
        {false, false, Is<kw::ClassicFolderDialog, kw::IFolderDialogService>},
    };
    for (const Case& c : cases) {
        ToolkitStartup::RegisterFolderDialog(c.commonItem, c.newStyle);
        EXPECT_TRUE(c.is(ServiceRegistry::Get<kw::IFolderDialogService>())) << c.commonItem << c.newStyle;
    }
    ToolkitStartup::RegisterFolderDialog(karvolin::framework::OperatingSystem::SupportsCommonItemDialogs(),
                                         karvolin::framework::OperatingSystem::SupportsNewStyleFolderDialog());
}

TEST(ApplicationHost, StartupWaitsForItsFirstSubscriberAndActivationNamesTheHost) {
    QtApplicationHost host;
    // No subscriber yet: the first idle passes unseen.
    QCoreApplication::processEvents();
    QObject* sender = nullptr;
    auto gone = host.Startup().Add([&](QObject*) { ADD_FAILURE() << "removed before the idle"; });
    host.Startup().Remove(gone);
    QCoreApplication::processEvents();
    int raised = 0;
    host.Startup().Add([&](QObject* s) {
        sender = s;
        ++raised;
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(sender, &host);

    QList<QObject*> activations;
    host.Activated().Add([&](QObject* s) { activations << s; });
    host.Deactivated().Add([&](QObject* s) { activations << s; });
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(activations, QList<QObject*>({&host, &host}));
}

TEST(ApplicationHost, StartupRaisedOnceAtTheFirstIdle) {
    QtApplicationHost host;
    int early = 0, late = 0;
    host.Startup().Add([&](QObject*) { ++early; });
    QCoreApplication::processEvents();
    host.Startup().Add([&](QObject*) { ++late; });
    QCoreApplication::processEvents();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_THROW(host.Run(new QObject(qApp)), std::logic_error);
    EXPECT_NO_THROW(host.Shutdown());
    // Quitting was only asked for; undo it for the tests that follow.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    karvolin::windows::UiThreadInvoker::ResetQuitting();
}

TEST(ViewAdapterFactory, KindsOfViews) {
    ViewAdapterFactory factory;
    Form form;
    QWidget plain;
    QObject other;
    auto a = factory.CreateAdapter(&form);
    auto b = factory.CreateAdapter(&plain);
    EXPECT_NE(dynamic_cast<FormViewAdapter*>(a.get()), nullptr);
    EXPECT_EQ(dynamic_cast<FormViewAdapter*>(b.get()), nullptr);
    EXPECT_NE(dynamic_cast<ControlViewAdapter*>(b.get()), nullptr);
    EXPECT_EQ(factory.CreateAdapter(&other), nullptr);

    // A plain control keeps its result in the adapter; a form's is the form's.
    b->SetDialogResult(true);
    EXPECT_EQ(b->DialogResult(), std::optional<bool>(true));
    a->SetDialogResult(std::nullopt);
    EXPECT_EQ(form.GetDialogResult(), ::pellumo::platform::DialogResult::Ignore);
    int closed = 0;
    a->Closed().Add([&](QObject*) { ++closed; });
    b->Closed().Add([&](QObject*) { ++closed; });
    form.Show();
    form.Close();
    EXPECT_EQ(closed, 1);
}

TEST(ItemsViewModel, RemoveCommandFollowsTheSelection) {
    ItemsViewModel vm;
    vm.Items()->Add(QVariant("a"));
    vm.Items()->Add(QVariant("b"));
    EXPECT_FALSE(vm.CommandRemove()->CanExecute());
    vm.SetSelectedItem(QVariant("a"));
    EXPECT_TRUE(vm.CommandRemove()->CanExecute());
    vm.CommandRemove()->Execute();
    ASSERT_EQ(vm.Items()->Count(), 1);
    EXPECT_EQ(vm.Items()->At(0), QVariant("b"));
    vm.SetItemsObject(QVariant(42));
    EXPECT_EQ(vm.Items(), nullptr);
    EXPECT_NO_THROW(vm.RemoveSelectedItem());
}

TEST(ScrollBarAdapter, ForwardsAndRaisesValueChanged) {
    VerticalScrollBarAdapter bar;
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    kw::IScrollBar& s = bar;
    s.SetMaximum(100);
    s.SetLargeChange(20);
    int changes = 0;
    s.ValueChanged().Add([&](QObject* sender) {
        EXPECT_EQ(sender, &bar);
        ++changes;
    });
    s.SetValue(30);
    EXPECT_EQ(s.Value(), 30);
    EXPECT_EQ(bar.pageStep(), 20);
    EXPECT_EQ(changes, 1);
}
