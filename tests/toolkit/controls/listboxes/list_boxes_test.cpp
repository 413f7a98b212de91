#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "tests/toolkit/controls/binding/bound_sample.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/lists/list_boxes.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace karvolin::windows;
using namespace karvolin::windows::forms;
using bound::Sample;

namespace {
struct Samples {
    ObjectListModel list{&Sample::staticMetaObject};
    std::vector<std::unique_ptr<Sample>> items;
    explicit Samples(const QStringList& names) {
        for (const QString& n : names) {
            items.push_back(std::make_unique<Sample>());
            items.back()->SetName(n);
            list.Append(items.back().get());
        }
    }
    QObject* at(int i) const { return items[i].get(); }
};

QVariant obj(QObject* o) { return QVariant::fromValue(o); }

class RecordingDragList : public DragSourceListBox {
public:
    QStringList dragged;
    int drags = 0;

protected:
    Qt::DropAction RunDrag(QMimeData* data) override {
        ++drags;
        dragged << data->text();
        delete data;
        return Qt::MoveAction;
    }
};
}  // namespace

TEST(ListBoxes, SelectionAndTheListPositionFollowEachOther) {
    Samples s({"Ann", "Bob", "Cid"});
    BindingSource source;
    source.SetDataSource(&s.list);
    NotifyingListBox box;
    box.SetDisplayMember("Name");
    ASSERT_TRUE(box.SetDataSource(&source));
    EXPECT_EQ(box.Count(), 3);
    EXPECT_EQ(box.ItemText(1), "Bob");
    EXPECT_EQ(box.SelectedItem(), obj(s.at(0))) << "the current item is selected";

    QStringList events;
    for (auto [signal, name] : {std::pair{&NotifyingListBox::SelectedItemChanged, "item"},
                                {&NotifyingListBox::SelectedObjectChanged, "object"},
                                {&NotifyingListBox::SelectedSingleObjectChanged, "single"},
                                {&NotifyingListBox::SelectedObjectsViewChanged, "view"}})
        QObject::connect(&box, signal, [&events, n = QString(name)] { events << n; });
    box.SetSelectedIndex(2);  // selection -> position
    EXPECT_EQ(source.Position(), 2);
    EXPECT_EQ(events, (QStringList{"item", "object", "single", "view"}));
    source.SetPosition(1);  // position -> selection
    EXPECT_EQ(box.SelectedIndex(), 1);
    s.items[1]->SetName("Bea");
    EXPECT_EQ(box.ItemText(1), "Bea");
    s.list.RemoveAt(0);
    EXPECT_EQ(box.Count(), 2);
    EXPECT_EQ(box.SelectedItem(), obj(s.at(1))) << "the current item stays selected";

    // A list box with a plain object and no list member refuses it.
    Sample plain;
    EXPECT_FALSE(box.SetDataSource(&plain, "Name"));
    EXPECT_EQ(box.DataSource(), &source);
}

