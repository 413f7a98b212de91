#include "application/windows/recipients/frm_properties.h"

#include "application/windows/main/mailing_dialogs.h"

#include "application/mailing/viewmodel/mailing_view_model.h"
#include "foundation/viewmodel/view_model_base.h"

#include "application/windows/settings/settings_dialog.h"

#include <QCheckBox>
#include <memory>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace karvolin::pellumo {

using ::pellumo::platform::DialogResult;

namespace {

QWidget* OwnerWindow(QObject* owner)
{
    auto* w = qobject_cast<QWidget*>(owner);
    return w != nullptr ? w->window() : nullptr;
}

}  // namespace

std::optional<RecipientProperties> MailingDialogs::ShowRecipientProperties(const RecipientProperties& fields,
                                                                           QObject* owner)
{
    FrmProperties dialog;
    dialog.textBox1->setText(fields.Email);
    dialog.textBox2->setText(fields.Name);
    dialog.textBox5->setText(fields.Company);
    dialog.textBox3->setText(fields.Status);
    dialog.textBox4->setPlainText(fields.Memo);
    dialog.checkBox1->setChecked(fields.Included);
    if (dialog.ShowDialog(OwnerWindow(owner)) != DialogResult::OK)
        return std::nullopt;
    RecipientProperties out;
    out.Email = dialog.textBox1->text();
    out.Name = dialog.textBox2->text();
    out.Company = dialog.textBox5->text();
    out.Status = dialog.textBox3->text();
    out.Memo = dialog.textBox4->toPlainText();
    out.Included = dialog.checkBox1->isChecked();
    return out;
}

bool MailingDialogs::ShowSettingsDialog(QObject* owner)
{
    auto* vm = qobject_cast<MailingViewModel*>(windows::ViewModelBase::FromView(owner));
    CampaignDocument* doc = vm != nullptr ? vm->Document() : nullptr;
    auto dialog = doc != nullptr ? std::make_unique<SettingsDialog>(doc->SettingsPath(), doc->Protection())
                                 : std::make_unique<SettingsDialog>();
    return dialog->ShowDialog(OwnerWindow(owner)) == DialogResult::OK;
}

}  // namespace karvolin::pellumo
