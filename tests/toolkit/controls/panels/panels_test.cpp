// Page panels, the page stack, header, aligned, image and rendered panels
// and the dividers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <thread>

#include "tests/toolkit/controls/panels/widget_probe.h"
#include "toolkit/controls/panels/aligned_panel.h"
#include "toolkit/controls/panels/dividers.h"
#include "toolkit/controls/panels/header_panel.h"
#include "toolkit/controls/panels/page_panel.h"
#include "toolkit/controls/panels/page_stack_panel.h"
#include "toolkit/controls/panels/text_panels.h"

using namespace karvolin::windows::forms;
using pellumo::testing::ErrorCapture;
using pellumo::testing::Picture;
using pellumo::testing::Spin;

namespace {

// Builds a fresh window with a three-page panel for the page tests, then checks selection,
// ownership, events and error reports; the later tests cover the stack, header, aligned, divider,
// image and rendered panels through geometry and pixels. Pages join the panel by being constructed
// with it as parent, and are tagged so they can be selected by object. Events are processed with
// Spin where a result arrives through Qt's queue. Errors are read from a capture that must be
// created before the faulty call, and its messages add up within a test.
struct ThreePages {
    QWidget window;
    // Members are initialised in declaration order, so the window must come before the panel and
    // the panel before the pages. Qt's parent links then delete whatever is still attached when
    // the window goes.
    PagePanel* panel = new PagePanel(&window);
    PagePanelPage* pages[3] = {new PagePanelPage(panel), new PagePanelPage(panel), new PagePanelPage(panel)};
    ThreePages() {
        window.resize(300, 200);
        panel->setGeometry(10, 10, 200, 100);
        for (int i = 0; i < 3; ++i)
            pages[i]->SetTag(QStringLiteral("page %1").arg(i));
    }
};

}  // namespace

TEST(PagePanel, RemovingTheSelectedPageSelectsTheFirstLeftAndTheLastLeavesNone) {
    ThreePages f;
    ASSERT_EQ(f.panel->Pages().size(), 3);
    f.panel->SetSelectedIndex(1);
    EXPECT_EQ(f.panel->SelectedPage(), f.pages[1]);
    // Deleting a page outright also takes it off the panel's list, and the selection falls back to
    // page 0.
    delete f.pages[1];
    EXPECT_EQ(f.panel->Pages().size(), 2);
    EXPECT_EQ(f.panel->SelectedPage(), f.pages[0]);
    // RemovePage detaches the page without deleting it, so the test owns it from here and deletes
    // it itself.
    f.panel->RemovePage(f.pages[0]);
    // Page 1 is already gone, so page 2 is now the first one left.
    EXPECT_EQ(f.panel->SelectedPage(), f.pages[2]);
    EXPECT_EQ(f.pages[0]->parentWidget(), nullptr);
    delete f.pages[0];
    f.panel->RemovePage(f.pages[2]);
    EXPECT_EQ(f.panel->SelectedIndex(), -1);
    EXPECT_EQ(f.panel->SelectedPage(), nullptr);
    delete f.pages[2];
}

TEST(PagePanel, SelectingByObjectTakesTheFirstPageWithThatTagOrKeepsTheCurrentOne) {
    ThreePages f;
    f.panel->SetSelectedObject(QStringLiteral("page 2"));
    EXPECT_EQ(f.panel->SelectedIndex(), 2);
    // An unmatched tag does not clear the selection; page 2 stays current.
    f.panel->SetSelectedObject(QStringLiteral("no such page"));
    EXPECT_EQ(f.panel->SelectedIndex(), 2);
    EXPECT_EQ(f.panel->SelectedObject().toString(), "page 2");
}

TEST(PagePanel, NoEventsBeforeThePanelIsShownNorForThePageItShowsWith) {
    ThreePages f;
    QSignalSpy index(f.panel, &PagePanel::SelectedIndexChanged);
    QSignalSpy object(f.panel, &PagePanel::SelectedObjectChanged);
    // The selection takes effect while the window is hidden, but only later changes are announced.
    f.panel->SetSelectedIndex(1);
    f.window.show();
    Spin();
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(object.count(), 0);
    EXPECT_TRUE(f.pages[1]->isVisible());
    EXPECT_FALSE(f.pages[0]->isVisible());

    // The panel is visible now, so activating a page is reported once by each signal.
    f.pages[2]->Activate();
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(object.count(), 1);
    EXPECT_TRUE(f.pages[2]->isVisible());
    EXPECT_FALSE(f.pages[1]->isVisible());
    // Pages fill the panel and stay at its origin.
    f.pages[2]->move(5, 5);
    EXPECT_EQ(f.pages[2]->geometry(), QRect(0, 0, 200, 100));
    f.panel->resize(150, 80);
    EXPECT_EQ(f.pages[2]->geometry(), QRect(0, 0, 150, 80));
}

