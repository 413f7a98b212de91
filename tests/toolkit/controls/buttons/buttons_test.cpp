// Glossy buttons, the dialog button bar and its flow panels.
#include <gmock/gmock.h>

#include <QPainter>
#include <QTest>
#include <QTimer>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/buttons/command_bottom_bar.h"
#include "toolkit/controls/buttons/glossy_button.h"
#include "toolkit/controls/buttons/resources.h"
#include "toolkit/controls/dialogs/message_dialog_view_model.h"
#include "toolkit/controls/views/view_model_window.h"

using namespace karvolin::windows::forms;
using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

namespace {

// Handling one event can post another, such as a layout request after a show, so a single pass
// could return before the widgets have settled.
void Spin() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A parent that binds buttons to commands, recording each call.
class BindingHost : public QWidget {
    Q_OBJECT
public:
    QStringList calls;
    // Q_INVOKABLE makes the method reachable by name through the meta-object, so a caller needs no
    // knowledge of this class. An empty name is recorded as well, for example as "okButton=".
    Q_INVOKABLE void SetCommandBinding(QObject* component, QString name) {
        calls << component->objectName() + "=" + name;
    }
};

}  // namespace

TEST(CommandBottomBar, RightPanelHoldsOkLeftOfCancelCentredInTheBar) {
    Form form;
    form.resize(613, 200);
    auto* bar = new CommandBottomBar(&form);
    bar->setGeometry(0, 151, 613, 49);
    form.Show();
    Spin();
    KButton* ok = bar->OKButton();
    KButton* cancel = bar->CancelButton();
    EXPECT_EQ(ok->parentWidget(), bar->RightPanel());
    EXPECT_EQ(cancel->parentWidget(), bar->RightPanel());
    // OK spans x 84 to 159, a gap of 6 follows, and Cancel spans 165 to 240, which leaves 13 of
    // the panel's 253 pixels at the right. Vertically, (49 - 25) / 2 = 12.
    EXPECT_EQ(ok->geometry(), QRect(84, 12, 75, 25));
    EXPECT_EQ(cancel->geometry(), QRect(165, 12, 75, 25));
    // The panel keeps its width of 253 and ends at the bar's right edge: 613 - 253 = 360.
    EXPECT_EQ(bar->RightPanel()->geometry(), QRect(360, 0, 253, 49));
    EXPECT_EQ(bar->LeftPanel()->geometry(), QRect(0, 0, 177, 49));
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");

    // The right panel stays at the right edge of a narrower bar.
    bar->resize(450, 49);
    // Now 450 - 253 = 197. No events are processed after the resize, so the panel has to move
    // during the resize itself.
    EXPECT_EQ(bar->RightPanel()->geometry(), QRect(197, 0, 253, 49));

    // Buttons a dialog adds to the left panel flow from the left, centred.
    auto* a = new KButton(bar->LeftPanel());
    a->resize(75, 23);
    auto* b = new KButton(bar->LeftPanel());
    b->resize(75, 23);
    // Lets posted layout work for the two new children run before their positions are read.
    Spin();
    EXPECT_EQ(a->pos(), QPoint(13, 13));
    // The first button starts at 13, is 75 wide and is followed by a gap of 6, so the second
    // starts at 94. Both are 23 high in a bar of 49, hence y = (49 - 23) / 2 = 13.
    EXPECT_EQ(b->pos(), QPoint(94, 13));
    form.Close();
}

TEST(CommandBottomBar, EnterPressesOkAndEscapePressesCancel) {
    for (auto [key, result] : {std::pair{Qt::Key_Return, DialogResult::OK}, {Qt::Key_Escape, DialogResult::Cancel}}) {
        Form form;
        auto* bar = new CommandBottomBar(&form);
        EXPECT_EQ(form.AcceptButton(), bar->OKButton());
        EXPECT_EQ(form.CancelButton(), bar->CancelButton());
        int clicks = 0;
        QObject::connect(result == DialogResult::OK ? bar->OKButton() : bar->CancelButton(), &QAbstractButton::clicked,
                         [&clicks] { ++clicks; });
        // Queued before ShowDialog because that call blocks until the form closes; the zero timer
        // then fires inside the modal loop. The init-capture copies key, since C++17 does not let
        // a lambda capture a structured binding directly.
        QTimer::singleShot(0, &form, [&form, key = key] { QTest::keyClick(&form, key); });
        EXPECT_EQ(form.ShowDialog(), result);
        // The result alone could come from the form closing by itself; the click count shows that
        // the key went through the button, and just once.
        EXPECT_EQ(clicks, 1);
    }
}

