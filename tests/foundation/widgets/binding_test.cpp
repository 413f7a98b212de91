#include "foundation/viewmodel/binding.h"
#include "tests/foundation/widgets/sample_view_model.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace karvolin::windows;
using sample::JobViewModel;

namespace {
void finishEditing(QLineEdit& edit) { QMetaObject::invokeMethod(&edit, "editingFinished"); }
}  // namespace

TEST(Binding, BothWaysOnPropertyChangedWithoutEchoOrLoop) {
    JobViewModel vm;
    vm.SetSubject(QStringLiteral("Hello"));
    const int writesBefore = vm.subjectWrites;
    QLineEdit edit;
    DataBindings::Add(&edit, "text", &vm, "Subject", true, DataSourceUpdateMode::OnPropertyChanged);
    EXPECT_EQ(edit.text(), QStringLiteral("Hello")) << "attaching reads the value";

    edit.setCursorPosition(2);
    edit.insert(QStringLiteral("X"));  // the user types at the caret
    EXPECT_EQ(vm.Subject(), QStringLiteral("HeXllo"));
    EXPECT_EQ(vm.subjectWrites, writesBefore + 1) << "one write per change";
    EXPECT_EQ(edit.cursorPosition(), 3) << "the echo of the change must not reset the text";

    int textChanges = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++textChanges; });
    vm.SetSubject(QStringLiteral("HeXllo"));  // equal: nothing happens
    vm.RaisePropertyChanged(QStringLiteral("Subject"));
    EXPECT_EQ(textChanges, 0) << "an equal value is never set";
    vm.SetSubject(QStringLiteral("From model"));
    EXPECT_EQ(edit.text(), QStringLiteral("From model"));
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(vm.subjectWrites, writesBefore + 2) << "the control's change did not write back again";
}

TEST(Binding, UpdateModesDecideWhenTheControlWritesBack) {
    struct Case {
        DataSourceUpdateMode mode;
        bool afterTyping;
        bool afterEditingFinished;
        bool afterValidate;
    };
    const Case cases[] = {
        {DataSourceUpdateMode::OnPropertyChanged, true, true, true},
        {DataSourceUpdateMode::OnValidation, false, true, true},
        {DataSourceUpdateMode::Never, false, false, false},
    };
    for (const Case& c : cases) {
        const int mode = static_cast<int>(c.mode);
        JobViewModel vm;
        QLineEdit edit;
        Binding* b = DataBindings::Add(&edit, "text", &vm, "Subject", false, c.mode);
        edit.setText(QStringLiteral("one"));
        EXPECT_EQ(vm.Subject() == u"one", c.afterTyping) << mode;
        edit.setText(QStringLiteral("two"));
        finishEditing(edit);
        EXPECT_EQ(vm.Subject() == u"two", c.afterEditingFinished) << mode;
        edit.setText(QStringLiteral("three"));
        b->Validate();
        EXPECT_EQ(vm.Subject() == u"three", c.afterValidate) << mode;
        EXPECT_TRUE(b->WriteValue() || vm.Subject() == u"three") << mode;
        EXPECT_EQ(vm.Subject(), QStringLiteral("three")) << "an explicit write always works, mode " << mode;
    }
}

TEST(Binding, FormatAndParseHooksAndRefusedValues) {
    JobViewModel vm;
    vm.SetPriority(2);
    QLineEdit edit;
    Binding* b = new Binding("text", &vm, "Priority", true, DataSourceUpdateMode::OnValidation);
    b->SetFormatHook([](const QVariant& v) { return QVariant(QStringLiteral("P%1").arg(v.toInt())); });
    b->SetParseHook([](const QVariant& v) { return QVariant(v.toString().remove(u'P')); });
    DataBindings::Add(&edit, b);
    EXPECT_EQ(edit.text(), QStringLiteral("P2"));

    edit.setText(QStringLiteral("P7"));
    finishEditing(edit);
    EXPECT_EQ(vm.Priority(), 7);

    QString failure;
    QObject::connect(b, &Binding::WriteFailed, [&](const QString& why) { failure = why; });
    edit.setText(QStringLiteral("Pseven"));
    finishEditing(edit);
    EXPECT_EQ(vm.Priority(), 7) << "a text that is no number leaves the value";
    EXPECT_FALSE(failure.isEmpty());

    b->SetControlUpdateMode(ControlUpdateMode::Never);
    vm.SetPriority(9);
    EXPECT_EQ(edit.text(), QStringLiteral("Pseven"));
}

TEST(Binding, BindingSourceRebindsWhenItsObjectChanges) {
    BindingSource source;
    source.SetDataSourceType(&JobViewModel::staticMetaObject);
    QLineEdit edit;
    edit.setText(QStringLiteral("designer text"));
    Binding* b = DataBindings::Add(&edit, "text", &source, "Subject", true, DataSourceUpdateMode::OnPropertyChanged);
    EXPECT_EQ(edit.text(), QStringLiteral("designer text")) << "no object yet: nothing read";
    EXPECT_TRUE(BindingUtility::DataProperty(b).isValid()) << "the type already names the member";
    EXPECT_EQ(BindingUtility::ItemType(&source), &JobViewModel::staticMetaObject);

    JobViewModel first, second;
    first.SetSubject(QStringLiteral("first"));
    second.SetSubject(QStringLiteral("second"));
    source.SetDataSource(&first);
    EXPECT_EQ(edit.text(), QStringLiteral("first"));
    source.SetDataSource(&second);
    EXPECT_EQ(edit.text(), QStringLiteral("second"));
    edit.setText(QStringLiteral("typed"));
    EXPECT_EQ(second.Subject(), QStringLiteral("typed"));
    EXPECT_EQ(first.Subject(), QStringLiteral("first")) << "the old object is let go";
    first.SetSubject(QStringLiteral("ignored"));
    EXPECT_EQ(edit.text(), QStringLiteral("typed"));

    EXPECT_EQ(BindingUtility::FindBinding(&edit, QStringLiteral("Text")), b);
    DataBindings::Remove(&edit, b);
    EXPECT_TRUE(DataBindings::Of(&edit).isEmpty());
    edit.setText(QStringLiteral("after remove"));
    EXPECT_EQ(second.Subject(), QStringLiteral("typed"));
    DataBindings::Add(&edit, b);  // re-added, it reads again
    EXPECT_EQ(edit.text(), QStringLiteral("typed"));
}
