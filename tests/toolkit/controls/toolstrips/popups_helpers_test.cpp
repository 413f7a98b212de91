// Popup items and helpers: the table-size button's limits, the radio group
// button and its data item, the shadow popup, the drag source mark, tab
// order over nested containers and the small strip helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QMimeData>
#include <QToolBar>
#include <QTreeWidget>
#include <stdexcept>

#include "sample_items_view_model.h"
#include "toolkit/controls/popups/pool_picker.h"
#include "toolkit/controls/toolstrips/popup_items.h"
#include "toolkit/controls/toolstrips/tool_strip_helpers.h"

using namespace karvolin::windows::forms;
using toolstrip_test::ItemsViewModel;

TEST(TableSizeDropDownButton, RefusesBadLimitsAndClampsThePoolSize) {
    TableSizeDropDownButton button;
    EXPECT_FALSE(button.Image().isNull());
    EXPECT_THROW(button.SetCellSize(4), std::out_of_range);
    // A refused value changes nothing: the cell size is still its default, 24.
    EXPECT_EQ(button.CellSize(), 24);
    // The margin must be smaller than the cell. With cells of 24 a margin of 24 is already too
    // large, and 0 is too small.
    EXPECT_THROW(button.SetCellMargin(24), std::out_of_range);
    EXPECT_THROW(button.SetCellMargin(0), std::out_of_range);
    EXPECT_EQ(button.CellMargin(), 2);
    EXPECT_THROW(button.SetMinimumPoolSize(QSize(-1, 0)), std::out_of_range);
    EXPECT_THROW(button.SetMinimumPoolSize(QSize(10, 0)), std::out_of_range);
    EXPECT_THROW(button.SetMaximumPoolSize(QSize(3, -2)), std::out_of_range);

    button.SetPoolSize(QSize(8, 4));
    EXPECT_EQ(button.PoolSize(), QSize(8, 4));
    button.SetMaximumPoolSize(QSize(6, 6));
    // Lowering the maximum clamps the current size at once, each side by itself: 8 comes down to
    // 6, while 4 already fits.
    EXPECT_EQ(button.PoolSize(), QSize(6, 4));
    button.SetMinimumPoolSize(QSize(2, 5));
    button.SetPoolSize(QSize(1, 1));
    // Both sides are raised to the minimum, 1 to 2 and 1 to 5.
    EXPECT_EQ(button.PoolSize(), QSize(2, 5));
    // A zero on one side only is refused here, whereas zero on both sides is accepted below.
    EXPECT_THROW(button.SetMaximumPoolSize(QSize(2, 0)), std::out_of_range);
    // A zero bound is no bound.
    button.SetMaximumPoolSize(QSize(0, 0));
    button.SetPoolSize(QSize(40, 40));
    EXPECT_EQ(button.PoolSize(), QSize(40, 40));

    button.SetCellSize(30);
    button.SetCellMargin(3);
    // This also clamps the 40 by 40 set above, which is why the picker reports 12 by 9.
    button.SetMaximumPoolSize(QSize(12, 9));
    // Passes the button's settings on to the picker without opening the popup, so they can be
    // compared one by one.
    button.PreparePicker();
    PoolPicker* picker = button.Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->CellSize(), 30);
    EXPECT_EQ(picker->CellMargin(), 3);
    EXPECT_EQ(picker->MinimumPoolSize(), QSize(2, 5));
    EXPECT_EQ(picker->MaximumPoolSize(), QSize(12, 9));
    EXPECT_EQ(picker->PoolSize(), QSize(12, 9));
    // The expected value comes from the picker's own clamping of an empty selection, so the test
    // does not fix a figure for it.
    EXPECT_EQ(picker->Selection(), picker->ClampSize(QSize(0, 0)));
}

TEST(ToolStripRadioGroupButton, CheckingOneUnchecksTheOthers) {
    QToolBar strip;
    ToolStripRadioGroupButton group;
    QList<ToolStripButton*> buttons;
    for (int i = 1; i <= 3; ++i) {
        auto* b = new ToolStripButton(QString::number(i), &strip);
        // The tag is the value the group reports, so a click on the second button gives "v2".
        b->SetTag(QStringLiteral("v%1").arg(i));
        strip.addAction(b);
        // The buttons must be in the list before Load, which subscribes to them.
        group.Buttons << b;
        buttons << b;
    }
    group.Load();
    // A second subscription would handle each click twice.
    group.Load();  // subscriptions are made once
    buttons[1]->trigger();
    EXPECT_EQ(group.CurrentValue(), QVariant(QStringLiteral("v2")));
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[2]->isChecked());
    // The way back: the button whose tag equals the value is checked and the one checked before is
    // cleared.
    group.SetCurrentValue(QStringLiteral("v3"));
    EXPECT_FALSE(buttons[1]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());
}

