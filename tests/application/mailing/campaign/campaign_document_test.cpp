/*
 * Drives CampaignDocument through whole user actions (new, save, open, merge, import, export,
 * settings reload) without a real window or real dialogs. Each test builds its own DocumentEnv,
 * which joins the document to a fake window and records what its hooks report. Answers to dialogs
 * and questions are queued before the call that will ask for them. The checks then look at the
 * window, the recorded messages and log, and the files in a temporary folder that belongs to that
 * one test.
 */
#include "application/mailing/campaign/campaign_document.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "campaign_test_util.h"
#include "platform/core/nameserver_source.h"
#include "tests/application/mailing/fake_main_form.h"
#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace karvolin::pellumo;
using namespace campaign_test;
using karvolin::testkit::MessageAnswer;
using karvolin::testkit::MessageKind;
using pellumo::testing::TempDir;

namespace {

// A document over a fake window, with scripted dialogs, messages and timers.
struct DocumentEnv {
    // Members are built in this order and destroyed in reverse. The folder comes first because the
    // document's paths are taken from it, and it must outlive the document.
    TempDir dir;
    ::pellumo::platform::ScopedNameserverFixture dns{"nameserver 192.0.2.53\n"};
    karvolin::testkit::ScopedScriptedMessages messages;
    karvolin::testkit::ScopedScriptedDialogs dialogs;
    karvolin::testkit::ScopedManualTimers timers;
    test::FakeMainForm window;
    Profile fields;  // what the document set as the bound message properties
    QStringList status;
    // Last of the members, because its hooks write into fields and status, which must exist before
    // it and outlive it. The prefixes tell the three text hooks apart in the one status list.
    CampaignDocument doc{window,
                         CampaignDocument::Hooks{[this](const Profile& p) { fields = p; },
                                                 [this](const QString& s) { status << "message:" + s; },
                                                 [this](const QString& s) { status << "state:" + s; },
                                                 [this](const QString& s) { status << "total:" + s; },
                                                 [] {}},
                         Q(dir.file("settings/MailSettings.xml")), Q(dir.file("keys"))};

    // The window's callbacks lead back into the document, so they are set here, once both objects
    // exist, and before NewProfile. The base title is handed over first because later titles are
    // built from it, as in "Pellumo - Untitled".
    DocumentEnv()
    {
        window.CurrentProfile = [this] { return doc.CurrentProfile(); };
        window.EnsureProfile = [this] { doc.EnsureProfile(); };
        window.AddAttachmentFile = [this](const QString& p) { return doc.AddAttachmentFile(p); };
        doc.SetBaseTitle(window.Title);
        doc.ReloadSettings();
        doc.NewProfile();
    }
    QString file(const char* name) { return Q(dir.file(name)); }
    // Counts the errors since the environment was built, not since the last call.
    int errors() { return int(messages.Service().OfKind(MessageKind::Error).size()); }
};

}  // namespace

TEST(CampaignDocument, StartsUntitledAndCleanWithTheWindowsTitle)
{
    DocumentEnv env;
    EXPECT_EQ(env.window.Title, "Pellumo");
    EXPECT_FALSE(env.doc.IsModified());
    EXPECT_EQ(env.fields.Body, Profile::DefaultBody);
    EXPECT_EQ(env.fields.Priority, 1);
    // Clearing a flag that is already clear must leave the title as it was.
    env.doc.SetIsModified(false);
    EXPECT_EQ(env.window.Title, "Pellumo");
}

