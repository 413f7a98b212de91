#include "toolkit/controls/views/control_binding_fixer.h"

namespace karvolin::windows::forms {

using karvolin::windows::BindingUtility;
using karvolin::windows::DataBindings;

void ControlBindingFixer::BindingInfo::Detach() {
    if (Binding && Control)
        DataBindings::Remove(Control, Binding);
}

void ControlBindingFixer::BindingInfo::Attach() {
    if (Binding && Control)
        DataBindings::Add(Control, Binding.data());
}

void ControlBindingFixer::Capture(QWidget* root) {
    if (!Enabled || done_ || root == nullptr)
        return;
    done_ = true;
    Walk(root);
}

void ControlBindingFixer::Walk(QWidget* control) {
    if (auto* b = BindingUtility::FindBinding(control, PropertyName)) {
        BindingInfo info{b, control};
        bindings_.append(info);
        info.Detach();
    }
    for (QObject* child : control->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            Walk(w);
}

void ControlBindingFixer::Restore() {
    for (BindingInfo& info : bindings_)
        info.Attach();
}

}  // namespace karvolin::windows::forms
