#pragma once
// A view-model window with what derived windows bind against: the binding
// source (its data source is the view model, or the view-model type while
// none exists), the command manager that binds buttons, menu items and keys
// to the view model's commands, and the key source those keys come from.
//
//   // in a derived window's constructor
//   viewModelBindingSource->BeginInit();
//   commandManager->BeginInit();
//   viewModelBindingSource->SetDataSourceType(&MailingViewModel::staticMetaObject);
//   DataBindings::Add(txtSubject, "text", viewModelBindingSource, "Subject", true,
//                     DataSourceUpdateMode::OnPropertyChanged);
//   SetCommandBinding(actionStart, "CommandStart");
//   commandManager->EndInit();
//   viewModelBindingSource->EndInit();

#include <QKeyEvent>
#include <QPointer>

#include <memory>

#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/component_command_manager.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/views/control_binding_fixer.h"
#include "toolkit/controls/views/view_model_creation.h"
#include "toolkit/controls/views/view_model_form_base.h"

namespace karvolin::windows::forms {

template <class TViewModel>
class ViewModelForm : public ViewModelFormBase<TViewModel>,
                      public karvolin::windows::IInputKeySource,
                      public karvolin::windows::IBindingDataSource {
    using Base = ViewModelFormBase<TViewModel>;

public:
    ViewModelForm() : ViewModelForm(nullptr) {}
    explicit ViewModelForm(TViewModel* viewModel) : visibleBindingFixer(QStringLiteral("Visible")) {
        InitializeComponent();
        viewer = std::make_unique<karvolin::windows::Viewer>(this);
        if (viewModel != nullptr)
            Base::SetViewModel(viewModel);
    }
    ~ViewModelForm() override { this->::pellumo::platform::Form::Dispose(); }

    bool ErrorProviderEnabled() const { return errorProvider_ != nullptr; }
    // On: marks beside the controls bound to the binding source.
    void SetErrorProviderEnabled(bool value) {
        ViewModelCreation::SwitchErrorProvider(errorProvider_, value, this, viewModelBindingSource);
    }
    forms::ErrorProvider* GetErrorProvider() {
        SetErrorProviderEnabled(true);
        return errorProvider_.data();
    }

    virtual karvolin::windows::BindingSource* ViewModelBindingSource() const { return viewModelBindingSource; }
    karvolin::windows::ComponentCommandManager* CommandManager() const { return commandManager; }
    // The view model when present, else the binding source.
    QObject* ViewModelDataSource() const {
        return this->viewModel_ != nullptr ? this->viewModel_.data() : static_cast<QObject*>(viewModelBindingSource);
    }
    // What the viewer hands to tools that inspect this window.
    QObject* BindingDataSource() const override { return ViewModelDataSource(); }

    bool VisiblePropertyFixEnabled() const { return visibleBindingFixer.Enabled; }
    void SetVisiblePropertyFixEnabled(bool value) { visibleBindingFixer.Enabled = value; }

    const QMetaObject* ViewModelType() const override {
        if (viewModelBindingSource != nullptr && viewModelBindingSource->HasDataSource())
            if (const QMetaObject* t = karvolin::windows::BindingUtility::ItemType(viewModelBindingSource))
                return t;
        return &TViewModel::staticMetaObject;
    }

    void AddInputBinding(const QString& commandName) {
        commandManager->AddInputBinding(karvolin::windows::MemberBinding{viewModelBindingSource, commandName});
    }
    void SetCommandBinding(QObject* component, const QString& commandName) {
        commandManager->SetCommandBinding(component,
                                          karvolin::windows::MemberBinding{viewModelBindingSource, commandName});
    }

    // IInputKeySource
    karvolin::framework::Event<QObject*, karvolin::windows::InputKeyEventArgs&>& InputKeyPressed() override {
        return inputKeyPressed_;
    }
    bool IsDesignMode() const override { return false; }

    // Offers a key to the InputKeyPressed subscribers; their handled flag.
    bool ProcessInputKey(int keyData) { return RaiseInputKeyPressed(keyData); }
    bool RaiseInputKeyPressed(int keyData) {
        if (inputKeyPressed_.Empty())
            return false;
        karvolin::windows::InputKeyEventArgs args{keyData, false};
        inputKeyPressed_.Raise(this, args);
        return args.Handled;
    }

protected:
    virtual void OnViewModelPropertyChanged(const QString& propertyName) { (void)propertyName; }

    void OnViewModelChanging() override {
        Base::OnViewModelChanging();
        QObject::disconnect(propertyChanged_);
    }

    void OnViewModelChanged() override {
        Base::OnViewModelChanged();
        if (this->viewModel_ != nullptr && viewModelBindingSource->DataSource() == nullptr)
            typeBeforeObject_ = viewModelBindingSource->DataSourceType();
        if (auto* vm = qobject_cast<karvolin::framework::ObservableObject*>(this->viewModel_.data())) {
            viewModelBindingSource->SetDataSource(vm);
            propertyChanged_ = QObject::connect(vm, &karvolin::framework::ObservableObject::PropertyChanged, this,
                                                [this](const QString& name) { OnViewModelPropertyChanged(name); });
        } else if (this->viewModel_ != nullptr) {
            viewModelBindingSource->SetDataSource(this->viewModel_.data());
        } else {
            viewModelBindingSource->SetDataSource(nullptr);
            viewModelBindingSource->SetDataSourceType(typeBeforeObject_ != nullptr ? typeBeforeObject_
                                                                                  : &TViewModel::staticMetaObject);
        }
    }

    bool ProcessCmdKey(QKeyEvent* e) override {
        if (Base::ProcessCmdKey(e))
            return true;
        return RaiseInputKeyPressed(e->keyCombination().toCombined());
    }

    void SetVisibleCore(bool value) override {
        // The binding context comes with the first show.
        if (value && !bindingContextSet_) {
            bindingContextSet_ = true;
            OnBindingContextChanged();
        }
        Base::SetVisibleCore(value);
    }

    virtual void OnBindingContextChanged() {
        if (!IsDesignMode())
            visibleBindingFixer.Capture(this);
    }

    void OnLoad() override {
        // Load subscribers run while captured bindings are still off.
        Base::OnLoad();
        visibleBindingFixer.Restore();
    }

    void Dispose(bool disposing) override {
        if (disposing) {
            QObject::disconnect(propertyChanged_);
            if (commandManager != nullptr)
                commandManager->SetInputKeySource(nullptr);
            viewer.reset();
        }
        Base::Dispose(disposing);
    }

public:
    // The viewer over this window, made with it and released by Dispose.
    std::unique_ptr<karvolin::windows::Viewer> viewer;

protected:
    karvolin::windows::ComponentCommandManager* commandManager = nullptr;
    karvolin::windows::BindingSource* viewModelBindingSource = nullptr;
    ControlBindingFixer visibleBindingFixer;

private:
    void InitializeComponent() {
        viewModelBindingSource = new karvolin::windows::BindingSource(this);
        viewModelBindingSource->BeginInit();
        viewModelBindingSource->SetDataSourceType(&TViewModel::staticMetaObject);
        commandManager = new karvolin::windows::ComponentCommandManager(this);
        commandManager->SetCommandSource(viewModelBindingSource);
        commandManager->SetInputKeySource(this);
        viewModelBindingSource->EndInit();
    }

    karvolin::framework::Event<QObject*, karvolin::windows::InputKeyEventArgs&> inputKeyPressed_;
    QMetaObject::Connection propertyChanged_;
    const QMetaObject* typeBeforeObject_ = nullptr;
    QPointer<forms::ErrorProvider> errorProvider_;
    bool bindingContextSet_ = false;
};

}  // namespace karvolin::windows::forms