TEST(CampaignDocument, SaveOpenAndMerge)
{
    DocumentEnv env;
    env.window.Editor.Subject = "Hello";
    env.window.RecipientRows.AppendRow("a@x", "A", "", "New", "", "", true, 0);
    env.window.RecipientRows.AppendRow("b@x", "B", "", "New", "", "", false, 6);
    env.doc.SetIsModified(true);

    // Untitled save: the path question, cancelled, writes nothing.
    env.dialogs.Service().QueueCancel();
    EXPECT_FALSE(env.doc.SaveProfile());
    // A cancelled path question leaves the changes counted as unsaved.
    EXPECT_TRUE(env.doc.IsModified());

    const QString path = env.file("campaign.xml");
    env.dialogs.Service().QueueFiles({path});
    ASSERT_TRUE(env.doc.SaveProfile());
    EXPECT_FALSE(env.doc.IsModified());
    EXPECT_EQ(env.window.Title, "Pellumo - " + path);
    EXPECT_TRUE(QFile::exists(path));

    // Open shows the profile; merge appends its rows again without a check.
    env.doc.NewProfile();
    // The save cleared the modified flag, so no answer to a discard question is queued for
    // NewProfile. It empties the list and forgets the path, which puts Untitled in the title.
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 0);
    EXPECT_EQ(env.window.Title, "Pellumo - Untitled");
    ASSERT_TRUE(env.doc.OpenProfile(path));
    EXPECT_EQ(env.window.Editor.Subject, "Hello");
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 2);
    // The image number is stored in the profile too: row 1 was added with 6.
    EXPECT_EQ(env.window.RecipientRows.Image(1), 6);
    EXPECT_EQ(env.window.Title, "Pellumo - " + path);
    // The 2 rows shown plus 2 merged ones make 4, with the first merged one at row 2. Merging sets
    // the modified flag, since the list no longer matches the file.
    ASSERT_TRUE(env.doc.MergeProfile(path));
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 4);
    EXPECT_EQ(env.window.RecipientRows.Text(2, ColumnEmail), "a@x");
    EXPECT_TRUE(env.doc.IsModified());
    EXPECT_EQ(env.doc.ProfilePath(), path);
}

TEST(CampaignDocument, AFileThatCannotBeOpenedChangesNothing)
{
    DocumentEnv env;
    env.window.RecipientRows.AppendRow("keep@x", "", "", "", "", "", true, 0);
    // The text ends inside Subject, so the XML cannot be read to its end. Open and merge each
    // report one error, which makes 2, and the row added above shows that neither touched the
    // list.
    const QString bad = Q(env.dir.write("bad.xml", "<Fields><Subject>cut"));
    EXPECT_FALSE(env.doc.OpenProfile(bad));
    EXPECT_FALSE(env.doc.MergeProfile(bad));
    EXPECT_EQ(env.errors(), 2);
    EXPECT_TRUE(env.messages.Service().OfKind(MessageKind::Error)[0].Text.contains(bad));
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 1);
    // With the path still empty, a later save asks where to write instead of using the unreadable
    // file.
    EXPECT_TRUE(env.doc.ProfilePath().isEmpty());
}

TEST(CampaignDocument, AFailedSaveSaysSoAndKeepsTheProfileModified)
{
    DocumentEnv env;
    // A folder already has the name that the dialog will return, so no file can take its place.
    // This makes the save fail even for a user whom file permissions would not stop.
    const QString folder = env.file("taken");
    ASSERT_TRUE(QDir().mkpath(folder));
    env.doc.SetIsModified(true);
    env.dialogs.Service().QueueFiles({folder});
    EXPECT_FALSE(env.doc.SaveProfile());
    EXPECT_TRUE(env.doc.IsModified());
    // A path is taken over only once the save to it has succeeded.
    EXPECT_TRUE(env.doc.ProfilePath().isEmpty());
    EXPECT_EQ(env.errors(), 1);
}

TEST(CampaignDocument, DiscardQuestionAndAutoSave)
{
    DocumentEnv env;
    const QString path = env.file("c.xml");
    env.doc.SetIsModified(true);
    // Cancel keeps everything; "no" discards without saving.
    env.messages.Service().QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(env.doc.ConfirmDiscardChanges());
    // NewProfile asks the discard question itself, so its answer is queued beforehand.
    env.messages.Service().QueueAnswer(MessageAnswer::No);
    env.doc.NewProfile();
    EXPECT_FALSE(env.doc.IsModified());
    EXPECT_TRUE(env.dialogs.Service().Asked().isEmpty());

    // Auto-save of an untitled profile writes and asks nothing.
    env.doc.SetIsModified(true);
    env.doc.AutoSaveProfile();
    EXPECT_TRUE(env.dialogs.Service().Asked().isEmpty());
    // Without a path nothing was written, so the flag has to stay set.
    EXPECT_TRUE(env.doc.IsModified());

    env.dialogs.Service().QueueFiles({path});
    ASSERT_TRUE(env.doc.SaveProfileAs());
    env.window.Editor.Subject = "changed";
    env.doc.SetIsModified(true);
    // The one queued path was used up by SaveProfileAs; auto-save writes to the path the document
    // kept from it and clears the flag.
    env.doc.AutoSaveProfile();
    EXPECT_FALSE(env.doc.IsModified());
    EXPECT_TRUE(ReadBytes(path).contains("changed"));
}

