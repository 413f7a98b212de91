#include "toolkit/controls/dialogs/default_dialog_views.h"

#include "toolkit/controls/dialogs/property_edit_dialog.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"

namespace karvolin::windows::forms {

void DefaultDialogViews::Install(ViewWindowFactory& factory) {
    factory.DefaultViewMaker = [] { return static_cast<QObject*>(new PropertyGridPanel); };
    factory.DefaultEditViewType = [] { return static_cast<QObject*>(new PropertyEditDialog); };
}

}  // namespace karvolin::windows::forms
