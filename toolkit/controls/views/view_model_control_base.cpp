#include "toolkit/controls/views/view_model_control_base.h"

#include <QEvent>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "toolkit/controls/views/view_model_creation.h"

namespace karvolin::windows::forms {

using karvolin::framework::TraceLog;
using karvolin::windows::ViewModelBase;

ViewModelControlBaseCore::ViewModelControlBaseCore(QWidget* parent) : QWidget(parent) {
    connect(this, &QWidget::windowTitleChanged, this, &ViewModelControlBaseCore::TextChanged);
}

ViewModelControlBaseCore::~ViewModelControlBaseCore() {
    if (viewModel_ != nullptr && viewModel_->parent() == this)
        delete viewModel_.data();
}

QObject* ViewModelControlBaseCore::ViewModelObject() {
    EnsureViewModelCreated();
    return viewModel_.data();
}

void ViewModelControlBaseCore::SetViewModelObject(QObject* value) {
    if (value == viewModel_.data())
        return;
    OnViewModelChanging();
    viewModel_ = value;
    OnViewModelChanged();
    if (value != nullptr)
        OnSetViewModel();
}

void ViewModelControlBaseCore::SetDataContext(QObject* value) {
    if (value == nullptr)
        return;
    SetViewModelObject(IsAcceptedViewModel(value) ? value : nullptr);
}

bool ViewModelControlBaseCore::IsDataContextBound() const {
    return karvolin::windows::BindingUtility::FindBinding(this, QStringLiteral("DataContext")) != nullptr;
}

QObject* ViewModelControlBaseCore::ViewModel() const {
    return const_cast<ViewModelControlBaseCore*>(this)->ViewModelObject();
}

void ViewModelControlBaseCore::SetViewModel(QObject* viewModel) {
    SetViewModelObject(IsAcceptedViewModel(viewModel) ? viewModel : nullptr);
}

void ViewModelControlBaseCore::OnViewModelChanged() {
    if (isLoaded_ && IsMainView())
        if (auto* vm = qobject_cast<ViewModelBase*>(viewModel_.data()))
            vm->OnViewLoaded(this);
    emit DataContextChanged();
}

void ViewModelControlBaseCore::EnsureViewModelCreated() {
    if (creating_ || IsDesignMode() || viewModel_ != nullptr)
        return;
    if (!IsMainView()) {
        TraceLog::Write(QStringLiteral("Non main view trying to create view model :{0}, {1}"),
                        {QString::fromLatin1(metaObject()->className()),
                         QString::fromLatin1(ViewModelType() ? ViewModelType()->className() : "?")});
        return;
    }
    ViewModelCreation::Guarded(
        creating_, [this] { return CreateViewModel(); }, [this](QObject* made) { SetViewModelObject(made); });
}

QObject* ViewModelControlBaseCore::CreateViewModel() {
    return ViewModelCreation::Create(ViewModelType(), this,
                                     [this](QObject* vm) { return IsAcceptedViewModel(vm); });
}

void ViewModelControlBaseCore::OnSetViewModel() {
    if (!IsMainView())
        return;
    if (auto* vm = qobject_cast<ViewModelBase*>(viewModel_.data()))
        vm->SetView(this);
}

void ViewModelControlBaseCore::OnLoad() {
    isLoaded_ = true;
    emit Load();
    if (!IsDataContextBound() || forceCreate_)
        EnsureViewModelCreated();
}

bool ViewModelControlBaseCore::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Show && !isLoaded_) {
        // The load step runs inside an event: what it throws stays here.
        try {
            OnLoad();
        } catch (...) {
            karvolin::framework::ExceptionReporter::ReportCurrent();
        }
    }
    return handled;
}

}  // namespace karvolin::windows::forms
