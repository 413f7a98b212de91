// The data grid: row painting grabbed and probed, the held-back press, the
// header's hot, pressed and resizing states, rows following a list source,
// virtual cells and the selection views.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "foundation/framework/trace_log.h"
#include "tests/toolkit/controls/lists/list_fixture.h"
#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/lists/k_data_grid_view.h"

using namespace karvolin::windows::forms;
using pellumo::testing::PeopleList;
using pellumo::testing::Person;
using pellumo::testing::Picture;
using pellumo::testing::Spin;

namespace {

// Builds a small window around a four-row grid and judges it from outside: by grabbed pixels,
// selected rows, header state and what the model returns. Except for the virtual-cell test, each
// test makes its own GridWindow, drives it with mouse events, model calls or changes to the people
// list, and reads the result back. Spin lets queued events run before a result that may depend on
// them is read. RecordingGrid notes a row drag instead of running it, so a press can be followed
// to the point where a drag begins.
class RecordingGrid : public KDataGridView {
public:
    QList<QVariantList> drags;  // row, item of each drag started

protected:
    // Takes over the data object, so both values are copied out before it is deleted. The base
    // method is not called, which keeps a test from entering a real drag.
    void StartRowDrag(DataObject* data) override {
        drags << QVariantList{data->TypedData(RowDragType()), data->TypedData(ItemDragType())};
        delete data;
    }
};

// People is declared last and so is destroyed first, while the window and the grid it parents
// still exist. The grid and the line edit are raw pointers because the window deletes them as its
// children.
struct GridWindow {
    QWidget window;
    // A second widget that can take focus, so that a test can move focus off the grid.
    QLineEdit* other = new QLineEdit(&window);
    RecordingGrid* grid = new RecordingGrid;
    PeopleList people;

    GridWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(grid);
        grid->setParent(&window);
        layout->addWidget(grid);
        grid->AddColumn({"Name", "Name", "Name", 100});
        grid->AddColumn({"Age", "Age", "Age", 100});
        // Tests rely on these people in this order: row 2 reads 52 in the Age column, and the row
        // count is 4.
        for (auto [n, a] : {std::pair{"Ada", 36}, {"Bo", 7}, {"Cy", 52}, {"Di", 19}})
            people.Add(n, a);
        grid->SetDataSource(&people);
        window.resize(320, 260);
        window.show();
        // A widget only reports hasFocus in an active window. The result of the wait below is
        // dropped, so on a platform that never activates the window it is the focus assertion in
        // the paint test that stops.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        Spin();
    }

