// The settings dialog: file to dialog to file, Cancel, the list and server
// buttons, the delivery-mode choice, protected passwords, DNS servers and
// intervals.
#include <QTest>

#include "application/windows/settings/smtp_server_list_dialog.h"
#include "application/windows/settings/text_list_dialog.h"
#include "dialog_fixture.h"
#include "foundation/framework/xml_storage.h"
#include "platform/widgets/forms/tab_control.h"

#include <QTabBar>
#include <cstdio>

using karvolin::pellumo::SettingsDialog;
using karvolin::pellumo::SmtpServerListDialog;
using karvolin::pellumo::TextListDialog;
using karvolin::testkit::MessageKind;
using namespace settings_test;

namespace {

// Every stored field in one text, so that a difference names itself.
QString describe(const ClassSettings& s)
{
    QStringList out;
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    out << b(s.CheckDuplicate) << b(s.IfRetryFail) << QString::number(s.RetryFail) << b(s.IfLimitPerConn)
        << QString::number(s.LimitPerConn) << QString::number(s.PerConnDelay) << QString::number(s.MaxThreads)
        << b(s.IfSendDirect) << b(s.IfSendMAPI) << b(s.IfSMTP) << b(s.IfReplaceDup) << b(s.IfNoImportDup)
        << b(s.IfCreateDup) << b(s.IfAutoSave) << QString::number(s.AutoSaveInterval);
    out << "E:" + s.EmailBlackList.join('|') << "N:" + s.NoSendList.join('|') << "B:" + s.NameBlackList.join('|')
        << "D:" + s.DomainBlackList.join('|') << "DNS:" + s.DNS.join('|');
    for (const SmtpServer& v : s.SMTPServerList)
        out << QStringLiteral("[%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13]")
                   .arg(v.HostID)
                   .arg(v.Host)
                   .arg(v.Port)
                   .arg(b(v.IfAuth), v.UserID, v.Password, b(v.IfLimit))
                   .arg(v.NrPerSession)
                   .arg(b(v.IfSpecifySender), v.SenderEmail, v.SenderName, v.ReplyEmail, b(v.Enabled));
    return out.join(' ');
}

// Everything away from its default.
ClassSettings unusual()
{
    ClassSettings s;
    s.CheckDuplicate = false;
    s.IfRetryFail = true;
    s.RetryFail = 42;
    s.IfLimitPerConn = true;
    s.LimitPerConn = 77;
    s.PerConnDelay = 9;
    s.MaxThreads = 8;
    s.IfSendDirect = false;
    s.IfSMTP = true;
    s.IfReplaceDup = false;
    s.IfCreateDup = true;
    s.IfAutoSave = true;
    s.AutoSaveInterval = 300;
    s.EmailBlackList = {"x@a.test", "y@b.test"};
    s.NoSendList = {"no@c.test"};
    s.NameBlackList = {"abuse"};
    s.DomainBlackList = {"spam.test", ".invalid"};
    s.DNS = {"127.0.0.1", "127.0.0.2"};
    SmtpServer v;
    v.HostID = 1;
    v.Host = "relay.test";
    v.Port = 587;
    v.IfAuth = true;
    v.UserID = "me";
    v.Password = " secret ";
    v.IfLimit = true;
    v.NrPerSession = 3;
    v.IfSpecifySender = true;
    v.SenderEmail = "s@test";
    v.SenderName = "S";
    v.ReplyEmail = "r@test";
    v.Enabled = false;
    s.SMTPServerList = {v};
    return s;
}

// The DNS entries the file holds itself.
QStringList storedDns(const QString& path)
{
    ClassSettings start;
    start.DNS.clear();
    auto r = karvolin::framework::XmlStorage::Load<ClassSettings>(path, ClassSettings::XmlMap(), start);
    return r.Ok() ? r.Record->DNS : QStringList({"<unreadable>"});
}

}  // namespace

