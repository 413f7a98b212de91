// The main window over the mailing view model: command bindings of menus,
// tool bar and keys, the bound editor fields, the closing rules, the window
// operations of the mailing job and the edits that mark the profile.
#include "main_window_fixture.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/sending_run.h"
#include "application/windows/main/attachment_opener.h"
#include "application/windows/main/log_list_model.h"
#include "application/windows/main/message_preview.h"
#include "platform/widgets/forms/tab_control.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>
#include <thread>

namespace karvolin::pellumo::test {
namespace {

using testkit::DialogKind;
using testkit::MessageAnswer;
using testkit::MessageKind;
using windows::ViewModelCommand;

// ---- commands ------------------------------------------------------------------

TEST_F(MainWindowFixture, SixteenComponentsAreBoundToTheirCommands)
{
    // Some commands have two components: the settings menu item and the settings tool button both
    // expect `CommandChangeSettings()`. The check therefore compares the command bound to a
    // component by pointer, and a component with a command of its own would fail.
    struct Case {
        QObject* component;
        ViewModelCommand* command;
    };
    const Case cases[] = {
        {form->menus.addRecipient, vm->CommandAddNewAddress()},
        {form->menus.properties, vm->CommandShowAddressProperty()},
        {form->menus.deleteRecipients, vm->CommandDeleteSelectedAddresses()},
        {form->menus.import, vm->CommandImportRecipientsFromFile()},
        {form->menus.exportSelected, vm->CommandExportSelectedItems()},
        {form->menus.exportAll, vm->CommandExportAll()},
        {form->menus.loadFileAsBody, vm->CommandLoadFileAsBody()},
        {form->menus.settings, vm->CommandChangeSettings()},
        {form->menus.start, vm->CommandStart()},
        {form->menus.pause, vm->CommandPause()},
        {form->menus.stop, vm->CommandStop()},
        {form->btnAttAdd, vm->CommandAddAttachments()},
        {form->tools.newProfile, vm->CommandNewProfile()},
        {form->tools.openProfile, vm->CommandOpenProfile()},
        {form->tools.save, vm->CommandSave()},
        {form->tools.settings, vm->CommandChangeSettings()},
    };
    for (const Case& c : cases) {
        // The assertion stops the test before the comparison, because a null command would crash
        // `Name()` in the failure message and could also compare equal to a binding that does not
        // exist.
        ASSERT_NE(c.command, nullptr);
        EXPECT_EQ(Commands().CommandOf(c.component), c.command) << c.command->Name().toStdString();
    }
    // The insert-field items, added when the window was first shown.
    const QList<QAction*> fields = form->menus.insertField->actions();
    // This must be an assertion, not an expectation: the lines below index up to `fields[7]`,
    // which is out of range with fewer than eight items.
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[0]->text(), "[EMAIL]");
    EXPECT_EQ(fields[7]->text(), "[REPLY_EMAIL]");
    for (QAction* a : fields)
        EXPECT_EQ(Commands().CommandOf(a), vm->CommandInsertField());
}

// These tool buttons have no command compared here; what is checked is that triggering one raises
// `triggered` on the matching menu item, so that both ways lead to the same binding.
TEST_F(MainWindowFixture, ToolButtonsWithTagsClickTheirMenuItems)
{
    struct Case {
        QAction* tool;
        QAction* menu;
    };
    const Case cases[] = {
        {form->tools.addRecipient, form->menus.addRecipient},
        {form->tools.properties, form->menus.properties},
        {form->tools.deleteRecipients, form->menus.deleteRecipients},
        {form->tools.start, form->menus.start},
    };
    for (const Case& c : cases) {
        // The spy has to exist before the tool is triggered, as it only counts signals emitted
        // after it was connected. A new one per case starts again at zero.
        QSignalSpy clicked(c.menu, &QAction::triggered);
        // Keep the command from doing anything visible: no rows, no dialogs.
        c.menu->setEnabled(true);
        // `QAction::trigger()` emits nothing on a disabled action. The start item is therefore
        // expected to count 0 clicks, while the three enabled items count 1 each.
        if (c.menu == form->menus.start)
            c.menu->setEnabled(false);  // only check the relay; a run is another test
        c.tool->trigger();
        EXPECT_EQ(clicked.size(), c.menu->isEnabled() ? 1 : 0) << c.tool->toolTip().toStdString();
    }
    // Idle: pause and stop are disabled at load, menu item and tool button.
    EXPECT_FALSE(form->tools.pause->isEnabled());
    EXPECT_FALSE(form->tools.stop->isEnabled());
    EXPECT_FALSE(form->menus.pause->isEnabled());
    // An enabled tool button over a disabled menu item does nothing.
    form->tools.pause->setEnabled(true);
    // The pause item is still disabled here, since only its tool button was enabled by hand. The
    // relay must respect the state of the item, not that of the button.
    QSignalSpy paused(form->menus.pause, &QAction::triggered);
    form->tools.pause->trigger();
    EXPECT_EQ(paused.size(), 0);
}

// Mend: each tool button that clicks a menu item is enabled exactly when
// that item is, in every state of a run.
TEST_F(MainWindowFixture, ToolBarAndMenuAgreeInEveryRunState)
{
    // The three flags are the expected states of the start, pause and stop menu items. The tool
    // buttons have no expectations of their own; they are compared with the menu items.
    struct Case {
        const char* state;
        bool sending;
        PlayState play;
        bool start, pause, stop;
    };
    // In this order: the stopped run comes from the paused one.
    const Case cases[] = {
        {"idle", false, PlayState::Stop, true, false, false},
        {"sending", true, PlayState::Start, false, true, true},
        {"paused", true, PlayState::Pause, true, false, true},
        {"stopped", false, PlayState::Stop, true, false, false},
    };
    // The last three pairs have no expected value in the case table, so for them only the
    // agreement of button and item counts, whichever state both are in.
    const std::pair<QAction*, QAction*> pairs[] = {
        {form->tools.start, form->menus.start},
        {form->tools.pause, form->menus.pause},
        {form->tools.stop, form->menus.stop},
        {form->tools.addRecipient, form->menus.addRecipient},
        {form->tools.properties, form->menus.properties},
        {form->tools.deleteRecipients, form->menus.deleteRecipients},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each state is made of two settings, and both must be applied before the checks. From
        // "sending" to "paused" the flag stays true and only the play state changes, which turns
        // start from disabled to enabled and pause from enabled to disabled.
        form->SetSendingState(c.sending);
        vm->SetSendState(c.play);
        EXPECT_EQ(form->menus.start->isEnabled(), c.start);
        EXPECT_EQ(form->menus.pause->isEnabled(), c.pause);
        EXPECT_EQ(form->menus.stop->isEnabled(), c.stop);
        for (const auto& [tool, menu] : pairs)
            EXPECT_EQ(tool->isEnabled(), menu->isEnabled()) << tool->toolTip().toStdString();
    }
    form->SetSendingState(false);
}

// The page tabs have their fixed item sizes; a label that would not fit
// widens its own tab instead of being cut.
TEST_F(MainWindowFixture, TabItemsKeepTheirSizeUnlessTheLabelNeedsMore)
{
    // `item` is the fixed size the control is expected to report; the size really shown may be
    // larger, depending on the font in use.
    struct Case {
        QTabWidget* tabs;
        QSize item;
    };
    const Case cases[] = {{form->tabPages, {69, 18}}, {form->tabMessage, {64, 18}}};
    for (const Case& c : cases) {
        // The form's tab widgets are held as `QTabWidget` here, but the item size and label
        // functions belong to the derived control, so the cast also proves that the window uses
        // that class.
        auto* control = qobject_cast<::pellumo::platform::TabControl*>(c.tabs);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ItemSize(), c.item);
        for (int i = 0; i < control->count(); ++i) {
            const QSize shown = control->tabBar()->tabRect(i).size();
            const QSize label = control->LabelSize(i);
            // `expandedTo` takes the larger value for width and height separately. With an item of
            // 69x18, a label needing 80x16 must give a tab of 80x18, and one needing 40x12 leaves
            // it at 69x18.
            EXPECT_EQ(shown, c.item.expandedTo(label)) << control->tabText(i).toStdString();
            // Only a note in the test output for fonts with wider labels; it does not affect the
            // result, which the comparison above decides.
            if (!control->LabelFits(i))
                std::printf("tab \"%s\" needs %dx%d, more than %dx%d\n", qPrintable(control->tabText(i)),
                            label.width(), label.height(), c.item.width(), c.item.height());
        }
    }
}