TEST(CampaignDocument, SettingsReloadAppliesAutoSaveAndRefusesAnUnreadableFile)
{
    DocumentEnv env;
    // The pointer is kept across the reload, so the checks below also show that the same timer
    // object is switched on.
    auto* timer = env.doc.AutoSaveTimer();
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->Enabled());
    ClassSettings s;
    s.IfAutoSave = true;
    s.AutoSaveInterval = 0;  // would be a zero period
    s.IfCreateDup = true;
    ASSERT_TRUE(SettingsFile::Save(env.doc.SettingsPath(), s, env.doc.Protection()).Ok);
    EXPECT_TRUE(env.doc.ReloadSettings());
    EXPECT_TRUE(timer->Enabled());
    // The stored 0 reaches the timer as 1000.
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_TRUE(env.doc.Settings()->IfCreateDup);

    WriteBytes(env.doc.SettingsPath(), "<Settings><IfAutoSave>maybe</IfAutoSave></Settings>");
    // "maybe" is not a boolean, so the whole file is refused rather than read in part.
    EXPECT_FALSE(env.doc.ReloadSettings());
    EXPECT_EQ(env.errors(), 1);
    // The record in use stays, and the file is kept.
    EXPECT_TRUE(env.doc.Settings()->IfCreateDup);
    EXPECT_TRUE(ReadBytes(env.doc.SettingsPath()).contains("maybe"));
}

TEST(CampaignDocument, ImportAndExportThroughTheDialogs)
{
    DocumentEnv env;
    const QString keyed = Q(env.dir.write("in.txt", "\r\n\r\n1. Co\r\nE-mail: a@x\r\nContact: A\r\nMemo: m\r\n\r\n"));
    // One dialog returns both entries, which is why only one question is counted below.
    env.dialogs.Service().QueueFiles({keyed, keyed});
    env.doc.ImportRecipients();
    ASSERT_EQ(env.dialogs.Service().Asked().size(), 1);
    const auto asked = env.dialogs.Service().Asked()[0];
    EXPECT_TRUE(asked.Multiselect);
    EXPECT_EQ(asked.FilterIndex, 1);
    // The same file twice: the second time the address updates its row.
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 1);
    EXPECT_EQ(env.window.RecipientRows.Text(0, ColumnStatus), "Updated");
    const auto infos = env.messages.Service().OfKind(MessageKind::Info);
    // The first pass adds a@x and the second finds and updates it. Both count as imported, 2 in
    // all, while the total in the status is the number of rows, 1.
    ASSERT_EQ(infos.size(), 1);
    // Rows updated are told apart from new ones.
    EXPECT_EQ(infos[0].Text, "2 recipients imported: 1 new, 1 updated.");
    EXPECT_EQ(infos[0].Caption, "Pellumo");
    EXPECT_TRUE(env.status.contains("total:Total: 1"));
    EXPECT_TRUE(env.status.contains("state:Busy"));
    EXPECT_TRUE(env.doc.IsModified());
    EXPECT_TRUE(env.window.Log.filter("New block 1. Co").size() == 2);

    // Export of the selection, with nothing selected: an empty file and 0.
    const QString out = env.file("out.txt");
    env.dialogs.Service().QueueFiles({out});
    env.doc.ExportRecipients(false);
    EXPECT_TRUE(QFile::exists(out));
    // The keyed layout starts with two line breaks even when no recipient follows, so the file is
    // not zero bytes long.
    EXPECT_EQ(ReadBytes(out), "\r\n\r\n");
    EXPECT_TRUE(env.messages.Service().OfKind(MessageKind::Info).last().Text.startsWith("0 "));
    env.dialogs.Service().QueueFiles({out});
    env.doc.ExportRecipients(true);
    EXPECT_TRUE(ReadBytes(out).contains("E-mail: a@x"));
    // True exports every row whatever the selection, and the second export replaces the first
    // one's file.
    EXPECT_EQ(env.messages.Service().OfKind(MessageKind::Info).last().Text, "1 recipient exported.");
    // One new recipient: the singular, and nothing updated to mention.
    const QString one = Q(env.dir.write("one.txt", "1. Co\r\nE-mail: b@x\r\n\r\n"));
    env.dialogs.Service().QueueFiles({one});
    env.doc.ImportRecipients();
    EXPECT_EQ(env.messages.Service().OfKind(MessageKind::Info).last().Text, "1 recipient imported.");
}