TEST_F(DialogTest, WithoutAFileTheDefaultsAreShown)
{
    auto d = Open();
    EXPECT_TRUE(d->optSendDirect->isChecked());
    EXPECT_TRUE(d->grpDns->isEnabled());
    EXPECT_FALSE(d->grpSmtp->isEnabled());
    EXPECT_TRUE(d->chkCheckDuplicate->isChecked());
    EXPECT_FALSE(d->chkRetryFail->isChecked());
    EXPECT_FALSE(d->numRetryFail->isEnabled());
    EXPECT_EQ(d->numRetryFail->value(), 60);
    EXPECT_FALSE(d->numLimitPerConn->isEnabled());
    EXPECT_EQ(d->numLimitPerConn->value(), 5);
    EXPECT_EQ(d->numPerConnDelay->value(), 2);
    EXPECT_EQ(d->numMaxThreads->value(), 1);
    EXPECT_TRUE(d->optReplaceDup->isChecked());
    EXPECT_FALSE(d->chkAutoSave->isChecked());
    EXPECT_EQ(d->numAutoSaveInterval->value(), 120);
    EXPECT_EQ(d->classSettings.DNS, QStringList({"127.0.0.53"}));
    EXPECT_TRUE(messages_.Service().Asked().isEmpty());
    d->Close();
}

TEST_F(DialogTest, AFileRoundTripsThroughTheDialogUnchanged)
{
    Save(unusual());
    const ClassSettings before = Load();
    auto d = Open();
    EXPECT_TRUE(d->optSmtp->isChecked());
    EXPECT_TRUE(d->optCreateDup->isChecked());
    EXPECT_EQ(d->numRetryFail->value(), 42);
    EXPECT_TRUE(d->numLimitPerConn->isEnabled());
    EXPECT_TRUE(d->Confirm());
    EXPECT_EQ(d->GetDialogResult(), DialogResult::OK);
    EXPECT_EQ(describe(Load()), describe(before));
    EXPECT_EQ(storedDns(Path()), QStringList({"127.0.0.1", "127.0.0.2"}));
}

TEST_F(DialogTest, EveryControlReachesTheFile)
{
    struct Edit {
        const char* what;
        std::function<void(SettingsDialog&)> change;
        std::function<bool(const ClassSettings&)> stored;
    };
    const std::vector<Edit> edits = {
        {"CheckDuplicate", [](auto& d) { d.chkCheckDuplicate->setChecked(false); },
         [](auto& s) { return !s.CheckDuplicate; }},
        {"IfRetryFail", [](auto& d) { d.chkRetryFail->setChecked(true); }, [](auto& s) { return s.IfRetryFail; }},
        {"RetryFail", [](auto& d) { d.numRetryFail->setValue(33); }, [](auto& s) { return s.RetryFail == 33; }},
        {"IfLimitPerConn", [](auto& d) { d.chkLimitPerConn->setChecked(true); },
         [](auto& s) { return s.IfLimitPerConn; }},
        {"LimitPerConn", [](auto& d) { d.numLimitPerConn->setValue(123456); },
         [](auto& s) { return s.LimitPerConn == 123456; }},
        {"PerConnDelay", [](auto& d) { d.numPerConnDelay->setValue(0); },
         [](auto& s) { return s.PerConnDelay == 0; }},
        {"MaxThreads", [](auto& d) { d.numMaxThreads->setValue(512); }, [](auto& s) { return s.MaxThreads == 512; }},
        {"IfSendMAPI", [](auto& d) { d.optSendMapi->setChecked(true); },
         [](auto& s) { return s.IfSendMAPI && !s.IfSendDirect && !s.IfSMTP; }},
        {"IfNoImportDup", [](auto& d) { d.optNoImportDup->setChecked(true); },
         [](auto& s) { return s.IfNoImportDup && !s.IfReplaceDup && !s.IfCreateDup; }},
        {"IfAutoSave", [](auto& d) { d.chkAutoSave->setChecked(true); }, [](auto& s) { return s.IfAutoSave; }},
        {"AutoSaveInterval", [](auto& d) { d.numAutoSaveInterval->setValue(999999); },
         [](auto& s) { return s.AutoSaveInterval == 999999; }},
    };
    auto d = Open();
    for (const Edit& e : edits)
        e.change(*d);
    ASSERT_TRUE(d->Confirm());
    const ClassSettings s = Load();
    for (const Edit& e : edits)
        EXPECT_TRUE(e.stored(s)) << e.what;
}