// The keys go to the control that has the focus, not to the menu, so a shortcut swallowed by the
// line edit or the list would be noticed here.
TEST_F(MainWindowFixture, ShortcutKeysReachTheirCommands)
{
    // Ctrl+O: the open dialog (cancelled by the script).
    form->txtSubject->setFocus();
    // The dialog service records each request in order, so `Asked()` grows by one per dialog and
    // the entries 0 and 1 can be matched to Ctrl+O and Ctrl+S.
    QTest::keyClick(form->txtSubject, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Service().Asked().size(), 1);
    EXPECT_EQ(dialogs.Service().Asked()[0].Kind, DialogKind::OpenFile);
    // Ctrl+S: a profile without a file asks where to save it.
    QTest::keyClick(form->txtSubject, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Service().Asked().size(), 2);
    EXPECT_EQ(dialogs.Service().Asked()[1].Kind, DialogKind::SaveFile);
    // Ctrl+N: a new profile empties the subject (nothing to ask: not modified).
    vm->SetSubject("old subject");
    vm->SetIsModified(false);
    QTest::keyClick(form->txtSubject, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form->txtSubject->text(), "");
    // Ctrl+F and F3: find and find next.
    AddRow("one@x.org");
    AddRow("two@x.org");
    AddRow("three@x.org");
    form->AskSearchText = [] { return std::optional<QString>("T"); };
    EXPECT_FALSE(form->menus.findNext->isEnabled());
    QTest::keyClick(form->lvRecipients, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form->menus.findNext->isEnabled());
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({1}));
    QTest::keyClick(form->lvRecipients, Qt::Key_F3);
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({2}));
    QTest::keyClick(form->lvRecipients, Qt::Key_F3);
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({2}));  // the last match stays
    // The count covers the whole test. The searches that hit rows 1 and 2 must not add a message;
    // the one that finds nothing after row 2 does, and it does not wrap round to row 1.
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Info).size(), 1);
}

