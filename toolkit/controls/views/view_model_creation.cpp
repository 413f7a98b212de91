#include "toolkit/controls/views/view_model_creation.h"

#include "foundation/viewmodel/view_model_manager.h"

namespace karvolin::windows::forms {

using karvolin::windows::ViewModelBase;

QObject* ViewModelCreation::Create(const QMetaObject* type, QObject* view,
                                   const std::function<bool(QObject*)>& accepted) {
    ViewModelBase* vm = karvolin::windows::ViewModelManager::Default().CreateViewModel(type, view);
    if (vm == nullptr)
        return nullptr;
    if (!accepted(vm)) {
        // Of another type: the view has no view model.
        vm->SetView(nullptr);
        delete vm;
        return nullptr;
    }
    // Made for this view: it goes with it.
    if (vm->parent() == nullptr)
        vm->setParent(view);
    return vm;
}

void ViewModelCreation::Guarded(bool& creating, const std::function<QObject*()>& make,
                                const std::function<void(QObject*)>& assign) {
    creating = true;
    QObject* made = nullptr;
    try {
        made = make();
    } catch (...) {
        creating = false;
        throw;
    }
    creating = false;
    assign(made);
}

void ViewModelCreation::SwitchErrorProvider(QPointer<ErrorProvider>& provider, bool on, QWidget* container,
                                            QObject* source) {
    if (on == (provider != nullptr))
        return;
    if (on) {
        provider = new ErrorProvider(container);
        provider->SetContainerControl(container);
        provider->SetDataSource(source);
    } else {
        provider->SetDataSource(nullptr);
        provider->SetContainerControl(nullptr);
        delete provider.data();
    }
}

}  // namespace karvolin::windows::forms
