// Group boxes: the painted grouper, the glow box and the radio and check
// group boxes with their exclusion rules.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "tests/toolkit/controls/panels/widget_probe.h"
#include "toolkit/controls/groupboxes/glow_group_boxes.h"
#include "toolkit/controls/groupboxes/grouper.h"
#include "toolkit/controls/groupboxes/switch_group_boxes.h"

using namespace karvolin::windows::forms;
using pellumo::testing::Picture;
using pellumo::testing::Spin;

// Drives real widgets through their setters, mouse clicks and off-screen renders, then reads back
// stored values, pixels, geometry and signal counts. The grouper tests look at clamping and
// painting, and the glow box test at how box and child size each other. The remaining tests follow
// the checked state: it moves between sibling boxes, enables or disables content, and passes
// between plain radio buttons and boxes in one panel. Signal spies are attached before the changes
// they count, and their counts add up until cleared.
TEST(Grouper, ClampsItsThreeBoundedSettings) {
    struct IntCase {
        void (Grouper::*set)(int);
        int (Grouper::*get)() const;
        int value;
        int stored;
    };
    // Covers a value below, above and inside each range: corners are held to 1..25 and shadow
    // thickness to 1..10, so 40 is stored as 25 and -4 as 1.
    const IntCase ints[] = {{&Grouper::SetRoundCorners, &Grouper::RoundCorners, 0, 1},
                            {&Grouper::SetRoundCorners, &Grouper::RoundCorners, 40, 25},
                            {&Grouper::SetRoundCorners, &Grouper::RoundCorners, 12, 12},
                            {&Grouper::SetShadowThickness, &Grouper::ShadowThickness, 11, 10},
                            {&Grouper::SetShadowThickness, &Grouper::ShadowThickness, -4, 1},
                            {&Grouper::SetShadowThickness, &Grouper::ShadowThickness, 7, 7}};
    Grouper g;
    for (const IntCase& c : ints) {
        (g.*c.set)(c.value);
        EXPECT_EQ((g.*c.get)(), c.stored) << c.value;
    }
    // Border thickness is held to 1..3 as a float, so 0.5 becomes 1 and 3.5 becomes 3.
    for (auto [value, stored] : {std::pair{0.5f, 1.0f}, {3.5f, 3.0f}, {2.0f, 2.0f}}) {
        g.SetBorderThickness(value);
        EXPECT_FLOAT_EQ(g.BorderThickness(), stored);
    }
}

TEST(Grouper, PaintsTheTitleTabOnlyWithATitleAndTheShadowBesideTheBody) {
    Grouper g;
    g.resize(200, 120);
    g.SetBackgroundColor(QColor(0, 200, 0));
    // Border and fill share one colour so that the pixel checks don't depend on which of the two
    // covers the point.
    g.SetBorderColor(QColor(0, 200, 0));
    // The tab's top edge lies above the body's (the body starts at y 10).
    EXPECT_EQ(Picture(&g).pixelColor(60, 5), QColor(0, 200, 0));
    const int plain = g.TitleWidth();
    g.SetGroupImage(QImage(16, 16, QImage::Format_ARGB32));
    // The 16 pixel wide image adds 18 to the width, 2 more than the image itself.
    EXPECT_EQ(g.TitleWidth(), plain + 18);
    g.SetGroupTitle(QString());
    // The image is still set here, so an empty title alone is enough to bring the tab to zero
    // width.
    EXPECT_EQ(g.TitleWidth(), 0);
    EXPECT_EQ(Picture(&g).pixelColor(60, 5), QColor(Qt::white));

    g.SetShadowColor(QColor(200, 0, 0));
    g.SetShadowThickness(6);
    g.SetShadowControl(true);
    const QImage shot = Picture(&g);
    // The widget is 200 wide and the shadow 6 thick, so x 196 falls in the last six columns
    // (194..199), while x 100 is still body.
    EXPECT_EQ(shot.pixelColor(196, 60), QColor(200, 0, 0));
    EXPECT_EQ(shot.pixelColor(100, 60), QColor(0, 200, 0));
}