TEST_F(MainWindowFixture, FindNextWithAnEmptySearchTextOnlyTellsSo)
{
    AddRow("one@x.org");
    // A row is selected beforehand so that the cleared selection further down is a visible change
    // and not merely the starting state.
    form->lvRecipients->selectionModel()->select(form->Recipients().index(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // This is an optional that holds an empty text, not an empty optional, so the search goes on
    // with nothing to look for.
    form->AskSearchText = [] { return std::optional<QString>(""); };
    form->Find();  // the dialog cleared the selection
    EXPECT_TRUE(form->SelectedRecipientRows().isEmpty());
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Info).size(), 1);
}

// The keys are sent to the list itself and must arrive as clicks on the menu items, so that key
// and menu run the same code.
TEST_F(MainWindowFixture, RecipientListKeysClickMenuItems)
{
    AddRow("a@x.org");
    AddRow("b@x.org");
    form->tabPages->setCurrentIndex(0);
    form->lvRecipients->setFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QAction* item;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, form->menus.properties},
        {Qt::Key_Delete, Qt::NoModifier, form->menus.deleteRecipients},
        {Qt::Key_A, Qt::ControlModifier, form->menus.selectAll},
    };
    for (const Case& c : cases) {
        QSignalSpy spy(c.item, &QAction::triggered);
        QTest::keyClick(form->lvRecipients, c.key, c.modifiers);
        EXPECT_EQ(spy.size(), 1) << c.item->text().toStdString();
    }
    // Both rows must still be there and selected. The test selects none before it presses Delete,
    // so that key reaches its menu item without removing a row, and only Ctrl+A afterwards selects
    // them.
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({0, 1}));
}

// ---- bound fields ------------------------------------------------------------------

TEST_F(MainWindowFixture, BoundFieldsWriteOnEveryChangeAndFollowTheViewModel)
{
    // `property` is the Qt property on the control and `member` the one on the view model. Both
    // are looked up by name at run time, so renaming either side is not caught by the compiler but
    // shows up here.
    struct Case {
        QObject* control;
        const char* property;
        const char* member;
        QString first, second;
    };
    const Case cases[] = {
        {form->txtFromEmail, "text", "FromEmail", "me@x.org", "you@x.org"},
        {form->txtFromName, "text", "FromName", "Me", "You"},
        {form->txtReply, "text", "Reply", "r@x.org", "s@x.org"},
        {form->txtSubject, "text", "Subject", "Hello", "Bye"},
        {form->txtBody, "bodyText", "Body", "line 1\nline 2", "other"},
        {form->cboFormat, "currentText", "Format", "HTML Text", "Plain Text"},
        {form->cboEncoding, "currentText", "Encoding", "koi8-r", "my-charset"},
    };
    // Each case goes both ways: `first` is written to the control and read from the view model,
    // then `second` the other way round. The two values differ, so a value left over from the
    // first step cannot pass for the second.
    for (const Case& c : cases) {
        c.control->setProperty(c.property, c.first);
        EXPECT_EQ(vm->property(c.member).toString(), c.first) << c.member;
        vm->setProperty(c.member, c.second);
        EXPECT_EQ(c.control->property(c.property).toString(), c.second) << c.member;
    }
    // Typing writes at each key.
    form->txtSubject->clear();
    // Setting a property changes the text in one step; real key presses are needed to show that
    // the view model also follows while the user types.
    form->txtSubject->setFocus();
    QTest::keyClicks(form->txtSubject, "ab");
    EXPECT_EQ(vm->Subject(), "ab");
}

// ---- mend: edits are never lost ------------------------------------------------------

