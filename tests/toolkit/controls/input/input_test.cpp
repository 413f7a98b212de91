// Input controls: text compaction, the number box, the cue, path boxes,
// check boxes, combo boxes, pickers and browse buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "foundation/framework/check.h"
#include "foundation/viewmodel/binding.h"
#include "tests/testkit/scripted_services.h"
#include "toolkit/controls/input/browse_buttons.h"
#include "toolkit/controls/input/check_boxes.h"
#include "toolkit/controls/input/combo_boxes.h"
#include "toolkit/controls/input/ellipsis.h"
#include "toolkit/controls/input/text_boxes.h"
#include "toolkit/controls/input/up_down_pickers.h"
#include "toolkit/controls/popups/popup.h"

using namespace karvolin::windows::forms;
using karvolin::framework::ArgumentNullError;

namespace {

QFont DejaVu12() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

}  // namespace

TEST(Ellipsis, CompactWithDejaVuSansMetrics) {
    using E = EllipsisFormat;
    const QString path = QStringLiteral("/home/user/documents/projects/pellumo/report.txt");
    const QString fox = QStringLiteral("The quick brown fox jumps over the lazy dog");
    struct Case {
        QString text;
        int width;
        EllipsisFormat options;
        QString expected;
    };
    const Case cases[] = {
        // Path and Middle: the root and the file name stay whole.
        {path, 200, E::Path | E::Middle, QStringLiteral("/home/user...s/pellumo/report.txt")},
        {path, 120, E::Path | E::Middle, QStringLiteral("/ho...mo/report.txt")},
        // Nothing of the directory fits: root, marker and name, or without the root.
        {path, 60, E::Path | E::Middle, QStringLiteral(".../report.txt")},
        {path, 200, E::Path | E::End, QStringLiteral("/home/user/documen.../report.txt")},
        {QStringLiteral("report.txt"), 30, E::Path | E::Middle, QStringLiteral("report.txt")},
        {QStringLiteral("docs/a/b/c/readme.md"), 90, E::Path | E::Start, QStringLiteral(".../readme.md")},
        // A text that fits, and None, are left alone.
        {QStringLiteral("short.txt"), 200, E::End, QStringLiteral("short.txt")},
        {fox, 100, E::None, fox},
        {fox, 100, E::Path | E::Word, fox},
        {QString(), 10, E::End, QString()},
        {fox, 120, E::End, QStringLiteral("The quick brown f...")},
        {fox, 120, E::End | E::Word, QStringLiteral("The quick brown...")},
        {fox, 120, E::Start, QStringLiteral("... over the lazy dog")},
        {fox, 120, E::Start | E::Word, QStringLiteral("...over the lazy dog")},
        {fox, 120, E::Middle, QStringLiteral("The quick...lazy dog")},
        {fox, 8, E::End, QStringLiteral("...")},
    };
    QLineEdit box;
    box.setFont(DejaVu12());
    const QFontMetrics metrics(box.font());
    for (const auto& c : cases) {
        box.resize(c.width, 20);
        const QString got = Ellipsis::Compact(c.text, &box, c.options);
        EXPECT_EQ(got, c.expected) << c.text.toStdString() << " @" << c.width << " options " << int(c.options);
        if (got != Ellipsis::Marker && got != c.text && !got.startsWith(QStringLiteral(".../"))) {
            EXPECT_LE(metrics.horizontalAdvance(got), c.width) << got.toStdString();
        }
    }
    try {
        Ellipsis::Compact(fox, nullptr, E::End);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.Parameter(), "ctrl");
    }
}

// ---- number box

namespace {

struct NumberCase {
    const char* input;
    const char* expected;
};

class NumberBox : public ::testing::Test {
protected:
    void SetUp() override {
        box.SetAllowNegative(true);
        box.SetAllowDecimal(true);
        box.show();
    }
    void Paste(const QString& clip) {
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }
    NumericTextBox box;
};

}  // namespace

