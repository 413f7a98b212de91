// The skinners drawn with colour-coded bitmaps: each probe finds the frame
// that the state should show at the place it should be.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "support.h"
#include "toolkit/skinning/controls/button_painter.h"
#include "toolkit/skinning/controls/control_input_state.h"
#include "toolkit/skinning/controls/control_skinners.h"
#include "toolkit/skinning/controls/scroll_bar_skin.h"
#include "toolkit/skinning/controls/tab_skin.h"

using namespace karvolin::windows::forms;
using namespace skin_test;

namespace {

// A shown window holding the widget under test.
struct Host {
    // Owns the widgets that Put hands it, since Qt deletes children with their parent. The tests
    // declare a Host before any skin, so at the end of a test the skin is destroyed first, while
    // its widget still exists.
    QWidget window;
    Host() {
        window.setGeometry(50, 50, 400, 300);
        window.show();
        // Keyboard focus reaches a child only in an active window, and some frames depend on
        // focus. The wait gives the window system time to activate it; its result is dropped, so a
        // timeout shows up later as a failed focus probe.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    // Takes over an unparented widget and returns the same pointer, so that a test can create,
    // place and name it in one expression. The caller must not delete it.
    template <typename T>
    T* Put(T* w, QRect geometry) {
        // The parent comes first: setParent hides the widget and moves it to the parent's origin,
        // so a geometry or show made earlier would be lost.
        w->setParent(&window);
        w->setGeometry(geometry);
        w->show();
        return w;
    }
};

// The simulated cursor is held in screen coordinates, while the probes are written in widget
// coordinates. This converts between the two.
QPoint Global(QWidget* w, QPoint local) { return w->mapToGlobal(local); }

// With a border of 4, the frame's 4 x 4 corner must be copied unscaled, while the edges and centre
// stretch over the rest of the 40 x 30 target.
TEST(FramePainting, NineSliceKeepsCornersAndStretchesTheRest) {
    // One frame of 12 x 12: a 4-pixel red corner at the top-left, blue elsewhere.
    QImage frame = Coded({Qt::blue}, 12, 12);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            frame.setPixelColor(x, y, Qt::red);
    QImage out(60, 40, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read, and before a second painter
        // is opened on the same image further down; an image takes one painter at a time.
        QPainter p(&out);
        DrawFrameNineSlice(p, frame, 0, 1, QRect(10, 5, 40, 30), 4);
    }
    // The target covers x 10 to 49 and y 5 to 34, so its red corner is x 10 to 13 and y 5 to 8.
    // (11, 6) and (13, 8) lie in it, and (14, 9) is the first pixel diagonally past it. A scaled
    // corner would turn that one red.
    EXPECT_EQ(out.pixelColor(11, 6), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(13, 8), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(14, 9), QColor(Qt::blue));
    // (49, 34) is the last pixel inside the target. (9, 5) and (50, 35) lie just outside and must
    // keep the white fill.
    EXPECT_EQ(out.pixelColor(49, 34), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(50, 35), QColor(Qt::white));
    // A frame narrower than its count draws nothing at all.
    QImage narrow = Coded({Qt::red}, 1, 12);
    {
        QPainter p(&out);
        // One pixel of width shared by five frames gives a frame width of 0 in whole pixels. The
        // target is now the whole image, so a stray stroke would reach the probe at (1, 1).
        DrawFrameNineSlice(p, narrow, 0, 5, QRect(0, 0, 60, 40), 4);
    }
    EXPECT_EQ(out.pixelColor(1, 1), QColor(Qt::white));
}

// No mouse event is sent in this test. Shot repaints the widget, and the frame follows the cursor
// and buttons set in the input state together with the widget's own checked and focus state.
TEST(ButtonPainter, CheckRadioAndPushFramesByState) {
    Host host;
    ScopedInputState input;
    // Twelve check box frames. The probes use index 0 for unchecked, 2 for unchecked and pressed,
    // 4 for checked, and 6 for checked and pressed. Frame indices in the code count from 0.
    const auto colors = Palette(12);
    SkinButtonPainter painter(&host.window);
    painter.SetCheckBoxImage(ShareBitmap(Coded(colors, 13, 13)));
    painter.SetRadioButtonImage(ShareBitmap(Coded(Palette(8), 13, 13)));
    painter.SetPushButtonImage(ShareBitmap(Coded(Palette(5), 12, 12)));
    auto* check = host.Put(new QCheckBox(QStringLiteral("Check")), QRect(10, 10, 120, 25));
    auto* radio = host.Put(new QRadioButton(QStringLiteral("Radio")), QRect(10, 40, 120, 25));
    auto* push = host.Put(new QPushButton(QStringLiteral("Push")), QRect(10, 70, 120, 30));
    for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(radio), static_cast<QWidget*>(push)})
        painter.Add(w);

