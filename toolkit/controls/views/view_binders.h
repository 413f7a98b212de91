#pragma once
// The view binders installed into the view-model manager: they route a
// view's life events (load, shown, closing, closed, disposed) to its view
// model's handlers and let a view model close its form.

#include "foundation/viewmodel/view_contracts.h"

namespace karvolin::windows::forms {

// For views that are forms.
class FormViewBinder : public karvolin::windows::IViewBinder {
public:
    bool Support(QObject* view) override;
    // view must be a form (argument error otherwise).
    void Bind(karvolin::windows::ViewModelBase* viewModel, QObject* view) override;
    void Unbind(karvolin::windows::ViewModelBase* viewModel, QObject* view) override;
};

// For views that are other widgets. A widget with a Load() signal is loaded
// by it, any other when it is first shown; its destruction is both closed and
// disposed. A control view does not react to its view model's close request.
class ControlViewBinder : public karvolin::windows::IViewBinder {
public:
    bool Support(QObject* view) override;
    void Bind(karvolin::windows::ViewModelBase* viewModel, QObject* view) override;
    void Unbind(karvolin::windows::ViewModelBase* viewModel, QObject* view) override;
};

}  // namespace karvolin::windows::forms