TEST(PagePanel, ChangeAskedFromAnotherThreadRunsOnTheUiThread) {
    ThreePages f;
    f.window.show();
    Spin();
    QSignalSpy index(f.panel, &PagePanel::SelectedIndexChanged);
    std::thread worker([&] { f.panel->SetSelectedIndex(2); });
    // The worker waits for the UI thread to run the change.
    while (index.count() == 0)
        index.wait(50);
    // Joining only after the signal has arrived avoids a deadlock: the worker is blocked until
    // this thread processes events, which a join would stop. The join must still precede the end
    // of the test, because the lambda refers to the local fixture.
    worker.join();
    EXPECT_EQ(f.panel->SelectedIndex(), 2);
    EXPECT_TRUE(f.pages[2]->isVisible());
}

// Mend: setting IsActive to false used to activate the page.
TEST(PagePanel, IsActiveFalseChangesNothing) {
    struct Case {
        int selected;
        int target;
    };
    // The cases turn off the selected page, an unselected page, and a page while nothing is
    // selected (-1).
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{-1, 2}}) {
        ThreePages f;
        f.panel->SetSelectedIndex(c.selected);
        f.pages[c.target]->SetIsActive(false);
        EXPECT_EQ(f.panel->SelectedIndex(), c.selected) << c.target;
        // Goes through Qt's property system by name, so it also checks that the property reaches
        // the setter.
        f.pages[c.target]->setProperty("IsActive", true);
        EXPECT_EQ(f.panel->SelectedIndex(), c.target);
        EXPECT_TRUE(f.pages[c.target]->IsActive());
    }
    // A page without a panel has nothing to be selected in, so it stays inactive.
    PagePanelPage loose;
    loose.SetIsActive(true);
    EXPECT_FALSE(loose.IsActive());
}

TEST(PagePanel, AForeignChildIsReportedAndTakenOut) {
    ThreePages f;
    f.panel->SetSelectedIndex(0);
    ErrorCapture errors;
    auto* label = new QLabel(QStringLiteral("not a page"), f.panel);
    // The label is dealt with by the time pending events have run, so the checks wait for that.
    Spin();
    EXPECT_EQ(errors.Messages().size(), 1);
    EXPECT_EQ(label->parentWidget(), nullptr);
    EXPECT_EQ(f.panel->Pages().size(), 3);
    EXPECT_EQ(f.panel->SelectedIndex(), 0);
    // Taken out of the panel, the label has no parent left to delete it.
    delete label;

    // The add-page call refuses at once and changes nothing.
    QLabel other;
    EXPECT_FALSE(f.panel->AddPage(&other));
    EXPECT_EQ(other.parentWidget(), nullptr);
    EXPECT_EQ(errors.Messages().size(), 2);
    auto* page = new PagePanelPage;
    EXPECT_TRUE(f.panel->AddPage(page));
    EXPECT_EQ(f.panel->Pages().size(), 4);
    // Page 0 is still selected, so the added page joins the list hidden.
    EXPECT_TRUE(page->isHidden());

    // A page refuses any other parent.
    QWidget elsewhere;
    page->setParent(&elsewhere);
    // The page ends up with neither parent: it has left the panel, which is back to three pages,
    // and the test must delete it.
    EXPECT_EQ(page->parentWidget(), nullptr);
    EXPECT_EQ(errors.Messages().size(), 3);
    EXPECT_EQ(f.panel->Pages().size(), 3);
    delete page;
}

// Mend: an index outside the pages is reported instead of read.
TEST(PagePanel, AnIndexOutsideThePagesIsReportedAndIgnored) {
    ThreePages f;
    f.panel->SetSelectedIndex(1);
    ErrorCapture errors;
    // 3 is one past the last page and -2 lies just below -1, the value that means no selection.
    // Each attempt adds one message, hence three in the end.
    for (int bad : {3, -2, 100}) {
        f.panel->SetSelectedIndex(bad);
        EXPECT_EQ(f.panel->SelectedIndex(), 1);
    }
    EXPECT_EQ(errors.Messages().size(), 3);
}

