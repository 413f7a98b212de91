#pragma once
// View-model controls with what derived controls bind against: a binding
// source (its data source is the view model, or the view-model type while
// none exists), a command manager whose keys come from the control, a viewer
// and an error provider. Then the closed classes concrete views derive from:
// ViewModelView, BoundViewControl (no command manager) and SubViewControl (a
// view that never makes its own view model).
//
//   class NotesView : public ViewModelView { Q_OBJECT ... };
//   KARVOLIN_VIEW_MODEL_TYPE(NotesView, NotesViewModel)   // in notes_view.cpp
//   // in its constructor
//   DataBindings::Add(titleBox, "text", viewModelBindingSource, "Title", true,
//                     DataSourceUpdateMode::OnPropertyChanged);
//   SetCommandBinding(addButton, "CommandAdd");

#include <QPointer>

#include <functional>
#include <memory>

#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/component_command_manager.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/views/view_model_creation.h"
#include "toolkit/controls/views/view_model_control_base.h"

namespace karvolin::windows::forms {

// The input-key source over a control: key presses that reach the control
// unhandled by its children are offered to the subscribers.
class ControlInputKeySource : public QObject, public karvolin::windows::IInputKeySource {
public:
    explicit ControlInputKeySource(QWidget* control);
    karvolin::framework::Event<QObject*, karvolin::windows::InputKeyEventArgs&>& InputKeyPressed() override {
        return pressed_;
    }
    bool IsDesignMode() const override { return false; }
    // The subscribers' handled flag (false without subscribers).
    bool Raise(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* control_;
    karvolin::framework::Event<QObject*, karvolin::windows::InputKeyEventArgs&> pressed_;
};

// The binding source of a view-model control and how it follows the view
// model (shared by the controls with and without command manager).
class ViewModelSourceLink {
public:
    // Makes the source (a child of owner) over the type.
    void Create(QObject* owner, const QMetaObject* type);
    void Detach();
    // Points the source at the view model (and hooks its property changes),
    // or back at the type that was set before.
    void Attach(QObject* viewModel, QObject* context, const QMetaObject* fallbackType,
                std::function<void(const QString&)> onPropertyChanged);
    // The item type of a source given a data source, else none.
    const QMetaObject* ItemType() const;