TEST_F(NumberBox, TypedSequences) {
    const NumberCase cases[] = {
        {"-12.5", "-12.5"}, {"1.2.3", "1.23"}, {"--5", "-5"}, {"12a", "12"},
        {"5-", "5"},        {".5", ".5"},      {"-.", "-."},  {"0-1.2-", "01.2"},
    };
    for (const auto& c : cases) {
        box.clear();
        QTest::keyClicks(&box, QString::fromLatin1(c.input));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected)) << c.input;
    }
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("-12.5"));
    EXPECT_DOUBLE_EQ(box.DecimalValue(), -12.5);
    EXPECT_EQ(box.IntValue(), 0);  // not a whole number
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.IntValue(), -12);
}

TEST_F(NumberBox, OptionsOffRefuseSignAndSeparator) {
    box.SetAllowNegative(false);
    box.SetAllowDecimal(false);
    QTest::keyClicks(&box, QStringLiteral("-1.5"));
    EXPECT_EQ(box.text(), QStringLiteral("15"));
    Paste(QStringLiteral("-2"));
    EXPECT_EQ(box.text(), QStringLiteral("15"));
}

TEST_F(NumberBox, PastedSequencesChangeNothingUnlessTheResultIsANumber) {
    struct Case {
        const char* before;
        int selectionStart, selectionLength;  // -1: the caret at the end
        const char* clip;
        const char* expected;
    };
    const Case cases[] = {
        {"", -1, 0, "-12.5", "-12.5"},
        {"", -1, 0, "1.2.3", ""},
        {"", -1, 0, "--5", ""},
        {"", -1, 0, "12a", ""},
        {"34", -1, 0, "-1", "34"},    // a sign after the start
        {"-3", -1, 0, ".5", "-3.5"},  // one separator
        {"1.5", -1, 0, ".2", "1.5"},  // a second one
        {"1.5", 0, 3, "-2.25", "-2.25"},
        {"34", 0, 2, "12a", "34"},  // refused: the selected text stays, selected
        {"98", 1, 1, "-", "98"},
    };
    for (const auto& c : cases) {
        box.setText(QString::fromLatin1(c.before));
        if (c.selectionStart >= 0)
            box.setSelection(c.selectionStart, c.selectionLength);
        else
            box.end(false);
        Paste(QString::fromLatin1(c.clip));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected)) << c.before << " + " << c.clip;
        if (c.selectionStart >= 0 && QString::fromLatin1(c.expected) == QString::fromLatin1(c.before)) {
            EXPECT_EQ(box.selectionStart(), c.selectionStart) << c.clip;
            EXPECT_EQ(box.selectedText().size(), c.selectionLength) << c.clip;
        }
    }
}

// ---- cue

TEST(CueTextBox, ShowsWhileEmptyAndUnfocusedHidesOnFocusAndTyping) {
    QWidget window;
    auto* box = new CueTextBox(&window);
    box->setGeometry(10, 10, 200, 24);
    box->SetCueText(QStringLiteral("Search"));
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 40, 200, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QLabel* cue = box->Overlay()->Label();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->text(), QStringLiteral("Search"));
    EXPECT_TRUE(cue->font().italic());
    EXPECT_TRUE(cue->isVisible());

    box->setFocus();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(cue->isVisible());
    other->setFocus();
    EXPECT_TRUE(cue->isVisible());

    // Without HideCueOnFocus the cue stays on focus and goes with typing.
    box->SetHideCueOnFocus(false);
    box->setFocus();
    EXPECT_TRUE(cue->isVisible());
    QTest::keyClicks(box, QStringLiteral("ab"));
    EXPECT_FALSE(cue->isVisible());
    other->setFocus();
    EXPECT_FALSE(cue->isVisible());  // text remains
    box->clear();
    EXPECT_TRUE(cue->isVisible());

    // A click on the cue focuses the box.
    QTest::mouseClick(cue, Qt::LeftButton);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(cue->isVisible());
}

// ---- enter key and password

TEST(TextBoxes, EnterRunsTheActionOrMovesOnAndThePasswordFollowsItsBox) {
    QWidget window;
    auto* first = new EnterKeyTextBox(&window);
    auto* second = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus());  // not handled: the base handling
    first->SetHandleEnterKey(true);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    int ran = 0;
    first->EnterAction = [&] { ++ran; };
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Enter);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(first->hasFocus());

    PasswordTextBox password;
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    QCheckBox show;
    password.SetShowPasswordCheckBox(&show);
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    show.setChecked(true);
    EXPECT_EQ(password.echoMode(), QLineEdit::Normal);
    QCheckBox other;
    password.SetShowPasswordCheckBox(&other);
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    show.setChecked(false);
    show.setChecked(true);  // no longer followed
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
}

