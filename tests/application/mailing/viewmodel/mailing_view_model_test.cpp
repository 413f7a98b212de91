#include "view_model_fakes.h"

#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/run/sending_run.h"
#include "application/mailing/viewmodel/mailing_texts.h"
#include "foundation/viewmodel/component_command_manager.h"

#include <QFile>
#include <QMetaProperty>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace karvolin::pellumo::test {
namespace {

using karvolin::testkit::DialogKind;
using karvolin::testkit::MessageAnswer;
using karvolin::testkit::MessageKind;
using windows::ViewModelCommand;

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString writeProfile(ViewModelFixture& f, const std::string& name, const QString& subject, const QStringList& emails)
{
    Profile p;
    p.Subject = subject;
    for (const QString& e : emails) {
        Address a;
        a.Email = e;
        a.Checked = true;
        p.AppendAddress(a);
    }
    const QString path = f.path(name);
    EXPECT_TRUE(ProfileFile::Save(path, p).Ok);
    return path;
}

// ---- the names the main window binds ---------------------------------------

TEST(MailingViewModelBindings, EveryNameTheMainWindowBindsExistsOnTheMetaObject)
{
    karvolin::testkit::ScopedManualTimers timers;
    MailingViewModel vm;
    const QMetaObject* mo = vm.metaObject();

    // Menu items, tool bar buttons and the add-attachment button, plus the
    // insert-field menu's command.
    const char* commands[] = {
        "CommandAddNewAddress",  "CommandShowAddressProperty", "CommandDeleteSelectedAddresses",
        "CommandImportRecipientsFromFile", "CommandExportSelectedItems", "CommandExportAll",
        "CommandLoadFileAsBody", "CommandChangeSettings",      "CommandStart",
        "CommandPause",          "CommandStop",                "CommandAddAttachments",
        "CommandNewProfile",     "CommandOpenProfile",         "CommandSave",
        "CommandInsertField",    "CommandMergeProfile",        "CommandSaveProfileAs",
        "CommandClose"};
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        EXPECT_GE(mo->indexOfProperty(name), 0);
        ViewModelCommand* c = windows::ComponentCommandManager::ResolveCommand({&vm, QString::fromLatin1(name)});
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->Name().isEmpty());
    }

    // The seven two-way text bindings of the editor.
    const char* texts[] = {"FromEmail", "FromName", "Reply", "Subject", "Body", "Format", "Encoding"};
    for (const char* name : texts) {
        SCOPED_TRACE(name);
        const int i = mo->indexOfProperty(name);
        ASSERT_GE(i, 0);
        const QMetaProperty p = mo->property(i);
        EXPECT_TRUE(p.isWritable());
        EXPECT_TRUE(p.hasNotifySignal());
        EXPECT_EQ(p.metaType(), QMetaType::fromType<QString>());
        QStringList changed;
        QObject::connect(&vm, &MailingViewModel::PropertyChanged, [&](const QString& n) { changed << n; });
        EXPECT_TRUE(vm.setProperty(name, QStringLiteral("typed")));
        EXPECT_EQ(vm.property(name).toString(), QStringLiteral("typed"));
        EXPECT_TRUE(changed.contains(QString::fromLatin1(name)));
        changed.clear();
        vm.setProperty(name, QStringLiteral("typed"));
        EXPECT_TRUE(changed.isEmpty()) << "the same value notifies nothing";
    }
    for (const char* name : {"StatusMessage", "StatusState", "StatusTotal", "SendState", "Priority"})
        EXPECT_GE(mo->indexOfProperty(name), 0) << name;

    // The tool bar tags of start, pause and stop are the command names.
    EXPECT_EQ(vm.CommandStart()->Name(), mailingtext::Start());
    EXPECT_EQ(vm.CommandPause()->Name(), mailingtext::Pause());
    EXPECT_EQ(vm.CommandStop()->Name(), mailingtext::Stop());
}

TEST(MailingViewModelBindings, ShortcutKeysAndAvailability)
{
    karvolin::testkit::ScopedManualTimers timers;
    MailingViewModel vm;
    EXPECT_EQ(vm.CommandNewProfile()->ShortcutKey(), QKeyCombination(Qt::ControlModifier, Qt::Key_N).toCombined());
    EXPECT_EQ(vm.CommandOpenProfile()->ShortcutKey(), QKeyCombination(Qt::ControlModifier, Qt::Key_O).toCombined());
    EXPECT_EQ(vm.CommandSave()->ShortcutKey(), QKeyCombination(Qt::ControlModifier, Qt::Key_S).toCombined());
    EXPECT_EQ(vm.CommandSaveProfileAs()->ShortcutKey(), 0);

    struct Row {
        PlayState state;
        bool start, pause, stop;
    };
    for (const Row& r : {Row{PlayState::Stop, true, false, false}, Row{PlayState::Start, false, true, true},
                         Row{PlayState::Pause, true, false, true}}) {
        SCOPED_TRACE(int(r.state));
        vm.SetSendState(r.state);
        EXPECT_EQ(vm.CommandStart()->CanExecute(), r.start);
        EXPECT_EQ(vm.CommandPause()->CanExecute(), r.pause);
        EXPECT_EQ(vm.CommandStop()->CanExecute(), r.stop);
    }
    for (ViewModelCommand* c : {vm.CommandSave(), vm.CommandAddNewAddress(), vm.CommandChangeSettings()})
        EXPECT_FALSE(c->HasAvailabilityTest()) << c->Name().toStdString();
}

