#include "toolkit/controls/services/ui_dispatch_service.h"

#include <QApplication>
#include <QThread>

#include "toolkit/controls/utilities/view_helpers.h"

namespace karvolin::windows::forms {

namespace {
QPointer<Form>& DefaultViewSlot() {
    static QPointer<Form> view;
    return view;
}
}  // namespace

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

QWidget* UIDispatchService::ControlOf(QObject* view) {
    if (view == nullptr)
        return nullptr;
    if (auto* w = qobject_cast<QWidget*>(view))
        return w;
    return ViewHelpers::AsControlOrNone(view);
}

QObject* UIDispatchService::ThreadObjectOf(QWidget* control) {
    // Widgets live on the GUI thread, which is the application's: with or
    // without a usable window the work goes there.
    QWidget* target = TargetOf(control);
    return target != nullptr ? static_cast<QObject*>(target) : QCoreApplication::instance();
}

bool UIDispatchService::InvokeRequired() { return IsInvokeRequired(nullptr); }

bool UIDispatchService::IsInvokeRequired(QObject* view) {
    return UiThreadInvoker::IsInvokeRequired(ThreadObjectOf(ControlOf(view)));
}

bool UIDispatchService::Invoke(const std::function<void()>& op, QObject* view) {
    return InvokeStatic(op, ControlOf(view));
}

void UIDispatchService::BeginInvoke(std::function<void()> op, QObject* view) {
    BeginInvokeStatic(std::move(op), ControlOf(view));
}

bool UIDispatchService::InvokeStatic(const std::function<void()>& op, QWidget* control) {
    // Always through the application object, so that every post and invoke
    // shares one queue and keeps its order, whichever window is the target.
    (void)control;
    return UiThreadInvoker::InvokeOn(QCoreApplication::instance(), op);
}

void UIDispatchService::BeginInvokeStatic(std::function<void()> op, QWidget* control) {
    (void)control;
    UiThreadInvoker::PostTo(QCoreApplication::instance(), std::move(op));
}

Form* UIDispatchService::DefaultView() { return DefaultViewSlot().data(); }

void UIDispatchService::SetDefaultView(QObject* view) { DefaultViewSlot() = qobject_cast<Form*>(view); }

DialogResult UIDispatchService::ShowDialog(Form* form, QWidget* owner) {
    if (form == nullptr)
        return DialogResult::None;
    if (UiThreadInvoker::IsInvokeRequired(QCoreApplication::instance())) {
        DialogResult result = DialogResult::None;
        InvokeStatic([&] { result = ShowDialog(form, owner); });
        return result;
    }
    return form->ShowDialog(owner != nullptr ? owner->window() : nullptr);
}

}  // namespace karvolin::windows::forms