TEST(CampaignDocument, AFailedImportKeepsTheRowsReadBeforeAndSaysWhere)
{
    DocumentEnv env;
    const QString bad = Q(env.dir.write("bad.csv", "a@x,A,,\nb@x,\xff,,\n"));
    EXPECT_EQ(env.doc.ImportFiles({bad}, RecipientFileFormat::CommaSeparated), 1);
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 1);
    const auto errors = env.messages.Service().OfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Text.contains(bad + ", line 2"));
    EXPECT_EQ(errors[0].Caption, env.window.Title);
    // A failed import must also end its importing state and unlock the list, or the list would go
    // on refusing changes.
    EXPECT_FALSE(env.doc.IsImporting());
    EXPECT_FALSE(env.window.RecipientRows.IsLocked());
}

TEST(CampaignDocument, AnXmlFileThatStopsParsingKeepsTheRecordsBeforeAndTheNextFileGoesOn)
{
    DocumentEnv env;
    const QString bad = Q(env.dir.write(
        "bad.xml", "<ExternalData><Addresses><Email>w@x</Email></Addresses>\n<Addresses><Email>x@x</Email>"));
    const QString good = Q(env.dir.write(
        "good.xml", "<?xml version=\"1.0\"?><ExternalData><Addresses><Email>g@x</Email></Addresses></ExternalData>"));
    EXPECT_EQ(env.doc.ImportFiles({bad, good}, RecipientFileFormat::ExternalData), 2);
    EXPECT_EQ(env.window.RecipientRows.RowCount(), 2);
    EXPECT_EQ(env.window.RecipientRows.Text(0, ColumnEmail), "w@x");
    EXPECT_EQ(env.window.RecipientRows.Text(1, ColumnEmail), "g@x");
    const auto errors = env.messages.Service().OfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Text.contains(bad + ":2:")) << errors[0].Text.toStdString();
    EXPECT_EQ(env.messages.Service().OfKind(MessageKind::Info).size(), 1);
    // The named writers follow exportAll.
    env.doc.exportAll = true;
    EXPECT_EQ(env.doc.WriteSeparated(env.file("o.tsv"), '\t'), 2);
    env.doc.exportAll = false;
    EXPECT_EQ(env.doc.WritePlainList(env.file("o.txt")), 0);
    EXPECT_EQ(env.doc.WriteKeyedLines("/proc/none/o.txt"), 0);
    // Nothing is selected, so a count of 0 alone could also mean an empty export. The error text
    // is what tells a failed write apart.
    EXPECT_FALSE(env.doc.LastWriteError().isEmpty());
    // Both addresses are in the list already, and updated rows count as imported, so the result is
    // 2.
    EXPECT_EQ(env.doc.ReadSeparated(env.file("o.tsv"), '\t'), 2);
}

TEST(CampaignDocument, NoticesAndLeftOutCharactersAreLoggedOnce)
{
    DocumentEnv env;
    // A character XML cannot hold: one log line, and the file loads again.
    env.window.Editor.Subject = QStringLiteral("bell\x07");
    const QString path = env.file("p.xml");
    env.dialogs.Service().QueueFiles({path});
    ASSERT_TRUE(env.doc.SaveProfile());
    EXPECT_EQ(env.window.Log.filter("left out").size(), 1);
    EXPECT_TRUE(env.doc.OpenProfile(path));
    EXPECT_EQ(env.window.Editor.Subject, "bell");

    // A password protected for someone else: a log line at every reload,
    // a message the first time only, never the value.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(env.doc.SettingsPath()).path()));
    // QFile::copy creates no folders and replaces no existing file. Its success also shows that
    // the reload in DocumentEnv left no settings file behind.
    ASSERT_TRUE(QFile::copy(Fixture("original_settings.xml"), env.doc.SettingsPath()));
    // A password that cannot be unprotected does not fail the load: the rest of the settings is
    // still taken.
    EXPECT_TRUE(env.doc.ReloadSettings());
    EXPECT_TRUE(env.doc.ReloadSettings());
    EXPECT_EQ(env.window.Log.filter("backup.example.org").size(), 2);
    EXPECT_EQ(env.messages.Service().OfKind(MessageKind::Warn).size(), 1);
    EXPECT_TRUE(env.window.Log.filter("AQAAAN").isEmpty());
    EXPECT_EQ(env.doc.Settings()->SMTPServerList[0].Password, "clear-secret");
}
