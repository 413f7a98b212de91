#include "toolkit/controls/views/view_host_form.h"

#include "platform/widgets/forms/application.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

ViewHostForm::ViewHostForm() {
    connect(this, &Form::FormClosed, this, [this] { closed_.Raise(this); });
}

ViewHostForm::~ViewHostForm() = default;

void ViewHostForm::Show() { Form::Show(); }

void ViewHostForm::Show(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    Form::Show(window == this ? nullptr : window);
}

std::optional<bool> ViewHostForm::ShowDialog(QObject* owner) {
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    if (window == this)
        window = nullptr;
    return DialogResults::ToNullableBool(Form::ShowDialog(window));
}

void ViewHostForm::RunApp() { ::pellumo::platform::Application::RunWithMainForm(this); }

}  // namespace karvolin::windows::forms