TEST_F(MainWindowFixture, UserEditsMarkTheProfileButLoadingDoesNot)
{
    // The edits are stored as functions and run one after another on the same window, so a case
    // may rely on what an earlier one left behind.
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    // The attachment cases and the loaded profile below refer to this file, so it has to exist on
    // disk before any of them runs.
    QFile file(path("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const Case cases[] = {
        {"sender", [&] { QTest::keyClicks(form->txtFromEmail, "a"); }},
        {"name", [&] { QTest::keyClicks(form->txtFromName, "a"); }},
        {"reply", [&] { QTest::keyClicks(form->txtReply, "a"); }},
        {"subject", [&] { QTest::keyClicks(form->txtSubject, "a"); }},
        {"body", [&] { QTest::keyClicks(form->txtBody, "a"); }},
        {"format", [&] { emit form->cboFormat->activated(1); }},
        {"priority", [&] { emit form->cboPriority->activated(0); }},
        {"encoding", [&] { QTest::keyClicks(form->cboEncoding->lineEdit(), "x"); }},
        {"add attachment", [&] { vm->AddAttachmentFile(path("a.txt")); }},
        {"remove attachment",
         [&] {
             // Depends on the "add attachment" case having run just before: without its row there
             // is nothing to select, nothing is removed and the profile would stay unmarked.
             form->lvAttachments->selectAll();
             form->RemoveSelectedAttachments();
         }},
        {"tick", [&] { form->Recipients().setData(form->Recipients().index(0, 0), Qt::Unchecked, Qt::CheckStateRole); }},
    };
    // The row is added after the table is built, which is early enough because the functions only
    // run in the loop. The "tick" case needs it as row 0.
    AddRow("a@x.org");
    for (const Case& c : cases) {
        // Cleared before each edit; otherwise the mark set by the first case would let all later
        // ones pass.
        vm->SetIsModified(false);
        c.edit();
        EXPECT_TRUE(vm->IsModified()) << c.what;
    }
    // The program setting fields (a loaded profile, the job) marks nothing.
    vm->SetIsModified(false);
    // Programmatic changes use the same bound fields as typing does, so the view model setters
    // must update the controls without this counting as a user edit.
    vm->SetSubject("from the job");
    vm->SetBody("body from the job");
    EXPECT_EQ(form->txtBody->toPlainText(), "body from the job");
    Profile p;
    p.Subject = "loaded";
    p.AppendAttachment({path("a.txt")});
    vm->SetCurrentProfile(p);
    // `ShowProfile()` fills fields and lists from the current profile. The controls change while
    // it runs, yet none of these changes may set the modified mark, or each loaded profile would
    // ask to be saved on closing.
    form->ShowProfile();
    EXPECT_EQ(form->txtSubject->text(), "loaded");
    EXPECT_EQ(form->Attachments().RowCount(), 1);
    EXPECT_FALSE(vm->IsModified());
}

// ---- closing rules -----------------------------------------------------------------

TEST_F(MainWindowFixture, ClosingIsRefusedWhileSendingAlsoWhenPaused)
{
    vm->SetIsSending(true);
    // `Close()` reports whether the window really closed. While sending it must refuse and tell
    // the user so, which is why the window is still visible and one info message has been
    // recorded.
    EXPECT_FALSE(form->Close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.Service().OfKind(MessageKind::Info).size(), 1);
    EXPECT_TRUE(messages.Service().Asked().last().Caption.isEmpty());
}

TEST_F(MainWindowFixture, ClosingAModifiedProfileAsksThreeWays)
{
    struct Case {
        MessageAnswer answer;
        bool closes;
    };
    // Cancel keeps the window; yes with a cancelled file dialog keeps it; no closes.
    const Case cases[] = {{MessageAnswer::Cancel, false}, {MessageAnswer::Yes, false}, {MessageAnswer::No, true}};
    // The order matters: the first two answers keep the window open for the next round, and only
    // the last one closes it.
    for (const Case& c : cases) {
        vm->SetIsModified(true);
        // The answer has to be queued first, because `Close()` asks and evaluates the reply within
        // the call.
        messages.Service().QueueAnswer(c.answer);
        // The recorded messages add up over the rounds, so the check compares with the count from
        // before: 0 becomes 1, then 2, then 3. Exactly one question per attempt is allowed.
        const int asked = messages.Service().OfKind(MessageKind::QuestionOrCancel).size();
        EXPECT_EQ(form->Close(), c.closes);
        EXPECT_EQ(messages.Service().OfKind(MessageKind::QuestionOrCancel).size(), asked + 1);
        EXPECT_EQ(messages.Service().Asked().last().Caption, form->windowTitle());
    }
}

TEST_F(MainWindowFixture, ClosingClearsAPauseThatHoldsNoRun)
{
    // A pause with nothing sending (as during a retry wait) does not keep
    // the window open, and it is over once the window closes.
    ASSERT_NE(vm->Run(), nullptr);
    // The run is paused directly, without any sending. The assertions below confirm this unusual
    // combination first, as the test would say nothing if the run were sending or the pause had
    // not taken effect.
    vm->Run()->CommandPause();
    ASSERT_TRUE(vm->isPaused());
    ASSERT_FALSE(vm->isSending());
    vm->SetIsModified(false);
    EXPECT_TRUE(form->Close());
    EXPECT_FALSE(vm->isPaused());
}

TEST_F(MainWindowFixture, ClosingWithoutChangesAsksNothing)
{
    vm->SetIsModified(false);
    EXPECT_TRUE(form->Close());
    EXPECT_TRUE(messages.Service().Asked().isEmpty());
}

// ---- window operations --------------------------------------------------------------

TEST_F(MainWindowFixture, SendingStateSwitchesControlsAndLocksTheRows)
{
    // The rows are added in descending order, so that an ascending sort has a visible effect.
    AddRow("b@x.org");
    AddRow("a@x.org");
    form->SetSendingState(true);
    EXPECT_TRUE(vm->isSending());
    EXPECT_EQ(form->panels.state->text(), MainForm::SendingStateText());
    EXPECT_FALSE(form->menus.start->isEnabled());
    EXPECT_TRUE(form->tools.pause->isEnabled());
    EXPECT_TRUE(form->tools.stop->isEnabled());
    for (QAction* a : {form->menus.addRecipient, form->menus.deleteRecipients, form->menus.import,
                       form->tools.newProfile, form->tools.openProfile, form->tools.addRecipient})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Header clicks do not sort while sending.
    form->RecipientHeaderClicked(0);
    form->RecipientHeaderClicked(0);
    EXPECT_EQ(form->Recipients().Text(0, 0), "b@x.org");
    form->SetSendingState(false);
    EXPECT_EQ(form->panels.state->text(), MainForm::IdleStateText());
    EXPECT_TRUE(form->menus.addRecipient->isEnabled());
    // With sending over, one click sorts ascending again: b, a becomes a, b, and the header shows
    // its sort indicator.
    form->RecipientHeaderClicked(0);
    EXPECT_EQ(form->Recipients().Text(0, 0), "a@x.org");
    EXPECT_TRUE(form->lvRecipients->header()->isSortIndicatorShown());
}

TEST_F(MainWindowFixture, DuplicateCheckUnticksLaterTickedRowsOfTheSameText)
{
    AddRow("dup@x.org", false);  // an unticked earlier row does not count
    AddRow("dup@x.org");
    AddRow("Dup@x.org");  // letter case differs: not a duplicate
    AddRow("dup@x.org");
    vm->SetIsModified(false);
    // The check depends on this setting, so the test makes sure that settings exist and the option
    // is on before it relies on the result.
    ASSERT_TRUE(vm->classSettings() && vm->classSettings()->CheckDuplicate);
    form->UncheckDuplicateRecipients();
    const RecipientListModel& rows = form->Recipients();
    EXPECT_TRUE(rows.IsChecked(1));
    EXPECT_TRUE(rows.IsChecked(2));
    EXPECT_FALSE(rows.IsChecked(3));
    EXPECT_EQ(rows.Text(3, ColumnStatus), MainForm::DuplicateText());
    EXPECT_TRUE(rows.Text(1, ColumnStatus).isEmpty());
    // Ticks are part of the profile, so removing one here must mark it as modified just as a click
    // of the user does.
    EXPECT_TRUE(vm->IsModified());
}

TEST_F(MainWindowFixture, WorkerCallsKeepTheirOrderOnTheWindowThread)
{
    AddRow("a@x.org");
    // Written by the worker and read by the window thread while it pumps events, hence atomic.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        form->AppendLog("first");
        form->SetRecipientRowStatus(0, 1, "Sending now");
        form->AppendLog("second");
        // There is only row 0, so a status for row 5 must be ignored and must not disturb the
        // calls around it.
        form->SetRecipientRowStatus(5, 1, "no such row");
        done = true;
    });
    // The window thread keeps handling events while the worker runs, as the worker's calls are
    // carried out there. Joining first would block the very thread that has to serve them.
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    auto* log = qobject_cast<LogListModel*>(form->lvLog->model());
    ASSERT_NE(log, nullptr);
    ASSERT_GE(log->Count(), 2);
    // Counted from the end, because the log may already hold lines from before the worker started.
    EXPECT_EQ(log->Text(log->Count() - 2), "first");
    EXPECT_EQ(log->Text(log->Count() - 1), "second");
    EXPECT_FALSE(log->TimeText(0).isEmpty());
    EXPECT_EQ(form->Recipients().Image(0), 1);
    EXPECT_EQ(form->Recipients().Text(0, ColumnStatus), "Sending now");
}