TEST(CommandBottomBar, BarAddedLaterTakesOverTheFormsButtons) {
    Form form;
    // Built without a parent, so the form learns of the bar only through the later setParent.
    auto* bar = new CommandBottomBar;
    EXPECT_EQ(form.AcceptButton(), nullptr);
    bar->setParent(&form);
    EXPECT_EQ(form.AcceptButton(), bar->OKButton());
    EXPECT_EQ(bar->OKButton()->State(), PushButtonState::Default);  // the form's default button
}

TEST(CommandBottomBar, BindsAndUnbindsTheCommandsOfItsParent) {
    BindingHost host;
    auto* bar = new CommandBottomBar(&host);
    // Placing the bar on a capable parent binds nothing; binding waits for SetBindCommands(true).
    EXPECT_TRUE(host.calls.isEmpty());
    bar->SetBindCommands(true);
    EXPECT_THAT(host.calls, testing::ElementsAre("okButton=CommandOK", "cancelButton=CommandCancel"));
    host.calls.clear();
    bar->SetBindCommands(false);
    // Unbinding makes the same call with an empty command name, once for each button, so a parent
    // has to treat an empty name as removal.
    EXPECT_THAT(host.calls, testing::ElementsAre("okButton=", "cancelButton="));
    host.calls.clear();
    bar->SetBindCommands(true);
    EXPECT_THAT(host.calls, testing::ElementsAre("okButton=CommandOK", "cancelButton=CommandCancel"));
    // A parent that cannot bind is left alone.
    QWidget plain;
    // A plain QWidget has no SetCommandBinding method, so the request must pass without effect.
    auto* other = new CommandBottomBar(&plain);
    other->SetBindCommands(true);
    EXPECT_FALSE(CommandBottomBar::CanBindCommands(&plain));
}

TEST(CommandBottomBar, BindsTheButtonsOfAViewModelWindowToItsCommands) {
    MessageDialogViewModel vm;
    ViewModelWindow window(&vm);
    auto* bar = new CommandBottomBar(&window);
    auto* manager = window.CommandManager();
    // As with the recording host, the window's manager has no command for the button until binding
    // is switched on.
    EXPECT_EQ(manager->CommandOf(bar->OKButton()), nullptr);
    bar->SetBindCommands(true);
    EXPECT_EQ(manager->CommandOf(bar->OKButton()), vm.CommandOK());
    EXPECT_EQ(manager->CommandOf(bar->CancelButton()), vm.CommandCancel());
    bar->SetBindCommands(false);
    EXPECT_EQ(manager->CommandOf(bar->OKButton()), nullptr);
    // Binding again after an unbind has to restore the commands, so switching off must not lose
    // what the bar needs to find them.
    bar->SetBindCommands(true);
    EXPECT_EQ(manager->CommandOf(bar->CancelButton()), vm.CommandCancel());
}

TEST(KFlowLayoutPanel, DefaultAlignmentIsAPlainFlowThatWraps) {
    KFlowLayoutPanel panel;
    panel.resize(100, 80);
    std::vector<QWidget*> kids;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget(&panel);
        w->resize(40, 20);
        kids.push_back(w);
    }
    // The panel is never shown, so the layout is run by hand instead of waiting for events.
    panel.PerformLayout();
    EXPECT_EQ(kids[0]->pos(), QPoint(3, 3));
    // Each child has a margin of 3 on every side: the second starts at 3 + 40 + 3 + 3 = 49. A
    // third in that row would start at 95 and end at 135, past the width of 100, so it wraps to y
    // = 3 + 20 + 3 + 3 = 29.
    EXPECT_EQ(kids[1]->pos(), QPoint(49, 3));
    EXPECT_EQ(kids[2]->pos(), QPoint(3, 29));  // wrapped
    panel.SetVerticalAlignment(KFlowLayoutPanel::VAlignment::Center);
    // Centring uses the panel's full height, (80 - 20) / 2 = 30, and gives the third child the
    // same y as the first, so the rows seen above no longer count. The setter lays out by itself,
    // without a PerformLayout call.
    EXPECT_EQ(kids[0]->y(), 30);
    EXPECT_EQ(kids[2]->y(), 30);
}