    // The indicator sits at (1, y), y centring its 13 rows on the client height.
    const int y = (25 - 13) / 2;
    // Here y is 6, so the 13-pixel indicator covers x 1 to 13 and y 6 to 18. The probe (7, 12) is
    // its middle, away from the edges; column 0 is the free column to its left.
    EXPECT_TRUE(Near(Shot(check).pixelColor(1 + 6, y + 6), colors[0]));
    EXPECT_FALSE(Near(Shot(check).pixelColor(0, y + 6), colors[0]));
    check->setChecked(true);
    EXPECT_TRUE(Near(Shot(check).pixelColor(7, y + 6), colors[4]));
    // Held down under the pointer: checked, pressed.
    input.Cursor = Global(check, QPoint(5, 12));
    // Left stays true through the radio button checks as well, so the next frames change only by
    // the checked state, the cursor and the swap.
    input.Left = true;
    EXPECT_TRUE(Near(Shot(check).pixelColor(7, y + 6), colors[6]));
    check->setChecked(false);
    EXPECT_TRUE(Near(Shot(check).pixelColor(7, y + 6), colors[2]));

    // An unchecked radio button held down already shows checked, pressed (state 7).
    input.Cursor = Global(radio, QPoint(5, 12));
    // Index 6 is state 7 when states are counted from 1. The radio button is never checked here;
    // holding it down is enough.
    EXPECT_TRUE(Near(Shot(radio).pixelColor(7, y + 6), Palette(8)[6]));
    // Swapped buttons: only the right button counts as the primary one.
    input.Swapped = true;
    // With the buttons swapped, the held left button no longer presses anything. The pointer is
    // still over the control, which leaves the hot frame, index 1.
    EXPECT_TRUE(Near(Shot(radio).pixelColor(7, y + 6), Palette(8)[1]));
    input.Right = true;
    EXPECT_TRUE(Near(Shot(radio).pixelColor(7, y + 6), Palette(8)[6]));
    // Undo the swap and the right button, or the push button checks below would run with them
    // still set.
    input.Swapped = false;
    input.Right = false;

    // A focused push button that is not pressed shows frame 4 (defaulted).
    input.Left = false;
    // A point far off the window, so no control counts as hot and the push button can show its
    // normal frame.
    input.Cursor = {-1000, -1000};
    EXPECT_TRUE(Near(Shot(push).pixelColor(60, 15), Palette(5)[0]));
    push->setFocus();
    EXPECT_TRUE(Near(Shot(push).pixelColor(60, 15), Palette(5)[4]));
    push->clearFocus();
    // Down but not focused, over it: hot.
    input.Cursor = Global(push, QPoint(60, 15));
    input.Left = true;
    EXPECT_TRUE(Near(Shot(push).pixelColor(60, 15), Palette(5)[1]));

    // Removing a control must give back its plain look: no part is recorded for it, and style()
    // falls back to the application's style, as it does for a widget with no style of its own.
    painter.Remove(check);
    EXPECT_EQ(SkinButtonPainter::PartOf(check), ButtonPart::None);
    EXPECT_EQ(check->style(), QApplication::style());
}