    // visualRect answers in viewport coordinates, so these points belong to events sent to the
    // viewport and to pictures of it, not to the grid's own frame.
    QPoint CellCentre(int row, int column) const { return grid->visualRect(grid->model()->index(row, column)).center(); }
    // A point in the right part of a cell, clear of its text.
    QPoint Blank(int row) const {
        // Uses the Age column, which is 100 wide and holds a short number, so 80 pixels in there
        // is only the row's fill.
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        return {r.x() + 80, r.y() + r.height() / 2};
    }
    int Bottom(int row) const {
        // QRect::bottom() would give y + height - 1. A row at y 0 that is 22 high gives 22 here,
        // and its last pixel line is 21.
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        return r.y() + r.height();  // exclusive
    }
    // Sets the selection and the current cell independently. Each index in column 0 is widened to
    // its whole row, and an invalid current index leaves the current cell as it was.
    void Select(std::initializer_list<int> rows, QModelIndex current) {
        grid->selectionModel()->clearSelection();
        // NoUpdate matters here: a plain setCurrentIndex could select the cell as well and spoil a
        // case whose current row is not meant to be selected by it.
        if (current.isValid())
            grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        for (int r : rows)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QColor At(const QImage& image, QPoint p) const { return image.pixelColor(p); }
};

QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

TEST(KDataGridViewPaint, SelectedRowFillFollowsFocusAndEveryRowHasItsDivider) {
    GridWindow w;
    w.Select({1}, w.grid->model()->index(1, 0));
    w.grid->setFocus();
    Spin();
    ASSERT_TRUE(w.grid->hasFocus());
    // Grabs the viewport rather than the grid, so that the pixel positions match those from
    // visualRect.
    QImage focused = Picture(w.grid->viewport());
    EXPECT_EQ(w.At(focused, w.Blank(1)), Rgb(179, 200, 232));
    EXPECT_EQ(w.At(focused, w.Blank(0)), Rgb(255, 255, 255));

    w.other->setFocus();
    Spin();
    ASSERT_FALSE(w.grid->hasFocus());
    QImage unfocused = Picture(w.grid->viewport());
    EXPECT_EQ(w.At(unfocused, w.Blank(1)), Rgb(231, 243, 255));

    // The divider sits one pixel above each row's bottom, dotted on even x.
    const int x = w.Blank(0).x() & ~1;
    // Probes the unfocused picture on purpose. The focused fill of row 1 has the same 179, 200,
    // 232 as the divider, so the two checks for a different colour would fail there.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // For a row ending at 22 this is 21. The pixel there is coloured, its right neighbour and
        // the one above are not, which shows a dotted line one pixel high.
        const int y = w.Bottom(row) - 1;
        EXPECT_EQ(w.At(unfocused, {x, y}), Rgb(179, 200, 232));
        EXPECT_NE(w.At(unfocused, {x + 1, y}), Rgb(179, 200, 232));
        EXPECT_NE(w.At(unfocused, {x, y - 1}), Rgb(179, 200, 232));
    }
}

TEST(KDataGridViewPress, APressOnASelectedRowIsHeldBackUntilRelease) {
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        // Here x carries the row and y the column, the reverse of a screen point.
        QPoint current;  // row, column; (-1,-1) none
        QPoint click;    // row, column
        QList<int> afterPress;
        QList<int> afterRelease;
        bool editing;
    };
    // With rows 0, 1 and 2 selected, a press on row 1 leaves all three and the release narrows
    // them to row 1. An unselected row is taken at once, on the press. Editing starts only where
    // the clicked cell was already current in a selected row: with (1, 0) current, a click on (1,
    // 1) does not edit.
    const Case cases[] = {
        {"several selected, not current", {0, 1, 2}, {0, 0}, {1, 0}, {0, 1, 2}, {1}, false},
        {"several selected, current cell", {0, 1, 2}, {1, 0}, {1, 0}, {0, 1, 2}, {1}, true},
        {"one selected, current cell", {1}, {1, 0}, {1, 0}, {1}, {1}, true},
        {"one selected, other cell", {1}, {1, 0}, {1, 1}, {1}, {1}, false},
        {"unselected row", {0}, {0, 0}, {2, 0}, {2}, {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so no selection, current cell or open editor carries over.
        GridWindow w;
        w.grid->setFocus();
        w.Select(c.selected, w.grid->model()->index(c.current.x(), c.current.y()));
        const QPoint at = w.CellCentre(c.click.x(), c.click.y());
        QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.grid->SelectedRows(), c.afterPress);
        QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w.grid->SelectedRows(), c.afterRelease);
        EXPECT_EQ(w.grid->IsEditing(), c.editing);
        // Press and release fall on the same point, so the drag distance is never passed.
        EXPECT_TRUE(w.grid->drags.isEmpty());
    }
}

