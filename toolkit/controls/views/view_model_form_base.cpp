#include "toolkit/controls/views/view_model_form_base.h"

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/view_model_manager.h"

namespace karvolin::windows::forms {

using karvolin::framework::TraceLog;
using karvolin::windows::ViewModelBase;
using karvolin::windows::ViewModelManager;

ViewModelFormBaseCore::ViewModelFormBaseCore() = default;

ViewModelFormBaseCore::~ViewModelFormBaseCore() {
    // The life events reach the view model while this window is still whole.
    Dispose();
    if (viewModel_ != nullptr && viewModel_->parent() == this)
        delete viewModel_.data();
}

QObject* ViewModelFormBaseCore::ViewModelObject() {
    if (viewModel_ == nullptr)
        TraceLog::Write(QStringLiteral("Access ViewModel property before creation"));
    EnsureViewModelCreated();
    return viewModel_.data();
}

void ViewModelFormBaseCore::SetViewModelObject(QObject* value) {
    if (value == viewModel_.data())
        return;
    OnViewModelChanging();
    viewModel_ = value;
    OnViewModelChanged();
    if (value != nullptr)
        OnSetViewModel();
}

void ViewModelFormBaseCore::SetDataContext(QObject* value) {
    SetViewModelObject(IsAcceptedViewModel(value) ? value : nullptr);
}

QObject* ViewModelFormBaseCore::ViewModel() const {
    return const_cast<ViewModelFormBaseCore*>(this)->ViewModelObject();
}

void ViewModelFormBaseCore::SetViewModel(QObject* viewModel) { SetDataContext(viewModel); }

void ViewModelFormBaseCore::OnViewModelChanging() {
    if (viewModel_ != nullptr)
        TraceLog::Write(QStringLiteral("viewmodel {0} re-set in view {1}"),
                        {QString::fromLatin1(ViewModelType() ? ViewModelType()->className() : "?"),
                         QString::fromLatin1(metaObject()->className())});
}

void ViewModelFormBaseCore::OnViewModelChanged() {
    if (isLoaded_)
        if (auto* vm = qobject_cast<ViewModelBase*>(viewModel_.data()))
            vm->OnViewLoaded(this);
    emit DataContextChanged();
}

void ViewModelFormBaseCore::EnsureViewModelCreated() {
    if (creating_ || IsDesignMode() || viewModel_ != nullptr)
        return;
    creating_ = true;
    try {
        QObject* made = CreateViewModel();
        creating_ = false;
        SetViewModelObject(made);
    } catch (...) {
        creating_ = false;
        throw;
    }
}

QObject* ViewModelFormBaseCore::CreateViewModel() {
    ViewModelBase* vm = ViewModelManager::Default().CreateViewModel(ViewModelType(), this);
    if (vm == nullptr)
        return nullptr;
    if (!IsAcceptedViewModel(vm)) {
        // Of another type: this window has no view model.
        vm->SetView(nullptr);
        delete vm;
        return nullptr;
    }
    // Made for this window: it goes with it.
    if (vm->parent() == nullptr)
        vm->setParent(this);
    return vm;
}

void ViewModelFormBaseCore::OnSetViewModel() {
    if (auto* vm = qobject_cast<ViewModelBase*>(viewModel_.data()))
        vm->SetView(this);
}

void ViewModelFormBaseCore::SetVisibleCore(bool value) {
    if (value)
        EnsureViewModelCreated();
    ViewHostForm::SetVisibleCore(value);
}

void ViewModelFormBaseCore::OnLoad() {
    isLoaded_ = true;
    ViewHostForm::OnLoad();
}

}  // namespace karvolin::windows::forms