TEST(GlowBox, WrapsItsChildWithAFourPixelMargin) {
    QWidget form;
    auto* box = new gGlowBox(&form);
    auto* edit = new QLineEdit(box);
    edit->resize(100, 20);
    form.show();
    Spin();
    // The child sits at 4 and 3 pixels remain after it, so 4 + 100 + 3 = 107 across and 4 + 20 + 3
    // = 27 down.
    EXPECT_EQ(box->size(), QSize(107, 27));
    EXPECT_EQ(edit->pos(), QPoint(4, 4));
    EXPECT_TRUE(box->GlowOnFocus());
    // The sizing also works the other way: a box of 157 x 47 gives the child 157 - 7 = 150 by 47 -
    // 7 = 40.
    box->resize(157, 47);
    EXPECT_EQ(edit->size(), QSize(150, 40));
}

TEST(RadioGroupBox, CheckingOneOfThreeUnchecksTheOthersAndReportsOnce) {
    QWidget form;
    RadioGroupBox* boxes[3];
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new RadioGroupBox(QStringLiteral("Option %1").arg(i), &form);
        boxes[i]->setGeometry(10, 10 + 70 * i, 200, 60);
        spies.push_back(std::make_unique<QSignalSpy>(boxes[i], &RadioGroupBox::CheckedChanged));
    }
    form.resize(240, 230);
    form.show();
    Spin();
    boxes[0]->SetChecked(true);
    boxes[1]->SetChecked(true);
    // Box 0 reported when it was checked and stayed silent when box 1 took over, so its count is 1
    // and not 2.
    EXPECT_EQ(spies[0]->count(), 1);
    EXPECT_EQ(spies[1]->count(), 1);
    for (auto& s : spies)
        s->clear();

    // A click on the third caption, as a user checks it.
    QAbstractButton* caption = boxes[2]->CaptionControl();
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(6, caption->height() / 2));
    EXPECT_TRUE(boxes[2]->Checked());
    EXPECT_FALSE(boxes[0]->Checked());
    EXPECT_FALSE(boxes[1]->Checked());
    EXPECT_EQ(spies[0]->count(), 0);
    EXPECT_EQ(spies[1]->count(), 0);
    // Asserted rather than expected, because the next line reads the first recorded signal.
    ASSERT_EQ(spies[2]->count(), 1);
    // The signal carries the inner caption button, not the group box that emitted it.
    EXPECT_EQ(spies[2]->at(0).at(0).value<QObject*>(), caption);
    // A second click leaves it checked, as a radio button does.
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(6, caption->height() / 2));
    EXPECT_TRUE(boxes[2]->Checked());
    // The text given to the constructor lives on the caption button; the box's own text is a fixed
    // caption.
    EXPECT_EQ(boxes[2]->Text(), SwitchGroupBoxBase::FixedCaption());
    EXPECT_EQ(caption->text(), "Option 2");
}

TEST(CheckGroupBox, UncheckingDisablesItsContentAndLaterChildren) {
    CheckGroupBox box(QStringLiteral("Send copies"));
    auto* a = new QLineEdit(&box);
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(a->isEnabled());
    QSignalSpy checked(&box, &CheckGroupBox::CheckedChanged);
    QSignalSpy state(&box, &CheckGroupBox::CheckStateChanged);
    box.SetChecked(false);
    EXPECT_FALSE(a->isEnabled());
    // The caption is itself inside the box and must escape the disabling, or a user could not
    // check the box again.
    EXPECT_TRUE(box.CaptionControl()->isEnabled());
    auto* b = new QLineEdit(&box);
    // A child added while the box is unchecked is disabled at once, with no event processing in
    // between.
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(checked.count(), 1);
    EXPECT_EQ(state.count(), 1);
    box.SetChecked(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(checked.count(), 2);
}

TEST(RadioGroupPanel, RadioButtonsAndRadioGroupBoxesExcludeEachOther) {
    RadioGroupPanel panel;
    auto* plainA = new QRadioButton(QStringLiteral("A"), &panel);
    auto* plainB = new QRadioButton(QStringLiteral("B"), &panel);
    auto* box = new RadioGroupBox(QStringLiteral("Box"), &panel);
    // Called once the radios and the box exist as children of the panel.
    panel.RegisterRadios();

    box->SetChecked(true);
    plainA->setChecked(true);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(plainA->isChecked());

    // Checking the box's own radio unchecks the plain radios, even though
    // Qt keeps an auto-exclusive radio from being unchecked.
    box->CaptionControl()->setChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_FALSE(plainA->isChecked());
    EXPECT_FALSE(plainB->isChecked());
    // The flag has to be on afterwards, since Qt uses it to make plain radios under one parent
    // exclude each other.
    EXPECT_TRUE(plainA->autoExclusive());

    plainB->setChecked(true);
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(plainA->isChecked());
}