TEST(KDataGridViewPress, MovingPastTheDragDistanceDragsTheRowAndKeepsTheSelection) {
    GridWindow w;
    w.Select({0, 2}, w.grid->model()->index(0, 0));
    const QPoint at = w.CellCentre(2, 0);
    QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, at);
    // Five pixels past the threshold: with a drag distance of 10 the mouse ends 15 pixels to the
    // right, still inside the 100 wide column.
    const QPoint far = at + QPoint(QApplication::startDragDistance() + 5, 0);
    // A move changes no button, hence NoButton, but it must report the left one as held to count
    // as part of a drag.
    QMouseEvent move(QEvent::MouseMove, far, w.grid->viewport()->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(w.grid->viewport(), &move);
    ASSERT_EQ(w.grid->drags.size(), 1);
    EXPECT_EQ(w.grid->drags[0][0].toInt(), 2);
    EXPECT_EQ(w.grid->drags[0][1].value<QObject*>(), w.people.At(2));
    // Once a drag has started, the release must not carry out the held-back narrowing, which would
    // leave row 2 alone selected.
    QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, far);
    EXPECT_EQ(w.grid->SelectedRows(), (QList<int>{0, 2}));
}

// Delivers the event at once, before returning. The point is in the target's coordinates and the
// global one is derived from it, so both agree. The button is the one that changed and buttons are
// those held afterwards: a press passes left and left, a release left and none.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, target->mapToGlobal(at), button, buttons, {});
    QApplication::sendEvent(target, &e);
}

// Tells an orange tint from a neutral or bluish face without fixing exact shades: 255, 165, 0
// passes, while a grey with equal channels does not.
bool LooksHot(const QImage& header, QPoint at) {
    const QColor c = header.pixelColor(at);
    return c.red() > c.blue();
}

TEST(KDataGridViewHeader, NoSectionIsHotWhileAColumnIsSized) {
    struct Case {
        const char* name;
        bool sizing;
    };
    for (const Case& c : {Case{"mouse moves over a section", false}, Case{"a column is being sized", true}}) {
        SCOPED_TRACE(c.name);
        GridWindow w;
        KDataGridHeader* header = w.grid->Header();
        QWidget* hv = header->viewport();
        // The x where the second section starts, so edge - 1 is the last pixel of the first and
        // serves as the grip for sizing column 0.
        const int edge = header->sectionViewportPosition(1);
        const int y = header->height() / 2;
        if (c.sizing) {
            SendMouse(hv, QEvent::MouseMove, {edge - 1, y}, Qt::NoButton, Qt::NoButton);
            SendMouse(hv, QEvent::MouseButtonPress, {edge - 1, y}, Qt::LeftButton, Qt::LeftButton);
            SendMouse(hv, QEvent::MouseMove, {edge + 30, y}, Qt::NoButton, Qt::LeftButton);
            ASSERT_TRUE(header->IsResizing());
            // The drag runs from edge - 1 to edge + 30, which is 31 pixels, taking column 0 from
            // 100 to about 131. The bound of 120 leaves some slack.
            EXPECT_GT(header->sectionSize(0), 120);
        } else {
            SendMouse(hv, QEvent::MouseMove, {edge + 30, y}, Qt::NoButton, Qt::NoButton);
        }
        Spin();
        const QPoint probe(edge + 30 - 6, 4);  // inside the section left of the mouse
        // Looked up after the drag, since sizing moves the boundary. With sections 100 wide from x
        // 0, the probe at 124 lies in column 0 once that has grown to about 131, and in column 1
        // otherwise.
        const int under = header->logicalIndexAt(probe);
        EXPECT_EQ(header->HotColumn(), c.sizing ? -1 : under);
        EXPECT_EQ(LooksHot(Picture(header), probe), !c.sizing);
        // The resize line: two orange pixels wide at the mouse's x.
        const QImage rows = Picture(w.grid->viewport());
        // Header and rows are separate widgets with their own origins, so the mouse's x goes
        // through global coordinates.
        const int x = w.grid->viewport()->mapFromGlobal(hv->mapToGlobal(QPoint(edge + 30, y))).x();
        // Comparing with the flag covers both cases: the line must be there while sizing and
        // absent on a plain move.
        EXPECT_EQ(rows.pixelColor(x, 5) == QColor(255, 165, 0), c.sizing);
        if (c.sizing) {
            SendMouse(hv, QEvent::MouseButtonRelease, {edge + 30, y}, Qt::LeftButton, Qt::NoButton);
            EXPECT_FALSE(header->IsResizing());
        }
    }
}