    karvolin::windows::BindingSource* Source = nullptr;

private:
    QMetaObject::Connection propertyChanged_;
    const QMetaObject* typeBeforeObject_ = nullptr;
};

// A binding source's more specific type wins, then the type the view class
// declares, then the one given.
const QMetaObject* DeclaredViewModelType(const QMetaObject* fromSource, const QMetaObject* baseType,
                                         const QMetaObject* viewClass);

// The untyped part of the controls with a command manager; it carries the
// invokable binding operation the dialog button bars look for.
class ViewModelControlCore : public ViewModelControlBaseCore {
    Q_OBJECT
public:
    using ViewModelControlBaseCore::ViewModelControlBaseCore;
    // Binds component to the command at member commandName of the binding
    // source; an empty name removes the component's binding.
    Q_INVOKABLE void SetCommandBinding(QObject* component, const QString& commandName) {
        BindCommand(component, commandName);
    }

protected:
    virtual void BindCommand(QObject* component, const QString& commandName) = 0;
};

template <class TViewModel>
class ViewModelControl : public ViewModelControlBase<TViewModel, ViewModelControlCore>,
                         public karvolin::windows::IBindingDataSource {
    using Base = ViewModelControlBase<TViewModel, ViewModelControlCore>;

public:
    explicit ViewModelControl(QWidget* parent = nullptr) : ViewModelControl(nullptr, parent) {}
    explicit ViewModelControl(TViewModel* viewModel, QWidget* parent = nullptr) : Base(parent) {
        InitializeComponent();
        viewer = std::make_unique<karvolin::windows::Viewer>(this);
        if (viewModel != nullptr)
            Base::SetViewModel(viewModel);
    }
    ~ViewModelControl() override {
        link_.Detach();
        if (commandManager != nullptr)
            commandManager->SetInputKeySource(nullptr);
        viewer.reset();
    }

    bool ErrorProviderEnabled() const { return errorProvider_ != nullptr; }
    void SetErrorProviderEnabled(bool value) {
        ViewModelCreation::SwitchErrorProvider(errorProvider_, value, this, viewModelBindingSource);
    }
    forms::ErrorProvider* GetErrorProvider() {
        SetErrorProviderEnabled(true);
        return errorProvider_.data();
    }

    virtual karvolin::windows::BindingSource* ViewModelBindingSource() const { return viewModelBindingSource; }
    karvolin::windows::ComponentCommandManager* CommandManager() const { return commandManager; }
    QObject* ViewModelDataSource() const {
        return this->viewModel_ != nullptr ? this->viewModel_.data() : static_cast<QObject*>(viewModelBindingSource);
    }
    QObject* BindingDataSource() const override { return ViewModelDataSource(); }

    const QMetaObject* ViewModelType() const override {
        if (const QMetaObject* t = link_.ItemType())
            return t;
        return &TViewModel::staticMetaObject;
    }

    void AddInputBinding(const QString& commandName) {
        commandManager->AddInputBinding(karvolin::windows::MemberBinding{viewModelBindingSource, commandName});
    }
    using ViewModelControlCore::SetCommandBinding;

    // The viewer over this control, made with it.
    std::unique_ptr<karvolin::windows::Viewer> viewer;

protected:
    virtual void OnViewModelPropertyChanged(const QString& propertyName) { (void)propertyName; }

    void BindCommand(QObject* component, const QString& commandName) override {
        if (commandName.isEmpty())
            commandManager->RemoveCommandBinding(component);
        else
            commandManager->SetCommandBinding(component,
                                              karvolin::windows::MemberBinding{viewModelBindingSource, commandName});
    }

    void OnViewModelChanging() override {
        Base::OnViewModelChanging();
        link_.Detach();
    }

    void OnViewModelChanged() override {
        Base::OnViewModelChanged();
        link_.Attach(this->viewModel_.data(), this, &TViewModel::staticMetaObject,
                     [this](const QString& name) { OnViewModelPropertyChanged(name); });
    }

    karvolin::windows::ComponentCommandManager* commandManager = nullptr;
    karvolin::windows::BindingSource* viewModelBindingSource = nullptr;

private:
    void InitializeComponent() {
        link_.Create(this, &TViewModel::staticMetaObject);
        viewModelBindingSource = link_.Source;
        viewModelBindingSource->BeginInit();
        keys_ = new ControlInputKeySource(this);
        commandManager = new karvolin::windows::ComponentCommandManager(this);
        commandManager->SetCommandSource(viewModelBindingSource);
        commandManager->SetInputKeySource(keys_);
        viewModelBindingSource->EndInit();
    }

    ViewModelSourceLink link_;
    ControlInputKeySource* keys_ = nullptr;
    QPointer<forms::ErrorProvider> errorProvider_;
};

// The control concrete views derive from.
class ViewModelView : public ViewModelControl<karvolin::windows::ViewModelBase> {
    Q_OBJECT
public:
    explicit ViewModelView(QWidget* parent = nullptr);
    explicit ViewModelView(karvolin::windows::ViewModelBase* viewModel, QWidget* parent = nullptr);
    const QMetaObject* ViewModelType() const override;
};

// A view with a binding source and a viewer but no command manager.
class BoundViewControl : public ViewModelControlBase<karvolin::windows::ViewModelBase>,
                         public karvolin::windows::IBindingDataSource {
    Q_OBJECT
public:
    explicit BoundViewControl(QWidget* parent = nullptr);
    ~BoundViewControl() override;

    karvolin::windows::BindingSource* ViewModelBindingSource() const { return link_.Source; }
    QObject* ViewModelDataSource() const;
    QObject* BindingDataSource() const override { return ViewModelDataSource(); }
    const QMetaObject* ViewModelType() const override;

    std::unique_ptr<karvolin::windows::Viewer> viewer;

protected:
    virtual void OnViewModelPropertyChanged(const QString& propertyName) { (void)propertyName; }
    void OnViewModelChanging() override;
    void OnViewModelChanged() override;

private:
    ViewModelSourceLink link_;
};

// A view shown inside another: it never makes its own view model and waits
// for its DataContext or ViewModel to be set.
class SubViewControl : public ViewModelView {
    Q_OBJECT
public:
    explicit SubViewControl(QWidget* parent = nullptr);

protected:
    bool IsMainView() const override { return false; }
};

}  // namespace karvolin::windows::forms