TEST_F(DialogTest, ListButtonsEditTheListsAndCancelKeepsThem)
{
    struct Case {
        QPushButton* SettingsDialog::*button;
        QStringList ClassSettings::*list;
    };
    const Case cases[] = {
        {&SettingsDialog::btnEmailBlackList, &ClassSettings::EmailBlackList},
        {&SettingsDialog::btnNameBlackList, &ClassSettings::NameBlackList},
        {&SettingsDialog::btnDomainBlackList, &ClassSettings::DomainBlackList},
        {&SettingsDialog::btnNoSendList, &ClassSettings::NoSendList},
        {&SettingsDialog::btnDns, &ClassSettings::DNS},
    };
    ClassSettings start;
    start.EmailBlackList = start.NameBlackList = start.DomainBlackList = start.NoSendList = {"old"};
    start.DNS = {"old"};
    Save(start);
    auto d = Open();
    for (const Case& c : cases) {
        const QStringList before = d->classSettings.*c.list;
        // Cancel: the list stays; the editor showed it one entry a line.
        QString shown;
        bool ran = false;
        WhenModalOpen<TextListDialog>(
            [&shown](TextListDialog& t) {
                shown = t.textBox1->toPlainText();
                t.textBox1->setPlainText("changed\n");
                t.Bar()->CancelButton()->click();
            },
            &ran);
        (d.get()->*c.button)->click();
        ASSERT_TRUE(ran);
        EXPECT_EQ(shown, TextListDialog::JoinEntries(before));
        EXPECT_EQ(d->classSettings.*c.list, before);
        // OK: blanks dropped, repeats and untrimmed text kept, in order.
        WhenModalOpen<TextListDialog>([](TextListDialog& t) {
            t.textBox1->setPlainText("b \r\n\r\na\na\n");
            t.Bar()->OKButton()->click();
        });
        (d.get()->*c.button)->click();
        EXPECT_EQ(d->classSettings.*c.list, QStringList({"b ", "a", "a"}));
    }
    // OK on an empty editor empties the list.
    WhenModalOpen<TextListDialog>([](TextListDialog& t) {
        t.textBox1->clear();
        t.Bar()->OKButton()->click();
    });
    d->btnNoSendList->click();
    EXPECT_TRUE(d->classSettings.NoSendList.isEmpty());
    ASSERT_TRUE(d->Confirm());
    const ClassSettings s = Load();
    EXPECT_EQ(s.EmailBlackList, QStringList({"b ", "a", "a"}));
    EXPECT_TRUE(s.NoSendList.isEmpty());
    EXPECT_EQ(s.DNS, QStringList({"127.0.0.53", "b ", "a"}));
}

TEST_F(DialogTest, CancelWritesNothingAndDropsEveryEdit)
{
    Save(unusual());
    const QByteArray before = FileBytes();
    const QString inMemory = describe(Load());
    {
        auto d = Open();
        const QString shown = describe(d->classSettings);
        WhenModalOpen<TextListDialog>([](TextListDialog& t) {
            t.textBox1->setPlainText("new@a.test\n");
            t.Bar()->OKButton()->click();
        });
        d->btnEmailBlackList->click();
        // Server edits confirmed in the server dialog, then the settings
        // dialog is cancelled.
        WhenModalOpen<SmtpServerListDialog>([](SmtpServerListDialog& s) {
            s.AddServer();
            s.txtHost->setText("added.test");
            s.Bar()->OKButton()->click();
        });
        d->btnSmtpServers->click();
        EXPECT_EQ(d->classSettings.SMTPServerList.size(), 2);
        d->chkAutoSave->setChecked(false);
        d->RestoreDefaults();
        EXPECT_NE(describe(d->classSettings), shown);
        d->Bar()->CancelButton()->click();
        EXPECT_EQ(d->GetDialogResult(), DialogResult::Cancel);
    }
    EXPECT_EQ(FileBytes(), before);
    auto again = Open();
    EXPECT_EQ(describe(again->classSettings), inMemory);
    again->Close();
}

