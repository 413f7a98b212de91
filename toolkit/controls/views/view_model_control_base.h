#pragma once
// The typed view model of a control: the twin of the view-model window for
// widgets placed inside windows. The view model is made lazily through the
// view-model manager when the control loads (its first show), unless its
// DataContext is bound, in which case the binding delivers it.
//
// Q_OBJECT cannot sit in a class template, so the signals and the untyped
// logic live in ViewModelControlBaseCore and the template adds typed access.

#include <QPointer>
#include <QWidget>

#include "foundation/viewmodel/view_contracts.h"
#include "foundation/viewmodel/view_model_base.h"

namespace karvolin::windows::forms {

class ViewModelControlBaseCore : public QWidget,
                                 public karvolin::windows::IViewModelView,
                                 public karvolin::windows::IView {
    Q_OBJECT
    // Reading it through the property never makes a view model: a binding
    // reads before it writes.
    Q_PROPERTY(QObject* DataContext READ CurrentViewModel WRITE SetDataContext NOTIFY DataContextChanged)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
public:
    explicit ViewModelControlBaseCore(QWidget* parent = nullptr);
    ~ViewModelControlBaseCore() override;

    bool HasViewModel() const { return viewModel_ != nullptr; }
    bool IsLoaded() const { return isLoaded_; }
    // Makes a view model on load even while the DataContext is bound.
    bool ForceCreateViewModel() const { return forceCreate_; }
    void SetForceCreateViewModel(bool value) { forceCreate_ = value; }

    // The view model, made first when missing; may still be empty.
    QObject* ViewModelObject();
    QObject* CurrentViewModel() const { return viewModel_.data(); }
    // Ignores the same object; otherwise changing, store, changed and, for a
    // present value, OnSetViewModel.
    void SetViewModelObject(QObject* value);
    QObject* DataContext() { return ViewModelObject(); }
    // No value (none) is ignored; a value of another type assigns an empty
    // view model.
    void SetDataContext(QObject* value);
    // Whether the DataContext property has a data binding.
    bool IsDataContextBound() const;

    QString Text() const { return windowTitle(); }
    void SetText(const QString& text) { setWindowTitle(text); }

    // IViewModelView (a value of another type assigns an empty view model)
    QObject* ViewModel() const override;
    void SetViewModel(QObject* viewModel) override;

    virtual const QMetaObject* ViewModelType() const = 0;
    virtual bool IsDesignMode() const { return false; }

signals:
    void DataContextChanged();
    // The control's load step (its first show); the control view binder
    // routes it to the view model.
    void Load();
    void TextChanged();

protected:
    virtual bool IsAcceptedViewModel(QObject* value) const = 0;
    virtual bool IsMainView() const { return true; }
    virtual void OnViewModelChanging() {}
    virtual void OnViewModelChanged();
    virtual void EnsureViewModelCreated();
    virtual QObject* CreateViewModel();
    virtual void OnSetViewModel();
    // Sets the load flag, raises Load, then makes the view model unless the
    // DataContext is bound (or ForceCreateViewModel says to anyway).
    virtual void OnLoad();

    bool event(QEvent* e) override;

    QPointer<QObject> viewModel_;

private:
    bool isLoaded_ = false;
    bool creating_ = false;
    bool forceCreate_ = false;
};

template <class TViewModel, class Core = ViewModelControlBaseCore>
class ViewModelControlBase : public Core {
public:
    explicit ViewModelControlBase(QWidget* parent = nullptr) : Core(parent) {}

    TViewModel* ViewModel() { return qobject_cast<TViewModel*>(this->ViewModelObject()); }
    void SetViewModel(TViewModel* value) { this->SetViewModelObject(value); }
    using Core::SetViewModel;
    const QMetaObject* ViewModelType() const override { return &TViewModel::staticMetaObject; }

protected:
    bool IsAcceptedViewModel(QObject* value) const override { return qobject_cast<TViewModel*>(value) != nullptr; }
    TViewModel* viewModel() const { return qobject_cast<TViewModel*>(this->viewModel_.data()); }
};

}  // namespace karvolin::windows::forms
