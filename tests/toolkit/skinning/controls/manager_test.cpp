// The child manager: which children a kind finds, replacing and removing
// skinners, bitmaps shared by one Add, the own look back on Dispose, and the
// frame it draws from its bitmaps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/widgets/forms/form.h"
#include "support.h"
#include "toolkit/skinning/controls/button_painter.h"
#include "toolkit/skinning/controls/control_input_state.h"
#include "toolkit/skinning/controls/control_skin_images.h"
#include "toolkit/skinning/controls/control_skinners.h"
#include "toolkit/skinning/controls/scroll_bar_skin.h"
#include "toolkit/skinning/controls/skin_child_manager.h"
#include "toolkit/skinning/controls/tab_skin.h"
#include "toolkit/skinning/frame/skinned_form_frame.h"

using namespace karvolin::windows::forms;
using namespace skin_test;
using ::pellumo::platform::Form;

namespace {


// A window with one control of every kind, one of them on a tab page.
struct Window {
    // Declared first because members are built in this order and the controls below take its
    // address as their parent. The root owns them through that link and deletes them, so the raw
    // pointers need no cleanup.
    QWidget root;
    QPushButton* push = new QPushButton(QStringLiteral("Push"), &root);
    skin_test::OwnButton* own = new skin_test::OwnButton(QStringLiteral("Own"), &root);
    QCheckBox* check = new QCheckBox(QStringLiteral("Check"), &root);
    QRadioButton* radio = new QRadioButton(QStringLiteral("Radio"), &root);
    QComboBox* combo = new QComboBox(&root);
    QSpinBox* spin = new QSpinBox(&root);
    QProgressBar* progress = new QProgressBar(&root);
    QSlider* slider = new QSlider(Qt::Horizontal, &root);
    // A second slider, so that sharing of bitmaps between two skinners of one kind can be tested.
    QSlider* slider2 = new QSlider(Qt::Horizontal, &root);
    QScrollBar* hbar = new QScrollBar(Qt::Horizontal, &root);
    QScrollBar* vbar = new QScrollBar(Qt::Vertical, &root);
    QListWidget* list = new QListWidget(&root);
    QTreeWidget* listView = new QTreeWidget(&root);
    QTreeWidget* tree = new QTreeWidget(&root);
    QTabWidget* tabs = new QTabWidget(&root);
    // Filled in by the constructor, since the page that is to be its parent does not exist yet.
    QPushButton* onPage = nullptr;
    QComboBox* comboOnPage = nullptr;

