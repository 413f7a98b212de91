// The editor of the relay server list: numbered servers on the left, the
// fields of the selected one on the right. The caller copies its servers
// into `serverList`, shows the dialog modally and takes `serverList` back
// only after OK; the dialog edits nothing but its own copy, so Cancel
// drops every edit, addition, removal and renumbering made in it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>

#include "shell/ribbons/banner_command_dialog.h"
#include "application/mailing/campaign/class_settings.h"

namespace karvolin::pellumo {

class SmtpServerListDialog : public karvolin::windows::forms::ribbons::BannerCommandDialog {
    Q_OBJECT
public:
    SmtpServerListDialog();

    // The servers being edited, in rotation order.
    QList<SmtpServer> serverList;
    // Position in serverList of the server shown in the fields; -1 for none.
    int SelectedPosition() const { return selected_; }

    // Field defaults of a server that is shown without a record.
    static SmtpServer FieldDefaults();

    // Controls, in the order of the field panel.
    QTreeWidget* listServers = nullptr;
    QFrame* fieldPanel = nullptr;
    QLineEdit* txtHost = nullptr;
    QSpinBox* numPort = nullptr;
    QCheckBox* chkAuth = nullptr;
    QGroupBox* grpAuth = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkLimit = nullptr;
    QSpinBox* numPerSession = nullptr;
    QGroupBox* grpSender = nullptr;
    QCheckBox* chkSender = nullptr;
    QLineEdit* txtSenderEmail = nullptr;
    QLineEdit* txtSenderName = nullptr;
    QLineEdit* txtReplyEmail = nullptr;
    QCheckBox* chkEnabled = nullptr;
    karvolin::windows::forms::KButton* addButton = nullptr;
    karvolin::windows::forms::KButton* deleteButton = nullptr;

    // The user's actions, as the buttons and the list run them.
    void AddServer();
    void DeleteServer();
    void SelectRow(int row);  // -1 clears the selection

protected:
    void OnLoad() override;

private:
    void BuildFieldPanel();
    void Fill();
    void Commit();
    void ShowRecord(const SmtpServer& s);
    void ShowFieldDefaults();
    void OnSelectionChanged();
    void OnHostEdited(const QString& text);
    void ShowRow(int row, const QString& host, int port, bool enabled);
    void OnOk();
    void UpdateSenderFields();

    int selected_ = -1;
    bool filling_ = false;
    // The password box of a server whose stored password opens only for
    // another account shows a hint instead; the stored text is kept unless
    // a new password is typed.
    QString passwordHint_;
};

}  // namespace karvolin::pellumo
