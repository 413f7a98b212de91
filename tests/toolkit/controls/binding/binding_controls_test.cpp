/*
 * Checks bindings between a bound::Sample data object and Qt widgets: held-back and buffered
 * edits, radio groups, enum selectors, a nullable date picker, column read-only rules and error
 * marks. Most tests bind a widget property to a Sample property, change one side and look at the
 * other, counting signals or writes where an echo would go unnoticed. Two helpers act as the user:
 * clickRadio sends a mouse click and typeInto replaces a line edit's text. Widgets have to be
 * shown before they are clicked, and bindings have to exist before a scope or buffer collects
 * them.
 */
#include "tests/toolkit/controls/binding/bound_sample.h"
#include "toolkit/controls/binding/binding_helpers.h"
#include "toolkit/controls/binding/binding_scopes.h"
#include "toolkit/controls/binding/enum_selectors.h"
#include "toolkit/controls/binding/error_provider.h"
#include "toolkit/controls/binding/radio_groups.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace karvolin::windows;
using namespace karvolin::windows::forms;
using bound::Sample;

namespace {
// On the indicator: a radio button takes clicks only there and on its text.
void clickRadio(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// Selecting everything first makes insert replace the old text. Inserting does not end the edit,
// so editingFinished is raised by hand, without focus or a Return key.
void typeInto(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    edit.insert(text);
    QMetaObject::invokeMethod(&edit, "editingFinished");
}
}  // namespace

// The scope holds back writes even for Name, whose binding would otherwise write on each change.
// Save pushes the controls' values to the data and Cancel reads the data back into the controls.
TEST(BindingScopes, ListScopeKeepsEditsInControlsUntilSaveAndCancelRestores) {
    Sample vm;
    vm.SetName("first");
    QWidget form;
    auto* name = new QLineEdit(&form);
    auto* size = new QLineEdit(&form);
    DataBindings::Add(name, "text", &vm, "Name", true, DataSourceUpdateMode::OnPropertyChanged);
    DataBindings::Add(size, "text", &vm, "Size", true);
    BindingListScope scope;
    // Collects the bindings of the form's children, so it comes after both have been added.
    scope.AddTree(&form);
    ASSERT_EQ(scope.Bindings().size(), 2);

    typeInto(*name, "typed");
    typeInto(*size, "12");
    EXPECT_EQ(vm.Name(), "first") << "edits stay in the controls";
    EXPECT_EQ(vm.Size(), 0);
    scope.Cancel();
    // Nothing reached the data, so cancelling shows what it still holds: the name "first" and the
    // untouched size 0.
    EXPECT_EQ(name->text(), "first");
    EXPECT_EQ(size->text(), "0");

    typeInto(*name, "kept");
    typeInto(*size, "7");
    scope.Save();
    EXPECT_EQ(vm.Name(), "kept");
    EXPECT_EQ(vm.Size(), 7);
    typeInto(*name, "dropped");
    scope.Cancel(false);
    EXPECT_EQ(name->text(), "dropped") << "without updateUI the controls keep their text";
}

// Unlike the list scope, the buffer lets each edit through and remembers what to go back to. That
// is the value before the first edit, "one", not the one before the last, "two".
TEST(BindingScopes, EditBufferCancelsToTheFirstValueSinceSaveAfterSeveralWrites) {
    Sample vm;
    vm.SetName("one");
    QLineEdit name;
    DataBindings::Add(&name, "text", &vm, "Name", true, DataSourceUpdateMode::OnPropertyChanged);
    BindingEditBuffer buffer;
    buffer.Add(&name);
    typeInto(name, "two");
    typeInto(name, "three");
    EXPECT_EQ(vm.Name(), "three") << "edits reach the data at once";
    buffer.Cancel();
    EXPECT_EQ(vm.Name(), "one");
    EXPECT_EQ(name.text(), "one");

    typeInto(name, "four");
    // Saving makes "four" the value to return to; without it the cancels below would reach back to
    // "one".
    buffer.Save();
    typeInto(name, "five");
    typeInto(name, "six");
    buffer.Cancel(false);
    EXPECT_EQ(vm.Name(), "four") << "the value shown first since the last save";
    buffer.Cancel();
    EXPECT_EQ(vm.Name(), "four") << "cancelling keeps the records";
}

// Binding copies from the data to the control first, so "control" is overwritten. After that a
// plain setText is enough to write back, with no end of editing.
TEST(BindingHelpers, BindPropertyInitialisesAndFormattingBindingIsOneWay) {
    Sample vm;
    vm.SetName("model");
    QLineEdit edit;
    edit.setText("control");
    BindingHelpers::BindProperty(&edit, "text", &vm, "Name", true);
    EXPECT_EQ(edit.text(), "model");
    edit.setText("back");
    EXPECT_EQ(vm.Name(), "back");

    QLineEdit shown;
    // The function turns the data value into display text, 3 into "3 kB". Such text could not be
    // read back as a number, and this binding does not try.
    DataBindings::Add(&shown, new FormattingBinding("text", &vm, "Size",
                                                    [](const QVariant& v) { return QString("%1 kB").arg(v.toInt()); }));
    vm.SetSize(3);
    EXPECT_EQ(shown.text(), "3 kB");
    // Raises both the text change and the end of editing, and neither may reach the data.
    typeInto(shown, "9");
    EXPECT_EQ(vm.Size(), 3) << "update mode Never";
}

// The objects a and a2 share a name, so a comparison by anything but the pointer would take them
// for equal.
TEST(RadioGroups, FollowTheValueBothWaysAndCompareObjectsByIdentity) {
    Sample vm;
    QObject a, b, a2;
    a.setObjectName("a");
    a2.setObjectName("a");
    b.setObjectName("b");
    QWidget panel;
    auto* ra = new QRadioButton("A", &panel);
    auto* rb = new QRadioButton("B", &panel);
    // A button stands for the value in its Tag property; the group checks the button whose tag
    // matches the current value.
    ra->setProperty("Tag", QVariant::fromValue<QObject*>(&a));
    rb->setProperty("Tag", QVariant::fromValue<QObject*>(&b));
    ra->setGeometry(0, 0, 80, 20);
    rb->setGeometry(0, 30, 80, 20);
    auto* group = new RadioGroupControl(&panel);
    DataBindings::Add(group, "CurrentValue", &vm, "Choice", false, DataSourceUpdateMode::OnPropertyChanged);
    panel.show();
    EXPECT_FALSE(ra->autoExclusive()) << "auto-exclusion off: the group unchecks";
    // Counting starts after the binding is in place, so its first synchronisation is left out.
    int changes = 0;
    QObject::connect(group, &RadioGroupControl::CurrentValueChanged, [&] { ++changes; });

    vm.SetChoice(&b);
    EXPECT_TRUE(rb->isChecked());
    EXPECT_FALSE(ra->isChecked());
    clickRadio(ra);
    EXPECT_EQ(vm.Choice(), &a);
    EXPECT_FALSE(rb->isChecked());
    clickRadio(ra);
    EXPECT_TRUE(ra->isChecked()) << "clicking the checked button leaves it checked";
    // One change came from the model choosing b and one from clicking A; the second click on A
    // added none.
    EXPECT_EQ(changes, 2);

    group->SetCurrentValue(QVariant::fromValue<QObject*>(&a));
    EXPECT_EQ(changes, 2) << "the same object changes nothing";
    group->SetCurrentValue(QVariant::fromValue<QObject*>(&a2));
    EXPECT_EQ(changes, 3) << "an equal-looking but different object is a change";
    EXPECT_FALSE(ra->isChecked()) << "no button carries that object";

    // Buttons added later join the group.
    auto* rc = new QRadioButton("C", &panel);
    rc->setProperty("Tag", 7);
    // Runs after the tag is set, so the group can take in the new button before its value is asked
    // for. The tag 7 also shows that plain values work next to objects.
    QCoreApplication::processEvents();
    group->SetCurrentValue(7);
    EXPECT_TRUE(rc->isChecked());
}

// No group control is involved: setting the value on one button checks the sibling with the
// matching tag.
TEST(RadioGroups, BindableRadioButtonSwitchesItsTarget) {
    QWidget panel;
    auto* on = new BindableRadioButton("on", &panel);
    auto* off = new BindableRadioButton("off", &panel);
    on->setGeometry(0, 0, 80, 20);
    off->setGeometry(0, 30, 80, 20);
    on->setProperty("Tag", 1);
    off->setProperty("Tag", 0);
    auto* target = new QLineEdit(&panel);
    on->SetEnableTarget(target);
    off->SetEnableTarget(target);
    // Both buttons steer the same line edit, so one has to be inverted for them to agree. At value
    // 0 "on" is unchecked and "off" is checked, and both mean disabled; without the inversion they
    // would pull opposite ways.
    off->SetInvertEnable(true);
    panel.show();
    on->SetCurrentValue(0);
    EXPECT_TRUE(off->isChecked());
    EXPECT_FALSE(target->isEnabled());
    clickRadio(on);
    EXPECT_TRUE(target->isEnabled());
    EXPECT_FALSE(off->isChecked());
}

// Setting the type selects the enum's first value, Legacy, even when it is marked obsolete and has
// no button.
TEST(EnumSelectors, RadioSelectorWithHiddenObsoleteFirstValueSelectsIt) {
    EnumInfo::Describe(Sample::Priority::Legacy, "Old style", true);
    EnumInfo::Describe(Sample::Priority::High, "Before everything");
    struct Case {
        bool hide, describe;
        QStringList texts;
    };
    // The second case shows descriptions; Low and Normal have none and fall back to their names.
    const Case cases[] = {
        {true, false, {"Low", "Normal", "High"}},
        {false, true, {"Old style", "Low", "Normal", "Before everything"}},
    };
    for (const Case& c : cases) {
        EnumRadioSelector sel;
        sel.SetHideObsolete(c.hide);
        sel.SetShowDescriptions(c.describe);
        // Connected before the type is set, so the one expected change is the selection of the
        // first value.
        int changes = 0;
        QObject::connect(&sel, &EnumRadioSelector::SelectedItemChanged, [&] { ++changes; });
        sel.SetValueType(QMetaType::fromType<Sample::Priority>());
        QStringList texts;
        for (QRadioButton* b : sel.Buttons())
            texts << b->text();
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(sel.SelectedItem().value<Sample::Priority>(), Sample::Priority::Legacy);
        EXPECT_EQ(changes, 1);
        if (c.hide)
            for (QRadioButton* b : sel.Buttons())
                EXPECT_FALSE(b->isChecked()) << "no button shows the hidden value";
    }
    EnumRadioSelector sel;
    // A type that is not an enum is refused with an exception.
    EXPECT_THROW(sel.SetValueType(QMetaType::fromType<int>()), std::invalid_argument);
}

// The value type is not set here: the selector takes it from the bound property, then builds its
// buttons and shows the model's value.
TEST(EnumSelectors, RadioSelectorBoundTakesItsTypeAndWritesClicks) {
    Sample vm;
    vm.SetLevel(Sample::Priority::High);
    EnumRadioSelector sel;
    sel.resize(200, 120);
    DataBindings::Add(&sel, "SelectedItem", &vm, "Level", false, DataSourceUpdateMode::OnPropertyChanged);
    sel.show();
    ASSERT_EQ(sel.ValueType(), QMetaType::fromType<Sample::Priority>());
    EXPECT_EQ(sel.SelectedItem().value<Sample::Priority>(), Sample::Priority::High);
    // Obsolete values are not hidden here, so the buttons are Legacy, Low, Normal and High, and
    // index 3 below is High.
    QRadioButton* low = sel.Buttons()[1];
    clickRadio(low);
    EXPECT_EQ(vm.Level(), Sample::Priority::Low);
    EXPECT_FALSE(sel.Buttons()[3]->isChecked());
}

// A flags value is shown as one check mark per enum value, and a composite is marked when all its
// bits are set. Setting those marks also raises item changes, which must not be taken for the
// user's and written back.
TEST(EnumSelectors, FlagsListShowsTheValueWithoutWritingBack) {
    Sample vm;
    vm.SetRights(Sample::ReadWrite);
    EnumCheckedListBox box;
    DataBindings::Add(&box, "Value", &vm, "Rights", false, DataSourceUpdateMode::OnPropertyChanged);
    box.show();
    // The rows are None, Read, Write, ReadWrite and Delete; the indexes used further down rely on
    // this order.
    ASSERT_EQ(box.count(), 5);
    auto checked = [&] {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            if (box.item(i)->checkState() == Qt::Checked)
                out << box.item(i)->text();
        return out;
    };
    EXPECT_EQ(checked(), (QStringList{"Read", "Write", "ReadWrite"}));
    // Taken after the binding is made, so writes from setting it up are not counted.
    const int writes = vm.rightsWrites;
    struct Case {
        Sample::Access value;
        QStringList checked;
    };
    const Case cases[] = {
        {Sample::Read, {"Read"}},  // the composite ReadWrite loses its mark: still 1, not 0
        {Sample::Access(), {"None"}},
        {Sample::Access(Sample::Write | Sample::Delete), {"Write", "Delete"}},
    };
    for (const Case& c : cases) {
        vm.SetRights(c.value);
        EXPECT_EQ(EnumInfo::ToInt(box.Value()), int(c.value));
        EXPECT_EQ(int(vm.Rights()), int(c.value)) << "setting the marks wrote nothing back";
        EXPECT_EQ(checked(), c.checked);
    }
    EXPECT_EQ(vm.rightsWrites, writes + 3) << "only the model's own three sets";

    box.item(1)->setCheckState(Qt::Checked);  // the user checks Read
    // The last case left Write and Delete. Adding Read completes the composite, so ReadWrite gets
    // its mark without being clicked.
    EXPECT_EQ(int(vm.Rights()), int(Sample::Read | Sample::Write | Sample::Delete));
    EXPECT_EQ(checked(), (QStringList{"Read", "Write", "ReadWrite", "Delete"}));
    box.item(3)->setCheckState(Qt::Unchecked);  // and unchecks ReadWrite
    // Unchecking the composite removes both of its bits, and only Delete is left.
    EXPECT_EQ(int(vm.Rights()), int(Sample::Delete));
}

// The binding writes on each selection change, so a passing selection during a refill would end up
// in the model if the combo let it out.
TEST(EnumSelectors, EnumComboWritesAtOnceButNotWhileItsListIsReplaced) {
    Sample vm;
    vm.SetLevel(Sample::Priority::Normal);
    EnumComboBox combo;
    DataBindings::Add(&combo, "SelectedItem", &vm, "Level", false, DataSourceUpdateMode::OnPropertyChanged);
    combo.show();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), "Normal");
    combo.setCurrentIndex(3);
    EXPECT_EQ(vm.Level(), Sample::Priority::High);
    // Refilling takes away the current item for a moment; the selection has to be found again by
    // value, as its row may have moved.
    combo.SetSortValues(true);  // refills the list
    EXPECT_EQ(vm.Level(), Sample::Priority::High);
    EXPECT_EQ(combo.currentText(), "High");
}