TEST_F(DialogTest, CancelInTheServerDialogUndoesEveryEditMadeThere)
{
    ClassSettings s = unusual();
    s.SMTPServerList[0].HostID = 7;
    SmtpServer second;
    second.HostID = 3;
    second.Host = "two.test";
    s.SMTPServerList.push_back(second);
    Save(s);
    auto d = Open();
    const QString before = describe(d->classSettings);
    bool ran = false;
    WhenModalOpen<SmtpServerListDialog>(
        [](SmtpServerListDialog& dlg) {
            dlg.SelectRow(0);
            dlg.txtHost->setText("edited.test");
            dlg.numPort->setValue(2525);
            dlg.SelectRow(1);  // stores the edits into the dialog's copy
            dlg.DeleteServer();
            dlg.AddServer();
            dlg.txtHost->setText("new.test");
            dlg.Bar()->CancelButton()->click();
        },
        &ran);
    d->btnSmtpServers->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(describe(d->classSettings), before);  // numbering 7, 3 included
    // The same edits with OK arrive, renumbered.
    WhenModalOpen<SmtpServerListDialog>([](SmtpServerListDialog& dlg) {
        dlg.SelectRow(0);
        dlg.txtHost->setText("edited.test");
        dlg.Bar()->OKButton()->click();
    });
    d->btnSmtpServers->click();
    ASSERT_EQ(d->classSettings.SMTPServerList.size(), 2);
    EXPECT_EQ(d->classSettings.SMTPServerList[0].Host, QStringLiteral("edited.test"));
    EXPECT_EQ(d->classSettings.SMTPServerList[0].HostID, 1);
    EXPECT_EQ(d->classSettings.SMTPServerList[1].HostID, 2);
    d->Close();
}

TEST_F(DialogTest, ATypedPasswordReachesTheFileOnlyProtected)
{
    auto d = Open();
    d->optSmtp->setChecked(true);
    WhenModalOpen<SmtpServerListDialog>([](SmtpServerListDialog& dlg) {
        dlg.AddServer();
        dlg.txtHost->setText("relay.test");
        dlg.chkAuth->setChecked(true);
        dlg.txtUser->setText("me");
        QTest::keyClicks(dlg.txtPassword, "Tr0ub4dor&3");
        dlg.Bar()->OKButton()->click();
    });
    d->btnSmtpServers->click();
    ASSERT_TRUE(d->Confirm());
    const QByteArray file = FileBytes();
    EXPECT_FALSE(file.contains("Tr0ub4dor"));
    EXPECT_FALSE(file.contains(QByteArray("Tr0ub4dor&3").toBase64()));
    EXPECT_TRUE(file.contains("<Password>"));
    const ClassSettings s = Load();
    ASSERT_EQ(s.SMTPServerList.size(), 1);
    EXPECT_EQ(s.SMTPServerList[0].Password, QStringLiteral("Tr0ub4dor&3"));
    for (const auto& m : messages_.Service().Asked())
        EXPECT_FALSE(m.Text.contains("Tr0ub4dor"));
}

TEST_F(DialogTest, APasswordOfAnotherAccountSurvivesTheDialogs)
{
    pellumo::testing::TempDir otherKeys;
    const DataProtection other(QString::fromStdString(otherKeys.path()));
    ClassSettings s;
    SmtpServer v;
    v.Host = "relay.test";
    v.IfAuth = true;
    v.Password = "theirs";
    s.SMTPServerList = {v};
    ASSERT_TRUE(SettingsFile::Save(Path(), s, other).Ok);
    const SmtpServer before = Load().SMTPServerList.value(0);
    ASSERT_TRUE(before.PasswordUnreadable());

    auto d = Open();
    d->optSmtp->setChecked(true);
    QString placeholder;
    bool ran = false;
    WhenModalOpen<SmtpServerListDialog>(
        [&placeholder](SmtpServerListDialog& dlg) {
        dlg.SelectRow(0);
        placeholder = dlg.txtPassword->placeholderText();
        dlg.Bar()->OKButton()->click();
        },
        &ran);
    d->btnSmtpServers->click();
    ASSERT_TRUE(ran);
    EXPECT_FALSE(placeholder.isEmpty());
    ASSERT_TRUE(d->Confirm());
    EXPECT_EQ(Load().SMTPServerList.value(0).UnreadablePassword, before.UnreadablePassword);
    // Under its own account the password still opens.
    EXPECT_EQ(SettingsFile::Load(Path(), other).Settings->SMTPServerList.value(0).Password, QStringLiteral("theirs"));
}

TEST_F(DialogTest, RunSettingsDialogAnswersWhetherTheFileWasWritten)
{
    for (bool confirm : {false, true}) {
        WhenModalOpen<SettingsDialog>([confirm](SettingsDialog& dlg) {
            dlg.chkAutoSave->setChecked(true);
            (confirm ? dlg.Bar()->OKButton() : dlg.Bar()->CancelButton())->click();
        });
        EXPECT_EQ(karvolin::pellumo::RunSettingsDialog(nullptr, Path(), Protection()), confirm);
        EXPECT_EQ(QFile::exists(Path()), confirm);
    }
    EXPECT_TRUE(Load().IfAutoSave);
}

