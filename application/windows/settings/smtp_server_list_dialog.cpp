#include "application/windows/settings/smtp_server_list_dialog.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "application/windows/resources/resources.h"
#include "application/windows/settings/settings_layout.h"
#include "platform/widgets/drawing/gdi_colors.h"

namespace karvolin::pellumo {

using karvolin::windows::forms::KButton;
using ::pellumo::platform::DialogResult;
namespace dr = ::pellumo::platform::drawing;
namespace sl = settings::layout;

SmtpServerListDialog::SmtpServerListDialog()
{
    resize(492, 456);
    SetText(tr("SMTP servers"));
    bannerControl->SetTitle(tr("Relay servers"));
    bannerControl->SetDescription(tr("The servers a run sends through, in turn."));
    bannerControl->SetImage(Resources::mail_server_setting());
    panelContent->SetBackColor(Qt::white);

    listServers = new QTreeWidget;
    listServers->setObjectName(QStringLiteral("listServers"));
    listServers->setColumnCount(2);
    listServers->setHeaderLabels({tr("No."), tr("Host")});
    listServers->setColumnWidth(0, 46);
    listServers->setColumnWidth(1, 133);
    listServers->setRootIsDecorated(false);
    listServers->setUniformRowHeights(true);
    listServers->setSelectionMode(QAbstractItemView::SingleSelection);
    listServers->setSelectionBehavior(QAbstractItemView::SelectRows);
    listServers->setIconSize(QSize(16, 16));
    listServers->setFrameShape(QFrame::Box);
    listServers->setFrameShadow(QFrame::Plain);
    sl::KeepSelectionVisible(listServers);

    fieldPanel = new QFrame;
    fieldPanel->setObjectName(QStringLiteral("fieldPanel"));
    fieldPanel->setFrameShape(QFrame::Box);
    fieldPanel->setFrameShadow(QFrame::Plain);
    fieldPanel->setMinimumWidth(300);
    sl::WhiteBackground(fieldPanel);
    BuildFieldPanel();

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(listServers);
    splitter->addWidget(fieldPanel);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({189, 300});
    auto* layout = new QVBoxLayout(panelContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    auto barButton = [this](const QString& text, const char* name) {
        auto* b = new KButton(commandBottomBar->LeftPanel());
        b->setObjectName(QString::fromLatin1(name));
        b->resize(75, 23);
        b->setText(text);
        b->SetGlowColor(dr::Colors::Yellow());
        return b;
    };
    addButton = barButton(tr("Add"), "addButton");
    deleteButton = barButton(tr("Delete"), "deleteButton");
    commandBottomBar->LeftPanel()->PerformLayout();

    commandBottomBar->OKButton()->SetDialogResult(DialogResult::None);
    connect(commandBottomBar->OKButton(), &QAbstractButton::clicked, this, [this] { OnOk(); });
    connect(addButton, &QAbstractButton::clicked, this, [this] { AddServer(); });
    connect(deleteButton, &QAbstractButton::clicked, this, [this] { DeleteServer(); });
    connect(listServers, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(txtHost, &QLineEdit::textChanged, this, [this](const QString& t) { OnHostEdited(t); });
    connect(numPort, &QSpinBox::valueChanged, this, [this] { OnHostEdited(txtHost->text()); });
    connect(chkEnabled, &QCheckBox::toggled, this, [this] { OnHostEdited(txtHost->text()); });
    connect(chkAuth, &QCheckBox::toggled, grpAuth, &QWidget::setEnabled);
    connect(chkSender, &QCheckBox::toggled, this, [this] { UpdateSenderFields(); });

    ShowFieldDefaults();
    fieldPanel->setEnabled(false);
}

void SmtpServerListDialog::BuildFieldPanel()
{
    QWidget* p = fieldPanel;
    sl::Label(p, tr("SMTP server address:"), 12, 12);
    txtHost = sl::TextBox(p, "txtHost", 144, 8, 140);
    sl::Label(p, tr("Port:"), 100, 40);
    numPort = sl::Number(p, "numPort", 144, 36, 60, setting_ranges::Port);

    chkAuth = sl::CheckBox(p, "chkAuth", tr("Server requires authentication"), 20, 64, 188);
    grpAuth = sl::EdgeGroup(p, "grpAuth", chkAuth, QRect(12, 64, 284, 80));
    const int authShift = sl::EdgeShift(grpAuth, 64);
    sl::Label(grpAuth, tr("User ID:"), 28, 30 - authShift);
    txtUser = sl::TextBox(grpAuth, "txtUser", 136, 28 - authShift, 140);
    sl::Label(grpAuth, tr("Password:"), 28, 58 - authShift);
    txtPassword = sl::TextBox(grpAuth, "txtPassword", 136, 56 - authShift, 140);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    chkAuth->raise();

    chkLimit = sl::CheckBox(p, "chkLimit", tr("Own limit per session:"), 20, 156, 208);
    numPerSession = sl::Number(p, "numPerSession", 232, 160, 56, setting_ranges::NrPerSession);

    chkSender = sl::CheckBox(p, "chkSender", tr("Send with a sender of this server's own"), 20, 184, 256);
    grpSender = sl::EdgeGroup(p, "grpSender", chkSender, QRect(16, 188, 278, 100));
    const int senderShift = sl::EdgeShift(grpSender, 188);
    sl::Label(grpSender, tr("Email:"), 20, 28 - senderShift);
    txtSenderEmail = sl::TextBox(grpSender, "txtSenderEmail", 100, 24 - senderShift, 146);
    sl::Label(grpSender, tr("Name:"), 20, 52 - senderShift);
    txtSenderName = sl::TextBox(grpSender, "txtSenderName", 100, 48 - senderShift, 146);
    sl::Label(grpSender, tr("Reply to:"), 20, 76 - senderShift);
    txtReplyEmail = sl::TextBox(grpSender, "txtReplyEmail", 100, 72 - senderShift, 146);
    chkSender->raise();

    chkEnabled = sl::CheckBox(p, "chkEnabled", tr("Use this server when sending"), 24, 300, 248);
}

SmtpServer SmtpServerListDialog::FieldDefaults()
{
    SmtpServer s;
    s.NrPerSession = 1;
    return s;
}

void SmtpServerListDialog::OnLoad()
{
    Fill();
    BannerCommandDialog::OnLoad();
}

void SmtpServerListDialog::Fill()
{
    filling_ = true;
    listServers->clear();
    for (int i = 0; i < serverList.size(); ++i) {
        SmtpServer& s = serverList[i];
        s.HostID = i + 1;
        listServers->addTopLevelItem(new QTreeWidgetItem({QString::number(s.HostID), QString()}));
        ShowRow(i, s.Host, s.Port, s.Enabled);
    }
    filling_ = false;
    selected_ = -1;
    ShowFieldDefaults();
    fieldPanel->setEnabled(false);
}

void SmtpServerListDialog::Commit()
{
    if (selected_ < 0 || selected_ >= serverList.size())
        return;
    SmtpServer& s = serverList[selected_];
    s.Host = txtHost->text().trimmed();
    s.Port = numPort->value();
    s.IfAuth = chkAuth->isChecked();
    s.UserID = txtUser->text().trimmed();
    // Exactly as typed: blanks can belong to a password. An empty box over
    // a password that opens only elsewhere leaves that stored text alone.
    s.Password = txtPassword->text();
    s.IfLimit = chkLimit->isChecked();
    s.NrPerSession = numPerSession->value();
    s.IfSpecifySender = chkSender->isChecked();
    s.SenderEmail = txtSenderEmail->text().trimmed();
    s.SenderName = txtSenderName->text().trimmed();
    s.ReplyEmail = txtReplyEmail->text().trimmed();
    s.Enabled = chkEnabled->isChecked();
}

void SmtpServerListDialog::ShowRecord(const SmtpServer& s)
{
    // No row follows the host box while the fields change over.
    const int keep = selected_;
    selected_ = -1;
    txtHost->setText(s.Host);
    // A stored number outside a field's range is shown and kept as it is.
    sl::ShowNumber(numPort, s.Port, setting_ranges::Port);
    chkAuth->setChecked(s.IfAuth);
    grpAuth->setEnabled(s.IfAuth);
    txtUser->setText(s.UserID);
    txtPassword->setText(s.Password);
    txtPassword->setPlaceholderText(s.PasswordUnreadable()
                                        ? tr("saved for another account: type it again")
                                        : QString());
    chkLimit->setChecked(s.IfLimit);
    sl::ShowNumber(numPerSession, s.NrPerSession, setting_ranges::NrPerSession);
    chkSender->setChecked(s.IfSpecifySender);
    txtSenderEmail->setText(s.SenderEmail);
    txtSenderName->setText(s.SenderName);
    txtReplyEmail->setText(s.ReplyEmail);
    chkEnabled->setChecked(s.Enabled);
    UpdateSenderFields();
    selected_ = keep;
}

void SmtpServerListDialog::ShowFieldDefaults() { ShowRecord(FieldDefaults()); }

void SmtpServerListDialog::UpdateSenderFields()
{
    // The check box sits on the group's edge and stays enabled itself.
    const bool on = chkSender->isChecked();
    for (QWidget* w : grpSender->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(on);
}

void SmtpServerListDialog::OnSelectionChanged()
{
    if (filling_)
        return;
    Commit();
    const QList<QTreeWidgetItem*> rows = listServers->selectedItems();
    const int row = rows.isEmpty() ? -1 : listServers->indexOfTopLevelItem(rows.front());
    if (row >= 0 && row < serverList.size()) {
        selected_ = -1;
        ShowRecord(serverList[row]);
        fieldPanel->setEnabled(true);
        selected_ = row;
    } else {
        selected_ = -1;
        ShowFieldDefaults();
        fieldPanel->setEnabled(false);
    }
}

void SmtpServerListDialog::OnHostEdited(const QString& text)
{
    if (selected_ >= 0)
        ShowRow(selected_, text, numPort->value(), chkEnabled->isChecked());
}

void SmtpServerListDialog::ShowRow(int row, const QString& host, int port, bool enabled)
{
    QTreeWidgetItem* item = listServers->topLevelItem(row);
    if (item == nullptr)
        return;
    // Host and port, as the server is reached; a server left out of the
    // rotation is drawn in the disabled text colour.
    item->setText(1, host.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(host).arg(port));
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QString tip = enabled ? QString() : tr("Not used when sending");
    for (int c = 0; c < listServers->columnCount(); ++c) {
        item->setForeground(c, listServers->palette().brush(group, QPalette::Text));
        item->setToolTip(c, tip);
    }
}

void SmtpServerListDialog::SelectRow(int row)
{
    if (row < 0) {
        listServers->clearSelection();
        return;
    }
    if (QTreeWidgetItem* item = listServers->topLevelItem(row)) {
        listServers->setCurrentItem(item);
        item->setSelected(true);
        listServers->scrollToItem(item);
    }
}

void SmtpServerListDialog::AddServer()
{
    Commit();
    serverList.push_back(SmtpServer());
    selected_ = int(serverList.size()) - 1;
    serverList[selected_].HostID = selected_ + 1;
    fieldPanel->setEnabled(true);
    ShowFieldDefaults();
    const int rows = listServers->topLevelItemCount();
    listServers->addTopLevelItem(new QTreeWidgetItem({QString::number(rows + 1), QString()}));
    SelectRow(rows);
    txtHost->setFocus();
}

void SmtpServerListDialog::DeleteServer()
{
    const QList<QTreeWidgetItem*> rows = listServers->selectedItems();
    if (rows.isEmpty() || selected_ < 0 || selected_ >= serverList.size())
        return;
    serverList.removeAt(selected_);
    selected_ = -1;
    listServers->clearSelection();
    Fill();
}

void SmtpServerListDialog::OnOk()
{
    Commit();
    SetDialogResult(DialogResult::OK);
    if (!Modal())
        Close();
}

}  // namespace karvolin::pellumo