TEST(KDataGridViewHeader, APressedSectionIsPaintedPressedUntilRelease) {
    GridWindow w;
    KDataGridHeader* header = w.grid->Header();
    QWidget* hv = header->viewport();
    // The middle of a 100 wide section, far enough from both edges that the press is not taken for
    // the start of sizing.
    const QPoint mid(header->sectionViewportPosition(1) + 50, header->height() / 2);
    SendMouse(hv, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(header->PressedColumn(), 1);
    EXPECT_EQ(header->SectionState(1), ButtonElementState::Pressed);
    EXPECT_TRUE(LooksHot(Picture(header), {mid.x(), 4}));
    SendMouse(hv, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(header->PressedColumn(), -1);
}

// Reads column 0 through the model, so it works for whichever source feeds the grid and gives an
// empty list for no rows.
QStringList GridNames(const KDataGridView& grid) {
    QStringList names;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        names << grid.model()->index(r, 0).data().toString();
    return names;
}

QStringList SourceNames(const PeopleList& people) {
    QStringList names;
    for (int r = 0; r < people.rowCount(); ++r)
        names << people.At(r)->Name();
    return names;
}

TEST(KDataGridViewBinding, RowsFollowTheListSource) {
    struct Case {
        const char* name;
        std::function<void(PeopleList&)> change;
    };
    // Starting from Ada, Bo, Cy, Di, the add case should give Ada, Ed, Bo, Cy, Di and the delete
    // case Ada, Bo, Di.
    const Case cases[] = {
        {"add", [](PeopleList& p) { p.Insert(1, "Ed", 3); }},
        {"delete", [](PeopleList& p) { p.RemoveAt(2); }},
        {"move", [](PeopleList& p) { p.Move(0, 3); }},
        {"change", [](PeopleList& p) { p.At(1)->SetName("Bea"); }},
        {"reset", [](PeopleList& p) { p.Reset({"X", "Y"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w;
        c.change(w.people);
        Spin();
        // The expected names come from the list itself, so a case needs no result of its own. The
        // loop below also compares the objects, since equal names alone could hide a row bound to
        // the wrong person.
        EXPECT_EQ(GridNames(*w.grid), SourceNames(w.people));
        for (int r = 0; r < w.people.rowCount(); ++r)
            EXPECT_EQ(w.grid->DataBoundItem(r), w.people.At(r));
    }
}

TEST(KDataGridViewBinding, ABindingSourceOverAListFeedsTheRowsAndABadSourceIsRefused) {
    GridWindow w;
    karvolin::windows::BindingSource source;
    source.SetDataSource(&w.people);
    ASSERT_TRUE(source.IsList());
    // Unbinding empties the grid first, so the four names seen later must have come through the
    // binding source.
    w.grid->SetDataSource(nullptr);
    EXPECT_EQ(w.grid->model()->rowCount(), 0);
    ASSERT_TRUE(w.grid->SetDataSource(&source));
    EXPECT_EQ(GridNames(*w.grid), SourceNames(w.people));
    QObject plain;
    // A plain object is no list. The refusal must leave the earlier source bound, which the four
    // rows below show.
    EXPECT_FALSE(w.grid->SetDataSource(&plain));
    EXPECT_EQ(w.grid->model()->rowCount(), 4);
}

TEST(KDataGridViewBinding, EditsAreWrittenThroughTheColumnsMember) {
    GridWindow w;
    EXPECT_EQ(w.grid->model()->index(2, 1).data().toInt(), 52);
    ASSERT_TRUE(w.grid->model()->setData(w.grid->model()->index(2, 1), 53, Qt::EditRole));
    // Reads the person and not the grid, so a value kept only in the model would not pass.
    EXPECT_EQ(w.people.At(2)->Age(), 53);
}

TEST(KDataGridViewBinding, ABindingInfoColumnNamesTheMemberAndItsHeader) {
    GridWindow w;
    auto column = std::make_shared<BindableTextBoxColumn>("Years");
    column->ColumnBindingInfo().DataMember = "Age";
    column->SetReadOnlyFlag(true);
    // Nothing else is set on this column: header text, member and read-only state all have to come
    // from the binding column.
    DataGridColumn c;
    c.BindingColumn = column;
    w.grid->AddColumn(c);
    const QModelIndex cell = w.grid->model()->index(0, 2);
    EXPECT_EQ(cell.data().toInt(), 36);
    EXPECT_EQ(w.grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Years");
    EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable);
    // Column 1 shows the same Age member yet stays editable, so the read-only flag belongs to the
    // column and not to the member.
    EXPECT_TRUE(w.grid->model()->index(0, 1).flags() & Qt::ItemIsEditable);
}

TEST(KDataGridViewBinding, WithoutASourceCellsAreAskedForAndPushed) {
    KDataGridView grid;
    grid.AddColumn({"A", "A", {}, 60});
    grid.AddColumn({"B", "B", {}, 60});
    QList<QVariant> pushed;
    // The answer spells out the row and column asked for, so a swapped pair would show: cell (2,
    // 1) must read 2,1 and not 1,2.
    grid.GridModel()->OnCellValueNeeded = [](int r, int c) { return QString("%1,%2").arg(r).arg(c); };
    grid.GridModel()->OnCellValuePushed = [&](int, int, const QVariant& v) {
        pushed << v;
        return true;
    };
    // With no source to count, the number of rows has to be given.
    grid.GridModel()->SetVirtualRowCount(3);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(2, 1).data().toString(), "2,1");
    EXPECT_TRUE(grid.model()->setData(grid.model()->index(0, 0), "new", Qt::EditRole));
    EXPECT_EQ(pushed, QList<QVariant>{"new"});
    EXPECT_EQ(grid.DataBoundItem(0), nullptr);
}

TEST(KDataGridViewSelection, SelectObjectsAndTheReadOnlyViews) {
    QStringList order;  // outlives the grid, which reports once more as it goes
    GridWindow w;
    for (auto sig : {&KDataGridView::SelectedObjectChanged, &KDataGridView::SelectedSingleObjectChanged,
                     &KDataGridView::SelectedObjectsViewChanged})
        QObject::connect(w.grid, sig, w.grid, [&order, sig] {
            order << (sig == &KDataGridView::SelectedObjectChanged         ? "object"
                      : sig == &KDataGridView::SelectedSingleObjectChanged ? "single"
                                                                           : "view");
        });
    // Given in reverse on purpose: the selected rows come back as 1, 3, and the selected object is
    // the one in row 1.
    w.grid->SelectObjects({w.people.At(3), w.people.At(1)});
    EXPECT_EQ(w.grid->SelectedRows(), (QList<int>{1, 3}));
    // The selection may be reported more than once, so only the first round of three is checked
    // for its order.
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 3), (QStringList{"object", "single", "view"}));
    EXPECT_EQ(w.grid->SelectedObject().value<QObject*>(), w.people.At(1));
    // Two rows are selected, so there is no single object and the value is invalid.
    EXPECT_FALSE(w.grid->SelectedSingleObject().isValid());

    // Capturing starts after the selection is made, so only the two writes below can add lines.
    karvolin::framework::ScopedTraceCapture trace;
    w.grid->SetSelectedObjectsView({QVariant::fromValue<QObject*>(w.people.At(0))});
    EXPECT_EQ(w.grid->SelectedRows(), (QList<int>{1, 3}));
    EXPECT_EQ(trace.Lines().size(), 1);
    // Writing back the value the view already has is not traced, so the count stays at 1.
    w.grid->SetSelectedObjectsView(w.grid->SelectedObjectsView());
    EXPECT_EQ(trace.Lines().size(), 1);
}

}  // namespace