TEST(ToolStripRadioGroupButton, ANewDataItemReplacesTheOldSubscription) {
    ItemsViewModel first, second;
    ToolStripRadioGroupButton group;
    group.SetDataItem(&first, QStringLiteral("Mode"));
    // Attaching reads the member at once; the group does not wait for the first change.
    EXPECT_EQ(group.CurrentValue(), QVariant(1));
    first.SetMode(2);
    EXPECT_EQ(group.CurrentValue(), QVariant(2));
    // Set before attaching, and unlike any value the first item takes, so a mix-up of the two
    // items would show.
    second.SetMode(5);
    group.SetDataItem(&second, QStringLiteral("Mode"));
    EXPECT_EQ(group.CurrentValue(), QVariant(5));
    first.SetMode(3);  // the old item is no longer followed
    EXPECT_EQ(group.CurrentValue(), QVariant(5));
    second.SetMode(6);
    EXPECT_EQ(group.CurrentValue(), QVariant(6));
}

TEST(ShadowPopup, TakesNoMouseAndHidesWhenTheDragEnds) {
    QWidget source;
    source.show();
    ShadowPopup popup;
    // The window flag speaks to the window system, the attribute to Qt's own event delivery. The
    // popup sits under the cursor, and without them it would itself become the drop target.
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_DOUBLE_EQ(popup.Opacity(), 0.65);
    // Odd sizes give an exact middle pixel: (41 - 1) / 2 = 20 and (21 - 1) / 2 = 10. The bottom
    // right pixel is (40, 20), one less than the size.
    popup.resize(41, 21);
    EXPECT_EQ(popup.HotSpot(), QPoint(0, 0));
    popup.SetCursorAlignment(ContentAlignment::MiddleCenter);
    EXPECT_EQ(popup.HotSpot(), QPoint(20, 10));
    popup.SetCursorAlignment(ContentAlignment::BottomRight);
    EXPECT_EQ(popup.HotSpot(), QPoint(40, 20));
    popup.CursorGenerator.Text = QStringLiteral("3 recipients");
    {
        // The drag lasts as long as this object. Leaving the block hides the popup, whichever way
        // the block is left.
        auto scope = popup.BeginDrag(&source);
        EXPECT_FALSE(popup.Picture().isNull());
        popup.ShowAt(QPoint(300, 200));
        EXPECT_TRUE(popup.isVisible());
        // The window is placed so that the hot spot meets the cursor; a hot spot of (40, 20) would
        // put its corner at (260, 180). The sum holds whatever size the popup has taken.
        EXPECT_EQ(popup.pos() + popup.HotSpot(), QPoint(300, 200));
    }
    EXPECT_FALSE(popup.isVisible());
    // A drag that fails at once (no drag under the offscreen platform) hides it too.
    popup.DoDragDrop(&source, new QMimeData, Qt::CopyAction);
    EXPECT_FALSE(popup.isVisible());
}

TEST(VisualCursorDrag, CursorEffectIsCopyOrMoveWhenBothAgree) {
    // The first argument is what the source allows, the second what the target chose. The effect
    // must be in both.
    EXPECT_EQ(VisualCursorDrag::CursorEffect(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction), Qt::MoveAction);
    EXPECT_EQ(VisualCursorDrag::CursorEffect(Qt::CopyAction, Qt::MoveAction), Qt::IgnoreAction);
    // Both sides agree on a link, but only copy and move have a cursor here, so the result is
    // still to ignore it.
    EXPECT_EQ(VisualCursorDrag::CursorEffect(Qt::CopyAction | Qt::LinkAction, Qt::LinkAction), Qt::IgnoreAction);
}

TEST(DragDropUtility, SourceMarkHoldsProcessTokenAndControl) {
    QWidget list, other;
    QMimeData data;
    EXPECT_FALSE(DragDropUtility::IsFromControl(&data, &list));
    // The mark is written into the dragged data itself, so the receiving side can check it with
    // nothing but that data.
    DragDropUtility::MarkSource(&data, &list);
    EXPECT_TRUE(DragDropUtility::IsFromControl(&data, &list));
    EXPECT_FALSE(DragDropUtility::IsFromControl(&data, &other));
    // Another program naming the same control address does not pass.
    const QString format = QString::fromLatin1(DragDropUtility::SourceMarkFormat());
    const QByteArray address = QByteArray::number(quintptr(&list), 16);
    // Each mark holds the right address. The first also has the right process id but a wrong
    // token, the second has both wrong, and the third is the address alone.
    for (const QByteArray& forged :
         {QByteArray::number(QCoreApplication::applicationPid()) + ":0:" + address, QByteArray("1:abc:") + address,
          address}) {
        QMimeData foreign;
        foreign.setData(format, forged);
        EXPECT_FALSE(DragDropUtility::IsFromControl(&foreign, &list)) << forged.constData();
    }
}