// The check box decides between a date and no value. The editor keeps its date while disabled, so
// checking the box again brings back the same moment.
TEST(EnumSelectors, NullableDatePickerEmptyWhileUnchecked) {
    Sample vm;
    NullableDateTimePicker picker;
    DataBindings::Add(&picker, "NullableValue", &vm, "Due", false, DataSourceUpdateMode::OnPropertyChanged);
    EXPECT_FALSE(picker.CheckBox()->isChecked());
    const QDateTime when(QDate(2027, 1, 5), QTime(9, 30));
    vm.SetDue(when);
    EXPECT_TRUE(picker.CheckBox()->isChecked());
    EXPECT_EQ(picker.Editor()->dateTime(), when);
    picker.CheckBox()->setChecked(false);
    // An invalid variant is how the empty date reaches the model.
    EXPECT_FALSE(vm.Due().isValid());
    EXPECT_FALSE(picker.Editor()->isEnabled());
    picker.CheckBox()->setChecked(true);
    EXPECT_EQ(vm.Due().toDateTime(), when);
}

// A column is read-only through its own flag or through the bound member, which is looked up by
// name in the meta object passed in.
TEST(BindingInfoColumns, ReadOnlyWhenSetOrTheMemberCannotBeWritten) {
    BindableTextBoxColumn name("Name");
    name.ColumnBindingInfo().DataMember = "Name";
    EXPECT_FALSE(name.ReadOnly(&Sample::staticMetaObject));
    name.SetReadOnlyFlag(true);
    EXPECT_TRUE(name.ReadOnly(&Sample::staticMetaObject));
    BindableLinkColumn title("Title");
    title.ColumnBindingInfo().DataMember = "objectName";
    EXPECT_FALSE(title.ReadOnly(&QObject::staticMetaObject));
    BindableCheckBoxColumn fixed;
    // This names a C++ static member, not a Qt property, so the lookup finds nothing and the
    // column stays editable.
    fixed.ColumnBindingInfo().DataMember = "staticMetaObject";
    EXPECT_FALSE(fixed.ReadOnly(&Sample::staticMetaObject)) << "unknown members are not read-only";
}