// ---- start-up -------------------------------------------------------------------

TEST(MailingViewModelStartup, InitializeLoadsSettingsStartsANewProfileAndSubscribesInOrder)
{
    ViewModelFixture f(false);
    f.writeSettings([](ClassSettings& s) {
        s.IfAutoSave = true;
        s.AutoSaveInterval = 30;
    });
    f.vm->SetSubject(QStringLiteral("left over"));
    f.vm->Initialize();

    ASSERT_NE(f.client, nullptr);
    EXPECT_EQ(f.client->subscriptions,
              (QStringList{"JobCompleted", "GroupFinished", "SendProgress", "SendError", "GroupStarted", "SessionLog"}));
    EXPECT_NE(f.client->control, nullptr) << "the client gets the dispatch service's invoker";
    // The title stays as the window set it: the profile is new and clean.
    EXPECT_EQ(f.window.title, QStringLiteral("Pellumo 1.0"));
    EXPECT_EQ(f.window.titleChanges, 0);
    EXPECT_EQ(f.vm->BaseTitle(), QStringLiteral("Pellumo 1.0"));
    EXPECT_FALSE(f.vm->IsModified());
    const Profile fresh;
    EXPECT_EQ(f.vm->Subject(), QString());
    EXPECT_EQ(f.vm->Body(), fresh.Body);
    EXPECT_EQ(f.vm->Format(), fresh.Format);
    EXPECT_EQ(f.vm->Encoding(), fresh.Encoding);
    EXPECT_EQ(f.vm->Priority(), 1);
    EXPECT_TRUE(f.msg().Asked().isEmpty());
    // The two timers come from the timer factory; auto-save follows the file.
    EXPECT_TRUE(f.autoSaveTimer()->Enabled());
    EXPECT_EQ(f.autoSaveTimer()->Interval(), 30000);
    EXPECT_FALSE(f.retryTimer()->Enabled());

    f.vm->SetIsModified(true);
    EXPECT_EQ(f.window.title, QStringLiteral("Pellumo 1.0 - Untitled*"));
}

TEST(MailingViewModelStartup, AnUnreadableSettingsFileIsReportedAndNotTakenAsDefaults)
{
    ViewModelFixture f(false);
    f.write("MailSettings.xml", "<Settings><MaxThreads>oops");
    f.vm->Initialize();
    EXPECT_EQ(f.msg().OfKind(MessageKind::Error).size(), 1);
    ASSERT_NE(f.vm->classSettings(), nullptr);
    EXPECT_TRUE(QFile::exists(f.path("MailSettings.xml")));
    EXPECT_EQ(readAll(f.path("MailSettings.xml")), QStringLiteral("<Settings><MaxThreads>oops"));

    // Start reads the settings again; while they cannot be read nothing is sent.
    f.window.addRow(QStringLiteral("a@example.test"));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();
    EXPECT_EQ(f.msg().OfKind(MessageKind::Error).size(), 2);
    EXPECT_FALSE(f.vm->Run()->workerAlive());
    EXPECT_EQ(f.client->handoverCount(), 0u);
    EXPECT_FALSE(f.vm->isSending());
    EXPECT_EQ(f.vm->SendState(), PlayState::Stop);
}

// ---- every command and its effect ------------------------------------------------

struct CommandCase {
    const char* name;
    std::function<void(ViewModelFixture&)> setup;
    std::function<ViewModelCommand*(MailingViewModel&)> command;
    QVariant parameter;
    std::function<void(ViewModelFixture&)> check;
};