TEST(DragDropUtility, TrySetEffectFallsBackOnlyWhenAsked) {
    QMimeData data;
    // The event offers copy only, so the move asked for below is not possible.
    QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(DragDropUtility::TrySetEffect(&event, Qt::MoveAction));
    // The third argument permits a fallback to an action the event does offer, which is copy.
    // Without it the call just reports failure.
    EXPECT_TRUE(DragDropUtility::TrySetEffect(&event, Qt::MoveAction, true));
    EXPECT_EQ(event.dropAction(), Qt::CopyAction);
    data.setData(QStringLiteral("text/plain"), "x");
    EXPECT_TRUE(DragDropUtility::HasAnyFormat(&data, {QStringLiteral("a/b"), QStringLiteral("text/plain")}));
    EXPECT_FALSE(DragDropUtility::HasAllFormats(&data, {QStringLiteral("a/b"), QStringLiteral("text/plain")}));
}

TEST(TabOrderManager, RowsFirstWithAColumnsFirstPanelContinuingTheCount) {
    QWidget form;
    QList<QLineEdit*> boxes;
    // Two rows of three, made in a scrambled order.
    const QPoint places[] = {{200, 40}, {0, 0}, {100, 40}, {200, 0}, {0, 40}, {100, 0}};
    for (const QPoint& p : places) {
        auto* box = new QLineEdit(&form);
        box->setGeometry(QRect(p, QSize(80, 20)));
        boxes << box;
    }
    auto* panel = new QWidget(&form);
    // The panel lies below both rows, so it is numbered after all six boxes.
    panel->setGeometry(0, 100, 300, 100);
    QList<QLineEdit*> inner;
    const QPoint innerPlaces[] = {{100, 0}, {0, 50}, {0, 0}, {100, 50}};
    for (const QPoint& p : innerPlaces) {
        auto* box = new QLineEdit(panel);
        box->setGeometry(QRect(p, QSize(80, 20)));
        inner << box;
    }
    TabOrderManager manager(&form);
    // Inside the panel the numbering runs down the columns, though the form goes along the rows.
    manager.SetSchemeOverride(panel, TabOrderManager::TabScheme::DownFirst);
    // The result is the next free number: six boxes, the panel and its four boxes take 0 to 10.
    EXPECT_EQ(manager.SetTabOrder(TabOrderManager::TabScheme::AcrossFirst), 11);
    // Indexed by creation order. Box 0 at (200, 40) is third in the second row, so 3 + 2 = 5; box
    // 1 at the origin gets 0.
    const int rowOrder[] = {5, 0, 4, 2, 3, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TabOrderManager::TabIndex(boxes[i]), rowOrder[i]) << i;
    EXPECT_EQ(TabOrderManager::TabIndex(panel), 6);
    // The panel itself took 6, so its boxes start at 7. Down the left column, (0, 0) gets 7 and
    // (0, 50) gets 8; then (100, 0) gets 9 and (100, 50) gets 10.
    const int columnOrder[] = {9, 8, 7, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TabOrderManager::TabIndex(inner[i]), columnOrder[i]) << i;
    // Qt's tab chain follows the numbers.
    EXPECT_EQ(boxes[1]->nextInFocusChain(), boxes[5]);
    // The step from the end of the first row, number 2, to the start of the second, number 3.
    EXPECT_EQ(boxes[3]->nextInFocusChain(), boxes[4]);
    EXPECT_EQ(inner[2]->nextInFocusChain(), inner[1]);
}

