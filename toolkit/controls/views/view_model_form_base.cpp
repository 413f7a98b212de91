#include "toolkit/controls/views/view_model_form_base.h"

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/views/view_model_creation.h"

namespace karvolin::windows::forms {

using karvolin::framework::TraceLog;
using karvolin::windows::ViewModelBase;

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
    ViewModelCreation::Guarded(
        creating_, [this] { return CreateViewModel(); }, [this](QObject* made) { SetViewModelObject(made); });
}

QObject* ViewModelFormBaseCore::CreateViewModel() {
    return ViewModelCreation::Create(ViewModelType(), this,
                                     [this](QObject* vm) { return IsAcceptedViewModel(vm); });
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
