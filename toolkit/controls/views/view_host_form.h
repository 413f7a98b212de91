#pragma once
// A plain form that also is the outside window and dialog (IWindow, IDialog).

#include "foundation/viewmodel/view_contracts.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

class ViewHostForm : public Form, public karvolin::windows::IWindow, public karvolin::windows::IDialog {
    Q_OBJECT
public:
    ViewHostForm();
    ~ViewHostForm() override;

    using Form::Show;
    using Form::ShowDialog;

    // IDialog: modeless without owner; modeless over the window resolved
    // from owner (a view holder stands for its view; no window, no owner).
    void Show() override;
    void Show(QObject* owner) override;
    // Modal over the resolved owner (this form itself counts as none); the
    // result converted with DialogResults::ToNullableBool.
    std::optional<bool> ShowDialog(QObject* owner) override;

    // IWindow: the loop with this form as main window, until it closes.
    void RunApp() override;
    // Raised after the form has closed.
    karvolin::framework::Event<QObject*>& Closed() override { return closed_; }

private:
    karvolin::framework::Event<QObject*> closed_;
};

}  // namespace karvolin::windows::forms