    Window() {
        auto* layout = new QVBoxLayout(&root);
        // Direct children only: a recursive search would also return the inner parts of the
        // controls, such as viewports and line edits, and pull them out into this layout.
        for (QWidget* w : root.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            layout->addWidget(w);
        // The hidden header is what makes this widget count as a tree view; listView is of the
        // same class, keeps its header and counts as a list view.
        tree->setHeaderHidden(true);
        // Created without a parent, as addTab hands it over to the tab widget. The two controls on
        // it are therefore deeper descendants of the root, not direct children.
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        onPage = new QPushButton(QStringLiteral("On a page"), page);
        comboOnPage = new QComboBox(page);
        pageLayout->addWidget(onPage);
        pageLayout->addWidget(comboOnPage);
        tabs->addTab(page, QStringLiteral("Page"));
        tabs->addTab(new QWidget, QStringLiteral("Other"));
        root.resize(400, 900);
        root.show();
    }
};

// A bitmap for tests that care about its presence more than its colours. The width is split over
// the four palette colours, so the default of 40 passes 10 to Coded; 17 passes 4, the remainder
// being dropped.
QImage Any(int w = 40, int h = 20) { return Coded(Palette(4), w / 4, h); }

// Supplies the frame's bitmaps along with those for the controls, which is why the frame tests can
// call Start after it.
void AddAll(SkinChildManager& m) { ApplyControlSkin(m, PaintControlSkinImages(Office2007Style::LunaBlue)); }

TEST(SkinChildManager, EachKindFindsItsControlsIncludingOnTabPages) {
    Window w;
    SkinChildManager m(&w.root);
    AddAll(m);
    // Buttons, check boxes and radio buttons have one painter in common, whereas the kinds below
    // are checked for a skinner class of their own.
    EXPECT_EQ(m.SkinnerOf(w.push), m.ButtonPainter());
    EXPECT_EQ(m.SkinnerOf(w.check), m.ButtonPainter());
    EXPECT_EQ(m.SkinnerOf(w.radio), m.ButtonPainter());
    EXPECT_EQ(m.SkinnerOf(w.onPage), m.ButtonPainter());
    // A button class of its own keeps its own look.
    EXPECT_EQ(m.SkinnerOf(w.own), nullptr);
    // qobject_cast gives null both for a missing skinner and for one of another class, so one
    // check covers presence and type.
    EXPECT_NE(qobject_cast<ComboBoxSkinWindow*>(m.SkinnerOf(w.combo)), nullptr);
    EXPECT_NE(qobject_cast<ComboBoxSkinWindow*>(m.SkinnerOf(w.comboOnPage)), nullptr);
    EXPECT_NE(qobject_cast<UpDownButtonPainter*>(m.SkinnerOf(w.spin)), nullptr);
    EXPECT_NE(qobject_cast<ProgressBarSkinWindow*>(m.SkinnerOf(w.progress)), nullptr);
    EXPECT_NE(qobject_cast<TrackBarPainter*>(m.SkinnerOf(w.slider)), nullptr);
    EXPECT_NE(qobject_cast<ScrollBarSkinWindow*>(m.SkinnerOf(w.hbar)), nullptr);
    EXPECT_NE(qobject_cast<ScrollBarSkinWindow*>(m.SkinnerOf(w.vbar)), nullptr);
    EXPECT_NE(qobject_cast<ScrollBarSkinAttachment*>(m.SkinnerOf(w.list)), nullptr);
    EXPECT_NE(qobject_cast<ListViewSkin*>(m.SkinnerOf(w.listView)), nullptr);
    EXPECT_NE(qobject_cast<ScrollBarAttachment*>(m.SkinnerOf(w.tree)), nullptr);
    EXPECT_NE(qobject_cast<TabControlSkinWindow*>(m.SkinnerOf(w.tabs)), nullptr);
    // The scroll areas' own bars are skinned through their area, not as stand-alone bars.
    EXPECT_EQ(m.SkinnerOf(w.list->verticalScrollBar()), nullptr);
    // Counts hbar and vbar alone, although the list and both trees have scroll bars too.
    EXPECT_EQ(m.SkinnerCount(ControlType::ScrollBar), 2);
    // The list's bar has no skinner registered under its own name, yet its style is no longer the
    // application's: the skin reached it through the list.
    EXPECT_NE(w.list->verticalScrollBar()->style(), QApplication::style());
}

TEST(SkinChildManager, ScrollBarsOfOneOrientationAndRemoveKeepsThem) {
    Window w;
    SkinChildManager m(&w.root);
    // The last argument limits the call to one orientation, so hbar must come out untouched.
    m.Add(ControlType::ScrollBar, Any(17, 17), Coded(Palette(6), 17, 17), Coded(Palette(3), 10, 17), Qt::Vertical);
    EXPECT_NE(m.SkinnerOf(w.vbar), nullptr);
    EXPECT_EQ(m.SkinnerOf(w.hbar), nullptr);
    // A widget without a style of its own reports the application's, which makes this comparison
    // the test for an unskinned control.
    EXPECT_EQ(w.hbar->style(), QApplication::style());
    // Removing by kind leaves scroll bars skinned; only naming the control, as below, takes the
    // skin off. Track bars differ, as the next test shows.
    m.Remove(ControlType::ScrollBar);
    EXPECT_NE(m.SkinnerOf(w.vbar), nullptr);
    m.Remove(w.vbar);
    EXPECT_EQ(m.SkinnerOf(w.vbar), nullptr);
    EXPECT_EQ(w.vbar->style(), QApplication::style());
}

TEST(SkinChildManager, TrackBarsShareTheirBitmapsUntilTheLastIsGone) {
    Window w;
    // Value 0 puts both thumbs at the left end, where the colour probe further down expects one.
    w.slider->setValue(0);
    w.slider2->setValue(0);
    SkinChildManager m(&w.root);
    const auto colors = Palette(4);
    // The thumb's colours come with a plain black second bitmap, so that the probe cannot mistake
    // one for the other.
    m.Add(ControlType::TrackBar, Coded(colors, 11, 19), Coded({Qt::black}, 4, 4));
    auto* first = qobject_cast<TrackBarPainter*>(m.SkinnerOf(w.slider));
    auto* second = qobject_cast<TrackBarPainter*>(m.SkinnerOf(w.slider2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Compares the addresses held by the two pointers: both painters must use the same bitmap
    // object, not equal copies.
    EXPECT_EQ(first->Thumb().get(), second->Thumb().get());
    // This copy adds one to the use count, which the two checks below allow for.
    const SkinBitmap thumb = second->Thumb();
    m.Remove(w.slider);
    EXPECT_EQ(m.SkinnerOf(w.slider), nullptr);
    EXPECT_EQ(thumb.use_count(), 2);  // the test's and the other painter's
    ScopedInputState input;
    // The thumb was coded 11 wide, so x 5 is its middle column. The first colour is frame 0, the
    // one for an enabled thumb with no pointer or focus on it.
    EXPECT_TRUE(Near(Shot(w.slider2).pixelColor(5, w.slider2->height() / 2), colors[0]));
    m.Remove(ControlType::TrackBar);
    // Only the test's own copy is left, so neither the painters nor the manager hold on to the
    // bitmap.
    EXPECT_EQ(thumb.use_count(), 1);
}

TEST(SkinChildManager, TabControlsOfOneAddShareTheirBitmap) {
    QWidget root;
    auto* a = new QTabWidget(&root);
    auto* b = new QTabWidget(&root);
    for (QTabWidget* t : {a, b})
        t->addTab(new QWidget, QStringLiteral("Page"));
    a->setGeometry(0, 0, 200, 100);
    b->setGeometry(0, 100, 200, 100);
    root.show();
    SkinChildManager m(&root);
    const auto colors = Palette(4);
    m.Add(ControlType::TabControl, Coded(colors, 40, 24));
    auto* skinB = qobject_cast<TabControlSkinWindow*>(m.SkinnerOf(b));
    ASSERT_NE(skinB, nullptr);
    // The probe at the end looks for a colour out of the bitmap, so the style is set to Graphic
    // before anything is drawn.
    skinB->RenderStyle = TabRenderStyle::Graphic;
    m.Remove(a);
    // Disposing the first tab skinner leaves the shared bitmap to the second.
    ASSERT_TRUE(skinB->SkinBitmapImage());
    const QRect tab = b->tabBar()->tabRect(0);
    // Four pixels in from the tab's left edge, at half its height, to stay off the label. The
    // point is mapped from the tab bar to the tab control because the shot is taken of the whole
    // control.
    const QPoint probe = b->tabBar()->mapTo(b, QPoint(tab.left() + 4, tab.center().y()));
    EXPECT_TRUE(Near(Shot(b).pixelColor(probe), colors[2]));
}

TEST(SkinChildManager, SecondAddReplacesAndMissingBitmapsAttachNothing) {
    Window w;
    SkinChildManager m(&w.root);
    m.Add(ControlType::ComboBox, Any());
    // Used only as an address to compare with; the object behind it may be gone once the second
    // Add has run.
    QObject* before = m.SkinnerOf(w.combo);
    m.Add(ControlType::ComboBox, Any());
    EXPECT_NE(m.SkinnerOf(w.combo), nullptr);
    EXPECT_NE(m.SkinnerOf(w.combo), before);
    EXPECT_EQ(m.SkinnerCount(ControlType::ComboBox), 2);  // the window's and the page's
    // The exception has to come before any control is touched, which the two null checks after it
    // confirm.
    EXPECT_THROW(m.Add(ControlType::ProgressBar, QImage()), std::invalid_argument);
    EXPECT_THROW(m.Add(ControlType::TrackBar, Any(), QImage()), std::invalid_argument);
    EXPECT_EQ(m.SkinnerOf(w.progress), nullptr);
    EXPECT_EQ(m.SkinnerOf(w.slider), nullptr);
    // A kind the overload does not take attaches nothing.
    m.Add(ControlType::ListBox, Any());
    EXPECT_EQ(m.SkinnerOf(w.list), nullptr);
}

TEST(SkinChildManager, TabPageControlsTakeTheTabBitmap) {
    Window w;
    SkinChildManager m(&w.root);
    // With this on, adding tab controls also skins the buttons and combo boxes on their pages,
    // although neither kind is ever added here.
    m.SkinTabPageControls = true;
    m.Add(ControlType::TabControl, Any());
    // The button painter and the combo collection are made as needed.
    ASSERT_NE(m.ButtonPainter(), nullptr);
    // Relies on the assertion above: were there no button painter, both sides would be null and
    // this would pass for nothing.
    EXPECT_EQ(m.SkinnerOf(w.onPage), m.ButtonPainter());
    EXPECT_NE(qobject_cast<ComboBoxSkinWindow*>(m.SkinnerOf(w.comboOnPage)), nullptr);
    // A button outside the tab pages is left alone.
    EXPECT_EQ(m.SkinnerOf(w.push), nullptr);
}

TEST(SkinChildManager, DisposeGivesEveryControlItsOwnLook) {
    Window w;
    QStyle* own = QApplication::style();
    // Taken before any skin is applied and recursively, so that it includes inner parts such as
    // headers, tab bars and scroll bars, which are given styles too.
    const QList<QWidget*> all = w.root.findChildren<QWidget*>();
    auto* m = new SkinChildManager(&w.root);
    AddAll(*m);
    // These three show that the skin really took hold; without them the comparison after the
    // delete could pass on controls that were never skinned.
    EXPECT_NE(w.combo->style(), own);
    EXPECT_NE(w.tabs->tabBar()->style(), own);
    EXPECT_NE(w.listView->header()->style(), own);
    delete m;
    for (QWidget* c : all)
        EXPECT_EQ(c->style(), own) << c->metaObject()->className();
    EXPECT_EQ(w.list->cornerWidget(), nullptr);
    // The marker set on buttons has to go as well; an unset property also reads as false.
    EXPECT_FALSE(w.push->property(kButtonPartProperty).toBool());
    // A control destroyed while skinned takes its skinner along.
    SkinChildManager again(&w.root);
    AddAll(again);
    // Deleting a child takes it out of its parent, so the root will not delete it twice. The
    // pointer in w dangles from here on. The count falls from 2 to 1, the one left being the combo
    // box on the page.
    delete w.combo;
    EXPECT_EQ(again.SkinnerCount(ControlType::ComboBox), 1);
}

TEST(SkinChildManager, FrameFromTheBitmapsAndTheManagersMaximize) {
    Form form;
    form.resize(400, 300);
    form.show();
    SkinChildManager m(&form);
    // Start has two preconditions, each with its own exception: the bitmaps must be there, and
    // BuildFrame must have been called. A refused Start leaves the manager usable, as the later
    // successful call shows.
    EXPECT_THROW(m.Start(), std::invalid_argument);  // no bitmaps yet
    AddAll(m);
    EXPECT_THROW(m.Start(), std::logic_error);  // not built
    m.BuildFrame();
    m.Start();
    ASSERT_TRUE(m.Started());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    // Borders: the first half of each bitmap.
    EXPECT_EQ(form.contentsMargins(), QMargins(4, 30, 4, 4));
    // Caption buttons: close at the button panel, the others one frame further left each.
    EXPECT_EQ(m.CloseRect(400), QRect(400 - 4 - 25 - 2, 5, 25, 20));
    // For a width of 400 the buttons start at 369 (close), 344 (maximize) and 319 (minimize), each
    // 25 wide, with 4 for the border and 2 more kept free at the right.
    EXPECT_EQ(m.MaximizeRect(400), QRect(400 - 4 - 50 - 2, 5, 25, 20));
    EXPECT_EQ(m.MinimizeRect(400), QRect(400 - 4 - 75 - 2, 5, 25, 20));
    QApplication::processEvents();
    const QImage frame = Shot(&form);
    // The second point is at x 369 - 30 = 339, inside the minimize button, which spans 319 to 343.
    // The two buttons must therefore be drawn visibly differently.
    EXPECT_FALSE(Near(frame.pixelColor(m.CloseRect(400).center()), frame.pixelColor(m.CloseRect(400).left() - 30, 15), 2));

    // Swapped buttons: a right double click on the caption toggles maximize.
    ScopedInputState input;
    input.Swapped = true;
    const QRect normal = form.geometry();
    // Lies within the 30 pixel top border and well to the left of the buttons, so the click lands
    // on the bare caption.
    const QPoint caption(100, 12);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(caption), QPointF(form.mapToGlobal(caption)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &dbl);
    EXPECT_TRUE(m.Maximized());
    // Maximizing is done by the manager through the form's geometry, so the result is compared
    // with the computed bounds and not with a window state.
    EXPECT_EQ(form.geometry(), MaximizedBounds(form.screen()->availableGeometry()));
    // With swapped buttons the left one is not the primary one.
    QMouseEvent left(QEvent::MouseButtonDblClick, QPointF(caption), QPointF(form.mapToGlobal(caption)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &left);
    EXPECT_TRUE(m.Maximized());
    // The same double click a second time must bring back exactly the geometry saved before the
    // first.
    QApplication::sendEvent(&form, &dbl);
    EXPECT_FALSE(m.Maximized());
    EXPECT_EQ(form.geometry(), normal);

    // Called while the form is still alive, to show that its window flags and margins are
    // restored.
    m.Dispose();
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.contentsMargins(), QMargins());
}

// Runs once with the form disposed before it is deleted and once with a plain delete. The test
// never deletes the manager itself.
TEST(SkinChildManager, AFormGoingAwayTakesItsManagerAlong) {
    for (bool disposeFirst : {false, true}) {
        auto* form = new Form;
        auto* box = new QCheckBox(QStringLiteral("Check"), form);
        form->resize(300, 200);
        form->show();
        // The second argument makes the form the manager's parent, so deleting the form deletes
        // the manager.
        auto* m = new SkinChildManager(form, form);
        AddAll(*m);
        m->BuildFrame();
        m->Start();
        // Becomes null by itself when the manager is destroyed, so it can be read after the
        // delete, unlike m.
        QPointer<SkinChildManager> watch(m);
        if (disposeFirst) {
            // Disposing the form disposes the manager and gives the check box its look back, but
            // the manager object still exists, so m may be used here.
            form->Dispose();
            EXPECT_TRUE(m->IsDisposed());
            EXPECT_EQ(box->style(), QApplication::style());
        }
        delete form;
        EXPECT_TRUE(watch.isNull());
    }
}

TEST(SkinChildManager, AFixedFrameNeedsNoCaptionButtonsButClose) {
    Form form;
    form.SetFormBorderStyle(::pellumo::platform::FormBorderStyle::FixedSingle);
    form.resize(300, 200);
    form.show();
    const ControlSkinImages images = PaintControlSkinImages(Office2007Style::Silver);
    SkinChildManager m(&form);
    // The bitmaps are set one by one so that the ones for minimize and maximize stay empty.
    m.TopBorder = images.TopBorder;
    m.LeftBorder = images.LeftBorder;
    m.RightBorder = images.RightBorder;
    m.BottomBorder = images.BottomBorder;
    m.BuildFrame();
    EXPECT_THROW(m.Start(), std::invalid_argument);  // the close button is always drawn
    m.CloseButton = images.CloseButton;
    // Succeeds without another BuildFrame: the failed Start has not undone the built frame.
    m.Start();
    ASSERT_TRUE(m.Started());
    SkinnedFormFrame* frame = form.findChild<SkinnedFormFrame*>();
    ASSERT_NE(frame, nullptr);
    // HitTestAt works in screen coordinates, while the rectangles are relative to the form and
    // computed for its width of 300.
    const QPoint max = form.mapToGlobal(m.MaximizeRect(300).center());
    const QPoint close = form.mapToGlobal(m.CloseRect(300).center());
    // MaximizeRect still returns a place for the button, but the frame must not report a hit
    // there; any other result, or none, will do.
    EXPECT_NE(frame->HitTestAt({max.x(), max.y()}), std::optional<HitTest>(HitTest::MaxButton));
    EXPECT_EQ(frame->HitTestAt({close.x(), close.y()}), std::optional<HitTest>(HitTest::Close));
}

TEST(SkinnerChecks, FailedConstructionLeavesTheControlAlone) {
    QTreeWidget view;
    const SkinBitmap image = ShareBitmap(Coded(Palette(3), 10, 17));
    // The missing bitmap is once the sixth of seven and once the first. Either way the constructor
    // has to throw before it puts a style on the scroll bar or header, which is checked right
    // after.
    EXPECT_THROW(ListViewSkin(&view, image, image, image, image, image, nullptr, image), std::invalid_argument);
    EXPECT_THROW(ListViewSkin(&view, nullptr, image, image, image, image, image, image), std::invalid_argument);
    EXPECT_EQ(view.verticalScrollBar()->style(), QApplication::style());
    EXPECT_EQ(view.header()->style(), QApplication::style());
    QComboBox combo;
    EXPECT_THROW(ComboBoxSkinWindow(&combo, nullptr), std::invalid_argument);
    // The braces are needed: with parentheses the statement would be parsed as the declaration of
    // a function named SkinBitmap.
    EXPECT_THROW(TabControlSkinWindow{SkinBitmap()}, std::invalid_argument);
    EXPECT_THROW(SkinButtonPainter(nullptr), std::invalid_argument);
    EXPECT_EQ(combo.style(), QApplication::style());
    Window w;
    SkinChildManager m(&w.root);
    // Only the last of the six bitmaps is empty, and that is enough for the whole call to be
    // refused.
    EXPECT_THROW(m.Add(ControlType::TreeView, Any(), Any(), Any(), Any(), Any(), QImage()), std::invalid_argument);
    EXPECT_EQ(m.SkinnerOf(w.tree), nullptr);
}

}  // namespace