TEST(PageStackPanel, PushedControlsShowTopToBottomInPushOrder) {
    PageStackPanel stack;
    stack.resize(200, 300);
    QLabel* a = new QLabel("A");
    QLabel* b = new QLabel("B");
    QLabel* c = new QLabel("C");
    for (QLabel* l : {a, b, c})
        l->setFixedHeight(30);
    // Push hands back the control it was given.
    EXPECT_EQ(stack.Push(a), a);
    stack.Push(b);
    stack.Push(c);
    stack.show();
    Spin();
    EXPECT_LT(a->y(), b->y());
    EXPECT_LT(b->y(), c->y());
    EXPECT_EQ(stack.ItemAt(0), a);
    // Stack order and child order run in opposite directions: with three controls, stack index 0
    // is child 3 - 1 - 0 = 2.
    EXPECT_EQ(stack.ToChildIndex(0), 2);
    QLabel* d = new QLabel("D");
    d->setFixedHeight(30);
    stack.Insert(0, d);
    Spin();
    EXPECT_EQ(stack.ItemAt(0), d);
    EXPECT_LT(d->y(), a->y());
    // An index past the end gives null instead of failing.
    EXPECT_EQ(stack.ItemAt(9), nullptr);

    // While updating nothing moves; the scope's end lays out at once.
    auto& scope = stack.BeginUpdate();
    stack.RemoveAt(0);
    scope.Dispose();
    EXPECT_EQ(stack.Count(), 3);
    // Read without processing events first, so a must already have moved up to the place d left
    // when the scope was disposed.
    EXPECT_EQ(a->y(), 0);
    delete d;
}

TEST(HeaderPanel, ChildrenStartBelowTheCaptionAndAOnePixelHeaderDrawsOnlyTheBorder) {
    HeaderPanel panel;
    panel.resize(224, 172);
    auto* layout = new QVBoxLayout(&panel);
    // The layout's own margins are zeroed so that the child's offset comes from the panel alone:
    // 26 down and 1 across.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QLabel(QStringLiteral("content"), &panel);
    layout->addWidget(child);
    panel.show();
    Spin();
    EXPECT_EQ(child->geometry().top(), 26);
    EXPECT_EQ(child->geometry().left(), 1);
    QImage shot = Picture(&panel);
    EXPECT_EQ(shot.pixelColor(0, 80), QColor(3, 56, 147));
    EXPECT_NE(shot.pixelColor(100, 12), panel.palette().color(QPalette::Window));

    panel.SetHeaderHeight(1);
    shot = Picture(&panel);
    EXPECT_EQ(shot.pixelColor(0, 80), QColor(3, 56, 147));
    // With a header of one pixel, row 3 already shows the window colour, while the border at x 0
    // is unchanged.
    EXPECT_EQ(shot.pixelColor(100, 3), panel.palette().color(QPalette::Window));

    // Negative settings never turn the margins inside out.
    panel.SetHeaderHeight(-40);
    panel.SetBorderWidth(-3);
    const QMargins m = panel.contentsMargins();
    EXPECT_GE(m.top(), 0);
    EXPECT_GE(m.left(), 0);
    // No pixel is checked; painting just has to complete with these settings.
    Picture(&panel);
}

TEST(AlignedPanel, EveryChildIsPlacedAtItsOwnSizeByTheAlignment) {
    struct Case {
        ContentAlignment alignment;
        QPoint at;
    };
    // The free space is 200 - 60 = 140 across and 100 - 20 = 80 down. Left or top uses none of it,
    // the middle half (70, 40), and right or bottom all of it.
    const Case cases[] = {{ContentAlignment::TopLeft, {0, 0}},
                          {ContentAlignment::MiddleCenter, {70, 40}},
                          {ContentAlignment::BottomRight, {140, 80}},
                          {ContentAlignment::TopRight, {140, 0}}};
    for (const Case& c : cases) {
        AlignedPanel panel;
        panel.resize(200, 100);
        auto* child = new QWidget(&panel);
        child->resize(60, 20);
        panel.SetContentAlignment(c.alignment);
        panel.show();
        Spin();
        EXPECT_EQ(child->geometry(), QRect(c.at, QSize(60, 20))) << int(c.alignment);
    }
}