// The bar is 101 pixels wide, so columns run from 0 to 100 and a percentage is close to a column
// number, which keeps the probes readable.
TEST(ProgressBarSkin, FillsTheRangeOfMinimumToMaximum) {
    Host host;
    auto* bar = host.Put(new QProgressBar, QRect(10, 10, 101, 20));
    ProgressBarSkinWindow skin(bar, ShareBitmap(Coded({Qt::red}, 8, 8)));
    // Takes a new picture on each call, so it sees the value set just before. The tolerance of 40
    // accepts shades close to red.
    auto red = [&](int x, int y) { return Near(Shot(bar).pixelColor(x, y), Qt::red, 40); };
    bar->setRange(0, 100);
    bar->setValue(0);
    for (int x = 0; x < 101; x += 10)
        EXPECT_FALSE(red(x, 10)) << x;
    bar->setValue(100);
    // At the maximum: every column but the leftmost, rows 1 to height - 2.
    EXPECT_FALSE(red(0, 10));
    // The fill starts right of column 0 and leaves out the first and last rows: with a height of
    // 20, rows 0 and 19 stay free at any column, here 50.
    EXPECT_TRUE(red(2, 10));
    EXPECT_TRUE(red(99, 10));
    EXPECT_FALSE(red(50, 0));
    EXPECT_FALSE(red(50, 19));
    bar->setValue(50);
    // Half of the width is about column 50. The probes keep 5 pixels away on either side, so
    // rounding of the fill edge does not matter.
    EXPECT_TRUE(red(45, 10));
    EXPECT_FALSE(red(55, 10));
    // The minimum takes part: 60 of 20..100 is half.
    bar->setRange(20, 100);
    // (60 - 20) / (100 - 20) is 0.5. Dividing the value by the maximum alone would give 0.6 and
    // paint column 55 red.
    bar->setValue(60);
    EXPECT_TRUE(red(45, 10));
    EXPECT_FALSE(red(55, 10));
    bar->setValue(20);
    EXPECT_FALSE(red(5, 10));
    // The track follows a resize.
    const int renders = skin.TrackRenders();
    bar->resize(160, 24);
    // Taking a picture makes the bar paint at its new size before the track is inspected.
    Shot(bar);
    EXPECT_EQ(skin.Track().size(), QSize(160, 24));
    EXPECT_GT(skin.TrackRenders(), renders);
}

TEST(ComboBoxSkin, ShowsItsTextAndTheButtonFrame) {
    Host host;
    ScopedInputState input;
    auto* combo = host.Put(new QComboBox, QRect(10, 10, 160, 24));
    combo->addItems({QStringLiteral("WWWWWWWW"), QStringLiteral("other")});
    const auto colors = Palette(4);
    // A frame is 17 pixels wide. At the right edge of the 160-pixel combo box it covers x 143 to
    // 159, so the probe at 150 lies well inside it.
    ComboBoxSkinWindow skin(combo, ShareBitmap(Coded(colors, 17, 20)));
    const QImage shot = Shot(combo);
    // The button lies at the right edge in its normal frame.
    EXPECT_TRUE(Near(shot.pixelColor(150, 12), colors[0]));
    // A combo box that cannot be typed into still shows its text on the white field.
    int dark = 0;
    // Counts dark pixels in the text area instead of comparing glyphs, so the test does not depend
    // on the font. The wide letters of the first item give plenty of them, and 20 is far above
    // what stray pixels would add.
    for (int x = 3; x < 100; ++x)
        for (int y = 4; y < 20; ++y)
            dark += shot.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // Between the end of the text and the button the field must be pure white, which shows that
    // the dark count came from the text and not from a dark background.
    EXPECT_EQ(shot.pixelColor(120, 12), QColor(Qt::white));
    combo->setEnabled(false);
    EXPECT_TRUE(Near(Shot(combo).pixelColor(150, 12), colors[3]));
}

