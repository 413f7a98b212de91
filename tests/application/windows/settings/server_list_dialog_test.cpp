// The relay server list: numbering, add, edit, delete, OK and Cancel.
#include <QTest>

#include "application/windows/settings/smtp_server_list_dialog.h"
#include "dialog_fixture.h"

using karvolin::pellumo::SmtpServerListDialog;
using namespace settings_test;

namespace {

SmtpServer server(int id, const QString& host)
{
    SmtpServer s;
    s.HostID = id;
    s.Host = host;
    return s;
}

QStringList rows(const SmtpServerListDialog& d)
{
    QStringList out;
    for (int i = 0; i < d.listServers->topLevelItemCount(); ++i)
        out << d.listServers->topLevelItem(i)->text(0) + QLatin1Char(' ') + d.listServers->topLevelItem(i)->text(1);
    return out;
}

}  // namespace

TEST(SmtpServerListDialog, LoadNumbersTheServersInOrder)
{
    SmtpServerListDialog d;
    d.serverList = {server(5, "a.test"), server(9, "b.test"), server(2, "c.test")};
    d.Show();
    EXPECT_EQ(rows(d), QStringList({"1 a.test:25", "2 b.test:25", "3 c.test:25"}));
    EXPECT_EQ(d.serverList[0].HostID, 1);
    EXPECT_EQ(d.serverList[2].HostID, 3);
    EXPECT_EQ(d.SelectedPosition(), -1);
    EXPECT_FALSE(d.fieldPanel->isEnabled());
    d.Close();
}

TEST(SmtpServerListDialog, AddShowsFieldDefaultsAndHostTypingFollowsInTheRow)
{
    SmtpServerListDialog d;
    d.serverList = {server(1, "a.test")};
    d.Show();
    d.AddServer();
    EXPECT_EQ(d.SelectedPosition(), 1);
    EXPECT_TRUE(d.fieldPanel->isEnabled());
    EXPECT_EQ(d.numPort->value(), 25);
    EXPECT_EQ(d.numPerSession->value(), 1);
    EXPECT_TRUE(d.chkEnabled->isChecked());
    EXPECT_FALSE(d.chkAuth->isChecked());
    EXPECT_FALSE(d.grpAuth->isEnabled());
    EXPECT_EQ(d.serverList[1].NrPerSession, 1);  // the field defaults were stored
    EXPECT_EQ(rows(d), QStringList({"1 a.test:25", "2 "}));

    QTest::keyClicks(d.txtHost, "  relay.test ");
    EXPECT_EQ(rows(d).last(), QStringLiteral("2   relay.test :25"));
    d.numPort->setValue(587);
    EXPECT_EQ(rows(d).last(), QStringLiteral("2   relay.test :587"));
    // A server left out of the rotation looks disabled in the list.
    const QTreeWidgetItem* row = d.listServers->topLevelItem(1);
    const QBrush active = row->foreground(1);
    ASSERT_NE(active.color(), d.listServers->palette().color(QPalette::Disabled, QPalette::Text));
    d.chkEnabled->setChecked(false);
    EXPECT_EQ(row->foreground(1).color(), d.listServers->palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_FALSE(row->toolTip(1).isEmpty());
    d.chkEnabled->setChecked(true);
    EXPECT_EQ(row->foreground(1).color(), active.color());
    d.chkAuth->setChecked(true);
    EXPECT_TRUE(d.grpAuth->isEnabled());
    d.txtUser->setText(" user ");
    QTest::keyClicks(d.txtPassword, " pa ss ");
    d.chkSender->setChecked(true);
    d.txtSenderEmail->setText(" me@test ");
    // OK right after editing stores the fields without a selection change.
    d.Bar()->OKButton()->click();
    EXPECT_EQ(d.GetDialogResult(), DialogResult::OK);
    const SmtpServer& s = d.serverList[1];
    EXPECT_EQ(s.HostID, 2);
    EXPECT_EQ(s.Host, QStringLiteral("relay.test"));
    EXPECT_EQ(s.Port, 587);
    EXPECT_TRUE(s.IfAuth);
    EXPECT_EQ(s.UserID, QStringLiteral("user"));
    EXPECT_EQ(s.Password, QStringLiteral(" pa ss "));
    EXPECT_TRUE(s.IfSpecifySender);
    EXPECT_EQ(s.SenderEmail, QStringLiteral("me@test"));
    EXPECT_TRUE(s.Enabled);
}

TEST(SmtpServerListDialog, SelectionStoresAndShowsRecords)
{
    SmtpServerListDialog d;
    SmtpServer big = server(1, "big.test");
    big.NrPerSession = 500;  // beyond the field's range: shown and kept
    big.IfLimit = true;
    d.serverList = {big, server(2, "b.test")};
    d.Show();
    d.SelectRow(0);
    EXPECT_EQ(d.txtHost->text(), QStringLiteral("big.test"));
    EXPECT_EQ(d.numPerSession->value(), 500);
    EXPECT_TRUE(d.chkLimit->isChecked());
    d.txtHost->setText("big2.test");
    d.SelectRow(1);
    EXPECT_EQ(d.serverList[0].Host, QStringLiteral("big2.test"));
    EXPECT_EQ(d.serverList[0].NrPerSession, 500);
    EXPECT_EQ(d.txtHost->text(), QStringLiteral("b.test"));
    EXPECT_EQ(d.numPerSession->maximum(), 100);
    EXPECT_EQ(rows(d), QStringList({"1 big2.test:25", "2 b.test:25"}));

    // The sender check box switches its group's fields and stays enabled.
    d.chkSender->setChecked(false);
    EXPECT_FALSE(d.txtSenderEmail->isEnabled());
    EXPECT_FALSE(d.txtReplyEmail->isEnabled());
    EXPECT_TRUE(d.chkSender->isEnabled());
    d.chkSender->setChecked(true);
    EXPECT_TRUE(d.txtSenderName->isEnabled());

    d.SelectRow(-1);
    EXPECT_EQ(d.SelectedPosition(), -1);
    EXPECT_FALSE(d.fieldPanel->isEnabled());
    EXPECT_EQ(d.txtHost->text(), QString());
    d.Close();
}

TEST(SmtpServerListDialog, DeleteRenumbersAndNeedsASelection)
{
    SmtpServerListDialog d;
    d.serverList = {server(1, "a.test"), server(2, "b.test"), server(3, "c.test")};
    d.Show();
    d.DeleteServer();
    EXPECT_EQ(d.serverList.size(), 3);
    d.SelectRow(1);
    d.deleteButton->click();
    EXPECT_EQ(rows(d), QStringList({"1 a.test:25", "2 c.test:25"}));
    EXPECT_EQ(d.serverList[1].HostID, 2);
    EXPECT_EQ(d.SelectedPosition(), -1);
    d.Close();
}

TEST(SmtpServerListDialog, EnterInAFieldConfirmsAndThePasswordIsHidden)
{
    SmtpServerListDialog d;
    d.serverList = {server(1, "a.test")};
    QTimer::singleShot(0, &d, [&d] {
        d.SelectRow(0);
        d.chkAuth->setChecked(true);
        d.txtPassword->setFocus();
        QTest::keyClicks(d.txtPassword, "secret");
        QTest::keyClick(d.txtPassword, Qt::Key_Return);
    });
    EXPECT_EQ(d.ShowDialog(), DialogResult::OK);
    EXPECT_EQ(d.serverList[0].Password, QStringLiteral("secret"));
    EXPECT_EQ(d.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_NE(d.txtPassword->displayText(), QStringLiteral("secret"));
}