// A batch reaches the views as one insertion of log rows and one change
// signal for neighbouring recipient rows; the log follows its end once per
// batch, but stays where a user scrolled to read.
TEST_F(MainWindowFixture, BatchedUpdatesReachTheViewsOnceAndTheLogFollowsItsEnd)
{
    for (int i = 0; i < 50; ++i)
        AddRow(QStringLiteral("r%1@x.org").arg(i));
    // The log page is shown from the start, so its view is laid out and its scroll bar has a real
    // range.
    form->tabPages->setCurrentWidget(form->lvLog);
    auto* log = form->lvLog->model();
    int inserts = 0, changes = 0;
    QObject::connect(log, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    QObject::connect(&form->Recipients(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    auto batch = [&](int lines) {
        form->BeginUpdateBatch();
        for (int i = 0; i < lines; ++i) {
            form->AppendLog(QStringLiteral("line %1").arg(i));
            // `i % 10` touches only rows 0 to 9, again and again. Being neighbours, they can be
            // reported as one range, so 200 status calls must end in a single `dataChanged`.
            form->SetRecipientRowStatus(i % 10, 1, QStringLiteral("Sending now"));
        }
        form->EndUpdateBatch();
        // Lets pending layout and scrolling happen before the scroll bar is read.
        QApplication::processEvents();
    };
    batch(200);
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(changes, 1);
    QScrollBar* bar = form->lvLog->verticalScrollBar();
    // Without a range to scroll, value and maximum would both be 0 and the next check would pass
    // without proving anything.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the log shows its last row";
    batch(100);
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(bar->maximum() / 2);  // the user scrolls up to read
    // The position is remembered before the next batch. The new lines raise the maximum, but the
    // value must stay the same, or the text would move away from the reader.
    const int reading = bar->value();
    batch(100);
    EXPECT_EQ(inserts, 3);
    EXPECT_EQ(bar->value(), reading);
    bar->setValue(bar->maximum());  // back at the end: it follows again
    batch(10);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(MainWindowFixture, TheLogPageShownAfterLinesArrivedShowsItsEnd)
{
    // A run followed from the recipients page: the log page has never been
    // laid out while its lines arrived.
    form->tabPages->setCurrentIndex(0);
    auto batch = [&](int lines) {
        form->BeginUpdateBatch();
        for (int i = 0; i < lines; ++i)
            form->AppendLog(QStringLiteral("line %1").arg(i));
        form->EndUpdateBatch();
        QApplication::processEvents();
    };
    // Five batches of 60 give 300 lines, all arriving while the recipients page covers the log.
    for (int b = 0; b < 5; ++b)
        batch(60);
    form->tabPages->setCurrentWidget(form->lvLog);
    // The page is laid out only once it is shown, so the events must be handled before the scroll
    // range means anything.
    QApplication::processEvents();
    QScrollBar* bar = form->lvLog->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the log shows its last row";

    // Scrolled up to read, then another page: it stays where the user left it.
    bar->setValue(bar->maximum() / 2);
    const int reading = bar->value();
    form->tabPages->setCurrentIndex(0);
    // These lines arrive while the log is hidden and scrolled up. Showing the page again must not
    // jump to the end, unlike the first time, when nobody had scrolled.
    batch(100);
    form->tabPages->setCurrentWidget(form->lvLog);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), reading);
}

TEST_F(MainWindowFixture, StoreAfterSortingStoresTheListOrder)
{
    AddRow("c@x.org");
    AddRow("a@x.org", false);
    AddRow("b@x.org");
    form->RecipientHeaderClicked(0);  // the sort column: ascending
    form->txtSubject->setText("stored");
    form->cboPriority->setCurrentIndex(2);
    form->StoreProfile();
    const Profile* p = vm->CurrentProfile();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Subject, "stored");
    EXPECT_EQ(p->Priority, 2);
    const QList<Address> a = p->Addresses();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].Email, "a@x.org");
    EXPECT_FALSE(a[0].Checked);
    EXPECT_EQ(a[0].Index, 0);
    EXPECT_EQ(a[2].Email, "c@x.org");
    EXPECT_EQ(a[2].Index, 2);
}