TEST(ColumnHeaderSkin, SectionStatesFollowThePointer) {
    Host host;
    ScopedInputState input;
    auto* tree = host.Put(new QTreeWidget, QRect(10, 10, 300, 150));
    tree->setHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    // Section 0 covers x 0 to 99. The last section of a tree's header stretches by default, so x
    // 150 falls in section 1.
    tree->header()->resizeSection(0, 100);
    const auto colors = Palette(3);
    ColumnHeaderPainter skin(tree->header(), ShareBitmap(Coded(colors, 10, 20)));
    QHeaderView* header = tree->header();
    auto at = [&](int x) { return Shot(header).pixelColor(x, header->height() / 2); };
    EXPECT_TRUE(Near(at(50), colors[0]));
    // Sections are painted on the header's viewport, so the cursor is mapped from there. Only the
    // section under it may turn hot; section 1 must keep the normal frame.
    input.Cursor = Global(header->viewport(), QPoint(50, 5));
    EXPECT_TRUE(Near(at(50), colors[1]));
    EXPECT_TRUE(Near(at(150), colors[0]));
    input.Left = true;
    EXPECT_TRUE(Near(at(50), colors[2]));
    // The area right of the last section in the normal frame.
    tree->header()->setStretchLastSection(false);
    // Without stretching the two sections end at 100 + 50 = 150, so x 250 is past them. The cursor
    // is still pressed on section 0, and that must not colour the empty area.
    tree->header()->resizeSection(1, 50);
    EXPECT_TRUE(Near(at(250), colors[0]));
}

// The thumb frames checked here are 0 for normal, 2 for pressed or focused and 3 for hot.
// ThumbFrame is compared along with the picture, so a failure tells a wrong choice of frame from a
// wrong position.
TEST(TrackAndUpDownSkins, ThumbAndSpinFrames) {
    Host host;
    ScopedInputState input;
    auto* slider = host.Put(new QSlider(Qt::Horizontal), QRect(10, 10, 200, 30));
    slider->setRange(0, 10);
    const auto colors = Palette(4);
    TrackBarPainter track(slider, ShareBitmap(Coded(colors, 11, 19)), ShareBitmap(Coded({Qt::black}, 4, 4)));
    EXPECT_EQ(track.ThumbFrame(), 0);
    slider->setValue(0);
    // At value 0 the 11-pixel thumb stands at the left end, so x 5 is about its middle.
    const QImage normal = Shot(slider);
    // The thumb, at the left end, in its normal frame.
    EXPECT_TRUE(Near(normal.pixelColor(5, 15), colors[0]));
    input.Cursor = Global(slider, QPoint(5, 15));
    EXPECT_EQ(track.ThumbFrame(), 3);
    EXPECT_TRUE(Near(Shot(slider).pixelColor(5, 15), colors[3]));
    input.Left = true;
    EXPECT_EQ(track.ThumbFrame(), 2);
    input.Left = false;
    // The button is released and the pointer moved off the thumb first, so that focus alone must
    // account for frame 2.
    input.Cursor = Global(slider, QPoint(150, 15));
    slider->setFocus();
    EXPECT_EQ(track.ThumbFrame(), 2);

    auto* spin = host.Put(new QSpinBox, QRect(10, 60, 100, 26));
    // Left column: normal up red, down green; right column pressed up blue, down yellow.
    QImage updown(20, 20, QImage::Format_ARGB32);
    // Indexed by row, then column: row 0 is up and row 1 is down, column 0 is normal and column 1
    // is pressed. The pixel (15, 3) reads quarter[0][1], which is blue.
    const QColor quarter[2][2] = {{Qt::red, Qt::blue}, {Qt::green, Qt::yellow}};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            updown.setPixelColor(x, y, quarter[y / 10][x / 10]);
    UpDownButtonPainter up(spin, ShareBitmap(updown));
    // The buttons at the right edge, one above the other.
    const QPoint upper(spin->width() - 8, 6), lower(spin->width() - 8, spin->height() - 6);
    input.Cursor = {-1000, -1000};
    EXPECT_TRUE(Near(Shot(spin).pixelColor(upper), Qt::red, 40));
    EXPECT_TRUE(Near(Shot(spin).pixelColor(lower), Qt::green, 40));
    input.Cursor = Global(spin, upper);
    input.Left = true;
    // Only the button under the pointer changes to the right column. The other must stay normal,
    // and the two swap roles when the cursor moves down.
    EXPECT_TRUE(Near(Shot(spin).pixelColor(upper), Qt::blue, 40));
    EXPECT_TRUE(Near(Shot(spin).pixelColor(lower), Qt::green, 40));
    input.Cursor = Global(spin, lower);
    EXPECT_TRUE(Near(Shot(spin).pixelColor(upper), Qt::red, 40));
    EXPECT_TRUE(Near(Shot(spin).pixelColor(lower), Qt::yellow, 40));
}

