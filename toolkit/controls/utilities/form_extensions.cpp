#include "toolkit/controls/utilities/form_extensions.h"

#include <QCoreApplication>
#include <QCursor>

#include "toolkit/controls/services/ui_dispatch_service.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::FormStartPosition;
using ::pellumo::platform::FormWindowState;

void FormExtensions::Show(Form* form, QWidget* owner) {
    if (form == nullptr)
        return;
    if (owner == nullptr) {
        form->Show();
        return;
    }
    Form* ownerForm = Form::FormOf(owner);
    if (ownerForm != nullptr && ownerForm != form && form->StartPosition() == FormStartPosition::CenterParent) {
        form->SetStartPosition(FormStartPosition::Manual);
        const QRect b = ownerForm->frameGeometry();
        const QSize s = form->frameGeometry().size();
        form->move(b.x() + (b.width() - s.width()) / 2, b.y() + (b.height() - s.height()) / 2);
    }
    form->Show(owner->window() == form ? nullptr : owner);
}

void FormExtensions::ShowCentered(Form* form, QWidget* owner) {
    if (form == nullptr)
        return;
    Form* ownerForm = Form::FormOf(owner);
    const bool centreOnOwner =
        ownerForm != nullptr && ownerForm != form && ownerForm->isVisible() && ownerForm->width() >= 2;
    form->SetStartPosition(centreOnOwner ? FormStartPosition::CenterParent : FormStartPosition::CenterScreen);
    Show(form, centreOnOwner ? owner : nullptr);
}

DialogResult FormExtensions::ShowDialogCentered(Form* form, QWidget* owner) {
    if (form == nullptr)
        return DialogResult::None;
    if (owner == nullptr) {
        if (form->StartPosition() == FormStartPosition::CenterParent)
            form->SetStartPosition(FormStartPosition::CenterScreen);
        return form->ShowDialog();
    }
    return form->ShowDialog(owner);
}

void FormExtensions::ShowAtMouse(Form* form, const QPoint& offset) {
    if (form == nullptr)
        return;
    form->SetStartPosition(FormStartPosition::Manual);
    form->move(QCursor::pos() + offset);
    if (!form->isVisible())
        form->Show();
}

void FormExtensions::ToggleMaximize(Form* form) {
    if (form == nullptr)
        return;
    switch (form->WindowState()) {
    case FormWindowState::Maximized:
        form->SetWindowState(FormWindowState::Normal);
        break;
    case FormWindowState::Normal:
        form->SetWindowState(FormWindowState::Maximized);
        break;
    case FormWindowState::Minimized:
        break;
    }
}

void FormExtensions::BringToFrontOnce(QWidget* widget) {
    Form* form = Form::FormOf(widget);
    if (form == nullptr)
        return;
    const bool was = form->TopMost();
    form->SetTopMost(true);
    QCoreApplication::processEvents();
    form->SetTopMost(was);
}

void FormExtensions::RaiseZOrder(Form* form) {
    if (form == nullptr)
        return;
    const bool was = form->TopMost();
    form->SetTopMost(true);
    form->SetTopMost(was);
}

bool FormExtensions::IsActive(const Form* form) { return form != nullptr && Form::ActiveForm() == form; }

Form* FormExtensions::ApplicationMainForm() { return UIDispatchService::MainForm(); }

}  // namespace karvolin::windows::forms
