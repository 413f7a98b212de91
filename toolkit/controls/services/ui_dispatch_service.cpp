#include "toolkit/controls/services/ui_dispatch_service.h"

#include <QApplication>
#include <QThread>

#include "platform/widgets/forms/gui_thread.h"

namespace karvolin::windows::forms {

using pellumo::platform::GuiThread;

QPointer<Form>& UIDispatchService::DefaultViewSlot() {
    static QPointer<Form> view;
    return view;
}

bool UIDispatchService::IsUsable(const QWidget* control) {
    if (control == nullptr)
        return false;
    if (const auto* form = qobject_cast<const Form*>(control))
        return form->IsHandleCreated() && !form->Disposing();
    if (const Form* holder = Form::FormOf(const_cast<QWidget*>(control)))
        if (holder->IsDisposed() || holder->Disposing())
            return false;
    return control->testAttribute(Qt::WA_WState_Created);
}

Form* UIDispatchService::MainForm() {
    Form* def = DefaultViewSlot().data();
    if (IsUsable(def))
        return def;
    Form* active = Form::ActiveForm();
    if (IsUsable(active))
        return active;
    for (Form* f : Form::OpenForms())
        if (IsUsable(f))
            return f;
    return nullptr;
}

QWidget* UIDispatchService::TargetOf(QWidget* control) {
    if (IsUsable(control))
        return control;
    return MainForm();
}

bool UIDispatchService::IsInvokeRequired(QObject* view) {
    QWidget* target = TargetOf(qobject_cast<QWidget*>(view));
    if (target == nullptr)
        return GuiThread::InvokeRequired();
    return target->thread() != QThread::currentThread();
}

bool UIDispatchService::InvokeRequiredStatic() { return IsInvokeRequired(nullptr); }

bool UIDispatchService::InvokeStatic(const std::function<void()>& work) { return GuiThread::Invoke(work); }

void UIDispatchService::BeginInvokeStatic(std::function<void()> work) { GuiThread::Post(std::move(work)); }

Form* UIDispatchService::DefaultView() { return DefaultViewSlot().data(); }

void UIDispatchService::SetDefaultView(QObject* view) { DefaultViewSlot() = qobject_cast<Form*>(view); }

DialogResult UIDispatchService::ShowDialog(Form* form, QWidget* owner) {
    if (form == nullptr)
        return DialogResult::None;
    QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
    if (GuiThread::InvokeRequired()) {
        DialogResult result = DialogResult::None;
        GuiThread::Invoke([&] { result = ShowDialog(form, owner); });
        return result;
    }
    return form->ShowDialog(ownerWindow);
}

}  // namespace karvolin::windows::forms