// The centre of a tab, in tab-widget coordinates.
QPoint TabCentre(QTabWidget* tabs, int index) {
    // tabRect is in the tab bar's own coordinates, while the pictures and the cursor use the tab
    // widget's. mapTo works because the bar is a descendant of the tab widget.
    QTabBar* bar = tabs->tabBar();
    return bar->mapTo(tabs, bar->tabRect(index).center());
}

class TabsForTest : public QTabWidget {
public:
    using QTabWidget::tabBar;
};

TEST(TabSkin, GraphicStyleInFourPositionsAndCustomStyleIgnoresTheBitmap) {
    const auto colors = Palette(4);  // normal, hot, selected, disabled
    const QTabWidget::TabPosition positions[] = {QTabWidget::North, QTabWidget::South, QTabWidget::West,
                                                 QTabWidget::East};
    for (QTabWidget::TabPosition position : positions) {
        // Adds the tab position to each failure message inside the loop; the same checks run four
        // times and would otherwise look alike.
        SCOPED_TRACE(int(position));
        Host host;
        ScopedInputState input;
        auto* tabs = host.Put(static_cast<QTabWidget*>(new TabsForTest), QRect(10, 10, 300, 200));
        tabs->setTabPosition(position);
        for (const char* name : {"First page", "Second", "Third"})
            tabs->addTab(new QWidget, QString::fromLatin1(name));
        // Tab 1 is selected, which leaves tab 0 to show the normal frame and tab 2 free for the
        // hot one.
        tabs->setCurrentIndex(1);
        TabControlSkinWindow skin(tabs, ShareBitmap(Coded(colors, 40, 24)));
        auto centre = [&](int i) {
            const QPoint c = TabCentre(tabs, i);
            // Off the label text: a little along the tab from its centre's edge.
            QRect r = tabs->tabBar()->tabRect(i);
            const bool vertical = position == QTabWidget::West || position == QTabWidget::East;
            // The tabs of West and East run downwards, so the probe goes 4 pixels down from the
            // tab's top on its centre column. For North and South it goes 4 pixels in from the
            // left on the centre row.
            const QPoint probe = vertical ? QPoint(c.x(), tabs->tabBar()->mapTo(tabs, r.topLeft()).y() + 4)
                                          : QPoint(tabs->tabBar()->mapTo(tabs, r.topLeft()).x() + 4, c.y());
            return Shot(tabs).pixelColor(probe);
        };
        // Custom style: gradients, not the bitmap.
        EXPECT_FALSE(Near(centre(0), colors[0], 20));
        EXPECT_FALSE(Near(centre(1), colors[2], 20));
        // The style is a plain field. The next picture repaints the tabs, so no update call is
        // needed here.
        skin.RenderStyle = TabRenderStyle::Graphic;
        EXPECT_TRUE(Near(centre(0), colors[0]));
        EXPECT_TRUE(Near(centre(1), colors[2]));
        input.Cursor = Global(tabs, TabCentre(tabs, 2));
        EXPECT_TRUE(Near(centre(2), colors[1]));
        // Disabled wins over the normal frame for a tab that is not selected.
        tabs->setEnabled(false);
        EXPECT_TRUE(Near(centre(0), colors[3]));
    }
}

