// The list view: groups, selection helpers and their notices, the checked
// view, tiles, and the command binder's activation.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/command_binders.h"
#include "tests/toolkit/controls/lists/list_fixture.h"
#include "toolkit/controls/lists/k_list_view.h"
#include "toolkit/controls/lists/list_view_command_binder.h"

using namespace karvolin::windows;
using namespace karvolin::windows::forms;
using pellumo::testing::Picture;
using pellumo::testing::Spin;

namespace {

// Checks the list view on a fixed tree of two groups and three items whose tags are 1, 2 and 3, so
// results can be compared as short lists of numbers. Each test builds its own Fruits, changes
// selection, check marks or the current item, and reads the view's properties, signals or pixels.
// The member initializers run in order of declaration: the view must come first, then the groups,
// then the items placed in them.
struct Fruits {
    KListView view;
    QTreeWidgetItem* red = view.GetOrAddGroup("red", "Red fruit");
    QTreeWidgetItem* yellow = view.GetOrAddGroup("yellow");
    QTreeWidgetItem* apple = view.AddItem({"Apple", "crisp"}, 1, red);
    QTreeWidgetItem* cherry = view.AddItem({"Cherry", "small"}, 2, red);
    QTreeWidgetItem* lemon = view.AddItem({"Lemon", "sour"}, 3, yellow);
    Fruits() {
        view.setColumnCount(2);
        view.resize(260, 220);
    }
};

TEST(KListView, GroupsAreSpannedHeaderRowsFoundByKey) {
    Fruits f;
    // Asking again with a known key returns the same group, and the title given first stays.
    EXPECT_EQ(f.view.GetOrAddGroup("red"), f.red);
    EXPECT_EQ(f.red->text(0), "Red fruit");
    // Without a title the key serves as the text.
    EXPECT_EQ(f.yellow->text(0), "yellow");
    EXPECT_TRUE(f.red->isFirstColumnSpanned());
    EXPECT_FALSE(f.red->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(f.view.Items(), (QList<QTreeWidgetItem*>{f.apple, f.cherry, f.lemon}));
}

TEST(KListView, SelectionHelpersNotifyOnceInOrder) {
    Fruits f;
    QStringList order;
    QObject::connect(&f.view, &KListView::SelectedObjectChanged, [&] { order << "object"; });
    QObject::connect(&f.view, &KListView::SelectedSingleObjectChanged, [&] { order << "single"; });
    QObject::connect(&f.view, &KListView::SelectedObjectsViewChanged, [&] { order << "view"; });

    // Three items change but each signal comes once. Headers cannot be selected, so the view holds
    // just 1, 2 and 3.
    f.view.SelectAll();
    EXPECT_EQ(order, (QStringList{"object", "single", "view"}));
    EXPECT_EQ(f.view.SelectedObjectsView(), (QVariantList{1, 2, 3}));
    EXPECT_FALSE(f.view.SelectedSingleObject().isValid());

    // This leaves 1 and 3 selected, so the inversion must end with 2 alone.
    f.cherry->setSelected(false);
    f.view.InvertSelection();
    EXPECT_EQ(f.view.SelectedObjectsView(), (QVariantList{2}));
    EXPECT_EQ(f.view.SelectedSingleObject(), QVariant(2));
    EXPECT_EQ(f.view.SelectedItem(), f.cherry);

    f.view.SelectNone();
    EXPECT_EQ(f.view.SelectedItem(), nullptr);
    EXPECT_EQ(f.view.SelectItemWithText("Lemon", true), f.lemon);
    EXPECT_EQ(f.view.SelectedObject(), QVariant(3));
    EXPECT_EQ(f.view.SelectItemWithText("Plum", false), nullptr);
}

TEST(KListView, ViewsAreReadOnlyAndAChangedWriteIsTraced) {
    Fruits f;
    f.apple->setSelected(true);
    karvolin::framework::ScopedTraceCapture trace;
    // The selection is 1, so writing 3 differs and is traced. The next write, a list of just 1,
    // equals the current view and adds no line.
    f.view.SetSelectedObject(3);
    f.view.SetSelectedObjectsView({1});
    EXPECT_EQ(trace.Lines().size(), 1);
    EXPECT_EQ(f.view.SelectedObjectsView(), (QVariantList{1}));
}

TEST(KListView, CheckingAnItemChangesTheCheckedView) {
    Fruits f;
    for (QTreeWidgetItem* i : f.view.Items())
        i->setCheckState(0, Qt::Unchecked);
    // Set up after the boxes are cleared, so the two checks below are all it counts.
    QSignalSpy spy(&f.view, &KListView::CheckedObjectsViewChanged);
    f.lemon->setCheckState(0, Qt::Checked);
    f.apple->setCheckState(0, Qt::Checked);
    EXPECT_EQ(spy.count(), 2);
    // Lemon was checked first, yet the view follows the order of the items.
    EXPECT_EQ(f.view.CheckedObjectsView(), (QVariantList{1, 3}));
}

TEST(KListView, ActiveTagIsTheSingleSelectionElseTheCurrentItem) {
    Fruits f;
    // NoUpdate makes Lemon current without selecting it, so the tag 3 can only come from the
    // current item.
    f.view.setCurrentItem(f.lemon, 0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(f.view.ActiveTag(), QVariant(3));
    f.apple->setSelected(true);
    EXPECT_EQ(f.view.ActiveTag(), QVariant(1));
    f.cherry->setSelected(true);
    // With two items selected there is no single selection, so the tag falls back to Lemon's 3.
    EXPECT_EQ(f.view.ActiveTag(), QVariant(3));
}

TEST(KListView, TilesShowSubItemsInGrayBelowTheText) {
    Fruits f;
    f.view.SetTileView(true);
    f.view.show();
    Spin();
    const QRect tile = f.view.visualItemRect(f.apple);
    EXPECT_GE(tile.height(), 38);
    const QImage image = Picture(f.view.viewport());
    const QFontMetrics fm(f.view.font());
    bool gray = false;
    // Starts one text line below the tile's top, to pass over the item's own text, and stops at
    // the first match.
    for (int y = tile.y() + fm.height(); y < tile.bottom() && !gray; ++y)
        for (int x = tile.x(); x < tile.x() + 60 && !gray; ++x) {
            // Qt::gray is 160, 160, 164. Smoothed glyph edges blend with the background, so 12
            // either way is allowed: 150, 150, 154 counts, black text does not.
            const QColor c = image.pixelColor(x, y);
            // Qt::gray, nearly reached at a glyph's core.
            gray = std::abs(c.red() - 160) <= 12 && std::abs(c.blue() - 164) <= 12 && c.red() == c.green();
        }
    EXPECT_TRUE(gray);
}

TEST(ListViewCommandBinder, ActivationRunsTheCommandWithTheActiveTag) {
    Fruits f;
    auto binder = CommandBinders::For(&f.view);
    ASSERT_TRUE(binder);
    QVariantList runs;
    binder->AttachComponent(&f.view, [&](const QVariant& p) { runs << p; });
    f.cherry->setSelected(true);
    // Emitted by hand, so no double click or key press is needed. Cherry is the single selection,
    // so the command receives 2.
    emit f.view.itemActivated(f.cherry, 0);
    binder->EnableComponent(&f.view, false);
    EXPECT_FALSE(f.view.isEnabled());
    binder->DetachComponent(&f.view);
    // Emitting a signal works on a disabled view too, so only the detaching can keep this second
    // activation from running the command.
    emit f.view.itemActivated(f.cherry, 0);
    EXPECT_EQ(runs, (QVariantList{2}));
}

}  // namespace
