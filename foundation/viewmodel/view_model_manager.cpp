#include "foundation/viewmodel/view_model_manager.h"

#include "foundation/framework/trace_log.h"

#include <QHash>

namespace karvolin::windows {

void ViewModelManager::RegisterViewModelType(const QMetaObject* type, Factory factory) {
    std::lock_guard lock(mutex_);
    for (auto& f : factories_)
        if (f.first == type) {
            f.second = std::move(factory);
            return;
        }
    factories_.emplace_back(type, std::move(factory));
}

ViewModelBase* ViewModelManager::CreateViewModel(const QMetaObject* type, QObject* view) {
    if (!type)
        return nullptr;
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        for (auto& f : factories_)
            if (f.first == type)
                factory = f.second;
    }
    ViewModelBase* vm = nullptr;
    if (factory) {
        vm = factory();
    } else if (type->inherits(&ViewModelBase::staticMetaObject)) {
        QObject* made = type->newInstance();
        vm = qobject_cast<ViewModelBase*>(made);
        if (!vm)
            delete made;
    }
    if (!vm) {
        framework::TraceLog::Write(QStringLiteral("cannot create view model {0}"), {QString::fromLatin1(type->className())});
        return nullptr;
    }
    if (view)
        vm->SetView(view);  // binds the view through the binders
    return vm;
}

void ViewModelManager::AddBinder(std::shared_ptr<IViewBinder> binder) {
    if (!binder)
        return;
    std::lock_guard lock(mutex_);
    binders_.push_back(std::move(binder));
}

std::vector<std::shared_ptr<IViewBinder>> ViewModelManager::Binders() const {
    std::lock_guard lock(mutex_);
    return binders_;
}

void ViewModelManager::ClearBindersForTests() {
    std::lock_guard lock(mutex_);
    binders_.clear();
    bound_.clear();
}

void ViewModelManager::BindView(ViewModelBase* viewModel, QObject* view) {
    if (!viewModel || !view)
        return;
    for (auto& b : Binders()) {
        if (!b->Support(view))
            continue;
        b->Bind(viewModel, view);
        std::lock_guard lock(mutex_);
        bound_.push_back(Bound{viewModel, view, b});
        return;
    }
}

void ViewModelManager::UnbindView(ViewModelBase* viewModel, QObject* view) {
    std::shared_ptr<IViewBinder> binder;
    {
        std::lock_guard lock(mutex_);
        for (auto it = bound_.begin(); it != bound_.end(); ++it)
            if (it->viewModel == viewModel && it->view == view) {
                binder = it->binder;
                bound_.erase(it);
                break;
            }
    }
    if (binder)
        binder->Unbind(viewModel, view);
}

void ViewModelManager::ForgetView(QObject* view) {
    std::lock_guard lock(mutex_);
    std::erase_if(bound_, [view](const Bound& b) { return b.view == view; });
}

void ViewModelManager::ForgetViewModel(ViewModelBase* viewModel) {
    std::lock_guard lock(mutex_);
    std::erase_if(bound_, [viewModel](const Bound& b) { return b.viewModel == viewModel; });
}

std::shared_ptr<IWindowFactory> ViewModelManager::Service() const {
    std::lock_guard lock(mutex_);
    return service_;
}

void ViewModelManager::SetService(std::shared_ptr<IWindowFactory> service) {
    std::lock_guard lock(mutex_);
    service_ = std::move(service);
}

namespace {
struct TypeTable {
    std::mutex mutex;
    QHash<const QMetaObject*, const QMetaObject*> viewModelOfView;
};
TypeTable& typeTable() {
    static TypeTable* t = new TypeTable();
    return *t;
}
}  // namespace

void ViewModelTypeAttribute::Register(const QMetaObject* viewType, const QMetaObject* viewModelType) {
    std::lock_guard lock(typeTable().mutex);
    typeTable().viewModelOfView.insert(viewType, viewModelType);
}

const QMetaObject* ViewModelTypeAttribute::Of(const QMetaObject* viewType) {
    std::lock_guard lock(typeTable().mutex);
    for (const QMetaObject* t = viewType; t; t = t->superClass())
        if (auto* vm = typeTable().viewModelOfView.value(t))
            return vm;
    return nullptr;
}

}  // namespace karvolin::windows