TEST(TabSkin, NarrowBitmapsDrawNoNegativePiecesAndEmptyControlsAreWhite) {
    Host host;
    auto* tabs = host.Put(new QTabWidget, QRect(10, 10, 300, 200));
    TabControlSkinWindow empty(tabs, ShareBitmap(Coded(Palette(4), 3, 24)));
    // No tab has been added yet, so there is no page and the whole control must be filled white.
    EXPECT_EQ(Shot(tabs).pixelColor(150, 100), QColor(Qt::white));
    tabs->addTab(new QWidget, QStringLiteral("Page"));
    // Cutting two 2-pixel edges from a 3-pixel frame leaves 3 - 4 = -1 pixels for the middle
    // piece, which must be skipped and not drawn with a negative width.
    empty.RenderStyle = TabRenderStyle::Graphic;
    // Frames 3 pixels wide: only the 2-pixel edges are cut, the rest stays unpainted.
    const QImage shot = Shot(tabs);
    // The only tab is also the selected one, so a middle piece drawn by mistake would show colour
    // 2 at the probe.
    const QPoint c = TabCentre(tabs, 0);
    EXPECT_FALSE(Near(shot.pixelColor(c.x() - 15, c.y()), Palette(4)[2]));
}

// Fills a 200 x 150 list with enough rows to need a vertical bar. Wide rows need a horizontal one
// too. The list belongs to the host.
QListWidget* LongList(Host& host, int rows, bool wide) {
    auto* list = host.Put(new QListWidget, QRect(10, 10, 200, 150));
    for (int i = 0; i < rows; ++i)
        list->addItem(wide ? QStringLiteral("A row long enough to need a horizontal scroll bar %1").arg(i)
                           : QStringLiteral("%1").arg(i));
    // Lets the list lay out its items, so that its scroll bars are up to date before a skin is
    // attached.
    QApplication::processEvents();
    return list;
}

TEST(AreaScrollBars, PressedRightArrowHotFramesAndTheCornerBox) {
    Host host;
    ScopedInputState input;
    QListWidget* list = LongList(host, 50, true);
    // The horizontal arrow bitmap carries seven frames. The probes use 0 and 1 for the left arrow
    // normal and hot, 3, 4 and 5 for the right arrow normal, hot and pressed, and 6 for the corner
    // box.
    const auto arrows = Palette(7);
    const auto vArrows = Palette(6);
    SkinScrollBarWindow bars(list, ShareBitmap(Coded({Qt::black}, 8, 17)), ShareBitmap(Coded(arrows, 17, 17)),
                             ShareBitmap(Coded(Palette(3), 10, 17)), ShareBitmap(Coded({Qt::black}, 17, 8)),
                             ShareBitmap(Coded(vArrows, 17, 17)), ShareBitmap(Coded(Palette(3), 17, 10)));
    QApplication::processEvents();
    QScrollBar* h = list->horizontalScrollBar();
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(h->height(), kScrollArrow);
    // 8 pixels in from the right edge falls inside the right arrow, which is drawn from a 17-pixel
    // frame.
    const QPoint right(h->width() - 8, 8);
    EXPECT_TRUE(Near(Shot(h).pixelColor(right), arrows[3]));
    // On the right arrow with the left button down (not swapped): frame 5.
    input.Cursor = Global(h, right);
    input.Left = true;
    EXPECT_TRUE(Near(Shot(h).pixelColor(right), arrows[5]));
    input.Swapped = true;
    // Left is still down but is now the secondary button, so the arrow is merely hot. Setting
    // Right presses it again.
    EXPECT_TRUE(Near(Shot(h).pixelColor(right), arrows[4]));
    input.Right = true;
    EXPECT_TRUE(Near(Shot(h).pixelColor(right), arrows[5]));
    // Everything is released before the hot checks; a held button would select a pressed frame.
    input.Left = input.Right = input.Swapped = false;

    // Hot on the left arrow; moving into the client area repaints the bars once.
    ScopedInputState& moved = input;
    moved.Cursor = Global(h, QPoint(8, 8));
    QMouseEvent onBar(QEvent::MouseMove, QPointF(8, 8), QPointF(moved.Cursor), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Setting the cursor creates no Qt event, and Hover follows events. The move is therefore sent
    // by hand, with the simulated cursor already in the matching place.
    QApplication::sendEvent(h, &onBar);
    EXPECT_TRUE(bars.Hover());
    EXPECT_TRUE(Near(Shot(h).pixelColor(8, 8), arrows[1]));
    moved.Cursor = Global(list->viewport(), QPoint(20, 20));
    // Read after the cursor has moved but before any event is sent, so the difference counts the
    // repaints that the three events below cause.
    const int repaints = bars.BarRepaints();
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(moved.Cursor));
    QApplication::sendEvent(list->viewport(), &enter);
    for (int i = 0; i < 2; ++i) {
        QMouseEvent inside(QEvent::MouseMove, QPointF(20, 20), QPointF(moved.Cursor), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &inside);
    }
    // The enter event and two moves give one repaint in total: leaving the hot state repaints
    // once, and further moves over the client area find nothing to change.
    EXPECT_EQ(bars.BarRepaints(), repaints + 1);
    EXPECT_FALSE(bars.Hover());
    EXPECT_TRUE(Near(Shot(h).pixelColor(8, 8), arrows[0]));

    // Both bars: the corner box shows frame 6.
    ASSERT_NE(bars.Corner(), nullptr);
    EXPECT_EQ(list->cornerWidget(), bars.Corner());
    EXPECT_TRUE(bars.Corner()->isVisible());
    EXPECT_TRUE(Near(Shot(bars.Corner()).pixelColor(5, 5), arrows[6]));
}

