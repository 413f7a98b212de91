// The property edit dialog's OK and Cancel, and the text input window.
#include <gmock/gmock.h>

#include <QTest>
#include <QTimer>

#include "sample_settings.h"
#include "toolkit/controls/dialogs/property_edit_dialog.h"
#include "toolkit/controls/dialogs/text_input_view.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::DialogResult;

namespace {

// Runs the dialog modally; edits and the closing click happen inside its loop.
DialogResult RunEdited(PropertyEditDialog& d, std::function<void()> edits, QAbstractButton* closeWith) {
    // Must be queued before ShowDialog, which blocks. The edits and the button are captured by
    // value, and tying the timer to the dialog drops the callback if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &d, [&d, edits, closeWith] {
        edits();
        closeWith->click();
    });
    return d.ShowDialog();
}

}  // namespace

TEST(PropertyEditDialog, CancelRestoresEveryEditedValue) {
    SampleSettings s;
    PropertyEditDialog d(&s);
    EXPECT_EQ(d.Text(), "SampleSettings");
    EXPECT_EQ(d.DescriptionLabel()->text(), "Sample Settings");
    EXPECT_EQ(d.Grid()->SelectedObject(), &s);
    EXPECT_EQ(d.ToolStrip()->actions().size(), 1);
    // The command strip sits in the tool strip container's top panel, the
    // grid in its content panel.
    EXPECT_EQ(d.ToolStrip()->parentWidget(), d.TopToolStripPanel());
    EXPECT_EQ(d.TopToolStripPanel()->parentWidget(), d.ToolStripContainer());
    EXPECT_EQ(d.Grid()->parentWidget(), d.ContentPanel());
    EXPECT_EQ(d.ContentPanel()->parentWidget(), d.ToolStripContainer());
    const auto result = RunEdited(d, [&] {
        d.Grid()->SetValue("Host", "first.example");
        // Host is edited twice so that a restore to the previous value, "first.example", would
        // show up; only the value from before the first edit passes.
        d.Grid()->SetValue("Host", "second.example");
        d.Grid()->SetValue("Port", 2525);
        d.Grid()->SetValue("Enabled", false);
    }, d.CancelButtonControl());
    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_EQ(s.Host(), "mail.example.org");
    EXPECT_EQ(s.Port(), 25);
    EXPECT_TRUE(s.Enabled());
}

TEST(PropertyEditDialog, OkKeepsTheEdits) {
    SampleSettings s;
    PropertyEditDialog d(&s);
    const auto result = RunEdited(d, [&] {
        d.Grid()->SetValue("Host", "kept.example");
        d.Grid()->SetValue("Password", "changed");
    }, d.OkButton());
    EXPECT_EQ(result, DialogResult::OK);
    EXPECT_EQ(s.Host(), "kept.example");
    EXPECT_EQ(s.Password(), "changed");
}

TEST(PropertyEditDialog, EscapeCancelsAndRestoresToo) {
    SampleSettings s;
    PropertyEditDialog d(&s);
    QTimer::singleShot(0, &d, [&] {
        d.Grid()->SetValue("Port", 587);
        // The key goes to the dialog, not to its Cancel button, so this covers the keyboard route
        // to the same restore.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(d.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(s.Port(), 25);
}

TEST(PropertyEditDialog, WithoutRestoringCancelIsHidden) {
    SampleSettings s;
    PropertyEditDialog d;
    // Cleared before the view model is set and the dialog shown, so both steps already see the
    // flag as false.
    d.CancelRestores = false;
    d.SetViewModel(static_cast<karvolin::windows::ViewModelBase*>(&s));
    d.Show();
    EXPECT_FALSE(d.CancelButtonControl()->isVisible());
    d.Grid()->SetValue("Port", 99);
    // Even a direct call leaves 99 in place, since edits are not to be undone in this mode.
    d.RestoreEdits();
    EXPECT_EQ(s.Port(), 99);
    d.Close();
}

TEST(PropertyEditDialog, ASelfDescribingViewModelSavesAndCancelsItself) {
    for (bool supportCancel : {false, true}) {
        SelfDescribing vm;
        // Set before the dialog is built, which may read it as early as its constructor.
        vm.supportCancel = supportCancel;
        PropertyEditDialog d(&vm);
        EXPECT_EQ(d.Text(), "Own title");
        EXPECT_EQ(d.DescriptionLabel()->text(), "Own description");
        // A child widget counts as visible only once its window is shown, so the check has to
        // follow Show.
        d.Show();
        EXPECT_EQ(d.CancelButtonControl()->isVisible(), supportCancel);
        d.Close();
    }
    SelfDescribing vm;
    vm.supportCancel = true;
    {
        // The block destroys this dialog before another is built on the same view model.
        PropertyEditDialog d(&vm);
        RunEdited(d, [&] { d.Grid()->SetValue("Name", "x"); }, d.CancelButtonControl());
    }
    EXPECT_EQ(vm.cancels, 1);
    // The edit survives Cancel because the dialog calls the view model's Cancel and restores
    // nothing itself.
    EXPECT_EQ(vm.Name(), "x");  // the view model's own Cancel decides
    {
        PropertyEditDialog d(&vm);
        EXPECT_EQ(RunEdited(d, [] {}, d.OkButton()), DialogResult::OK);
    }
    // One save after two dialogs: OK saved, and the earlier cancel did not.
    EXPECT_EQ(vm.saves, 1);
}

TEST(TextInputView, BindsTextTitleAndCommands) {
    MessageDialogViewModel vm;
    // Set before the view exists, so the checks below prove that binding loads the current values
    // and not just later changes.
    vm.SetText("start");
    vm.SetTitle("Name of the list");
    TextInputView view(&vm);
    EXPECT_EQ(view.TextBox()->text(), "start");
    EXPECT_EQ(view.windowTitle(), "Name of the list");
    EXPECT_EQ(view.ViewModel(), &vm);
    EXPECT_EQ(view.CommandManager()->CommandOf(view.ButtonBar()->OKButton()), vm.CommandOK());
    QTimer::singleShot(0, &view, [&] {
        view.TextBox()->setFocus();
        // Selecting everything makes the typed text replace "start" instead of joining it.
        view.TextBox()->selectAll();
        QTest::keyClicks(view.TextBox(), "typed");
        // Return is pressed inside the text box, so the box must let it through to the OK button,
        // and the typed text must have reached the view model by the time the dialog closes.
        QTest::keyClick(view.TextBox(), Qt::Key_Return);
    });
    EXPECT_EQ(view.ShowDialog(), DialogResult::OK);
    EXPECT_EQ(vm.Text(), "typed");
    EXPECT_EQ(view.ButtonBar()->geometry().height(), 52);
}
