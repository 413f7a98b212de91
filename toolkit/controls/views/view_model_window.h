#pragma once
// The window class application windows derive from: a view-model window over
// the view-model base class. A derived window names its own view-model type:
//
//   class MainForm : public ViewModelWindow { Q_OBJECT ... };
//   KARVOLIN_VIEW_MODEL_TYPE(MainForm, MailingViewModel)   // in main_form.cpp
//
// and the binding source's type (set in its constructor) decides which view
// model the manager makes when the window is first shown.

#include "toolkit/controls/views/view_model_form.h"

namespace karvolin::windows::forms {

class ViewModelWindow : public ViewModelForm<karvolin::windows::ViewModelBase> {
    Q_OBJECT
public:
    ViewModelWindow();
    explicit ViewModelWindow(karvolin::windows::ViewModelBase* viewModel);
    ~ViewModelWindow() override;

    const QMetaObject* ViewModelType() const override;

    // The binding source of the nearest view-model control or window at or
    // above control; none when the chain has neither.
    static karvolin::windows::BindingSource* FindViewModelBindingSource(QWidget* control);
};

}  // namespace karvolin::windows::forms
