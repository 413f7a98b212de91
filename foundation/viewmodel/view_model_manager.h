#pragma once
// Creation of view models for views, and the declaration of a view class's
// view-model type.
//
//   // main_form.cpp
//   KARVOLIN_VIEW_MODEL_TYPE(MainForm, MailingViewModel)
//
//   const QMetaObject* vmType = ViewModelTypeAttribute::Of(form->metaObject());
//   ViewModelBase* vm = ViewModelManager::Default().CreateViewModel(vmType, form);
//
// View-model types are identified by their QMetaObject. A type is creatable
// when registered (ViewModelTypeAttribute::Register does it for the declared
// type, RegisterViewModelType for others) or when it has a Q_INVOKABLE
// constructor without arguments.
#include "foundation/framework/default_object.h"
#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_base.h"

#include <QMetaObject>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace karvolin::windows {

class ViewModelManager : public framework::DefaultObject<ViewModelManager> {
public:
    using Factory = std::function<ViewModelBase*()>;

    void RegisterViewModelType(const QMetaObject* type, Factory factory);
    template <class VM>
    void RegisterViewModelType() {
        RegisterViewModelType(&VM::staticMetaObject, [] { return static_cast<ViewModelBase*>(new VM()); });
    }

    // A new view model of the type (no parent: the view takes ownership),
    // with View set to view. Empty for an unknown or non-view-model type; an
    // exception of the type's constructor reaches the caller.
    ViewModelBase* CreateViewModel(const QMetaObject* type, QObject* view);

    // View binders, consulted in order; the first whose Support(view) holds
    // binds it. ViewModelBase::SetView binds and unbinds through these.
    void AddBinder(std::shared_ptr<IViewBinder> binder);
    std::vector<std::shared_ptr<IViewBinder>> Binders() const;
    void ClearBindersForTests();
    void BindView(ViewModelBase* viewModel, QObject* view);
    void UnbindView(ViewModelBase* viewModel, QObject* view);
    // Drops records of a destroyed view or view model without unbinding.
    void ForgetView(QObject* view);
    void ForgetViewModel(ViewModelBase* viewModel);

    // The window factory the toolkit sets.
    std::shared_ptr<IWindowFactory> Service() const;
    void SetService(std::shared_ptr<IWindowFactory> service);

private:
    friend class framework::DefaultObject<ViewModelManager>;
    ViewModelManager() = default;

    struct Bound {
        ViewModelBase* viewModel;
        QObject* view;
        std::shared_ptr<IViewBinder> binder;
    };
    mutable std::mutex mutex_;
    std::vector<std::pair<const QMetaObject*, Factory>> factories_;
    std::vector<std::shared_ptr<IViewBinder>> binders_;
    std::vector<Bound> bound_;
    std::shared_ptr<IWindowFactory> service_;
};

class ViewModelTypeAttribute {
public:
    static void Register(const QMetaObject* viewType, const QMetaObject* viewModelType);
    template <class View, class VM>
    static bool Register() {
        ViewModelManager::Default().RegisterViewModelType<VM>();
        Register(&View::staticMetaObject, &VM::staticMetaObject);
        return true;
    }
    // The type declared for viewType or its nearest base class; null when none.
    static const QMetaObject* Of(const QMetaObject* viewType);
};

#define KARVOLIN_VIEW_MODEL_TYPE_JOIN2(a, b) a##b
#define KARVOLIN_VIEW_MODEL_TYPE_JOIN(a, b) KARVOLIN_VIEW_MODEL_TYPE_JOIN2(a, b)
// Declares the view-model type of a view class (use once, in a .cpp file).
#define KARVOLIN_VIEW_MODEL_TYPE(View, ViewModel)                                               \
    [[maybe_unused]] static const bool KARVOLIN_VIEW_MODEL_TYPE_JOIN(karvolinViewModelType_, __LINE__) = \
        ::karvolin::windows::ViewModelTypeAttribute::Register<View, ViewModel>();

}  // namespace karvolin::windows