TEST(MailingViewModelCommands, EachCommandHasItsEffect)
{
    auto none = [](ViewModelFixture&) {};
    auto startOne = [](ViewModelFixture& f) {
        f.window.addRow(QStringLiteral("ann@example.test"));
        f.giveProfilePath();
        f.vm->CommandStart()->Execute();
        ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
        // The run's state drives the availability of the three commands.
        EXPECT_FALSE(f.vm->CommandStart()->CanExecute());
        EXPECT_TRUE(f.vm->CommandPause()->CanExecute());
        EXPECT_TRUE(f.vm->CommandStop()->CanExecute());
    };
    const std::vector<CommandCase> cases = {
        {"InsertField", none, [](MailingViewModel& v) { return v.CommandInsertField(); }, QStringLiteral("[NAME]"),
         [](ViewModelFixture& f) { EXPECT_EQ(f.window.insertedFields, QStringList{"[NAME]"}); }},
        {"LoadFileAsBody",
         [](ViewModelFixture& f) {
             f.vm->SetBody(QString());
             f.files().QueueFiles({f.write("body.html", "<p>hi</p>")});
         },
         [](MailingViewModel& v) { return v.CommandLoadFileAsBody(); }, {},
         [](ViewModelFixture& f) { EXPECT_EQ(f.vm->Body(), QStringLiteral("<p>hi</p>")); }},
        {"NewProfile",
         [](ViewModelFixture& f) {
             f.vm->SetSubject(QStringLiteral("old"));
             f.window.addRow(QStringLiteral("a@example.test"));
             f.window.attachments.AddFile(f.path("nothing"));
             f.giveProfilePath();
         },
         [](MailingViewModel& v) { return v.CommandNewProfile(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_EQ(f.vm->Subject(), QString());
             EXPECT_EQ(f.window.recipients.RowCount(), 0);
             EXPECT_EQ(f.window.attachments.RowCount(), 0);
             EXPECT_TRUE(f.vm->ProfilePath().isEmpty());
             EXPECT_FALSE(f.vm->IsModified());
         }},
        {"OpenProfile",
         [](ViewModelFixture& f) {
             f.files().QueueFiles({writeProfile(f, "open.xml", "Opened", {"a@example.test", "b@example.test"})});
         },
         [](MailingViewModel& v) { return v.CommandOpenProfile(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_EQ(f.vm->Subject(), QStringLiteral("Opened"));
             EXPECT_EQ(f.window.showProfileCalls, 1);
             EXPECT_EQ(f.window.recipients.RowCount(), 2);
             EXPECT_EQ(f.vm->ProfilePath(), f.path("open.xml"));
             EXPECT_FALSE(f.vm->IsModified());
             EXPECT_EQ(f.vm->StatusMessage(), CampaignDocument::ReadyText());
         }},
        {"MergeProfile",
         [](ViewModelFixture& f) {
             f.window.addRow(QStringLiteral("a@example.test"));
             f.files().QueueFiles({writeProfile(f, "merge.xml", "Other", {"a@example.test", "b@example.test"})});
         },
         [](MailingViewModel& v) { return v.CommandMergeProfile(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_EQ(f.window.recipients.RowCount(), 3);
             EXPECT_EQ(f.window.recipients.Text(1, ColumnEmail), QStringLiteral("a@example.test"));
             EXPECT_EQ(f.vm->Subject(), QString()) << "the message stays";
             EXPECT_TRUE(f.vm->ProfilePath().isEmpty());
             EXPECT_TRUE(f.vm->IsModified());
         }},
        {"Save",
         [](ViewModelFixture& f) {
             f.vm->SetSubject(QStringLiteral("Saved"));
             f.vm->SetIsModified(true);
             f.files().QueueFiles({f.path("saved.xml")});
         },
         [](MailingViewModel& v) { return v.CommandSave(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_EQ(f.files().Asked().back().Kind, DialogKind::SaveFile);
             EXPECT_TRUE(ProfileFile::Load(f.path("saved.xml")).Ok());
             EXPECT_EQ(ProfileFile::Load(f.path("saved.xml")).Loaded->Subject, QStringLiteral("Saved"));
             EXPECT_FALSE(f.vm->IsModified());
             EXPECT_EQ(f.window.title, QStringLiteral("Pellumo 1.0 - ") + f.path("saved.xml"));
         }},
        {"SaveProfileAs", [](ViewModelFixture& f) { f.files().QueueFiles({f.path("as.xml")}); },
         [](MailingViewModel& v) { return v.CommandSaveProfileAs(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_EQ(f.files().Asked().back().Title, QStringLiteral("Save profile as"));
             EXPECT_EQ(f.vm->ProfilePath(), f.path("as.xml"));
             EXPECT_TRUE(QFile::exists(f.path("as.xml")));
         }},
        {"Close",
         [](ViewModelFixture& f) {
             QObject::connect(f.vm.get(), &MailingViewModel::CloseRequested, &f.window,
                              [&f] { f.window.log << QStringLiteral("close requested"); });
         },
         [](MailingViewModel& v) { return v.CommandClose(); }, {},
         [](ViewModelFixture& f) { EXPECT_TRUE(f.window.log.contains(QStringLiteral("close requested"))); }},
        {"ExportAll",
         [](ViewModelFixture& f) {
             f.window.addRow(QStringLiteral("a@example.test"));
             f.window.addRow(QStringLiteral("b@example.test"));
             f.files().QueueFiles({f.path("all.txt")});
         },
         [](MailingViewModel& v) { return v.CommandExportAll(); }, {},
         [](ViewModelFixture& f) {
             const QString out = readAll(f.path("all.txt"));
             EXPECT_TRUE(out.contains(QStringLiteral("a@example.test")));
             EXPECT_TRUE(out.contains(QStringLiteral("b@example.test")));
             EXPECT_EQ(f.msg().OfKind(MessageKind::Info).back().Text, QStringLiteral("2 recipients exported."));
             EXPECT_EQ(f.vm->StatusTotal(), QStringLiteral("Total: 2"));
             EXPECT_EQ(f.vm->StatusState(), CampaignDocument::ReadyText());
         }},
        {"ExportSelectedItems",
         [](ViewModelFixture& f) {
             for (const char* e : {"a@example.test", "b@example.test", "c@example.test"})
                 f.window.addRow(QString::fromLatin1(e));
             f.window.selected = {0, 2};
             f.files().QueueFiles({f.path("selected.txt")});
         },
         [](MailingViewModel& v) { return v.CommandExportSelectedItems(); }, {},
         [](ViewModelFixture& f) {
             const QString out = readAll(f.path("selected.txt"));
             EXPECT_TRUE(out.contains(QStringLiteral("a@example.test")));
             EXPECT_FALSE(out.contains(QStringLiteral("b@example.test")));
             EXPECT_TRUE(out.contains(QStringLiteral("c@example.test")));
             EXPECT_EQ(f.msg().OfKind(MessageKind::Info).back().Text, QStringLiteral("2 recipients exported."));
         }},
        {"AddAttachments",
         [](ViewModelFixture& f) { f.files().QueueFiles({f.write("a.txt", "a"), f.write("b.txt", "b")}); },
         [](MailingViewModel& v) { return v.CommandAddAttachments(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_TRUE(f.files().Asked().back().Multiselect);
             ASSERT_EQ(f.window.attachments.RowCount(), 2);
             EXPECT_EQ(f.window.attachments.Path(1), f.path("b.txt"));
             EXPECT_EQ(f.window.icons.size(), 2);
         }},
        {"Start",
         [](ViewModelFixture& f) {
             f.window.addRow(QStringLiteral("ann@example.test"));
             f.giveProfilePath();
         },
         [](MailingViewModel& v) { return v.CommandStart(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
             EXPECT_EQ(f.vm->SendState(), PlayState::Start);
             EXPECT_TRUE(f.vm->isSending());
             EXPECT_EQ(f.vm->totalCount(), 1);
             f.client->Succeed(f.client->handovers()[0].tag);
             ASSERT_TRUE(f.settle());
             EXPECT_EQ(f.window.recipients.Text(0, ColumnStatus), QStringLiteral("Sent"));
             EXPECT_FALSE(f.window.recipients.IsChecked(0));
             EXPECT_EQ(f.vm->sentCount(), 1);
             EXPECT_EQ(f.vm->SendState(), PlayState::Stop);
             EXPECT_FALSE(f.vm->isSending());
         }},
        {"Pause", startOne, [](MailingViewModel& v) { return v.CommandPause(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_TRUE(f.vm->isPaused());
             EXPECT_EQ(f.vm->SendState(), PlayState::Pause);
             EXPECT_EQ(f.vm->StatusState(), QStringLiteral("Pause"));
         }},
        {"Stop", startOne, [](MailingViewModel& v) { return v.CommandStop(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_TRUE(f.settle());
             EXPECT_TRUE(f.vm->stopRequested());
             EXPECT_EQ(f.vm->SendState(), PlayState::Stop);
             EXPECT_FALSE(f.vm->isSending());
         }},
        {"AddNewAddress",
         [](ViewModelFixture& f) {
             f.dialogs->propertyAnswers.push_back(RecipientProperties{" new@example.test ", " Nina ", " Co ", "",
                                                                      " note ", false});
         },
         [](MailingViewModel& v) { return v.CommandAddNewAddress(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_EQ(f.dialogs->shownProperties.size(), 1);
             EXPECT_TRUE(f.dialogs->shownProperties[0].Email.isEmpty());
             EXPECT_TRUE(f.dialogs->shownProperties[0].Included);
             ASSERT_EQ(f.window.recipients.RowCount(), 1);
             const RecipientListModel& r = f.window.recipients;
             EXPECT_EQ(r.Text(0, ColumnEmail), QStringLiteral("new@example.test"));
             EXPECT_EQ(r.Text(0, ColumnName), QStringLiteral("Nina"));
             EXPECT_EQ(r.Text(0, ColumnCompany), QStringLiteral("Co"));
             EXPECT_EQ(r.Text(0, ColumnMemo), QStringLiteral("note"));
             EXPECT_EQ(r.Text(0, ColumnCarrier), QString());
             EXPECT_FALSE(r.IsChecked(0));
             EXPECT_EQ(r.Image(0), 0);
             EXPECT_TRUE(f.vm->IsModified());
         }},
        {"ShowAddressProperty",
         [](ViewModelFixture& f) {
             f.window.addRow(QStringLiteral("a@example.test"), true, QStringLiteral("Ann"));
             f.window.addRow(QStringLiteral("b@example.test"), true, QStringLiteral("Bob"));
             f.window.selected = {0, 1};
             f.dialogs->propertyAnswers.push_back(
                 RecipientProperties{" a2@example.test ", " Anna ", "", "", "", false});
         },
         [](MailingViewModel& v) { return v.CommandShowAddressProperty(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_EQ(f.dialogs->shownProperties.size(), 1);
             EXPECT_EQ(f.dialogs->shownProperties[0].Name, QStringLiteral("Ann"));
             EXPECT_EQ(f.window.recipients.Text(0, ColumnEmail), QStringLiteral("a2@example.test"));
             EXPECT_EQ(f.window.recipients.Text(0, ColumnName), QStringLiteral("Anna"));
             EXPECT_FALSE(f.window.recipients.IsChecked(0));
             EXPECT_EQ(f.window.recipients.Text(1, ColumnName), QStringLiteral("Bob")) << "only the first";
             EXPECT_TRUE(f.window.recipients.IsChecked(1));
             EXPECT_TRUE(f.vm->IsModified());
         }},
        {"ImportRecipientsFromFile",
         [](ViewModelFixture& f) {
             f.files().QueueFiles({f.write("in.txt", "\n\n1. ACME\nE-mail: a@example.test\nContact: Ann\nMemo: m\n\n"
                                                      "2. Other\nE-mail: b@example.test\nContact: Bob\n\n")});
         },
         [](MailingViewModel& v) { return v.CommandImportRecipientsFromFile(); }, {},
         [](ViewModelFixture& f) {
             ASSERT_EQ(f.window.recipients.RowCount(), 2);
             EXPECT_EQ(f.window.recipients.Text(0, ColumnCompany), QStringLiteral("ACME"));
             EXPECT_EQ(f.msg().OfKind(MessageKind::Info).back().Text, QStringLiteral("2 recipients imported."));
             EXPECT_EQ(f.msg().OfKind(MessageKind::Info).back().Caption, QStringLiteral("Pellumo 1.0"));
             EXPECT_EQ(f.vm->StatusMessage(), QStringLiteral("2 recipients imported from file."));
             EXPECT_EQ(f.vm->StatusTotal(), QStringLiteral("Total: 2"));
             EXPECT_FALSE(f.window.shownRows.isEmpty());
         }},
        {"DeleteSelectedAddresses",
         [](ViewModelFixture& f) {
             for (const char* e : {"a@example.test", "b@example.test", "c@example.test"})
                 f.window.addRow(QString::fromLatin1(e));
             f.window.selected = {0, 2};
             f.msg().QueueAnswer(MessageAnswer::Yes);
         },
         [](MailingViewModel& v) { return v.CommandDeleteSelectedAddresses(); }, {},
         [](ViewModelFixture& f) {
             const auto asked = f.msg().OfKind(MessageKind::Question);
             ASSERT_EQ(asked.size(), 1);
             EXPECT_EQ(asked[0].Text, mailingtext::DeleteQuestion(2));
             EXPECT_EQ(asked[0].Caption, QStringLiteral("Pellumo 1.0"));
             ASSERT_EQ(f.window.recipients.RowCount(), 1);
             EXPECT_EQ(f.window.recipients.Text(0, ColumnEmail), QStringLiteral("b@example.test"));
             EXPECT_TRUE(f.vm->IsModified());
         }},
        {"ChangeSettings",
         [](ViewModelFixture& f) {
             f.dialogs->settingsAnswer = true;
             f.dialogs->onSettings = [&f] { f.writeSettings([](ClassSettings& s) { s.IfAutoSave = true; }); };
         },
         [](MailingViewModel& v) { return v.CommandChangeSettings(); }, {},
         [](ViewModelFixture& f) {
             EXPECT_EQ(f.dialogs->settingsShown, 1);
             EXPECT_TRUE(f.vm->classSettings()->IfAutoSave);
             EXPECT_TRUE(f.autoSaveTimer()->Enabled());
         }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModelFixture f;
        c.setup(f);
        ViewModelCommand* command = c.command(*f.vm);
        ASSERT_NE(command, nullptr);
        command->Execute(c.parameter);
        c.check(f);
    }
}

TEST(MailingViewModelCommands, CancelledDialogsDoNothing)
{
    ViewModelFixture f;
    f.window.addRow(QStringLiteral("a@example.test"));
    f.window.selected = {0};
    for (ViewModelCommand* c : {f.vm->CommandOpenProfile(), f.vm->CommandMergeProfile(), f.vm->CommandAddAttachments(),
                                f.vm->CommandImportRecipientsFromFile(), f.vm->CommandExportAll(),
                                f.vm->CommandSaveProfileAs(), f.vm->CommandAddNewAddress(),
                                f.vm->CommandShowAddressProperty(), f.vm->CommandChangeSettings()})
        c->Execute();
    EXPECT_EQ(f.window.recipients.RowCount(), 1);
    EXPECT_EQ(f.window.recipients.Text(0, ColumnEmail), QStringLiteral("a@example.test"));
    EXPECT_EQ(f.window.attachments.RowCount(), 0);
    EXPECT_TRUE(f.vm->ProfilePath().isEmpty());
    EXPECT_FALSE(f.vm->IsModified());
    EXPECT_TRUE(f.msg().Asked().isEmpty());
    EXPECT_FALSE(f.autoSaveTimer()->Enabled());
}

// ---- attachments ---------------------------------------------------------------

TEST(MailingViewModelAttachments, SizeTextsAndTheMissingLook)
{
    ViewModelFixture f;
    struct Size {
        int bytes;
        const char* text;
    };
    for (const Size& s : {Size{0, "0 bytes"}, Size{1023, "1023 bytes"}, Size{1024, "1 KB"}, Size{1536, "1 KB"}}) {
        SCOPED_TRACE(s.bytes);
        const QString path = f.write("file" + std::to_string(s.bytes), std::string(size_t(s.bytes), 'x'));
        f.vm->AddAttachmentFile(path);
        const int row = f.window.attachments.RowCount() - 1;
        EXPECT_EQ(f.window.attachments.SizeText(row), QString::fromLatin1(s.text));
        EXPECT_FALSE(f.window.attachments.IsMissing(row));
        ASSERT_FALSE(f.window.icons.isEmpty());
        EXPECT_EQ(f.window.icons.back(), qMakePair(row, path));
        EXPECT_EQ(f.window.attachments.data(f.window.attachments.index(row, 0), AttachmentListModel::TagRole).toString(),
                  path);
    }

    // Not there, a folder, a pipe, and (unless root reads everything) a file
    // that cannot be read: gray, the missing text, no icon, no tag.
    const int iconsBefore = int(f.window.icons.size());
    QStringList missing = {f.path("gone.pdf"), Q(f.dir.path())};
    const QString fifo = f.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    missing << fifo;
    if (::geteuid() != 0) {
        const QString locked = f.write("locked.pdf", "secret");
        ::chmod(locked.toLocal8Bit().constData(), 0);
        missing << locked;
    }
    for (const QString& path : missing) {
        SCOPED_TRACE(path.toStdString());
        f.vm->AddAttachmentFile(path);
        const int row = f.window.attachments.RowCount() - 1;
        const QModelIndex index = f.window.attachments.index(row, 0);
        EXPECT_EQ(f.window.attachments.Path(row), path);
        EXPECT_TRUE(f.window.attachments.IsMissing(row));
        EXPECT_TRUE(f.window.attachments.data(index, AttachmentListModel::MissingRole).toBool());
        EXPECT_EQ(f.window.attachments.SizeText(row), AttachmentListModel::MissingText());
        EXPECT_TRUE(f.window.attachments.data(index, AttachmentListModel::TagRole).toString().isEmpty());
    }
    EXPECT_EQ(f.window.icons.size(), iconsBefore);
}

TEST(MailingViewModelAttachments, OnlyReadableRegularFilesGoIntoTheMessage)
{
    ViewModelFixture f;
    f.vm->AddAttachmentFile(f.write("kept.txt", "kept"));
    f.vm->AddAttachmentFile(Q(f.dir.path()));
    const QString locked = f.write("locked.txt", "secret");
    f.vm->AddAttachmentFile(locked);
    // Made unreadable after it was added: at send time it counts as missing.
    if (::geteuid() != 0)
        ::chmod(locked.toLocal8Bit().constData(), 0);
    f.window.addRow(QStringLiteral("ann@example.test"));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
    const std::string message = f.client->handovers()[0].message;
    EXPECT_NE(message.find("kept.txt"), std::string::npos);
    if (::geteuid() != 0)
        EXPECT_EQ(message.find("locked.txt"), std::string::npos);
    f.client->Succeed(f.client->handovers()[0].tag);
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.vm->sentCount(), 1);
}

// ---- body from file --------------------------------------------------------------

TEST(MailingViewModelBody, BodyFromFileQuestions)
{
    struct Case {
        const char* name;
        QString body;
        std::optional<MessageAnswer> answer;  // to the replace question
        std::optional<std::string> file;      // none: the dialog is cancelled
        int selectionStart, selectionLength;
        int questions, dialogs;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"empty body asks nothing", QString(), std::nullopt, std::string("NEW"), 0, 0, 0, 1, "NEW"},
        {"no keeps the body", "old", MessageAnswer::No, std::string("NEW"), 0, 0, 1, 0, "old"},
        {"yes replaces only the selection", "old", MessageAnswer::Yes, std::string("NEW"), 1, 1, 1, 1, "oNEWd"},
        {"yes without a selection inserts", "old", MessageAnswer::Yes, std::string("NEW"), 3, 0, 1, 1, "oldNEW"},
        {"cancelled dialog", "old", MessageAnswer::Yes, std::nullopt, 0, 3, 1, 1, "old"},
        {"empty file inserts nothing", "old", MessageAnswer::Yes, std::string(), 0, 3, 1, 1, "old"},
        {"byte-order mark", QString(), std::nullopt, std::string("\xEF\xBB\xBF\xC3\xA4"), 0, 0, 0, 1,
         QString::fromUtf8("\xC3\xA4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModelFixture f;
        f.vm->SetBody(c.body);
        f.window.selectionStart = c.selectionStart;
        f.window.selectionLength = c.selectionLength;
        if (c.answer)
            f.msg().QueueAnswer(*c.answer);
        if (c.file)
            f.files().QueueFiles({f.write("body.txt", *c.file)});
        else
            f.files().QueueCancel();
        f.vm->CommandLoadFileAsBody()->Execute();
        const auto questions = f.msg().OfKind(MessageKind::Question);
        EXPECT_EQ(questions.size(), c.questions);
        if (!questions.isEmpty()) {
            EXPECT_EQ(questions[0].Text, mailingtext::ReplaceBodyQuestion());
            EXPECT_EQ(questions[0].Caption, mailingtext::ReplaceBodyCaption());
        }
        EXPECT_EQ(f.files().Asked().size(), c.dialogs);
        if (!f.files().Asked().isEmpty()) {
            EXPECT_EQ(f.files().Asked()[0].DefaultExt, mailingtext::BodyFileExt());
            EXPECT_EQ(f.files().Asked()[0].Title, mailingtext::BodyFileTitle());
        }
        EXPECT_EQ(f.vm->Body(), c.expected);
    }
}

// ---- recipients --------------------------------------------------------------------

TEST(MailingViewModelRecipients, EditAndDeleteNeedASelection)
{
    ViewModelFixture f;
    f.window.addRow(QStringLiteral("a@example.test"));
    f.vm->CommandShowAddressProperty()->Execute();
    f.vm->CommandDeleteSelectedAddresses()->Execute();
    EXPECT_TRUE(f.dialogs->shownProperties.isEmpty());
    EXPECT_TRUE(f.msg().Asked().isEmpty()) << "delete with nothing selected asks nothing";
    EXPECT_EQ(f.window.recipients.RowCount(), 1);

    // Cancel in the dialog, and No to the question, change nothing.
    f.window.selected = {0};
    f.vm->CommandShowAddressProperty()->Execute();
    f.msg().QueueAnswer(MessageAnswer::No);
    f.vm->CommandDeleteSelectedAddresses()->Execute();
    EXPECT_EQ(f.window.recipients.RowCount(), 1);
    EXPECT_EQ(f.window.recipients.Text(0, ColumnEmail), QStringLiteral("a@example.test"));
    EXPECT_FALSE(f.vm->IsModified());
}

TEST(MailingViewModelRecipients, RowsCannotBeAddedRemovedOrReplacedWhileARunSends)
{
    ViewModelFixture f;
    f.window.addRow(QStringLiteral("a@example.test"));
    f.window.addRow(QStringLiteral("b@example.test"));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
    ASSERT_TRUE(f.vm->IsRunSending());

    f.window.selected = {1};
    f.dialogs->propertyAnswers.push_back(RecipientProperties{"x@example.test", "", "", "", "", true});
    const QString other = writeProfile(f, "other.xml", "Other", {"z@example.test"});
    const auto filesAsked = f.files().Asked().size();
    struct Refused {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Refused> refused = {
        {"add", [&] { f.vm->CommandAddNewAddress()->Execute(); }},
        {"delete", [&] { f.vm->CommandDeleteSelectedAddresses()->Execute(); }},
        {"import", [&] { f.vm->CommandImportRecipientsFromFile()->Execute(); }},
        {"new", [&] { f.vm->CommandNewProfile()->Execute(); }},
        {"open", [&] { f.vm->CommandOpenProfile()->Execute(); }},
        {"merge", [&] { f.vm->CommandMergeProfile()->Execute(); }},
        {"open a path", [&] { EXPECT_FALSE(f.vm->OpenProfile(other)); }},
        {"merge a path", [&] { EXPECT_FALSE(f.vm->MergeProfile(other)); }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        f.msg().Clear();
        r.act();
        const auto infos = f.msg().OfKind(MessageKind::Info);
        ASSERT_EQ(infos.size(), 1);
        EXPECT_EQ(infos[0].Text, mailingtext::RowsLockedWhileSending());
        EXPECT_EQ(f.msg().Asked().size(), 1) << "no other question";
        EXPECT_EQ(f.window.recipients.RowCount(), 2);
    }
    EXPECT_TRUE(f.dialogs->shownProperties.isEmpty());
    EXPECT_EQ(f.files().Asked().size(), filesAsked);

    // Editing a row's texts is still allowed.
    f.vm->CommandShowAddressProperty()->Execute();
    EXPECT_EQ(f.window.recipients.Text(1, ColumnEmail), QStringLiteral("x@example.test"));

    // Once the run has ended, rows can be added again.
    f.vm->CommandStop()->Execute();
    f.client->Succeed(f.client->handovers()[0].tag);
    ASSERT_TRUE(f.settle());
    ASSERT_FALSE(f.vm->IsRunSending());
    f.dialogs->propertyAnswers.push_back(RecipientProperties{"y@example.test", "", "", "", "", true});
    f.vm->CommandAddNewAddress()->Execute();
    EXPECT_EQ(f.window.recipients.RowCount(), 3);
}

TEST(MailingViewModelRun, AnswersReachTheirRowAfterTheListWasSorted)
{
    ViewModelFixture f;
    for (const char* e : {"a@example.test", "b@example.test", "c@example.test"})
        f.window.addRow(QString::fromLatin1(e));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
    EXPECT_EQ(f.client->handovers()[0].recipients, std::vector<std::string>{"a@example.test"});

    f.window.recipients.sort(ColumnEmail, Qt::DescendingOrder);  // c, b, a
    ASSERT_EQ(f.window.recipients.Text(2, ColumnEmail), QStringLiteral("a@example.test"));
    f.client->Succeed(f.client->handovers()[0].tag);
    f.vm->Run()->DrainUiQueue();
    EXPECT_EQ(f.window.recipients.Text(2, ColumnStatus), QStringLiteral("Sent"));
    EXPECT_FALSE(f.window.recipients.IsChecked(2));
    EXPECT_NE(f.window.recipients.Text(0, ColumnStatus), QStringLiteral("Sent"));

    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 2; }));
    EXPECT_EQ(f.window.recipients.Text(1, ColumnEmail), QStringLiteral("b@example.test"));
    f.client->Fail(f.client->handovers()[1].tag, "550 no such user");
    f.vm->Run()->DrainUiQueue();
    EXPECT_EQ(f.window.recipients.Text(1, ColumnStatus), QStringLiteral("550 no such user"));
    EXPECT_EQ(f.window.recipients.Image(1), 6);

    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 3; }));
    f.client->Succeed(f.client->handovers()[2].tag);
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.window.recipients.Text(0, ColumnStatus), QStringLiteral("Sent"));
    EXPECT_EQ(f.vm->sentCount(), 2);
    EXPECT_EQ(f.vm->failedCount(), 1);
}

// The worker composes from the draft the view model publishes on every
// change of a message field: text edited in the editor while the run goes
// reaches the next messages, attachments added meanwhile too.
TEST(MailingViewModelRun, EditsDuringARunReachTheFollowingMessages)
{
    ViewModelFixture f(false);
    f.writeSettings([](ClassSettings& s) { s.MaxThreads = 1; });
    f.vm->Initialize();
    f.vm->SetSubject(QStringLiteral("First for [NAME]"));
    for (const char* e : {"a@example.test", "b@example.test", "c@example.test"})
        f.window.addRow(QString::fromLatin1(e));
    f.giveProfilePath();
    f.vm->CommandStart()->Execute();
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
    f.vm->SetSubject(QStringLiteral("Edited for [NAME]"));
    f.vm->AddAttachmentFile(f.write("late.txt", "late"));
    f.client->Succeed(f.client->handovers()[0].tag);
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 2; }));
    f.client->Succeed(f.client->handovers()[1].tag);
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 3; }));
    f.client->Succeed(f.client->handovers()[2].tag);
    ASSERT_TRUE(f.settle());
    const auto h = f.client->handovers();
    EXPECT_NE(h[0].message.find("Subject: First for"), std::string::npos);
    EXPECT_EQ(h[0].message.find("late.txt"), std::string::npos);
    for (int i : {1, 2}) {
        EXPECT_NE(h[i].message.find("Subject: Edited for"), std::string::npos) << i;
        EXPECT_NE(h[i].message.find("late.txt"), std::string::npos) << i;
    }
    EXPECT_EQ(f.vm->sentCount(), 3);
}

TEST(MailingViewModelRun, RetryTimerRunsStartAgainAndAutoSaveWritesTitledProfilesOnly)
{
    ViewModelFixture f(false);
    f.writeSettings([](ClassSettings& s) {
        s.IfRetryFail = true;
        s.RetryFail = 1;
        s.IfAutoSave = true;
    });
    f.vm->Initialize();
    f.window.addRow(QStringLiteral("a@example.test"));

    // Untitled: auto-save asks nothing and writes nothing.
    f.vm->SetIsModified(true);
    f.autoSaveTimer()->Fire();
    EXPECT_TRUE(f.files().Asked().isEmpty());
    EXPECT_TRUE(f.vm->IsModified());

    f.giveProfilePath();
    f.vm->SetIsModified(true);
    f.autoSaveTimer()->Fire();
    EXPECT_FALSE(f.vm->IsModified());

    f.vm->CommandStart()->Execute();
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 1; }));
    f.client->Fail(f.client->handovers()[0].tag, "451 try later");
    ASSERT_TRUE(f.settle());
    EXPECT_TRUE(f.retryTimer()->Enabled());
    EXPECT_TRUE(f.window.recipients.IsChecked(0)) << "a failed row stays checked for the retry";
    EXPECT_TRUE(f.retryTimer()->Fire());
    EXPECT_FALSE(f.retryTimer()->Enabled());
    ASSERT_TRUE(pumpUntil([&] { return f.client->handoverCount() == 2; }));
    f.client->Succeed(f.client->handovers()[1].tag);
    ASSERT_TRUE(f.settle());
    EXPECT_EQ(f.vm->SendState(), PlayState::Stop);
    EXPECT_FALSE(f.retryTimer()->Enabled());
}

TEST(MailingViewModelProfile, DiscardQuestionAndPreview)
{
    ViewModelFixture f;
    f.vm->SetSubject(QStringLiteral("draft"));
    f.vm->SetIsModified(true);
    f.msg().QueueAnswer(MessageAnswer::Cancel);
    f.vm->CommandNewProfile()->Execute();
    EXPECT_EQ(f.vm->Subject(), QStringLiteral("draft"));
    f.msg().QueueAnswer(MessageAnswer::No);
    f.vm->CommandNewProfile()->Execute();
    EXPECT_EQ(f.vm->Subject(), QString());
    EXPECT_FALSE(f.vm->IsModified());

    f.vm->SetFromName(QStringLiteral("Sam"));
    const QString preview = f.vm->WritePreviewFile(QStringLiteral("Hi from [FROM_NAME] to [NAME]"));
    ASSERT_FALSE(preview.isEmpty());
    EXPECT_EQ(readAll(preview), QStringLiteral("Hi from Sam to [NAME]"));
    f.vm->DeletePreviewFile();
    EXPECT_FALSE(QFile::exists(preview));
}

}  // namespace
}  // namespace karvolin::pellumo::test
