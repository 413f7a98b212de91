#include "toolkit/controls/services/view_adapters.h"

#include "toolkit/controls/views/dialog_results.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;

ControlViewAdapter::ControlViewAdapter(QWidget* view) : view_(view) {}

void ControlViewAdapter::Focus() {
    if (view_)
        view_->setFocus();
}

void ControlViewAdapter::BringToFront() {
    if (view_)
        view_->raise();
}

void ControlViewAdapter::Update() {
    if (view_)
        view_->update();
}

void ControlViewAdapter::Hide() {
    if (view_)
        view_->hide();
}

QRect ControlViewAdapter::Bounds() const { return view_ ? view_->geometry() : QRect(); }

void ControlViewAdapter::SetBounds(const QRect& bounds) {
    if (view_)
        view_->setGeometry(bounds);
}

bool ControlViewAdapter::Visible() const { return view_ && view_->isVisible(); }

void ControlViewAdapter::SetVisible(bool visible) {
    if (view_)
        view_->setVisible(visible);
}

FormViewAdapter::FormViewAdapter(Form* form) : ControlViewAdapter(form) {
    connect(form, &Form::FormClosed, this, [this] { closed_.Raise(this); });
}

void FormViewAdapter::Activate() {
    if (auto* form = qobject_cast<Form*>(view_.data()))
        form->Activate();
}

std::optional<bool> FormViewAdapter::DialogResult() const {
    auto* form = qobject_cast<Form*>(view_.data());
    return form != nullptr ? DialogResults::ToNullableBool(form->GetDialogResult()) : std::optional<bool>();
}

void FormViewAdapter::SetDialogResult(std::optional<bool> result) {
    if (auto* form = qobject_cast<Form*>(view_.data()))
        form->SetDialogResult(DialogResults::ToDialogResult(result));
}

std::unique_ptr<karvolin::windows::IViewAdapter> ViewAdapterFactory::CreateAdapter(QObject* view) {
    if (auto* form = qobject_cast<Form*>(view))
        return std::make_unique<FormViewAdapter>(form);
    if (auto* w = qobject_cast<QWidget*>(view))
        return std::make_unique<ControlViewAdapter>(w);
    return nullptr;
}

}  // namespace karvolin::windows::forms
