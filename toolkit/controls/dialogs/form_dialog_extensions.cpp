#include "toolkit/controls/dialogs/form_dialog_extensions.h"

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

QWidget* FormDialogExtensions::ResolveOwner(QObject* owner, const QWidget* dialog) {
    for (int depth = 0; owner && depth < 16; ++depth) {
        if (auto* holder = dynamic_cast<IViewHolder*>(owner)) {
            QObject* inner = holder->View();
            if (inner == owner)
                break;
            owner = inner;
            continue;
        }
        if (auto* w = qobject_cast<QWidget*>(owner)) {
            QWidget* window = w->window();
            return window == dialog ? nullptr : window;
        }
        break;
    }
    return nullptr;
}

void FormDialogExtensions::Show(pellumo::platform::Form* dialog, QObject* owner) {
    if (dialog)
        dialog->Show(ResolveOwner(owner, dialog));
}

std::optional<bool> FormDialogExtensions::ShowDialog(pellumo::platform::Form* dialog, QObject* owner) {
    if (!dialog)
        return false;
    return DialogResults::ToNullableBool(dialog->ShowDialog(ResolveOwner(owner, dialog)));
}

}  // namespace karvolin::windows::forms