// ---- path box

TEST(PathTextBox, ShowsTheFullTextOnlyWhileFocusedAndOffersTheFormats) {
    QWidget window;
    auto* box = new PathTextBox(&window);
    box->setFont(DejaVu12());
    box->setGeometry(10, 10, 120, 24);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 40, 120, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    const QString path = QStringLiteral("/home/user/documents/projects/pellumo/report.txt");
    QSignalSpy changed(box, &PathTextBox::AutoEllipsisChanged);
    box->SetAutoEllipsis(EllipsisFormat::Path | EllipsisFormat::Middle);
    EXPECT_EQ(changed.count(), 1);
    box->SetText(path);
    EXPECT_TRUE(box->IsEllipsed());
    EXPECT_EQ(box->text(), QStringLiteral("/ho...mo/report.txt"));
    EXPECT_EQ(box->toolTip(), path);
    box->setFocus();
    EXPECT_EQ(box->text(), path);
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    other->setFocus();
    EXPECT_EQ(box->FullText(), path.chopped(1));
    EXPECT_NE(box->text(), box->FullText());

    std::unique_ptr<QMenu> menu(box->CreateContextMenu());
    QMenu* sub = menu->actions().last()->menu();
    ASSERT_NE(sub, nullptr);
    QStringList checked;
    for (QAction* a : sub->actions())
        if (a->isChecked())
            checked << a->text();
    EXPECT_EQ(checked, QStringList({QStringLiteral("Center"), QStringLiteral("Path ellipsis")}));
    struct Step {
        int command;
        int expected;
    };
    const Step steps[] = {{PathTextBox::SetStart, 6}, {PathTextBox::ToggleWord, 14}, {PathTextBox::SetEnd, 13},
                          {PathTextBox::TogglePath, 9}, {PathTextBox::SetMiddle, 11}, {PathTextBox::SetNone, 0}};
    for (const auto& s : steps) {
        box->RunCommand(s.command);
        EXPECT_EQ(int(box->AutoEllipsis()), s.expected) << s.command;
    }
    EXPECT_EQ(box->text(), box->FullText());  // None never shortens
    EXPECT_FALSE(box->IsEllipsed());
}

// ---- check boxes

TEST(CheckBoxes, ControllingBoxDrivesItsTarget) {
    QWidget target;
    QLineEdit edit;
    ControllingCheckBox box;
    box.SetTargetControl(&target);
    EXPECT_FALSE(target.isEnabled());  // unchecked
    box.setChecked(true);
    EXPECT_TRUE(target.isEnabled());
    box.SetInvertTarget(true);
    EXPECT_FALSE(target.isEnabled());
    box.SetTargetControl(&edit);
    box.SetTargetProperty(QStringLiteral("readOnly"));
    EXPECT_FALSE(edit.isReadOnly());
    box.setChecked(false);
    EXPECT_TRUE(edit.isReadOnly());
    box.setChecked(true);
    box.SetUncheckWhenDisabled(true);
    box.setEnabled(false);
    EXPECT_FALSE(box.isChecked());
}

TEST(CheckBoxes, ValueBoxStandsForOneFlag) {
    ValueCheckBox box;
    box.SetFlagValue(4);
    QSignalSpy changed(&box, &ValueCheckBox::ValueChanged);
    box.SetValue(5);
    EXPECT_TRUE(box.isChecked());
    box.setChecked(false);
    EXPECT_EQ(box.Value().toInt(), 1);
    box.setChecked(true);
    EXPECT_EQ(box.Value().toInt(), 5);
    EXPECT_EQ(box.Value().metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(changed.count(), 3);
    box.SetValue(5);
    EXPECT_EQ(changed.count(), 3);
}

TEST(CheckBoxes, SettingTheValueOfACompositeFlagWritesNothingBack) {
    ValueCheckBox box;
    box.SetFlagValue(6);  // two bits
    box.SetValue(7);
    EXPECT_TRUE(box.isChecked());
    box.SetValue(2);  // only one of the two bits: unchecked, value kept
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.Value().toInt(), 2);
}

