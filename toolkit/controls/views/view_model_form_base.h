#pragma once
// The typed view model of a window. The view model is made lazily through the
// view-model manager the first time the window is shown or asked for it, is
// told when the window has loaded, and is the window's DataContext.
//
// Q_OBJECT cannot sit in a class template, so the signals and the untyped
// logic live in ViewModelFormBaseCore and the template adds typed access.

#include <QPointer>

#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_base.h"
#include "toolkit/controls/views/view_host_form.h"

namespace karvolin::windows::forms {

class ViewModelFormBaseCore : public ViewHostForm, public karvolin::windows::IViewModelView, public karvolin::windows::IView {
    Q_OBJECT
public:
    ViewModelFormBaseCore();
    ~ViewModelFormBaseCore() override;

    bool HasViewModel() const { return viewModel_ != nullptr; }
    bool IsLoaded() const { return isLoaded_; }
    bool ShouldSerializeViewModel() const { return HasViewModel(); }

    // The view model, made first when missing (reading it before it exists
    // writes a trace line); may still be empty.
    QObject* ViewModelObject();
    // Ignores the same object; otherwise changing, store, changed and, for a
    // present value, OnSetViewModel.
    void SetViewModelObject(QObject* value);
    // The untyped view: a value of another type assigns an empty view model.
    QObject* DataContext() { return ViewModelObject(); }
    void SetDataContext(QObject* value);

    // IViewModelView
    QObject* ViewModel() const override;
    void SetViewModel(QObject* viewModel) override;

    virtual const QMetaObject* ViewModelType() const = 0;
    virtual bool IsDesignMode() const { return false; }

signals:
    void DataContextChanged();

protected:
    virtual bool IsAcceptedViewModel(QObject* value) const = 0;
    virtual void OnViewModelChanging();
    virtual void OnViewModelChanged();
    virtual void EnsureViewModelCreated();
    virtual QObject* CreateViewModel();
    virtual void OnSetViewModel();

    void SetVisibleCore(bool value) override;
    void OnLoad() override;

    QPointer<QObject> viewModel_;

private:
    bool isLoaded_ = false;
    bool creating_ = false;
};

template <class TViewModel>
class ViewModelFormBase : public ViewModelFormBaseCore {
public:
    ViewModelFormBase() = default;

    TViewModel* ViewModel() { return qobject_cast<TViewModel*>(ViewModelObject()); }
    void SetViewModel(TViewModel* value) { SetViewModelObject(value); }
    using ViewModelFormBaseCore::SetViewModel;
    const QMetaObject* ViewModelType() const override { return &TViewModel::staticMetaObject; }

protected:
    bool IsAcceptedViewModel(QObject* value) const override { return qobject_cast<TViewModel*>(value) != nullptr; }
    TViewModel* viewModel() const { return qobject_cast<TViewModel*>(viewModel_.data()); }
};

}  // namespace karvolin::windows::forms