// The provider follows the binding source: for each bound control it shows the error the current
// data object reports for that control's property.
TEST(ErrorProvider, MarkComesAndGoesWithTheDataObjectsErrors) {
    Sample vm;
    vm.SetName("ok");
    // The controls bind to the source instead of to vm, so the data object can be exchanged at the
    // end without binding again.
    BindingSource source;
    source.SetDataSource(&vm);
    QWidget form;
    form.resize(300, 100);
    auto* name = new QLineEdit(&form);
    name->setGeometry(10, 10, 150, 24);
    auto* size = new QLineEdit(&form);
    size->setGeometry(10, 50, 150, 24);
    DataBindings::Add(name, "text", &source, "Name", true, DataSourceUpdateMode::OnPropertyChanged);
    DataBindings::Add(size, "text", &source, "Size", true, DataSourceUpdateMode::OnPropertyChanged);
    ErrorProvider errors;
    errors.SetContainerControl(&form);
    errors.SetDataSource(&source);
    form.show();
    EXPECT_EQ(errors.MarkOf(name), nullptr);

    typeInto(*name, "  ");  // through the control: the data object now reports an error
    QWidget* mark = errors.MarkOf(name);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->toolTip(), "A name is required");
    EXPECT_TRUE(mark->isVisible());
    // QRect::right() is one less than left plus width, hence the + 1: the edit spans 10 to 159, so
    // the mark starts at 160 plus the padding.
    EXPECT_EQ(mark->geometry().left(), name->geometry().right() + 1 + errors.Padding()) << "beside the control";
    const QImage img = form.grab().toImage();
    const QColor centre = img.pixelColor(mark->geometry().center() + QPoint(-4, 0));
    EXPECT_GT(centre.red(), 180);
    EXPECT_LT(centre.green(), 80) << "the red mark is drawn";
    EXPECT_EQ(errors.MarkOf(size), nullptr);

    // Set on the model, not typed: the provider has to pick up errors whichever side they come
    // from.
    vm.SetSize(-1);
    EXPECT_EQ(errors.GetError(size), "The size cannot be negative");
    vm.SetName("fixed");
    EXPECT_EQ(errors.MarkOf(name), nullptr) << "the mark goes with the error";
    EXPECT_EQ(errors.GetError(name), "");

    // The edit moves while it has no mark, so the next one must be placed by the current geometry.
    // SetError works next to the data's own errors, and an empty text takes the mark away.
    name->move(10, 60);
    errors.SetError(name, "Set directly");
    EXPECT_EQ(errors.MarkOf(name)->toolTip(), "Set directly");
    EXPECT_EQ(errors.MarkOf(name)->geometry().center().y(), name->geometry().center().y());
    errors.SetError(name, {});
    EXPECT_EQ(errors.MarkOf(name), nullptr);

    // Another current object: its errors count.
    Sample other;
    source.SetDataSource(&other);
    // A new Sample has an empty name and size 0, so the name is now in error. The old object still
    // holds size -1, so the empty size error proves that it no longer counts.
    EXPECT_EQ(errors.GetError(name), "A name is required");
    EXPECT_EQ(errors.GetError(size), "");
}

