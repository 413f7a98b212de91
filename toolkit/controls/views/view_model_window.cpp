#include "toolkit/controls/views/view_model_window.h"

#include "foundation/viewmodel/view_model_manager.h"
#include "toolkit/controls/views/view_model_control.h"

namespace karvolin::windows::forms {

ViewModelWindow::ViewModelWindow() : ViewModelForm(nullptr) {}

ViewModelWindow::ViewModelWindow(karvolin::windows::ViewModelBase* viewModel) : ViewModelForm(viewModel) {}

ViewModelWindow::~ViewModelWindow() { Form::Dispose(); }

const QMetaObject* ViewModelWindow::ViewModelType() const {
    // A binding source set to a more specific type wins; then the type the
    // window class declares; then the base.
    const QMetaObject* fromSource = ViewModelForm::ViewModelType();
    if (fromSource != &karvolin::windows::ViewModelBase::staticMetaObject)
        return fromSource;
    if (const QMetaObject* declared = karvolin::windows::ViewModelTypeAttribute::Of(metaObject()))
        return declared;
    return fromSource;
}

karvolin::windows::BindingSource* ViewModelWindow::FindViewModelBindingSource(QWidget* control) {
    for (QWidget* w = control; w != nullptr; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<ViewModelControl<karvolin::windows::ViewModelBase>*>(w))
            return view->ViewModelBindingSource();
        if (auto* window = qobject_cast<ViewModelWindow*>(w))
            return window->ViewModelBindingSource();
    }
    return nullptr;
}

}  // namespace karvolin::windows::forms
