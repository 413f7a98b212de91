#pragma once
// The window factory installed into the view-model manager: wraps a view in
// a window, closes windows with a dialog result, supplies the default views
// and brings windows to the front. Also the windows it makes: FormWindow
// (the window contract over an existing form) and ViewDialogForm (a form
// hosting a view control).

#include <QPointer>
#include <functional>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/views/view_host_form.h"

namespace karvolin::windows::forms {

class FormWindow : public QObject, public karvolin::windows::IWindow, public karvolin::windows::IDialog {
    Q_OBJECT
public:
    // Lives as long as the form (it is the form's child).
    explicit FormWindow(Form* form);
    Form* GetForm() const { return form_.data(); }

    void Show() override;
    void Show(QObject* owner) override;
    std::optional<bool> ShowDialog(QObject* owner) override;
    void RunApp() override;
    karvolin::framework::Event<QObject*>& Closed() override { return closed_; }

private:
    QPointer<Form> form_;
    karvolin::framework::Event<QObject*> closed_;
};

class ViewDialogForm : public ViewHostForm, public karvolin::windows::IViewModelView, public karvolin::windows::IView {
    Q_OBJECT
public:
    // Hosts the control that presents view (a widget, or a holder's); the
    // client area grows to fit it and the caption follows its title.
    explicit ViewDialogForm(QObject* view);
    ~ViewDialogForm() override;

    void SetText(const QString& text) override;
    QWidget* HostedControl() const { return control_.data(); }

    QObject* ViewModel() const override;
    void SetViewModel(QObject* viewModel) override;

private:
    QPointer<QObject> view_;
    QPointer<QWidget> control_;
};

class ViewWindowFactory : public karvolin::windows::IWindowFactory {
public:
    ViewWindowFactory();

    // A FormWindow over the form that holds view, else a new ViewDialogForm
    // (deleted once it has been closed).
    karvolin::windows::IWindow* CreateWindowByView(QObject* view) override;
    // Sets the form's result and closes it, unless it is modal with a result
    // already ending its loop; false when view has no form.
    bool Close(QObject* view, std::optional<bool> result) override;
    // The property-grid view and edit dialog come with the dialog helpers;
    // they are made through these makers (none while unset).
    QObject* CreateDefaultView() override;
    karvolin::windows::IViewModelView* CreateDefaultEditView() override;
    bool DisposeView(QObject* view) override;
    bool EnsureVisible(QObject* view) override;
    QObject* GetWindowOwner(QObject* view) override;

    std::function<QObject*()> DefaultViewMaker;
    std::function<QObject*()> DefaultEditViewType;
};

// Showing any form over a resolved owner.
class FormDialogExtensions {
public:
    static void Show(Form* dialog, QObject* owner);
    static std::optional<bool> ShowDialog(Form* dialog, QObject* owner);
};

}  // namespace karvolin::windows::forms