TEST_F(DialogTest, OkDoesNotStoreTheMachinesDnsServers)
{
    ClassSettings s;
    s.DNS = {"127.0.0.1", "127.0.0.2"};
    Save(s);
    EXPECT_EQ(storedDns(Path()), QStringList({"127.0.0.1", "127.0.0.2"}));
    for (int round = 0; round < 3; ++round) {
        auto d = Open();
        EXPECT_EQ(d->classSettings.DNS, QStringList({"127.0.0.53", "127.0.0.1", "127.0.0.2"}));
        ASSERT_TRUE(d->Confirm());
        EXPECT_EQ(storedDns(Path()), QStringList({"127.0.0.1", "127.0.0.2"}));
    }
    // A machine server that the file itself holds stays in it.
    s.DNS = {"127.0.0.53", "127.0.0.9"};
    Save(s);
    {
        auto d = Open();
        ASSERT_TRUE(d->Confirm());
        EXPECT_EQ(storedDns(Path()), QStringList({"127.0.0.53", "127.0.0.9"}));
    }
    // Defaults then OK: no lists, no servers, no DNS entries of its own.
    Save(unusual());
    auto d = Open();
    d->RestoreDefaults();
    ASSERT_TRUE(d->Confirm());
    const QByteArray file = FileBytes();
    for (const char* element : {"<EmailBlackList>", "<NoSendList>", "<NameBlackList>", "<DomainBlackList>", "<DNS>",
                                "<SMTPServers>"})
        EXPECT_FALSE(file.contains(element)) << element;
}

TEST_F(DialogTest, IntervalsOfZeroAreRefusedWithAVisibleHint)
{
    ClassSettings s;
    s.RetryFail = 0;
    s.AutoSaveInterval = -5;
    s.IfRetryFail = true;
    s.IfAutoSave = true;
    Save(s);
    auto d = Open();
    EXPECT_EQ(d->numRetryFail->value(), 1);
    EXPECT_EQ(d->numAutoSaveInterval->value(), 1);
    EXPECT_EQ(d->numRetryFail->minimum(), 1);
    EXPECT_EQ(d->numAutoSaveInterval->minimum(), 1);
    for (QLabel* hint : {d->lblRetryHint, d->lblAutoSaveHint}) {
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(hint->text().contains("stored 0")) << hint->text().toStdString();
    }

    // Typing 0 does not take.
    d->numRetryFail->setFocus();
    d->numRetryFail->selectAll();
    QTest::keyClicks(d->numRetryFail, "0");
    d->numRetryFail->interpretText();
    EXPECT_GE(d->numRetryFail->value(), 1);
    ASSERT_TRUE(d->Confirm());
    const ClassSettings stored = Load();
    EXPECT_GE(stored.RetryFail, 1);
    EXPECT_EQ(stored.AutoSaveInterval, 1);
    d->RestoreDefaults();
    EXPECT_FALSE(d->lblRetryHint->text().contains("stored 0"));
}

TEST_F(DialogTest, ThreadsAreClampedAndTheLaterModeWins)
{
    struct Case {
        int maxThreads;
        bool direct, mapi, relay;
        int shownThreads;
        QRadioButton* SettingsDialog::*selected;
    };
    const Case cases[] = {
        {0, true, true, false, 1, &SettingsDialog::optSendMapi},
        {1000, true, false, true, 512, &SettingsDialog::optSmtp},
        {-3, false, true, true, 1, &SettingsDialog::optSmtp},
        {7, false, false, false, 7, &SettingsDialog::optSendDirect},
    };
    for (const Case& c : cases) {
        ClassSettings s;
        s.MaxThreads = c.maxThreads;
        s.IfSendDirect = c.direct;
        s.IfSendMAPI = c.mapi;
        s.IfSMTP = c.relay;
        Save(s);
        auto d = Open();
        EXPECT_EQ(d->numMaxThreads->value(), c.shownThreads) << c.maxThreads;
        EXPECT_TRUE((d.get()->*c.selected)->isChecked()) << c.maxThreads;
        ASSERT_TRUE(d->Confirm());
        const ClassSettings stored = Load();
        EXPECT_EQ(stored.MaxThreads, c.shownThreads);
        EXPECT_EQ(int(stored.IfSendDirect) + int(stored.IfSendMAPI) + int(stored.IfSMTP), 1);
        EXPECT_EQ(stored.IfSMTP, c.selected == &SettingsDialog::optSmtp);
        EXPECT_EQ(stored.IfSendMAPI, c.selected == &SettingsDialog::optSendMapi);
    }
}

