#include "toolkit/controls/services/toolkit_startup.h"

#include <atomic>
#include <mutex>

#include "foundation/framework/helpers.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "foundation/widgets/dialogs/folder_dialogs.h"
#include "toolkit/controls/services/application_host.h"
#include "toolkit/controls/services/file_dialog_services.h"
#include "toolkit/controls/services/message_box_service.h"
#include "toolkit/controls/services/ui_dispatch_service.h"
#include "toolkit/controls/services/ui_timer_factory.h"
#include "toolkit/controls/services/view_adapters.h"
#include "toolkit/controls/dialogs/default_dialog_views.h"
#include "toolkit/controls/printing/print_preview_form.h"
#include "toolkit/controls/views/view_binders.h"
#include "toolkit/controls/views/view_window_factory.h"
#include "toolkit/controls/utilities/clipboard_metafile_reader.h"

namespace karvolin::windows::forms {

namespace {
std::once_flag g_once;
std::atomic<bool> g_run{false};
std::atomic<bool> g_applicationSet{false};
}  // namespace

void ToolkitStartup::Startup(bool setApplication) {
    std::call_once(g_once, [setApplication] {
        using karvolin::framework::OperatingSystem;
        using karvolin::framework::ServiceLifetime;
        using karvolin::framework::ServiceRegistry;
        namespace kw = karvolin::windows;

        g_run = true;
        // Qt draws with the platform style and its own text rendering from
        // the start; nothing is to switch on, the call is only recorded.
        g_applicationSet = setApplication;

        ServiceRegistry::Register<kw::IApplicationService, QtApplicationHost>();
        ServiceRegistry::Register<kw::IUIDispatchService, UIDispatchService>();
        // A preview window is made for one use each time it is asked for.
        ServiceRegistry::Register<kw::IPrintPreviewView, PrintPreviewForm>(ServiceLifetime::PerRequest);
        ServiceRegistry::Register<kw::IDialogFactory, DialogFactory>();
        ServiceRegistry::Register<kw::IUITimerFactory, UITimerFactory>();
        ServiceRegistry::Register<kw::IMessageService, MessageBoxService>();

        RegisterFolderDialog(OperatingSystem::SupportsCommonItemDialogs(),
                             OperatingSystem::SupportsNewStyleFolderDialog());

        auto& manager = kw::ViewModelManager::Default();
        manager.AddBinder(std::make_shared<FormViewBinder>());
        manager.AddBinder(std::make_shared<ControlViewBinder>());
        auto factory = std::make_shared<ViewWindowFactory>();
        // The property grid as default view, the property edit dialog as default edit view.
        DefaultDialogViews::Install(*factory);
        manager.SetService(factory);

        kw::ViewAdapters::AddFactory(std::make_shared<ViewAdapterFactory>());

        karvolin::framework::ObjectConversion::SetHook(&kw::BindingUtility::Normalize);
        kw::ClipboardMetafile::SetReader(&ClipboardMetafileReader::Read);
    });
}

void ToolkitStartup::RegisterFolderDialog(bool commonItemDialogs, bool newStyleFolderDialog) {
    using karvolin::framework::ServiceLifetime;
    using karvolin::framework::ServiceRegistry;
    namespace kw = karvolin::windows;
    // A folder dialog is made for one use each time it is asked for.
    if (commonItemDialogs)
        ServiceRegistry::Register<kw::IFolderDialogService, kw::FolderItemDialog>(ServiceLifetime::PerRequest);
    else if (newStyleFolderDialog)
        ServiceRegistry::Register<kw::IFolderDialogService, kw::NewStyleFolderDialog>(ServiceLifetime::PerRequest);
    else
        ServiceRegistry::Register<kw::IFolderDialogService, kw::ClassicFolderDialog>(ServiceLifetime::PerRequest);
}

bool ToolkitStartup::HasRun() { return g_run; }

bool ToolkitStartup::ApplicationSet() { return g_applicationSet; }

}  // namespace karvolin::windows::forms