TEST_F(MainWindowFixture, ShowProfileWithoutProfileOnlyEmptiesTheLists)
{
    AddRow("a@x.org");
    form->txtSubject->setText("kept");
    // With no current profile `ShowProfile()` has nothing to fill the fields from: it empties the
    // lists but leaves the subject as the user typed it.
    vm->SetCurrentProfile(std::nullopt);
    form->ShowProfile();
    EXPECT_EQ(form->Recipients().RowCount(), 0);
    EXPECT_EQ(form->txtSubject->text(), "kept");
    // A priority outside the list leaves it without a selection.
    Profile p;
    // Such a value can come with a profile. It must show as no selection (-1) and not be moved to
    // the nearest valid entry.
    p.Priority = 7;
    vm->SetCurrentProfile(p);
    form->ShowProfile();
    EXPECT_EQ(form->cboPriority->currentIndex(), -1);
}

TEST_F(MainWindowFixture, InsertFieldTypesIntoTheFocusedSubjectOrBodyOnly)
{
    form->txtSubject->setText("Hello  there");
    form->txtSubject->setFocus();
    // "Hello" takes the positions 0 to 4 and the two spaces 5 and 6, so this selects the second
    // space. The inserted field replaces the selection, which leaves one space before it and none
    // after.
    form->txtSubject->setSelection(6, 1);
    vm->CommandInsertField()->Execute(QString("[NAME]"));
    EXPECT_EQ(form->txtSubject->text(), "Hello [NAME]there");

    form->txtBody->SetBodyText("Dear ,");
    form->txtBody->setFocus();
    QTextCursor c = form->txtBody->textCursor();
    // Position 5 lies between the space and the comma of "Dear ,", so the field must appear right
    // at the cursor and not at the end.
    c.setPosition(5);
    form->txtBody->setTextCursor(c);
    form->InsertField("[NAME]");
    // Read from the view model and not from the control, to show that inserted text reaches the
    // binding like typed text.
    EXPECT_EQ(vm->Body(), "Dear [NAME],");

    // The sender field is not a target for inserted fields: its text stays empty and the user gets
    // an error message instead.
    form->txtFromEmail->setFocus();
    form->InsertField("[DATE]");
    EXPECT_EQ(form->txtFromEmail->text(), "");
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Error).size(), 1);
}