TEST(AreaScrollBars, CornerBoxOnlyWithBothBars) {
    Host host;
    // Fifty short rows overflow the height but not the width, so there is a vertical bar alone.
    QListWidget* list = LongList(host, 50, false);
    const auto arrows = Palette(7);
    SkinScrollBarWindow bars(list, ShareBitmap(Coded({Qt::black}, 8, 17)), ShareBitmap(Coded(arrows, 17, 17)),
                             ShareBitmap(Coded(Palette(3), 10, 17)), ShareBitmap(Coded({Qt::black}, 17, 8)),
                             ShareBitmap(Coded(Palette(6), 17, 17)), ShareBitmap(Coded(Palette(3), 17, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    ASSERT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->cornerWidget(), nullptr);
    // The vertical bar runs to the bottom: no corner is kept free.
    EXPECT_EQ(list->verticalScrollBar()->geometry().bottom(), list->verticalScrollBar()->parentWidget()->height() - 1);
    // A horizontal bar appears: the corner box comes with it.
    list->addItem(QStringLiteral("A row long enough to need a horizontal scroll bar, now"));
    // The new row changes the layout, which in turn shows the horizontal bar and its corner. The
    // events for this must be handled before the checks.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->cornerWidget(), bars.Corner());
    const QImage shot = Shot(list);
    // The corner starts one bar width along the horizontal bar, directly past its right end. It is
    // probed in a picture of the whole list, so its place is tested as well as its frame.
    const QRect corner(list->horizontalScrollBar()->mapTo(list, QPoint(list->horizontalScrollBar()->width(), 0)),
                       QSize(kScrollArrow, kScrollArrow));
    EXPECT_TRUE(Near(shot.pixelColor(corner.center()), arrows[6]));
    // The list outlives this call, so the corner widget and the bar's style must be handed back at
    // once and not only when the list is destroyed.
    bars.Dispose();
    EXPECT_EQ(list->cornerWidget(), nullptr);
    EXPECT_EQ(list->horizontalScrollBar()->style(), QApplication::style());
}

// The 134-pixel bar loses two 17-pixel arrows, which leaves a track of 100 pixels, x 17 to 116. A
// page of 10 in a span of 90 + 10 gives a thumb of 10 pixels, and each value moves it by one
// pixel.
TEST(StandAloneScrollBar, ThumbSpanAndNoSpuriousValueChanges) {
    Host host;
    ScopedInputState input;
    auto* bar = host.Put(new QScrollBar(Qt::Horizontal), QRect(10, 10, 134, 17));
    bar->setRange(0, 90);
    bar->setPageStep(10);
    bar->setValue(0);
    QSignalSpy values(bar, &QScrollBar::valueChanged);
    const std::vector<QColor> thumbs{QColor(200, 0, 200), QColor(0, 200, 200), QColor(200, 200, 0)};
    ScrollBarSkinWindow skin(bar, Qt::Horizontal, ShareBitmap(Coded(thumbs, 10, 17)),
                             ShareBitmap(Coded({Qt::black}, 8, 17)), ShareBitmap(Coded(Palette(7), 17, 17)));
    auto thumbAt = [&](int x) { return Near(Shot(bar).pixelColor(x, 9), thumbs[0]); };
    // Value 0: the thumb starts right after the left arrow.
    EXPECT_FALSE(thumbAt(16));
    // At value 0 the thumb covers x 17 to 26, and at value 90 it covers x 107 to 116, its last
    // place before the right arrow.
    EXPECT_TRUE(thumbAt(17));
    EXPECT_TRUE(thumbAt(26));
    EXPECT_FALSE(thumbAt(28));
    bar->setValue(90);
    EXPECT_TRUE(thumbAt(116));
    EXPECT_FALSE(thumbAt(117));  // never over the right arrow
    // Clicks land where the parts are drawn.
    QStyleOptionSlider opt;
    // Filled by hand because a scroll bar's own initStyleOption is protected. The fields must
    // agree with the bar's current range, page step and value, or the hit test would answer for
    // another thumb position.
    opt.initFrom(bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = 0;
    opt.maximum = 90;
    opt.pageStep = 10;
    opt.sliderPosition = 90;
    // x 110 lies in the thumb at 107 to 116, and x 125 in the right arrow at 117 to 133.
    EXPECT_EQ(bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, QPoint(110, 8), bar),
              QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, QPoint(125, 8), bar),
              QStyle::SC_ScrollBarAddLine);
    // No range: the thumb fills the track.
    bar->setRange(5, 5);
    // With no range and no page step the thumb's share would be 0 of 0, so this case needs an
    // answer of its own: the full track, x 17 to 116.
    bar->setPageStep(0);
    EXPECT_TRUE(thumbAt(18));
    EXPECT_TRUE(thumbAt(116));
    // Taken after setRange, which itself moved the value from 90 to 5 and reported it. Only
    // signals sent while painting can raise the count from here on.
    const int changes = int(values.count());
    Shot(bar);
    Shot(bar);
    EXPECT_EQ(values.count(), changes);  // painting moves no value
    skin.Dispose();
    EXPECT_EQ(bar->style(), QApplication::style());
}

}  // namespace

