#include "toolkit/controls/views/dialog_results.h"

#include "foundation/viewmodel/view_contracts.h"

namespace karvolin::windows::forms {

std::optional<bool> DialogResults::ToNullableBool(DialogResult result) {
    switch (result) {
    case DialogResult::OK:
    case DialogResult::Yes:
        return true;
    case DialogResult::None:
    case DialogResult::Cancel:
    case DialogResult::Abort:
    case DialogResult::No:
        return false;
    case DialogResult::Ignore:
        return std::nullopt;
    case DialogResult::Retry:
        break;
    }
    throw std::domain_error("This dialog result has no boolean value");
}

DialogResult DialogResults::ToDialogResult(std::optional<bool> value) {
    if (!value.has_value())
        return DialogResult::Ignore;
    return *value ? DialogResult::OK : DialogResult::Cancel;
}

Form* DialogResults::FormOf(QObject* view) {
    for (int depth = 0; view != nullptr && depth < 32; ++depth) {
        if (auto* adapter = dynamic_cast<karvolin::windows::IViewAdapter*>(view)) {
            view = adapter->View();
            continue;
        }
        if (auto* form = qobject_cast<Form*>(view))
            return form;
        if (auto* w = qobject_cast<QWidget*>(view))
            return qobject_cast<Form*>(w->window());
        return nullptr;
    }
    return nullptr;
}

}  // namespace karvolin::windows::forms