TEST(ListBoxes, RefreshItemKeepsTheWholeSelection) {
    struct Case {
        const char* what;
        QAbstractItemView::SelectionMode mode;
        QList<int> selected;
        int refreshed;
    };
    const Case cases[] = {
        {"single", QAbstractItemView::SingleSelection, {2}, 2},
        {"multi, refreshed one selected", QAbstractItemView::MultiSelection, {0, 2, 3}, 2},
        {"multi, refreshed one not selected", QAbstractItemView::MultiSelection, {1, 3}, 0},
        {"extended", QAbstractItemView::ExtendedSelection, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotifyingListBox box;
        box.setSelectionMode(c.mode);
        box.SetItems({"a", "b", "c", "d"});
        for (int row : c.selected)
            box.selectionModel()->select(box.model()->index(row, 0), QItemSelectionModel::Select);
        const QVariantList before = box.SelectedObjectsView();
        int changes = 0;
        QObject::connect(&box, &NotifyingListBox::SelectedItemChanged, [&] { ++changes; });
        box.RefreshItem(box.ItemAt(c.refreshed));
        EXPECT_EQ(box.SelectedObjectsView(), before);
        EXPECT_EQ(changes, 0) << "nothing was selected or deselected";
    }
}

TEST(ListBoxes, SelectionViewsAndSelectAll) {
    NotifyingListBox box;
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    box.SetItems({"a", "b", "c"});
    box.SetSelectedIndex(1);
    EXPECT_EQ(box.SelectedSingleObject(), QVariant("b"));
    box.SelectAll();
    EXPECT_EQ(box.SelectedObjectsView(), (QVariantList{"a", "b", "c"}));
    EXPECT_FALSE(box.SelectedSingleObject().isValid()) << "more than one selected";
    EXPECT_NO_THROW(box.SetSelectedObjectsView({}));
    EXPECT_NO_THROW(box.SetSelectedObjectsView(box.SelectedObjectsView()));
    EXPECT_THROW(box.SetSelectedObjectsView({"a"}), std::logic_error);
    EXPECT_EQ(box.SelectedObjectsView().size(), 3);
}

TEST(ListBoxes, OwnerDrawnRowsAreRadioButtonsOnTheBackColor) {
    OwnerDrawnListBox box;
    EXPECT_THROW(box.SetSelectionMode(QAbstractItemView::MultiSelection), std::invalid_argument);
    EXPECT_THROW(box.SetDrawMode(OwnerDrawnListBox::DrawMode::Normal), std::invalid_argument);
    EXPECT_EQ(box.selectionMode(), QAbstractItemView::SingleSelection);
    box.SetItems({"first", "second"});
    box.SetBackColor(QColor(200, 230, 200));
    box.resize(160, 120);
    box.show();
    box.SetSelectedIndex(1);
    const QImage img = box.viewport()->grab().toImage();
    const QRect r0 = box.visualRect(box.model()->index(0, 0));
    const QRect r1 = box.visualRect(box.model()->index(1, 0));
    EXPECT_EQ(r1.height(), box.fontMetrics().height());
    EXPECT_EQ(img.pixelColor(150, r0.center().y()), QColor(200, 230, 200)) << "row background";
    EXPECT_EQ(img.pixelColor(150, 110), QColor(200, 230, 200)) << "the last row reaches the bottom";
    // The checked indicator has a dot in its middle, the unchecked one not.
    const int w = box.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    auto centre = [&](const QRect& r) {
        const int h = box.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
        return img.pixelColor(r.left() + w / 2, r.top() + (r.height() - h) / 2 + h / 2);
    };
    EXPECT_NE(centre(r0), centre(r1));
}

TEST(ListBoxes, EnumListBoxTakesItsTypeFromTheBoundMember) {
    Sample vm;
    vm.SetLevel(Sample::Priority::High);
    EnumListBox box;
    DataBindings::Add(&box, "SelectedItem", &vm, "Level", false, DataSourceUpdateMode::OnPropertyChanged);
    box.show();
    ASSERT_EQ(box.Count(), 4);
    EXPECT_EQ(box.ItemText(0), "Legacy");
    EXPECT_EQ(box.SelectedIndex(), 3);
    box.SetSelectedIndex(1);
    EXPECT_EQ(vm.Level(), Sample::Priority::Low);
    box.SetConverter([](const QVariant& v) { return QStringLiteral("#%1").arg(v.toInt()); });
    EXPECT_EQ(box.ItemText(2), "#2");
}

TEST(ListBoxes, DragStartsOnceThePointerLeavesTheDragDistance) {
    const int limit = QApplication::startDragDistance();
    struct Case {
        const char* what;
        QPoint move;
        int drags;
    };
    const Case cases[] = {
        {"inside the distance", {limit, limit}, 0},
        {"sideways beyond it", {limit + 1, 0}, 1},
        {"down beyond it", {0, limit + 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDragList list;
        list.SetItems({"alpha", "beta"});
        list.resize(160, 100);
        list.show();
        const QPoint p = list.visualRect(list.model()->index(1, 0)).center();
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, p);
        QMouseEvent move(QEvent::MouseMove, QPointF(p + c.move), list.viewport()->mapToGlobal(QPointF(p + c.move)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        EXPECT_EQ(list.drags, c.drags);
        if (c.drags)
            EXPECT_EQ(list.dragged, QStringList{"beta"});
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, p + c.move);
    }
}

TEST(ListBoxes, ListItemsViewShowsContentAndItsCurrentItem) {
    Samples s({"one", "two"});
    ListItemsView view;
    view.SetDisplayMember("Name");
    view.SetContent(&s.list);
    view.resize(100, 80);
    view.show();
    EXPECT_EQ(view.visualRect(view.model()->index(0, 0)).height(), 12);
    int changes = 0;
    QObject::connect(&view, &ListItemsView::CurrentItemChanged, [&] { ++changes; });
    view.SetCurrentItem(obj(s.at(1)));
    EXPECT_EQ(view.CurrentItem(), obj(s.at(1)));
    EXPECT_GE(changes, 1);
}