namespace {

TEST(HotTrackWindow, FadesInOverWhatLiesBeneathAndOut) {
    Host host;
    // A blue ground under a red bitmap lets one pixel show how far the fade has gone: blue at the
    // start, a mix halfway.
    host.window.setStyleSheet(QStringLiteral("background: rgb(0, 0, 255)"));
    auto* glow = host.Put(new HotTrackWindow(Coded({Qt::red}, 20, 20)), QRect(10, 10, 40, 20));
    QApplication::processEvents();
    // Nothing of the bitmap before the pointer comes.
    EXPECT_TRUE(Near(Shot(glow).pixelColor(20, 10), Qt::blue, 30));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(glow->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(glow, &enter);
    // Steps are made by hand and no event loop runs in between, so the fade is known exactly: 14
    // steps reach 126, which is 9 a step.
    for (int i = 0; i < 14; ++i)
        glow->Step();
    EXPECT_EQ(glow->Fade(), 126);
    const QColor half = Shot(glow).pixelColor(20, 10);
    // At 126 of 255 about half of each colour shows, near 126 red and 129 blue. Both limits of 90
    // leave room for rounding.
    EXPECT_GT(half.red(), 90);
    EXPECT_GT(half.blue(), 90);
    // At 9 a step the remaining 129 take 15 steps. The other 15 must leave the fade at 255 and not
    // run past it.
    for (int i = 0; i < 30; ++i)
        glow->Step();
    EXPECT_EQ(glow->Fade(), 255);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(glow, &leave);
    // More steps than the way down should need, so the fade must also stop at 0.
    for (int i = 0; i < 40; ++i)
        glow->Step();
    EXPECT_EQ(glow->Fade(), 0);
}

}  // namespace