namespace {
class FlagsHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Options READ Options WRITE SetOptions NOTIFY OptionsChanged)
public:
    int Options() const { return options_; }
    void SetOptions(int v) {
        if (v != options_) {
            options_ = v;
            emit OptionsChanged();
        }
    }
signals:
    void OptionsChanged();

private:
    int options_ = 0;
};
}  // namespace

TEST(CheckBoxes, ValueBoxesBoundToOneValue) {
    FlagsHolder holder;
    holder.SetOptions(5);
    ValueCheckBox one, four;
    one.SetFlagValue(1);
    four.SetFlagValue(4);
    using karvolin::windows::DataBindings;
    using karvolin::windows::DataSourceUpdateMode;
    DataBindings::Add(&one, QStringLiteral("Value"), &holder, QStringLiteral("Options"), false,
                      DataSourceUpdateMode::OnPropertyChanged);
    DataBindings::Add(&four, QStringLiteral("Value"), &holder, QStringLiteral("Options"), false,
                      DataSourceUpdateMode::OnPropertyChanged);
    EXPECT_TRUE(one.isChecked());
    EXPECT_TRUE(four.isChecked());
    four.setChecked(false);
    EXPECT_EQ(holder.Options(), 1);
    EXPECT_TRUE(one.isChecked());
    holder.SetOptions(4);
    EXPECT_FALSE(one.isChecked());
    EXPECT_TRUE(four.isChecked());
}

// ---- combo boxes

TEST(ComboBoxes, PopupComboBoxDoesNotReopenFromTheClickThatClosedIt) {
    qint64 now = 10'000;
    QWidget window;
    window.setGeometry(100, 100, 300, 100);
    auto* combo = new PopupComboBox(&window, [&now] { return now; });
    combo->setGeometry(10, 10, 150, 24);
    window.show();
    auto* list = new QWidget;
    list->resize(150, 100);
    combo->SetDropDownControl(list);
    Popup* popup = combo->DropDown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Content(), list);

    now += 200;  // just after construction: not yet
    combo->showPopup();
    EXPECT_FALSE(popup->isVisible());
    now += 100;  // the recorded time went one second back
    combo->showPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y());

    // A click on the box's arrow closes the popup; the box sees the same
    // press at once and must not reopen it.
    now += 1000;
    combo->hidePopup();
    EXPECT_FALSE(popup->isVisible());
    now += 50;
    combo->showPopup();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(combo->hasFocus() || !window.isActiveWindow());
    now += 100;  // the next click opens it
    combo->showPopup();
    EXPECT_TRUE(popup->isVisible());

    // A real press on the box while it is open goes to the popup first,
    // which closes and stays closed; a later click opens it again.
    now += 1000;
    QWindow* handle = window.windowHandle();
    const QPoint arrow = combo->mapTo(&window, QPoint(140, 12));
    QTest::mouseClick(handle, Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(popup->isVisible());
    now += 600;
    QTest::mouseClick(handle, Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(popup->isVisible());
    combo->hidePopup();

    // A new control replaces (and disposes) the previous popup.
    QPointer<QWidget> old = list;
    QPointer<Popup> oldPopup = popup;
    combo->SetDropDownControl(new QWidget);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(oldPopup.isNull());
    EXPECT_NE(combo->DropDown(), nullptr);
}

TEST(ComboBoxes, ImageKeyComboBoxLoadsItsImagesAndSelectsByIndex) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue = red;
    blue.fill(Qt::blue);
    ImageKeyComboBox combo;
    combo.addItem(QStringLiteral("old"));
    combo.LoadImages({{QStringLiteral("red"), red}, {QStringLiteral("blue"), blue}});
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.ItemAt(0).ImageIndex, -1);
    EXPECT_EQ(combo.ItemAt(2).Text, QStringLiteral("blue"));
    combo.SetSelectedImageIndex(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("blue"));
    EXPECT_EQ(combo.SelectedImageIndex(), 1);
    combo.SetSelectedImageIndex(7);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectedImageIndex(), -1);

    // The closed box shows the chosen item's image.
    combo.resize(150, 24);
    combo.SetSelectedImageIndex(0);
    const QImage shot = combo.grab().toImage();
    bool sawRed = false;
    for (int x = 0; x < 40 && !sawRed; ++x)
        sawRed = shot.pixelColor(x, 12) == QColor(Qt::red);
    EXPECT_TRUE(sawRed);
}

