#include "toolkit/controls/views/view_window_factory.h"

#include <QCoreApplication>

#include "platform/widgets/forms/application.h"
#include "platform/widgets/forms/dock_layout.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DockAnchorLayout;
using ::pellumo::platform::DockStyle;

// --- FormWindow ---------------------------------------------------------

FormWindow::FormWindow(Form* form) : QObject(form), form_(form) {
    connect(form, &Form::FormClosed, this, [this] { closed_.Raise(this); });
}

void FormWindow::Show() {
    if (form_)
        form_->Show();
}

void FormWindow::Show(QObject* owner) { FormDialogExtensions::Show(form_.data(), owner); }

std::optional<bool> FormWindow::ShowDialog(QObject* owner) {
    return FormDialogExtensions::ShowDialog(form_.data(), owner);
}

void FormWindow::RunApp() { ::pellumo::platform::Application::RunWithMainForm(form_.data()); }

// --- ViewDialogForm -----------------------------------------------------

ViewDialogForm::ViewDialogForm(QObject* view) : view_(view) {
    SetText(QStringLiteral("View"));
    control_ = ViewHelpers::AsControl(view);
    auto* layout = new DockAnchorLayout(this);
    if (control_ != nullptr) {
        const QSize grow = control_->size() - size();
        resize(size() + grow);
        layout->AddDocked(control_, DockStyle::Fill);
        control_->show();
        if (!control_->windowTitle().isEmpty())
            Form::SetText(control_->windowTitle());
        connect(control_.data(), &QWidget::windowTitleChanged, this, [this](const QString& t) { Form::SetText(t); });
    }
}

ViewDialogForm::~ViewDialogForm() { Form::Dispose(); }

void ViewDialogForm::SetText(const QString& text) {
    Form::SetText(text);
    if (control_ != nullptr && control_->windowTitle() != text)
        control_->setWindowTitle(text);
}

QObject* ViewDialogForm::ViewModel() const {
    auto* v = dynamic_cast<karvolin::windows::IViewModelView*>(view_.data());
    return v != nullptr ? v->ViewModel() : nullptr;
}

void ViewDialogForm::SetViewModel(QObject* viewModel) {
    if (auto* v = dynamic_cast<karvolin::windows::IViewModelView*>(view_.data()))
        v->SetViewModel(viewModel);
}

// --- ViewWindowFactory --------------------------------------------------

ViewWindowFactory::ViewWindowFactory() = default;

karvolin::windows::IWindow* ViewWindowFactory::CreateWindowByView(QObject* view) {
    if (auto* control = qobject_cast<QWidget*>(view))
        if (auto* form = qobject_cast<Form*>(control->window())) {
            for (QObject* child : form->children())
                if (auto* existing = qobject_cast<FormWindow*>(child))
                    return existing;
            return new FormWindow(form);
        }
    auto* dialog = new ViewDialogForm(view);
    dialog->SetDeleteOnDispose(true);
    return dialog;
}

bool ViewWindowFactory::Close(QObject* view, std::optional<bool> result) {
    Form* form = DialogResults::FormOf(view);
    if (form == nullptr)
        return false;
    form->SetDialogResult(DialogResults::ToDialogResult(result));
    // Setting the result already ends a modal loop.
    if (!(form->Modal() && form->GetDialogResult() != DialogResult::None))
        form->Close();
    return true;
}

QObject* ViewWindowFactory::CreateDefaultView() { return DefaultViewMaker ? DefaultViewMaker() : nullptr; }

karvolin::windows::IViewModelView* ViewWindowFactory::CreateDefaultEditView() {
    QObject* made = DefaultEditViewType ? DefaultEditViewType() : nullptr;
    auto* view = dynamic_cast<karvolin::windows::IViewModelView*>(made);
    if (view == nullptr)
        delete made;
    return view;
}

bool ViewWindowFactory::DisposeView(QObject* view) { return ViewHelpers::Dispose(view); }

bool ViewWindowFactory::EnsureVisible(QObject* view) {
    auto* form = qobject_cast<Form*>(view);
    if (form == nullptr)
        return false;
    const bool was = form->TopMost();
    form->SetTopMost(true);
    QCoreApplication::processEvents();
    form->SetTopMost(was);
    return true;
}

QObject* ViewWindowFactory::GetWindowOwner(QObject* view) { return ViewHelpers::OwnerWindow(view); }

// --- FormDialogExtensions -----------------------------------------------

void FormDialogExtensions::Show(Form* dialog, QObject* owner) {
    if (dialog == nullptr)
        return;
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    dialog->Show(window == dialog ? nullptr : window);
}

std::optional<bool> FormDialogExtensions::ShowDialog(Form* dialog, QObject* owner) {
    if (dialog == nullptr)
        return std::nullopt;
    QWidget* window = ViewHelpers::OwnerWindow(owner);
    return DialogResults::ToNullableBool(dialog->ShowDialog(window == dialog ? nullptr : window));
}

}  // namespace karvolin::windows::forms
