#include "toolkit/controls/utilities/view_helpers.h"

#include <QDialog>
#include <QWindow>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/utilities/form_extensions.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;

QObject* ViewHelpers::HeldView(QObject* holder) {
    if (holder == nullptr)
        return nullptr;
    if (auto* h = dynamic_cast<IViewHolder*>(holder))
        return h->View();
    if (auto* vm = qobject_cast<ViewModelBase*>(holder))
        return vm->View();
    return nullptr;
}

bool ViewHelpers::IsAlive(const QWidget* control) {
    if (control == nullptr)
        return false;
    const Form* form = qobject_cast<const Form*>(control);
    if (form == nullptr)
        form = Form::FormOf(const_cast<QWidget*>(control));
    return form == nullptr || (!form->IsDisposed() && !form->Disposing());
}

QWidget* ViewHelpers::Resolve(QObject* holder, int depth) {
    QObject* view = HeldView(holder);
    auto* control = qobject_cast<QWidget*>(view);
    if (control != nullptr && IsAlive(control))
        return control;
    if (view != nullptr && view != holder && control == nullptr && depth < 32 &&
        (dynamic_cast<IViewHolder*>(view) != nullptr || qobject_cast<ViewModelBase*>(view) != nullptr))
        return Resolve(view, depth + 1);
    // A view model whose view is gone (or dead) gets a new one.
    if (auto* vm = qobject_cast<ViewModelBase*>(holder)) {
        vm->SetView(nullptr);
        if (auto* made = qobject_cast<QWidget*>(vm->CreateView()))
            return made;
    }
    // Any other holder's dead control still is its control.
    return control;
}

QWidget* ViewHelpers::AsControlOrNone(QObject* owner) {
    if (owner == nullptr)
        return nullptr;
    if (auto* w = qobject_cast<QWidget*>(owner))
        return w;
    if (dynamic_cast<IViewHolder*>(owner) == nullptr && qobject_cast<ViewModelBase*>(owner) == nullptr)
        return nullptr;
    return Resolve(owner, 0);
}

QWidget* ViewHelpers::AsControl(QObject* owner) {
    if (owner == nullptr)
        return nullptr;
    if (auto* w = qobject_cast<QWidget*>(owner))
        return w;
    const bool holder = dynamic_cast<IViewHolder*>(owner) != nullptr || qobject_cast<ViewModelBase*>(owner) != nullptr;
    if (!holder)
        return nullptr;
    QWidget* control = Resolve(owner, 0);
    if (control == nullptr)
        throw ViewResolutionError(std::string("This view holder does not lead to any control: ") +
                                  owner->metaObject()->className());
    return control;
}

QWidget* ViewHelpers::OwnerWindow(QObject* owner) {
    QWidget* control = AsControlOrNone(owner);
    return control != nullptr && IsAlive(control) ? control->window() : nullptr;
}

void ViewHelpers::RemoveView(QWidget* container, QObject* holder) {
    QWidget* control = AsControl(holder);
    if (control == nullptr)
        throw ViewResolutionError("The view holder has no control view to remove");
    if (container != nullptr && control->parentWidget() == container)
        control->setParent(nullptr);
}

bool ViewHelpers::Dispose(QObject* view) {
    if (auto* form = qobject_cast<Form*>(view)) {
        form->Close();
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(view)) {
        w->deleteLater();
        return true;
    }
    return false;
}

void ViewHelpers::BringToFrontOnce(QWidget* form) { FormExtensions::BringToFrontOnce(form); }

std::optional<bool> CommonDialogExtensions::ShowDialog(QDialog* dialog, QObject* owner) {
    if (dialog == nullptr)
        return std::nullopt;
    // The owner only stands over the dialog while it is shown (its transient
    // parent); as the dialog's parent it would delete the dialog with it.
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    QWindow* over = window != nullptr && window != dialog ? window->windowHandle() : nullptr;
    if (over != nullptr && dialog->parentWidget() == nullptr) {
        dialog->winId();
        dialog->windowHandle()->setTransientParent(over);
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (over != nullptr && dialog->windowHandle() != nullptr && dialog->windowHandle()->transientParent() == over)
        dialog->windowHandle()->setTransientParent(nullptr);
    return accepted;
}

}  // namespace karvolin::windows::forms
