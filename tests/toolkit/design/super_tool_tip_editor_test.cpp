// The super tool tip editor through its dialog: the presets as the preview
// paints them, what the editor hands back for each way out, the three-state
// visibility boxes, and that a chosen middle colour survives OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"
#include "toolkit/controls/tooltips/super_tool_tip_provider.h"
#include "toolkit/design/super_tool_tip_editor.h"
#include "toolkit/design/super_tool_tip_presets.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::Form;

namespace {

// The starting point the later checks rely on: the footer separator is on, the header separator
// stays off, and of the colours only the first is set here, so the middle one is still invalid.
std::shared_ptr<SuperToolTipInfo> Sample() {
    auto info = std::make_shared<SuperToolTipInfo>();
    info->HeaderText = QStringLiteral("Send");
    info->BodyText = QStringLiteral("Starts the run.");
    info->Style()->ShowFooterSeparator = true;
    info->Style()->BackColorBegin = QColor(10, 20, 30);
    return info;
}

// Runs the editor on value while step drives its dialog once it is open.
std::shared_ptr<SuperToolTipInfo> EditWith(std::shared_ptr<SuperToolTipInfo> value,
                                           std::function<void(SuperToolTipEditorForm&)> step) {
    bool ran = false;
    // EditValue does not return until its dialog is closed, so the step has to be queued
    // beforehand. The timer fires inside the dialog's own event loop and finds the editor among
    // the open forms. The step must close the dialog, or the call below does not come back.
    QTimer::singleShot(0, [&] {
        for (Form* f : Form::OpenForms())
            if (auto* editor = qobject_cast<SuperToolTipEditorForm*>(f)) {
                ran = true;
                step(*editor);
                return;
            }
    });
    auto result = SuperToolTipEditor::EditValue(nullptr, value);
    // Guards against a result that was reached without the step having driven an editor.
    EXPECT_TRUE(ran);
    return result;
}

QImage Grab(QWidget* w) { return w->grab().toImage(); }

// Compares channel by channel, with the tolerance itself still allowed. With a tolerance of 12,
// (43,0,0) and (50,4,0) are near, as they differ by 7, 4 and 0.
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Puts the measured colour into a failure message in readable form.
std::string Rgb(const QColor& c) {
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The preview probed away from its texts: near the top, at the middle, near the bottom.
void ExpectBackground(SuperToolTipBackgroundPreview* preview, const SuperToolTipColorPreset& p) {
    const QImage shot = Grab(preview);
    const int h = shot.height();
    // A very low preview would put the probes too far along the gradient. In a height of 100, two
    // pixels of the upper 50 move a red channel that runs from 43 to 168 by about 5, well within
    // 12. A failure here leaves this helper only, not the test that called it.
    ASSERT_GT(h, 40);
    const QColor top = shot.pixelColor(3, 2), middle = shot.pixelColor(3, h / 2), bottom = shot.pixelColor(3, h - 3);
    // Two pixels into a gradient over half the height: within a few steps of the end colour.
    EXPECT_TRUE(Near(top, p.Top, 12)) << p.Name.toStdString() << " top " << Rgb(top);
    EXPECT_TRUE(Near(middle, p.Middle, 3)) << p.Name.toStdString() << " middle " << Rgb(middle);
    EXPECT_TRUE(Near(bottom, p.Bottom, 12)) << p.Name.toStdString() << " bottom " << Rgb(bottom);
}

}  // namespace

TEST(SuperToolTipPresets, EachPresetPaintsTopMiddleAndBottomInThePreview) {
    const struct {
        QColor top, middle, bottom;
    } expected[] = {
        {QColor(43, 0, 0), QColor(168, 0, 0), QColor(255, 155, 155)},
        {QColor(26, 6, 12), QColor(148, 39, 72), QColor(238, 176, 193)},
        {QColor(0, 0, 0), QColor(112, 112, 112), QColor(245, 245, 245)},
        {QColor(12, 35, 148), QColor(63, 94, 239), QColor(245, 245, 245)},
        {QColor(85, 138, 26), QColor(205, 215, 21), QColor(68, 71, 7)},
        {QColor(28, 116, 12), QColor(10, 36, 4), QColor(28, 116, 12)},
        {QColor(202, 23, 166), QColor(0, 0, 0), QColor(183, 43, 131)},
    };
    const auto& presets = SuperToolTipColorPresets();
    ASSERT_EQ(presets.size(), std::size(expected));
    // The form is built directly and not through EditValue, so there is no modal loop and the test
    // can click through the presets one after the other.
    SuperToolTipEditorForm form(std::make_shared<SuperToolTipInfo>());
    form.show();
    ASSERT_EQ(form.PresetList()->count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(presets[i].Top, expected[i].top);
        EXPECT_EQ(presets[i].Middle, expected[i].middle);
        EXPECT_EQ(presets[i].Bottom, expected[i].bottom);
        // The size is in UTF-8 bytes, not in characters.
        EXPECT_GE(presets[i].Name.toUtf8().size(), 4);
        // Chosen the way a user does: a click on the list row.
        QListWidget* list = form.PresetList();
        const QRect row = list->visualItemRect(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // Stops the test if the click missed its row, as the preview would then be compared with
        // the wrong preset.
        ASSERT_EQ(list->currentRow(), i);
        ExpectBackground(form.Preview(), presets[i]);
    }
}

// A chosen preset keeps its middle colour through OK and a second opening.
TEST(SuperToolTipPresets, MiddleColourSurvivesOkAndReopening) {
    // This preset has the same colour at the top and at the bottom, (28,116,12), and a darker
    // middle, (10,36,4). A lost middle colour would leave nothing to tell the three parts apart,
    // so the loss could not go unnoticed.
    const auto& forest = SuperToolTipColorPresets()[5];
    auto edited = EditWith(Sample(), [](SuperToolTipEditorForm& f) {
        f.PresetList()->setCurrentRow(5);
        f.OkButton()->click();
    });
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->Style()->BackColorMiddle, forest.Middle);
    // The edited value is opened a second time. Indexes 0, 1 and 2 of BackColor stand for top,
    // middle and bottom, and the preview is checked as well as the stored colours.
    EditWith(edited, [&](SuperToolTipEditorForm& f) {
        EXPECT_EQ(f.BackColor(0), forest.Top);
        EXPECT_EQ(f.BackColor(1), forest.Middle);
        EXPECT_EQ(f.BackColor(2), forest.Bottom);
        ExpectBackground(f.Preview(), forest);
        f.CancelButton()->click();
    });
}

TEST(SuperToolTipEditorRule, EachWayOutGivesTheRightValue) {
    // The three outcomes are told apart by pointer: a new object, null, or the very object that
    // was passed in.
    enum class Expect { EditedCopy, NoToolTip, Original };
    const struct {
        const char* name;
        std::function<void(SuperToolTipEditorForm&)> step;
        Expect expect;
    } cases[] = {
        {"ok",
         [](SuperToolTipEditorForm& f) {
             // The header is changed before leaving by any of the first four ways, so an edit that
             // leaked into the original would show in the checks after the switch.
             f.HeaderEdit()->setPlainText(QStringLiteral("Edited"));
             f.OkButton()->click();
         },
         Expect::EditedCopy},
        {"clear (ignore)",
         [](SuperToolTipEditorForm& f) {
             f.HeaderEdit()->setPlainText(QStringLiteral("Edited"));
             f.ClearButton()->click();
         },
         Expect::NoToolTip},
        {"cancel",
         [](SuperToolTipEditorForm& f) {
             f.HeaderEdit()->setPlainText(QStringLiteral("Edited"));
             f.CancelButton()->click();
         },
         Expect::Original},
        {"escape",
         [](SuperToolTipEditorForm& f) {
             f.HeaderEdit()->setPlainText(QStringLiteral("Edited"));
             // No key is sent: the step sets the Cancel result itself, which ends the modal
             // dialog.
             f.SetDialogResult(::pellumo::platform::DialogResult::Cancel);
         },
         Expect::Original},
        // The copy has a style of its own: separator and colour edits stay in it.
        {"style edit then cancel",
         [](SuperToolTipEditorForm& f) {
             // The sample starts with the footer separator on and the header separator off, so the
             // two clicks reverse both, and the preset replaces the colours. None of this may
             // reach the original's style.
             f.FooterSeparatorBox()->click();
             f.HeaderSeparatorBox()->click();
             f.PresetList()->setCurrentRow(0);
             f.CancelButton()->click();
         },
         Expect::Original},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto original = Sample();
        // Kept so that the check further down can tell whether the original still holds the same
        // style object, not merely an equal one.
        const auto styleBefore = original->Style();
        auto result = EditWith(original, c.step);
        switch (c.expect) {
        case Expect::EditedCopy:
            ASSERT_TRUE(result);
            // OK hands back a copy and not the original. The style is compared as well, since a
            // copy that shared it would pass later style edits on to the original.
            EXPECT_NE(result, original);
            EXPECT_EQ(result->HeaderText, QStringLiteral("Edited"));
            EXPECT_EQ(result->BodyText, original->BodyText);
            EXPECT_NE(result->Style(), original->Style());
            break;
        case Expect::NoToolTip:
            // Clearing gives null even though the header was edited first: the edit is dropped
            // together with the tip.
            EXPECT_FALSE(result);
            break;
        case Expect::Original:
            EXPECT_EQ(result, original);
            break;
        }
        // Whatever the way out, the original is as it was.
        EXPECT_EQ(original->HeaderText, QStringLiteral("Send"));
        EXPECT_EQ(original->Style(), styleBefore);
        EXPECT_TRUE(original->Style()->ShowFooterSeparator);
        EXPECT_FALSE(original->Style()->ShowHeaderSeparator);
        EXPECT_EQ(original->Style()->BackColorBegin, QColor(10, 20, 30));
        // Sample leaves the middle colour unset, so a valid one here would have come from the
        // editor.
        EXPECT_FALSE(original->Style()->BackColorMiddle.isValid());
    }
}

TEST(SuperToolTipEditorRule, NoToolTipToStartWithGivesANewOneOnOk) {
    // A null value is accepted as the start. The editor still offers a tip to write into, and OK
    // returns it.
    auto result = EditWith(nullptr, [](SuperToolTipEditorForm& f) {
        f.BodyEdit()->setPlainText(QStringLiteral("New body"));
        f.OkButton()->click();
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->BodyText, QStringLiteral("New body"));
}

TEST(SuperToolTipVisibility, ThreeStateBoxesMapToUnsetOnAndOff) {
    // The partly checked state stands for unset. A click moves a box from unset to on, from on to
    // off, and from off back to unset.
    const struct {
        std::optional<bool> value;
        Qt::CheckState state;
        std::optional<bool> afterClick;  // the box's next state
    } cases[] = {
        {std::nullopt, Qt::PartiallyChecked, true},
        {true, Qt::Checked, false},
        {false, Qt::Unchecked, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? (*c.value ? "on" : "off") : "unset");
        // The two conversions are checked against the same row, so they must be the inverse of
        // each other.
        EXPECT_EQ(CheckStateOf(c.value), c.state);
        EXPECT_EQ(ValueOf(c.state), c.value);
        auto info = Sample();
        info->ShowHeader = c.value;
        info->ShowFooter = c.value;
        // A form built directly writes into the info it is given, so the clicks can be read back
        // from info without pressing OK. EditValue, by contrast, leaves the value passed to it
        // unchanged.
        SuperToolTipEditorForm form(info);
        form.show();
        EXPECT_EQ(form.ShowHeaderBox()->checkState(), c.state);
        EXPECT_EQ(form.ShowFooterBox()->checkState(), c.state);
        form.ShowHeaderBox()->click();
        form.ShowFooterBox()->click();
        EXPECT_EQ(info->ShowHeader, c.afterClick);
        EXPECT_EQ(info->ShowFooter, c.afterClick);
    }
}

TEST(SuperToolTipEditorImages, BodyImageComesThroughTheOpenFileDialog) {
    // The scripted services are in place before the form is built and stay until the test ends, so
    // the clicks below get their answers from the queue and no real dialog waits for a user.
    karvolin::testkit::ScopedScriptedDialogs dialogs;
    karvolin::testkit::ScopedScriptedMessages messages;
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString good = dir.filePath(QStringLiteral("body.png"));
    ASSERT_TRUE(picture.save(good));
    const QString bad = dir.filePath(QStringLiteral("broken.png"));
    {
        // The name ends in png but the content is plain text, so the failure must come from
        // reading the file. The block closes the file, and with that writes it out, before the
        // editor opens it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image");
    }
    auto info = Sample();
    SuperToolTipEditorForm form(info);
    // The answer has to be queued before the click, as the dialog is asked for while the click is
    // being handled.
    dialogs.Service().QueueFiles({good});
    form.BodyImageButton()->click();
    EXPECT_EQ(info->BodyImage.size(), QSize(40, 20));
    // A file that is no image is reported and changes nothing.
    dialogs.Service().QueueFiles({bad});
    form.BodyImageButton()->click();
    EXPECT_EQ(info->BodyImage.size(), QSize(40, 20));
    // One message in total, which also shows that the good file before it was taken without a
    // report. The count must still be 1 after the cancelled dialog.
    EXPECT_EQ(messages.Service().Asked().size(), 1);
    // Cancelled: nothing changes, nothing is reported.
    dialogs.Service().QueueCancel();
    form.BodyImageButton()->click();
    EXPECT_EQ(info->BodyImage.size(), QSize(40, 20));
    EXPECT_EQ(messages.Service().Asked().size(), 1);
}

TEST(SuperToolTipEditorPreview, PreviewButtonShowsTheEditedTipThroughTheDialogsOwnProvider) {
    // Timers are replaced before the form and its provider exist, so the delay of the tip is in
    // the test's hands.
    karvolin::testkit::ScopedManualTimers timers;
    auto info = Sample();
    SuperToolTipEditorForm form(info);
    form.show();
    SuperToolTipProvider* provider = form.PreviewProvider();
    // The dialog previews through a provider of its own, and the shared default one must know
    // nothing of the preview button.
    ASSERT_NE(provider, &SuperToolTipProvider::Default());
    EXPECT_FALSE(SuperToolTipProvider::Default().HasSuperToolTip(form.PreviewButton()));
    form.HeaderEdit()->setPlainText(QStringLiteral("Edited header"));
    provider->Show(form.PreviewButton());
    // Show starts a timer first, and the tip appears once it runs out. Firing that timer by hand
    // brings the window up without waiting.
    ASSERT_TRUE(timers.Factory().At(0)->Fire());
    ASSERT_TRUE(provider->HasWindow());
    EXPECT_TRUE(provider->Window().IsShown());
    // The window shows the very info being edited, so the header typed a moment ago appears in the
    // tip without OK having been pressed.
    EXPECT_EQ(provider->Window().Info(), info);
    EXPECT_EQ(provider->Window().Content()->HeaderLabel()->text(), QStringLiteral("Edited header"));
}