TEST(ToolStripHelpers, NearestItemAndSmallConversions) {
    QToolBar strip;
    strip.addAction(QStringLiteral("One"));
    QAction* last = strip.addAction(QStringLiteral("Two"));
    strip.resize(400, 30);
    strip.show();
    // The item geometry is known only after the strip has been laid out.
    QApplication::processEvents();
    const QRect r = strip.actionGeometry(last);
    // The point lies 100 pixels past the last item, where no item is hit, so the nearest one is
    // taken.
    EXPECT_EQ(ToolStripHelpers::NearestItem(&strip, QPoint(r.right() + 100, r.center().y())), last);
    EXPECT_EQ(ToolStripHelpers::NearestItem(&strip, r.center()), last);
    // Measured to the nearer edge: 10 - 5 = 5.
    EXPECT_EQ(ToolStripHelpers::HorizontalDistance(QPoint(5, 0), QRect(10, 0, 20, 5)), 5);
    EXPECT_EQ(HtmlFontSize::FromPoints(11), 3);
    // Sizes beyond the scale differ by direction: size 8 has no point value and gives -1, while 40
    // points are held at the largest size, 7.
    EXPECT_EQ(HtmlFontSize::ToPoints(8), -1);
    EXPECT_EQ(HtmlFontSize::ToPoints(4), 18);
    EXPECT_EQ(HtmlFontSize::FromPoints(40), 7);
    EXPECT_TRUE(ShortcutText::ToText(QKeySequence()).isEmpty());
    // The wording of a shortcut varies with the platform, so the test asks only whether there is
    // any text.
    EXPECT_FALSE(ShortcutText::ToText(QKeySequence(Qt::CTRL | Qt::Key_S)).isEmpty());
}

TEST(TabOrderExtender, OrdersTheWindowWhenItIsShown) {
    // Made without a parent on purpose. The form takes ownership when the panel is put into it
    // further down.
    auto* panel = new QWidget;
    auto* right = new QLineEdit(panel);
    right->setGeometry(100, 0, 80, 20);
    auto* left = new QLineEdit(panel);
    left->setGeometry(0, 0, 80, 20);
    TabOrderExtender extender;
    extender.SetTabScheme(panel, TabOrderManager::TabScheme::DownFirst);
    QWidget form;  // the panel finds its window once it is put in one
    auto* top = new QLineEdit(&form);
    top->setGeometry(0, 0, 80, 20);
    panel->setParent(&form);
    panel->setGeometry(0, 50, 200, 40);
    extender.SetTabScheme(&form, TabOrderManager::TabScheme::AcrossFirst);
    EXPECT_EQ(extender.Form(), &form);
    // -1 means not numbered yet: setting the schemes alone orders nothing, as that waits for the
    // window to be shown.
    EXPECT_EQ(TabOrderManager::TabIndex(top), -1);
    form.show();
    EXPECT_EQ(TabOrderManager::TabIndex(top), 0);
    EXPECT_EQ(TabOrderManager::TabIndex(panel), 1);
    // Each box is a column of its own, so going down first still leads from left to right. The
    // count runs on from the panel's 1.
    EXPECT_EQ(TabOrderManager::TabIndex(left), 2);
    EXPECT_EQ(TabOrderManager::TabIndex(right), 3);
    EXPECT_EQ(extender.GetTabScheme(panel), TabOrderManager::TabScheme::DownFirst);
    extender.SetTabScheme(panel, TabOrderManager::TabScheme::None);
    EXPECT_EQ(extender.GetTabScheme(panel), TabOrderManager::TabScheme::None);
}

TEST(ToolStripHelpers, MoveToolStripsIntoAMainWindow) {
    QWidget view;
    auto* menu = new QMenuBar(&view);
    auto* tools = new QToolBar(&view);
    auto* status = new QStatusBar(&view);
    auto* other = new QLabel(&view);
    QMainWindow window;
    ToolStripHelpers::MoveToolStrips(&view, &window);
    EXPECT_EQ(window.menuWidget(), menu);
    EXPECT_EQ(window.statusBar(), status);
    EXPECT_EQ(tools->parentWidget(), &window);
    // A label is none of the strips that are moved, so it stays in the view.
    EXPECT_EQ(other->parentWidget(), &view);
    EXPECT_EQ(ShellClipboardFormats::Names().size(), 24);
}