TEST_F(DialogTest, EnablingFollowsTheChecksAndOptions)
{
    auto d = Open();
    d->chkLimitPerConn->setChecked(true);
    EXPECT_TRUE(d->numLimitPerConn->isEnabled());
    EXPECT_TRUE(d->numPerConnDelay->isEnabled());
    EXPECT_TRUE(d->lblPerConnDelay->isEnabled());
    d->chkLimitPerConn->setChecked(false);
    EXPECT_FALSE(d->numLimitPerConn->isEnabled());
    EXPECT_FALSE(d->numPerConnDelay->isEnabled());
    EXPECT_FALSE(d->lblPerConnDelayUnit->isEnabled());
    EXPECT_TRUE(d->chkLimitPerConn->isEnabled());
    d->chkRetryFail->setChecked(true);
    EXPECT_TRUE(d->numRetryFail->isEnabled());
    d->optSmtp->setChecked(true);
    EXPECT_TRUE(d->grpSmtp->isEnabled());
    EXPECT_FALSE(d->grpDns->isEnabled());
    EXPECT_TRUE(d->optSendDirect->isEnabled());
    d->optSendMapi->setChecked(true);
    EXPECT_FALSE(d->grpSmtp->isEnabled());
    EXPECT_FALSE(d->grpDns->isEnabled());
    d->Close();
}

TEST_F(DialogTest, EnterDoesNotConfirmTheDialog)
{
    SettingsDialog d(Path(), Protection());
    QTimer::singleShot(0, &d, [&d] {
        d.numMaxThreads->setFocus();
        QTest::keyClick(d.numMaxThreads, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.Bar()->CancelButton()->click();
    });
    EXPECT_EQ(d.ShowDialog(), DialogResult::Cancel);
    EXPECT_TRUE(FileBytes().isEmpty());
}

TEST_F(DialogTest, AnUnreadableFileIsReportedAndKeptAside)
{
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<Settings><MaxThreads>many</MaxThreads>");
    }
    auto d = Open();
    ASSERT_EQ(messages_.Service().OfKind(MessageKind::Warn).size(), 1);
    EXPECT_EQ(d->numMaxThreads->value(), 1);
    ASSERT_TRUE(d->Confirm());
    EXPECT_TRUE(QFile::exists(Path() + ".bak"));
    EXPECT_EQ(Load().MaxThreads, 1);
}

TEST_F(DialogTest, AFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    auto d = std::make_unique<SettingsDialog>(Path() + "/no/such/folder/x.xml", Protection());
    // A folder where the file would go: nothing can be written there.
    d->Show();
    QFile blocker(Path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(d->Confirm());
    EXPECT_EQ(messages_.Service().OfKind(MessageKind::Error).size(), 1);
    EXPECT_EQ(d->GetDialogResult(), DialogResult::None);
    EXPECT_TRUE(d->isVisible());
    d->Close();
}

// The three pages' tabs are 49 x 18, widened only where a label needs it.
TEST_F(DialogTest, PageTabsKeepTheirSizeUnlessTheLabelNeedsMore)
{
    SettingsDialog d(Path(), Protection());
    auto* tabs = qobject_cast<::pellumo::platform::TabControl*>(d.tabControl);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->ItemSize(), QSize(49, 18));
    ASSERT_EQ(tabs->count(), 3);
    for (int i = 0; i < tabs->count(); ++i) {
        const QSize label = tabs->LabelSize(i);
        EXPECT_EQ(tabs->tabBar()->tabRect(i).size(), tabs->ItemSize().expandedTo(label)) << i;
        if (!tabs->LabelFits(i))
            std::printf("tab \"%s\" needs %dx%d, more than 49x18\n", qPrintable(tabs->tabText(i)), label.width(),
                        label.height());
    }
}