TEST(Dividers, ThicknessFollowsTheLineAndTheOrientationSwapsTheSize) {
    SeparatorLine line;
    line.resize(200, 3);
    EXPECT_EQ(line.size(), QSize(200, 3));
    QSignalSpy changed(&line, &Divider::OrientationChanged);
    line.SetOrientation(Qt::Vertical);
    // Turning the line swaps length and thickness, 200 x 3 to 3 x 200.
    EXPECT_EQ(line.size(), QSize(3, 200));
    EXPECT_EQ(line.GradientAngle(), 0);
    EXPECT_EQ(changed.count(), 1);
    line.SetLineWidth(4);
    // A separator is two pixels thicker than its line, so 4 gives 6; on a vertical line that is
    // the width.
    EXPECT_EQ(line.width(), 6);
    line.SetOrientation(Qt::Horizontal);
    EXPECT_EQ(line.size(), QSize(200, 6));

    EtchedDivider etched;
    etched.resize(100, 10);
    etched.SetLineWidth(3);
    // An etched divider is two lines thick, 2 * 3 = 6, with the dark one in rows 0..2 and the
    // light one in rows 3..5. The pixels at y 1 and y 4 sample one of each.
    EXPECT_EQ(etched.height(), 6);
    etched.SetDarkColor(Qt::black);
    etched.SetLightColor(Qt::white);
    const QImage shot = Picture(&etched);
    EXPECT_EQ(shot.pixelColor(50, 1), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(50, 4), QColor(Qt::white));
}

// Mend: a negative line width gave the divider a negative size.
TEST(Dividers, ANegativeLineWidthGivesNoNegativeSize) {
    SeparatorLine line;
    line.resize(100, 3);
    line.SetLineWidth(-5);
    EXPECT_GE(line.height(), 0);
    EtchedDivider etched;
    etched.SetLineWidth(-5);
    // Twice a negative width would be negative too; the height stops at exactly 0.
    EXPECT_EQ(etched.height(), 0);
    Picture(&line);
}

TEST(Dividers, TheLineIsDrawnAcrossTheMiddle) {
    SeparatorLine line;
    line.resize(100, 3);
    line.SetLineColor(Qt::red);
    QImage shot = Picture(&line);
    EXPECT_EQ(shot.pixelColor(50, 1), QColor(Qt::red));
    // Only the middle one of the three rows holds the line; row 0 keeps the white that Picture
    // fills in first.
    EXPECT_EQ(shot.pixelColor(50, 0), QColor(Qt::white));

    DashDotSeparatorLine dashed;
    dashed.resize(100, 3);
    EXPECT_EQ(dashed.LineColor(), QColor(135, 206, 235));
    EXPECT_EQ(dashed.DashStyle(), Qt::DashDotLine);
}

TEST(ImagePanel, PaintsItsImageOnlyWithAPadding) {
    QImage red(9, 9, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ImagePanel panel;
    panel.resize(60, 40);
    panel.SetImage(red);
    // Without a padding the image is set but not drawn, so the white ground shows.
    EXPECT_EQ(Picture(&panel).pixelColor(30, 20), QColor(Qt::white));
    panel.SetImagePadding(Padding(3));
    EXPECT_TRUE(panel.ShouldSerializeImagePadding());
    EXPECT_EQ(Picture(&panel).pixelColor(30, 20), QColor(Qt::red));
}

TEST(RenderedPanel, ItsRendererPaintsTheClientArea) {
    RenderedPanel panel;
    panel.resize(50, 30);
    EXPECT_EQ(panel.GetRenderInfo().Consumer(), &panel);
    // The default renderer paints nothing.
    EXPECT_EQ(Picture(&panel).pixelColor(25, 15), QColor(Qt::white));
    RenderedPanel custom;
    custom.resize(50, 30);
    // Both the custom mode and a renderer are set before painting. The renderer is passed as a
    // shared pointer.
    custom.GetRenderInfo().SetProvideMode(RenderProvideMode::Custom);
    custom.GetRenderInfo().SetCustomRenderer(std::make_shared<SolidFillPainter>(QColor(Qt::blue)));
    EXPECT_EQ(Picture(&custom).pixelColor(25, 15), QColor(Qt::blue));
}