TEST(GlossyButton, ImageCacheGrowsOnlyWhenNeeded) {
    Form form;
    auto* button = new KButton(&form);
    button->setGeometry(10, 10, 75, 25);
    EXPECT_EQ(button->CachedImageCount(), 0);  // no window yet
    form.Show();
    Spin();
    button->repaint();
    // The first paint makes just the three base faces; the fade frames wait until a fade needs
    // them.
    EXPECT_EQ(button->CachedImageCount(), 3);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->FadeDirection(), 1);
    EXPECT_TRUE(button->IsHovered());
    // Ticks are made by hand, and no event loop runs between here and the last check, so a timer
    // cannot add steps of its own.
    button->FadeTick();
    // The 3 base faces plus 10 fade frames, for steps 0 to 9.
    EXPECT_EQ(button->CachedImageCount(), 13);
    // A full fade stops at step 9; reversing mid-way continues from there.
    for (int i = 0; i < 20; ++i)
        button->FadeTick();
    EXPECT_EQ(button->FadeStep(), 9);
    EXPECT_EQ(button->FadeDirection(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->FadeTick();
    button->FadeTick();
    // Two ticks down from 9. A fade that restarted on leaving would give another number here.
    EXPECT_EQ(button->FadeStep(), 7);
    for (int i = 0; i < 20; ++i)
        button->FadeTick();
    // Twenty ticks are more than the seven left, so the step must stop at 0 and the direction fall
    // back to 0, not run below.
    EXPECT_EQ(button->FadeStep(), 0);
    EXPECT_EQ(button->FadeDirection(), 0);
    // A colour change rebuilds the three base faces only.
    button->SetGlowColor(QColor(255, 0, 0));
    // The count drops from 13 to 3 because the fade frames carry the old colour and are discarded.
    EXPECT_EQ(button->CachedImageCount(), 3);
    form.Close();
}

TEST(GlossyButton, FadeOnFocusKeepsTheGlowUntilAPress) {
    Form form;
    auto* button = new KButton(&form);
    button->setGeometry(10, 10, 75, 25);
    button->SetFadeOnFocus(true);
    form.Show();
    Spin();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(button, &in);
    EXPECT_EQ(button->FadeDirection(), 1);
    // Twelve ticks are enough to pass the last step, 9, so the glow is complete before the mouse
    // leaves.
    for (int i = 0; i < 12; ++i)
        button->FadeTick();
    EXPECT_EQ(button->FadeStep(), 9);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->FadeDirection(), 0);  // the kept glow stays
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The same leave event as before now starts the fade out, so the press and release must have
    // ended the hold on the glow.
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->FadeDirection(), -1);
    form.Close();
}