TEST_F(MainWindowFixture, AttachmentImagesAreNeverReused)
{
    QFile file(path("report.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1536 bytes are one and a half times 1024. Only the leading "1" of the size text is compared,
    // so the decimal sign and the unit may vary.
    file.write(QByteArray(1536, 'x'));
    file.close();
    Profile p;
    p.AppendAttachment({path("report.pdf")});
    p.AppendAttachment({path("missing.pdf")});
    vm->SetCurrentProfile(p);
    form->ShowProfile();
    const int first = form->Attachments().Image(0);
    EXPECT_EQ(form->Attachments().SizeText(0).left(1), "1");
    // An attachment whose file is gone keeps its row and is marked as missing, so the user can see
    // it.
    EXPECT_TRUE(form->Attachments().IsMissing(1));
    vm->SetCurrentProfile(p);
    form->ShowProfile();
    EXPECT_EQ(form->Attachments().RowCount(), 2);
    // The same profile is shown a second time, yet its first attachment gets a higher image number
    // than before. An image number is thus not a row position and must not be computed from one.
    EXPECT_GT(form->Attachments().Image(0), first);
    // The images of the previous showing are dropped: the count fits the two rows now shown, not
    // the four of both showings together.
    EXPECT_EQ(form->AttachmentImageCount(), 2);
}

TEST_F(MainWindowFixture, CountersShowTheJobsFields)
{
    // Nothing has been sent, so the counters stand at zero. Only the end of each text is compared,
    // because a label may come before the number.
    form->UpdateCounters();
    EXPECT_TRUE(form->panels.sent->text().endsWith("0"));
    EXPECT_TRUE(form->panels.failed->text().endsWith("0"));
    EXPECT_TRUE(form->panels.total->text().endsWith("0"));
    EXPECT_TRUE(form->panels.message->text().isEmpty());
}

// ---- preview (mend: the plain text is escaped) --------------------------------------

TEST(MessagePreview, PlainTextIsEscapedBeforeLineBreaksBecomeTags)
{
    // If the line break became a tag first, the escaping would turn it into "&lt;br&gt;" and the
    // reader would see the tag as text.
    EXPECT_EQ(PlainTextPreviewHtml("a<b> & c\nd"), "a&lt;b&gt; &amp; c<br>d");
    // Text that already looks like an entity must be escaped once more, so that the preview shows
    // the four characters as they were typed.
    EXPECT_EQ(PlainTextPreviewHtml("&lt;"), "&amp;lt;");
    EXPECT_FALSE(PreviewBrowser::IsLocal(QUrl("http://example.com/x.png")));
    EXPECT_TRUE(PreviewBrowser::IsLocal(QUrl::fromLocalFile("/tmp/x.html")));
    PreviewBrowser browser;
    // An invalid variant means that no data is delivered: a remote image in a mail body is not
    // fetched for the preview.
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl("https://example.com/a.png")).isValid());
}

TEST_F(MainWindowFixture, PreviewShowsPlainTextLiterallyAndDeletesItsFile)
{
    form->txtBody->SetBodyText("1 < 2 & <b>not bold</b>\nnext line");
    form->tabPages->setCurrentIndex(1);
    form->tabMessage->setCurrentIndex(1);
    const QString text = form->webPreview->toPlainText();
    EXPECT_TRUE(text.contains("1 < 2 & <b>not bold</b>")) << text.toStdString();
    EXPECT_TRUE(text.contains("next line"));
    const QString shown = form->webPreview->source().toLocalFile();
    EXPECT_FALSE(shown.isEmpty());
    // The browser still names the file as its source although it is deleted, so the page must have
    // been read completely before the file was removed.
    EXPECT_FALSE(QFile::exists(shown));
    // HTML is shown as HTML.
    form->tabMessage->setCurrentIndex(0);
    form->cboFormat->setCurrentIndex(1);
    form->txtBody->SetBodyText("<b>bold</b> text");
    // The body and format were changed on the editor page, and switching back to the preview must
    // bring up the new content.
    form->tabMessage->setCurrentIndex(1);
    EXPECT_EQ(form->webPreview->toPlainText().trimmed(), "bold text");
}

// ---- mend: opening an attachment ----------------------------------------------------