// Selection and check marks are separate states in this list, and only the selection is bound.
TEST(EnumSelectors, SelectableCheckedListSelectionIsBindableApartFromItsChecks) {
    Sample vm;
    SelectableCheckedListBox box;
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    box.SetItems({"red", "green", "blue"});
    DataBindings::Add(&box, "SelectedItem", &vm, "Name", false, DataSourceUpdateMode::OnPropertyChanged);
    QStringList order;
    QObject::connect(&box, &SelectableCheckedListBox::SelectedItemChanged, [&] { order << "item"; });
    QObject::connect(&box, &SelectableCheckedListBox::SelectedObjectChanged, [&] { order << "object"; });
    QObject::connect(&box, &SelectableCheckedListBox::SelectedSingleObjectChanged, [&] { order << "single"; });
    QObject::connect(&box, &SelectableCheckedListBox::SelectedObjectsViewChanged, [&] { order << "view"; });
    vm.SetName("green");
    EXPECT_EQ(box.SelectedItem(), QVariant("green"));
    // One change of selection raises each of the four signals once, in this order, which the
    // string list records.
    EXPECT_EQ(order, (QStringList{"item", "object", "single", "view"}));
    box.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(vm.Name(), "green") << "a check mark is no selection";
    // In multi-selection mode the command is what makes "red" replace "green" instead of joining
    // it.
    box.setCurrentItem(box.item(0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(vm.Name(), "red");
    box.SelectAll();
    // With three rows selected there is no single object, so the answer is an invalid variant and
    // not the first row.
    EXPECT_FALSE(box.SelectedSingleObject().isValid());
    // The view of the selected objects can be read and observed, but setting it throws.
    EXPECT_THROW(box.SetSelectedObjectsView({"red"}), std::logic_error);
}