TEST(ToolStripHelpers, MoveTakesOnlyTheChildrenOfOneType) {
    // The children are created on the heap under the view. A moved child belongs to its new
    // parent, so either way a parent deletes it.
    struct Source {
        QWidget view;
        QMenuBar* first = new QMenuBar(&view);
        QMenuBar* second = new QMenuBar(&view);
        QToolBar* tools = new QToolBar(&view);
        QLabel* label = new QLabel(&view);
    };
    // The forms differ in the third argument of Move. A null pointer makes the first menu bar the
    // main menu, a given menu bar makes that one the main menu, and leaving the argument out sets
    // none.
    enum class Call { ToolBars, MenusWithRule, OneMenuWithRule, MenusWithoutRule, Labels };
    const struct {
        Call call;
        bool toWindow;
        QString moved;        // children that left the view, in order
        int mainMenu;         // 0 none, 1 first, 2 second
    } cases[] = {
        {Call::ToolBars, true, QStringLiteral("tools"), 0},
        {Call::MenusWithRule, true, QStringLiteral("first,second"), 1},
        {Call::OneMenuWithRule, true, QStringLiteral("first,second"), 2},
        {Call::MenusWithoutRule, true, QStringLiteral("first,second"), 0},
        {Call::Labels, false, QStringLiteral("label"), 0},
    };
    for (const auto& c : cases) {
        Source s;
        s.first->setObjectName(QStringLiteral("first"));
        s.second->setObjectName(QStringLiteral("second"));
        s.tools->setObjectName(QStringLiteral("tools"));
        s.label->setObjectName(QStringLiteral("label"));
        QMainWindow window;
        QWidget panel;
        // The label case uses a plain widget, so Move has to work for targets that are not main
        // windows.
        QWidget* target = c.toWindow ? static_cast<QWidget*>(&window) : &panel;
        switch (c.call) {
        case Call::ToolBars: ToolStripHelpers::Move<QToolBar>(&s.view, target, nullptr); break;
        case Call::MenusWithRule: ToolStripHelpers::Move<QMenuBar>(&s.view, target, nullptr); break;
        case Call::OneMenuWithRule: ToolStripHelpers::Move<QMenuBar>(&s.view, target, s.second); break;
        case Call::MenusWithoutRule: ToolStripHelpers::Move<QMenuBar>(&s.view, target); break;
        case Call::Labels: ToolStripHelpers::Move<QLabel>(&s.view, target); break;
        }
        QStringList moved;
        // The children are visited in the order they were created, which fixes the order of the
        // names in the expected text.
        for (QWidget* w : QList<QWidget*>{s.first, s.second, s.tools, s.label})
            if (w->parentWidget() != &s.view) {
                // A main window may put a strip inside a widget of its own, so the top-level
                // window is compared, not the direct parent.
                EXPECT_EQ(w->window(), target) << w->objectName().toStdString();
                moved << w->objectName();
            }
        EXPECT_EQ(moved.join(QLatin1Char(',')), c.moved) << int(c.call);
        QWidget* expectedMenu = c.mainMenu == 1 ? s.first : c.mainMenu == 2 ? s.second : nullptr;
        EXPECT_EQ(window.menuWidget(), expectedMenu) << int(c.call);
    }
}

TEST(PopupWindowForm, HidesItselfOffScreenWhenLoaded) {
    PopupWindowForm form;
    form.Show();
    EXPECT_EQ(form.size(), QSize(1, 1));
    // A one-pixel window this far above the desktop is shown as far as Qt is concerned, yet nobody
    // sees it.
    EXPECT_EQ(form.y(), -100000);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
}

TEST(ListViewExtensions, ActiveItemNextItemAndDropPositions) {
    QTreeWidget list;
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QTreeWidgetItem(&list, {QStringLiteral("row %1").arg(i)});
        item->setData(0, Qt::UserRole, i * 10);
        items << item;
    }
    // The default mode permits one selected row, and the first check needs two.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Making an item current also selects it, so the next line brings the selection to two.
    list.setCurrentItem(items[2]);
    items[0]->setSelected(true);
    EXPECT_EQ(ListViewExtensions::ActiveItem(&list), items[2]);  // two selected: the current one
    items[2]->setSelected(false);
    // Row 2 is still current but no longer selected. With a single selected row, that row wins
    // over the current one.
    EXPECT_EQ(ListViewExtensions::ActiveItem(&list), items[0]);
    EXPECT_EQ(ListViewExtensions::ActiveTag(&list), QVariant(0));
    EXPECT_EQ(ListViewExtensions::NextItem(items[1]), items[2]);
    EXPECT_EQ(ListViewExtensions::NextItem(items[2]), nullptr);

    // A drop after the last row has no row to go before, so the position item is null, meaning the
    // end. A null parent means the top level.
    ListViewDropPosition after(items[2], ViewItemRelativePosition::After);
    EXPECT_EQ(after.PositionItem(), nullptr);
    EXPECT_EQ(after.ParentItem(), nullptr);
    ListViewDropPosition afterFirst(items[0], ViewItemRelativePosition::After);
    // After row 0 is the same place as before row 1, so the position is given by row 1 and its
    // data, 1 * 10.
    EXPECT_EQ(afterFirst.PositionObject(), QVariant(10));
    ListViewDropPosition inside(items[1], ViewItemRelativePosition::Inside);
    // A drop inside an item makes that item the parent, where a drop beside it would share its
    // parent.
    EXPECT_EQ(inside.ParentItem(), items[1]);
    EXPECT_EQ(inside.OverObject(), QVariant(10));
    EXPECT_EQ(inside.GetPositionNode().value<QTreeWidgetItem*>(), items[1]);
}