TEST(GlossyButton, PressedOnlyWhileHeldOverTheButton) {
    Form form;
    auto* button = new KButton(&form);
    button->setGeometry(10, 10, 75, 25);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    form.Show();
    Spin();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(button, QPoint(10, 10));
    EXPECT_EQ(button->State(), PushButtonState::Pressed);
    // A move carries no button of its own, so the held one goes in the last button argument;
    // without it the event would be a mere hover. At x = 200 the point lies outside the 75-pixel
    // button.
    QMouseEvent out(QEvent::MouseMove, QPointF(200, 10), QPointF(200, 10), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(button, &out);
    EXPECT_NE(button->State(), PushButtonState::Pressed);
    QMouseEvent back(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(button, &back);
    EXPECT_EQ(button->State(), PushButtonState::Pressed);
    QCoreApplication::sendEvent(button, &out);
    // Letting go outside cancels the press: the face returns to normal and no click is sent.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button->State(), PushButtonState::Pressed);

    // Space shows the pressed face whatever the mouse does.
    button->setFocus();
    // The last mouse position was outside the button, so the pressed face can come only from the
    // key. The click follows on release, which is why the count is read after it.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(button->State(), PushButtonState::Pressed);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    EXPECT_EQ(button->State(), PushButtonState::Disabled);
    form.Close();
}

TEST(GlossyButton, FacesProbedAtChosenPoints) {
    KButton b;
    const QSize s(75, 25);
    // Among the flags, the first marks a pressed face and the fourth an enabled one; the last
    // argument is the glow, 0 here and 1.0f for the lit face.
    const QImage normal = b.RenderFace(s, false, false, false, true, 0);
    const QImage pressed = b.RenderFace(s, true, true, false, true, 0);
    const QImage disabled = b.RenderFace(s, false, false, false, false, 0);
    const QImage lit = b.RenderFace(s, false, true, true, true, 1.0f);
    // Lower body: back colour at alpha 127, or 204 when pressed.
    EXPECT_NEAR(normal.pixelColor(37, 19).alpha(), 127, 3);
    EXPECT_NEAR(pressed.pixelColor(37, 19).alpha(), 204, 3);
    // The inner outline on the left edge: the scheme's colour, Gray when disabled.
    EXPECT_EQ(normal.pixelColor(1, 12), QColor(141, 174, 217));
    EXPECT_EQ(disabled.pixelColor(1, 12), QColor(128, 128, 128));
    // The shine lightens the upper half, less when disabled.
    EXPECT_GT(normal.pixelColor(37, 4).alpha(), normal.pixelColor(37, 19).alpha() + 40);
    EXPECT_LT(disabled.pixelColor(37, 4).alpha(), normal.pixelColor(37, 4).alpha());
    // The glow is yellow near the bottom centre.
    const QColor glow = lit.pixelColor(37, 21);
    // For whole numbers, greater than x - 1 means at least x, so a red channel that has no room to
    // rise still passes. The drop in blue is what shows the yellow.
    EXPECT_GT(glow.red(), normal.pixelColor(37, 21).red() - 1);
    EXPECT_LT(glow.blue(), normal.pixelColor(37, 21).blue());
    // Outside the rounded corner nothing is drawn.
    EXPECT_EQ(normal.pixelColor(0, 0).alpha(), 0);
    // Degenerate sizes still give an image.
    EXPECT_EQ(b.RenderFace(QSize(0, 0), false, false, false, true, 0).size(), QSize(1, 1));
}

TEST(GlossyButton, PaintsOntoOtherSurfacesAndDimsWhenDisabled) {
    Form form;
    auto* button = new KButton(&form);
    button->setGeometry(0, 0, 75, 25);
    button->setText("Go");
    QPixmap red(16, 16);
    red.fill(QColor(255, 0, 0));
    const QIcon icon(red);
    button->setIcon(icon);
    form.Show();
    Spin();
    int completed = 0;
    // Connected after the form has been shown and painted, so the count covers the PaintOn call
    // below.
    QObject::connect(button, &GlossyButton::PaintCompleted, [&](PaintEventArgs*) { ++completed; });
    QImage target(75, 25, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read; a QPainter must be finished
        // with its device first.
        QPainter p(&target);
        PaintEventArgs args{p, Rectangle(0, 0, 75, 25)};
        button->PaintOn(args);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(target.pixelColor(1, 12), QColor(141, 174, 217));  // the face landed on the target
    // The icon's x position depends on the text width and so on the font, so the whole middle row
    // is searched instead of one pixel.
    bool redSeen = false;
    for (int x = 0; x < 75; ++x)
        redSeen |= target.pixelColor(x, 12) == QColor(255, 0, 0);
    EXPECT_TRUE(redSeen);

    button->setEnabled(false);
    const QImage dim = button->grab().toImage();
    bool stillRed = false;
    for (int x = 0; x < 75; ++x)
        stillRed |= dim.pixelColor(x, 12) == QColor(255, 0, 0);
    EXPECT_FALSE(stillRed);  // a grey copy is drawn
    EXPECT_EQ(button->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(255, 0, 0));  // own image unchanged
    form.Close();
}

TEST(PresetButtons, TextsResultsAndClose) {
    OkStyledButton ok;
    CancelStyledButton cancel;
    EXPECT_EQ(ok.text(), Resources::OK());
    EXPECT_EQ(ok.DialogResult(), DialogResult::OK);
    EXPECT_EQ(cancel.DialogResult(), DialogResult::Cancel);
    CloseStyledButton lone;
    lone.click();  // outside any form: nothing beyond the click
    Form form;
    auto* close = new CloseStyledButton(&form);
    form.Show();
    close->click();
    // The form lives on the stack, so it can still be asked for its state after the button has
    // closed it.
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_EQ(Resources::TableSizeFormat(), "{0} x {1} Table");
    EXPECT_EQ(Resources::ZoomTrackBar_Thumb().size(), QSize(11, 15));
}

#include "buttons_test.moc"