TEST(ComboBoxes, ImageComboBoxTextsComeFromTheSelectorThenTheDisplayMember) {
    ImageComboBox combo;
    QObject named;
    named.setObjectName(QStringLiteral("from-object"));
    combo.addItem(QStringLiteral("plain"));
    combo.addItem(QStringLiteral("object"), QVariant::fromValue(&named));
    EXPECT_EQ(combo.TextOf(0), QStringLiteral("plain"));
    combo.SetDisplayMember(QStringLiteral("objectName"));
    EXPECT_EQ(combo.TextOf(1), QStringLiteral("from-object"));
    combo.TextSelector = [](const QVariant& item) { return QStringLiteral("<%1>").arg(item.toString()); };
    EXPECT_EQ(combo.TextOf(0), QStringLiteral("<plain>"));
    EXPECT_TRUE(combo.ImageOf(0).isNull());
    combo.ImageSelector = [](const QVariant&) { return QImage(8, 8, QImage::Format_ARGB32); };
    EXPECT_EQ(combo.ImageOf(1).size(), QSize(8, 8));
}

// ---- pickers

TEST(Pickers, TrackBarAndUpDownFollowEachOtherWithinTheirRanges) {
    NumericTrackBar bar;
    bar.setRange(0, 50);
    QDoubleSpinBox upDown;
    upDown.setRange(10, 100);
    bar.SetUpDown(&upDown);
    upDown.setValue(30);
    EXPECT_EQ(bar.value(), 30);
    upDown.setValue(80);
    EXPECT_EQ(bar.value(), 50);
    bar.setValue(5);
    EXPECT_DOUBLE_EQ(upDown.value(), 10);

    IntegerUpDown integer;
    EXPECT_EQ(integer.IntValue(), 0);
    integer.SetIntValue(42);
    EXPECT_DOUBLE_EQ(integer.value(), 42);
}

TEST(Pickers, TimeOfDayPickerLimitsAndUncheckedTime) {
    TimeOfDayPicker picker;
    picker.SetMinTime(QTime(8, 0));
    picker.SetMaxTime(QTime(18, 30));
    picker.SetTime(QTime(7, 0, 0, 500));
    EXPECT_EQ(picker.Time(), QTime(8, 0));
    picker.SetTime(QTime(12, 15, 30, 250));
    EXPECT_EQ(picker.Time(), QTime(12, 15, 30));
    picker.SetUncheckedTime(QTime(9, 0));
    EXPECT_EQ(picker.EffectiveTime(), QTime(12, 15, 30));
    picker.SetChecked(false);
    EXPECT_EQ(picker.EffectiveTime(), QTime(9, 0));
}

// ---- browse buttons

TEST(BrowseButtons, TheChosenPathGoesToTheTarget) {
    karvolin::testkit::ScopedScriptedDialogs dialogs;
    QLineEdit target;
    OpenFileBrowseButton open;
    dialogs.Service().QueueFiles({QStringLiteral("/tmp/a.csv")});
    open.click();  // no target: no dialog
    EXPECT_TRUE(target.text().isEmpty());
    open.SetTargetControl(&target);
    open.Filters = {{QStringLiteral("Lists"), {QStringLiteral("*.csv"), QStringLiteral("*.txt")}}};
    EXPECT_EQ(open.EffectiveFilter(), QStringLiteral("Lists|*.csv;*.txt"));
    open.click();
    EXPECT_EQ(target.text(), QStringLiteral("/tmp/a.csv"));
    dialogs.Service().QueueCancel();
    open.click();
    EXPECT_EQ(target.text(), QStringLiteral("/tmp/a.csv"));

    SaveFileBrowseButton save;
    save.SetTargetControl(&target);
    save.SetTargetProperty(QStringLiteral("placeholderText"));
    dialogs.Service().QueueFiles({QStringLiteral("/tmp/out.csv")});
    save.click();
    EXPECT_EQ(target.placeholderText(), QStringLiteral("/tmp/out.csv"));
    EXPECT_EQ(open.text(), QStringLiteral("Browse"));
}

#include "input_test.moc"