TEST(AttachmentOpening, OnlyRegularFilesAsFileUrlsAndRiskyOnesAfterAsking)
{
    TempDir dir;
    const QString plain = Q(dir.write("notes.txt", "x"));
    const QString script = Q(dir.write("run.sh", "#!/bin/sh\n"));
    ::chmod(script.toLocal8Bit().constData(), 0755);
    // This file gets no execute permission, unlike the script, but must be asked about all the
    // same: a desktop entry can start a program.
    const QString launcher = Q(dir.write("app.desktop", "[Desktop Entry]\n"));
    struct Case {
        QString path;
        bool confirm;
        AttachmentOpener::Outcome outcome;
        bool asked;
    };
    // For the folder, the missing file and the empty path `confirm` is true while `asked` is
    // false: the file check comes first, and a yes could not make them open.
    const Case cases[] = {
        {plain, false, AttachmentOpener::Outcome::Opened, false},
        {script, false, AttachmentOpener::Outcome::Declined, true},
        {script, true, AttachmentOpener::Outcome::Opened, true},
        {launcher, false, AttachmentOpener::Outcome::Declined, true},
        {Q(dir.path()), true, AttachmentOpener::Outcome::NotAFile, false},
        {Q(dir.file("gone.txt")), true, AttachmentOpener::Outcome::NotAFile, false},
        {QString(), true, AttachmentOpener::Outcome::NotAFile, false},
    };
    for (const Case& c : cases) {
        AttachmentOpener opener;
        QList<QUrl> launched;
        bool asked = false;
        // Takes the place of the real launch, so that nothing is started on the machine running
        // the test; the URL is only recorded.
        opener.Launch = [&](const QUrl& url) {
            launched << url;
            return true;
        };
        opener.ConfirmRisky = [&](const QString&) {
            asked = true;
            return c.confirm;
        };
        EXPECT_EQ(opener.Open(c.path), c.outcome) << c.path.toStdString();
        EXPECT_EQ(asked, c.asked) << c.path.toStdString();
        if (c.outcome == AttachmentOpener::Outcome::Opened) {
            ASSERT_EQ(launched.size(), 1);
            EXPECT_TRUE(launched[0].isLocalFile());
            // The opener hands over the path with symbolic links resolved, so the expected value
            // is made canonical too; a temporary folder reached through a link would differ
            // otherwise.
            EXPECT_EQ(launched[0].toLocalFile(), QFileInfo(c.path).canonicalFilePath());
        } else {
            EXPECT_TRUE(launched.isEmpty());
        }
    }
}

}  // namespace
}  // namespace karvolin::pellumo::test

namespace karvolin::pellumo::test {
namespace {

TEST_F(MainWindowFixture, AddAndEditRecipientsThroughThePropertiesDialog)
{
    RecipientProperties added;
    // The blanks around the address are intended: the list must show it trimmed.
    added.Email = "  new@x.org ";
    added.Name = "New";
    added.Included = false;
    // The scripted dialog takes its reply from this list, so the reply has to be there before the
    // menu item is triggered.
    jobDialogs->answers << added;
    form->menus.addRecipient->trigger();
    ASSERT_EQ(form->Recipients().RowCount(), 1);
    EXPECT_EQ(form->Recipients().Text(0, ColumnEmail), "new@x.org");
    EXPECT_FALSE(form->Recipients().IsChecked(0));
    // `shown` records what the dialog was opened with, whereas `answers` holds what came back from
    // it. That is why the entry is ticked here while the added row is not.
    ASSERT_EQ(jobDialogs->shown.size(), 1);
    EXPECT_TRUE(jobDialogs->shown[0].Included);  // a new dialog starts ticked

    AddRow("second@x.org", true, "Sent");
    // Properties works on the selected row, so row 1 is selected alone; row 0 must not be the one
    // that is edited.
    form->lvRecipients->selectionModel()->select(form->Recipients().index(1, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    RecipientProperties edited;
    edited.Email = "second@x.org";
    edited.Memo = "memo";
    edited.Status = "Sent";
    jobDialogs->answers << edited;
    // Goes through the tool button this time, which clicks the menu item, so the relay is covered
    // together with the dialog.
    form->tools.properties->trigger();
    ASSERT_EQ(jobDialogs->shown.size(), 2);
    EXPECT_EQ(jobDialogs->shown[1].Status, "Sent");
    EXPECT_EQ(form->Recipients().Text(1, ColumnMemo), "memo");
}

TEST_F(MainWindowFixture, SelectionCommandsOfTheMenu)
{
    AddRow("a@x.org", true, runtext::Sent());
    AddRow("a@x.org");
    // This row has no status text but an image number of its own, and it is the one row that the
    // failed and the invalid selection must both find.
    AddRow("bad address", true, {}, 6);
    // Rows 0 and 1 share an address, and only the later one counts as the duplicate. Each of the
    // following commands must replace the selection, not add to it.
    form->menus.selectDuplicates->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({1}));
    form->menus.selectSent->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({0}));
    form->menus.selectNotSent->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({1, 2}));
    form->menus.selectFailed->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({2}));
    form->menus.selectInvalid->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({2}));
    // Works on the selection left by the command before: {2} out of three rows turns into {0, 1}.
    // Moving this line changes what is expected here and in the unticking below.
    form->menus.invertSelection->trigger();
    EXPECT_EQ(form->SelectedRecipientRows(), QList<int>({0, 1}));
    vm->SetIsModified(false);
    // Unticks only the selected rows 0 and 1. Row 2 keeps its tick, and the change marks the
    // profile as modified.
    form->menus.uncheckSelected->trigger();
    EXPECT_FALSE(form->Recipients().IsChecked(0));
    EXPECT_TRUE(form->Recipients().IsChecked(2));
    EXPECT_TRUE(vm->IsModified());
}

}  // namespace
}  // namespace karvolin::pellumo::test
