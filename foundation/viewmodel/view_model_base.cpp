#include "foundation/viewmodel/view_model_base.h"

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_manager.h"

#include <QHash>
#include <mutex>

namespace karvolin::windows {

namespace {
// view -> view model, for views that do not carry their view model.
struct ViewTable {
    std::mutex mutex;
    QHash<QObject*, QPointer<ViewModelBase>> byView;
};
ViewTable& viewTable() {
    static ViewTable* t = new ViewTable();
    return *t;
}
void forgetView(QObject* view, ViewModelBase* owner) {
    std::lock_guard lock(viewTable().mutex);
    auto it = viewTable().byView.find(view);
    if (it != viewTable().byView.end() && (!owner || it.value() == owner || it.value().isNull()))
        viewTable().byView.erase(it);
}
}  // namespace

ViewModelBase::ViewModelBase(QObject* parent) : ObservableObject(parent) {}

ViewModelBase::~ViewModelBase() {
    if (view_) {
        ViewModelManager::Default().UnbindView(this, view_);
        forgetView(view_, this);
    }
    ViewModelManager::Default().ForgetViewModel(this);
}

void ViewModelBase::SetView(QObject* view) {
    if (view_ == view)
        return;
    if (view_) {
        disconnect(view_, &QObject::destroyed, this, nullptr);
        ViewModelManager::Default().UnbindView(this, view_);
        forgetView(view_, this);
    }
    view_ = view;
    if (view) {
        {
            std::lock_guard lock(viewTable().mutex);
            viewTable().byView.insert(view, this);
        }
        connect(
            view, &QObject::destroyed, this,
            [this](QObject* gone) {
                forgetView(gone, this);
                ViewModelManager::Default().ForgetView(gone);
            },
            Qt::DirectConnection);
        ViewModelManager::Default().BindView(this, view);
    }
    emit ViewChanged();
}

bool ViewModelBase::InvokeRequired() const { return CurrentDispatchService()->IsInvokeRequired(View()); }

bool ViewModelBase::Invoke(const std::function<void()>& op) const {
    return CurrentDispatchService()->Invoke(op, View());
}

void ViewModelBase::BeginInvoke(std::function<void()> op) const {
    CurrentDispatchService()->BeginInvoke(std::move(op), View());
}

void ViewModelBase::Close() { emit CloseRequested(); }

void ViewModelBase::Close(std::optional<bool> result) {
    if (auto factory = ViewModelManager::Default().Service())
        if (View() && factory->Close(View(), result))
            return;
    emit CloseRequested();
}

void ViewModelBase::OnViewLoaded(QObject*) {}
void ViewModelBase::OnViewShown(QObject*) {}
void ViewModelBase::OnViewClosing(QObject*, bool&) {}
void ViewModelBase::OnViewClosed(QObject*) {}

QObject* ViewModelBase::CreateView() {
    const auto factory = ViewModelManager::Default().Service();
    QObject* view = factory ? factory->CreateDefaultView() : nullptr;
    if (view == nullptr)
        return nullptr;
    if (auto* shows = dynamic_cast<IViewModelView*>(view))
        shows->SetViewModel(this);
    SetView(view);
    return view;
}

void ViewModelBase::OnViewDisposed(QObject* sender) {
    if (sender && sender == View())
        SetView(nullptr);
}

ViewModelBase* ViewModelBase::FromView(QObject* view) {
    if (!view)
        return nullptr;
    if (auto* v = dynamic_cast<IViewModelView*>(view))
        if (auto* vm = qobject_cast<ViewModelBase*>(v->ViewModel()))
            return vm;
    std::lock_guard lock(viewTable().mutex);
    return viewTable().byView.value(view).data();
}

ViewModelCommand::ViewModelCommand(QString name, Action action, Availability canExecute, int shortcutKey,
                                   QObject* parent)
    : QObject(parent),
      name_(std::move(name)),
      action_(std::move(action)),
      canExecute_(std::move(canExecute)),
      shortcutKey_(shortcutKey) {}

bool ViewModelCommand::CanExecute() const {
    if (!canExecute_)
        return true;
    try {
        return canExecute_();
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
        return false;
    }
}

void ViewModelCommand::Execute(const QVariant& parameter) {
    if (action_)
        action_(parameter);
}

QList<ViewModelCommand*> CommandViewModelBase::Commands() const {
    QList<ViewModelCommand*> out;
    for (const auto& c : commands_)
        if (c)
            out << c.data();
    return out;
}

ViewModelCommand* CommandViewModelBase::Adopt(ViewModelCommand* command) {
    command->setParent(this);
    commands_ << command;
    return command;
}

ViewModelCommand* CommandViewModelBase::CreateCommand(const QString& name, std::function<void()> action,
                                                      CommandDispatchMode dispatch, CommandStateUpdateMode update) {
    return CreateCommand(name, std::move(action), ViewModelCommand::Availability{}, dispatch, update);
}

ViewModelCommand* CommandViewModelBase::CreateCommand(const QString& name, std::function<void()> action,
                                                      ViewModelCommand::Availability canExecute,
                                                      CommandDispatchMode dispatch, CommandStateUpdateMode update) {
    auto* c = new ViewModelCommand(
        name, [a = std::move(action)](const QVariant&) {
            if (a)
                a();
        },
        std::move(canExecute));
    c->DispatchMode = dispatch;
    c->StateUpdateMode = update;
    return Adopt(c);
}

ViewModelCommand* CommandViewModelBase::CreateCommand(const QString& name, std::function<void()> action,
                                                      QKeyCombination key) {
    auto* c = new ViewModelCommand(
        name, [a = std::move(action)](const QVariant&) {
            if (a)
                a();
        },
        {}, key.toCombined());
    return Adopt(c);
}

ViewModelCommand* CommandViewModelBase::CreateCommand(const QString& name,
                                                      ViewModelCommand::Action actionWithParameter) {
    return Adopt(new ViewModelCommand(name, std::move(actionWithParameter)));
}

void CommandViewModelBase::OnPropertyChanged(const QString& propertyName) {
    ViewModelBase::OnPropertyChanged(propertyName);
    for (const auto& c : commands_)
        if (c && c->HasAvailabilityTest())
            c->RaiseCanExecuteChanged();
}

}  // namespace karvolin::windows
