/*
 * Shows a bound list, or a number of virtual rows, as a table with its own header, cell painting
 * and row dragging. The model forwards the source's row signals as its own and reads and writes
 * cells through item properties, then callbacks, then a cell store. The view sets up model, header
 * and delegate, and derives its selection properties from the selected rows. The header reports
 * resizing to the view, which draws a guide line over the cells. A press on a selected row is held
 * back until the mouse either moves far enough for a drag or is released.
 */
#include "toolkit/controls/lists/k_data_grid_view.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/drag_helpers.h"
#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/lists/list_source_follower.h"
#include "toolkit/controls/lists/selection_views.h"

namespace karvolin::windows::forms {

// ---- model ----------------------------------------------------------------

QString DataGridColumn::Member() const {
    // A binding column that names something wins over the plain DataMember.
    if (BindingColumn && !BindingColumn->ColumnBindingInfo().IsEmpty())
        return BindingColumn->ColumnBindingInfo().DataMember;
    return DataMember;
}

KDataGridModel::KDataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void KDataGridModel::SetColumns(const QList<DataGridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    // Stored cells are keyed by row and column number, so they would turn up under the wrong
    // column once the set is replaced. AddColumn appends at the end and can keep them.
    cells_.clear();
    endResetModel();
}

void KDataGridModel::AddColumn(const DataGridColumn& column) {
    const int at = int(columns_.size());
    beginInsertColumns({}, at, at);
    columns_.append(column);
    endInsertColumns();
}

// Sends no model signals itself; its callers wrap it in a reset, because the row count changes
// with source_.
void KDataGridModel::Detach() {
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    source_ = nullptr;
}

void KDataGridModel::SetSource(QAbstractItemModel* source) {
    // The whole exchange sits inside one reset, so views do not read rows while the old source is
    // gone and the new one is not yet connected. With a null source the rows come from
    // virtualRows_ again.
    beginResetModel();
    Detach();
    cells_.clear();
    source_ = source;
    if (source) {
        // The source's list changes become the grid's row changes.
        links_ << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                          [this](const QModelIndex& p, int first, int last) {
                              // Only top-level rows are grid rows. Each begin handler has to test
                              // the same condition as its end handler, since a begin without its
                              // end leaves the model in the middle of a change.
                              if (!p.isValid())
                                  beginInsertRows({}, first, last);
                          });
        links_ << connect(source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& p) {
            if (!p.isValid())
                endInsertRows();
        });
        links_ << connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                          [this](const QModelIndex& p, int first, int last) {
                              if (!p.isValid())
                                  beginRemoveRows({}, first, last);
                          });
        links_ << connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& p) {
            if (!p.isValid())
                endRemoveRows();
        });
        links_ << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
                          [this](const QModelIndex& sp, int first, int last, const QModelIndex& dp, int to) {
                              // The destination is passed on as it came: both models count it as
                              // Qt does, before the rows are taken out.
                              if (!sp.isValid() && !dp.isValid())
                                  beginMoveRows({}, first, last, {}, to);
                          });
        links_ << connect(source, &QAbstractItemModel::rowsMoved, this,
                          [this](const QModelIndex& sp, int, int, const QModelIndex& dp) {
                              if (!sp.isValid() && !dp.isValid())
                                  endMoveRows();
                          });
        links_ << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        links_ << connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
        links_ << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                          [this] { emit layoutAboutToBeChanged(); });
        links_ << connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
        links_ << connect(source, &QAbstractItemModel::dataChanged, this,
                          [this](const QModelIndex& tl, const QModelIndex& br) {
                              // Source columns do not correspond to grid columns, so a change in
                              // source rows 2 to 4 refreshes every grid column of rows 2 to 4.
                              // Without columns there is no last column to name.
                              if (!tl.isValid() || tl.parent().isValid() || columns_.isEmpty())
                                  return;
                              emit dataChanged(index(tl.row(), 0), index(br.row(), int(columns_.size()) - 1));
                          });
        links_ << connect(source, &QObject::destroyed, this, [this] {
            // The reset makes views drop the rows of a source that no longer exists; afterwards
            // the virtual rows count.
            beginResetModel();
            Detach();
            endResetModel();
        });
    }
    endResetModel();
}

void KDataGridModel::SetVirtualRowCount(int rows) {
    rows = std::max(0, rows);
    // While a source is set the number is dropped, not kept for later.
    if (source_ || rows == virtualRows_)
        return;
    beginResetModel();
    virtualRows_ = rows;
    endResetModel();
}

QObject* KDataGridModel::DataBoundItem(int row) const {
    if (!source_ || row < 0 || row >= source_->rowCount())
        return nullptr;
    return ListItemAt(source_, row);
}

// Searches from the top, so an item listed twice gives its first row. Null and unknown items give
// -1, and so does every item while the rows are virtual.
int KDataGridModel::RowOf(const QObject* item) const {
    for (int r = 0, n = rowCount(); item && r < n; ++r)
        if (DataBoundItem(r) == item)
            return r;
    return -1;
}

int KDataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return source_ ? source_->rowCount() : virtualRows_;
}

int KDataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// Looked up for each row because items of one list may have different classes. Only declared
// properties are found, not dynamic ones. An invalid result tells data and setData to turn to the
// callbacks or the cell store.
QMetaProperty KDataGridModel::MemberProperty(int row, int column) const {
    if (column < 0 || column >= columns_.size() || columns_[column].Member().isEmpty())
        return {};
    QObject* item = DataBoundItem(row);
    if (!item)
        return {};
    const QMetaObject* mo = item->metaObject();
    const int at = mo->indexOfProperty(columns_[column].Member().toLatin1().constData());
    return at < 0 ? QMetaProperty() : mo->property(at);
}

QVariant KDataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (QMetaProperty p = MemberProperty(index.row(), index.column()); p.isValid()) {
        const QVariant value = p.read(DataBoundItem(index.row()));
        const auto& info = columns_[index.column()].BindingColumn;
        // The column's NullValue stands in for an invalid or null property value, and only if one
        // was given.
        if (info && (!value.isValid() || value.isNull()) && info->ColumnBindingInfo().NullValue.isValid())
            return info->ColumnBindingInfo().NullValue;
        return value;
    }
    if (OnCellValueNeeded)
        return OnCellValueNeeded(index.row(), index.column());
    return cells_.value({index.row(), index.column()});
}

bool KDataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    bool written = false;
    // A property that exists but is read-only makes the write fail here; it does not fall through
    // to the callback or the cell store.
    if (QMetaProperty p = MemberProperty(index.row(), index.column()); p.isValid())
        written = p.isWritable() && p.write(DataBoundItem(index.row()), value);
    else if (OnCellValuePushed)
        written = OnCellValuePushed(index.row(), index.column(), value);
    else {
        cells_.insert({index.row(), index.column()}, value);
        written = true;
    }
    if (written)
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return written;
}

// The title is the first non-empty one of HeaderText, the binding column's header and Name.
// Vertical headers, other roles and sections out of range are left to the base class.
QVariant KDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DataGridColumn& c = columns_[section];
    if (!c.HeaderText.isEmpty())
        return c.HeaderText;
    if (auto* info = dynamic_cast<const BindingInfoColumn*>(c.BindingColumn.get()); info && !info->Header().isEmpty())
        return info->Header();
    return c.Name;
}

// A cell is editable unless its column, its binding column or the item's property forbids it.
// Cells without a property stay editable, since setData can pass them to the callback or the
// store.
Qt::ItemFlags KDataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || columns_[index.column()].ReadOnly)
        return f;
    if (auto* info = dynamic_cast<const BindingInfoColumn*>(columns_[index.column()].BindingColumn.get());
        info && info->ReadOnly(DataBoundItem(index.row()) ? DataBoundItem(index.row())->metaObject() : nullptr))
        return f;
    if (QMetaProperty p = MemberProperty(index.row(), index.column()); p.isValid() && !p.isWritable())
        return f;
    return f | Qt::ItemIsEditable;
}

// ---- header ---------------------------------------------------------------

KDataGridHeader::KDataGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setMouseTracking(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sectionResized, this, [this] {
        // sectionResized also comes from resizeSection calls in code; only a resize with the mouse
        // held down counts as feedback.
        if (captured_) {
            resized_ = true;
            emit ResizeFeedbackChanged();
        }
    });
}

int KDataGridHeader::HotColumn() const {
    // While a button is held no section looks hot, even if the pointer crosses others.
    return captured_ ? -1 : hotColumn_;
}

ButtonElementState KDataGridHeader::SectionState(int logicalIndex) const {
    if (logicalIndex == pressedColumn_)
        return ButtonElementState::Pressed;
    if (logicalIndex == HotColumn())
        return ButtonElementState::Hot;
    return ButtonElementState::Normal;
}

// The split cursor, which the base class shows over a section handle, tells a resize before any
// size has changed. After the first change resized_ keeps the answer true wherever the pointer
// goes.
bool KDataGridHeader::IsResizing() const {
    if (!captured_)
        return false;
    const auto split = orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor;
    return resized_ || cursor().shape() == split || viewport()->cursor().shape() == split;
}

void KDataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    {
        // The painters are made on first use and kept for later sections. The block ends the
        // Graphics object before the same QPainter draws the text.
        Graphics g(*painter);
        switch (SectionState(logicalIndex)) {
        case ButtonElementState::Pressed:
            if (!pressed_)
                pressed_ = std::make_shared<ReversedHighlightPainter>();
            pressed_->Paint(g, Rectangle::FromQRect(rect));
            break;
        case ButtonElementState::Hot:
            if (!hot_)
                hot_ = std::make_shared<HighlightPainter>();
            hot_->Paint(g, Rectangle::FromQRect(rect));
            break;
        default:
            if (!normal_)
                normal_ = std::make_shared<SplitGradientPainter>();
            // Widened by one so neighbouring sections share one border line.
            normal_->Paint(g, Rectangle(rect.x(), rect.y(), rect.width() + 1, rect.height()));
            break;
        }
    }
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    painter->save();
    painter->setPen(palette().color(QPalette::WindowText));
    painter->setFont(font());
    // The margins are 5 pixels on the left and 4 on the right, hence the 9 taken from the width: a
    // section 100 wide elides its text at 91.
    painter->drawText(rect.adjusted(5, 0, -4, 0), int(defaultAlignment()) | Qt::TextSingleLine,
                      fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 9));
    painter->restore();
}

void KDataGridHeader::UpdateSection(int logicalIndex) {
    // -1 means no section, so callers can pass an old hot or pressed column without checking.
    if (logicalIndex >= 0)
        updateSection(logicalIndex);
}

void KDataGridHeader::mousePressEvent(QMouseEvent* e) {
    // Set before IsResizing is asked below, which answers false without it.
    captured_ = true;
    resized_ = false;
    lastGlobal_ = e->globalPosition().toPoint();
    const int old = hotColumn_;
    hotColumn_ = -1;
    UpdateSection(old);
    QHeaderView::mousePressEvent(e);
    // A press on a section handle starts a resize: the section is not pressed.
    if (e->button() == Qt::LeftButton && !IsResizing()) {
        pressedColumn_ = logicalIndexAt(e->position().toPoint());
        UpdateSection(pressedColumn_);
    }
}

void KDataGridHeader::mouseMoveEvent(QMouseEvent* e) {
    lastGlobal_ = e->globalPosition().toPoint();
    // The base class goes first: it does the resizing, and its sectionResized signal sets resized_
    // before it is tested here.
    QHeaderView::mouseMoveEvent(e);
    if (captured_) {
        if (IsResizing())
            emit ResizeFeedbackChanged();
        return;
    }
    const int now = logicalIndexAt(e->position().toPoint());
    if (now != hotColumn_) {
        const int old = hotColumn_;
        hotColumn_ = now;
        UpdateSection(old);
        UpdateSection(now);
    }
}

void KDataGridHeader::mouseReleaseEvent(QMouseEvent* e) {
    // Read before the base class handles the release and before the flags are cleared; both can
    // change the answer.
    const bool wasResizing = IsResizing();
    QHeaderView::mouseReleaseEvent(e);
    // With another button still down the press goes on and the state is kept.
    if (e->buttons() != Qt::NoButton)
        return;
    captured_ = false;
    resized_ = false;
    const int old = pressedColumn_;
    pressedColumn_ = -1;
    UpdateSection(old);
    hotColumn_ = logicalIndexAt(e->position().toPoint());
    UpdateSection(hotColumn_);
    // One last notice after the flags are cleared, so that the repaint finds IsResizing false and
    // the guide line disappears.
    if (wasResizing)
        emit ResizeFeedbackChanged();
}

void KDataGridHeader::leaveEvent(QEvent* e) {
    const int old = hotColumn_;
    hotColumn_ = -1;
    UpdateSection(old);
    QHeaderView::leaveEvent(e);
}

// ---- delegate -------------------------------------------------------------

KDataGridDelegate::KDataGridDelegate(KDataGridView* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// The column's own delegate, or null for the default behaviour. If this delegate was set on a
// column it also counts as none, or each call would forward to itself without end.
QAbstractItemDelegate* KDataGridDelegate::ColumnDelegate(const QModelIndex& index) const {
    const auto& columns = grid_->GridModel()->Columns();
    if (index.column() < 0 || index.column() >= columns.size())
        return nullptr;
    QAbstractItemDelegate* d = columns[index.column()].Delegate;
    return d == this ? nullptr : d;
}

void KDataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect r = option.rect;
    // The selection fill goes under the content and differs with the grid's focus.
    if (option.state & QStyle::State_Selected) {
        Graphics g(*painter);
        (grid_->PaintsFocused() ? focused_ : unfocused_).Paint(g, Rectangle::FromQRect(r));
    }
    // The fill decides the look: the content is drawn as if not selected,
    // in black.
    QStyleOptionViewItem content = option;
    content.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    content.palette.setColor(QPalette::Text, Qt::black);
    content.palette.setColor(QPalette::HighlightedText, Qt::black);
    if (QAbstractItemDelegate* d = ColumnDelegate(index))
        d->paint(painter, content, index);
    else
        QStyledItemDelegate::paint(painter, content, index);

    // Dotted divider one pixel above the row's bottom; dots on even x so
    // that neighbouring cells continue one pattern.
    painter->save();
    painter->setPen(KDataGridView::Colors::RowDivider());
    const int y = r.y() + r.height() - 1;
    // An odd left edge moves up by one. A cell at x 101 with width 50 has dots from 102 to 150,
    // and its neighbour at 151 goes on at 152.
    for (int x = r.x() + (r.x() & 1); x < r.x() + r.width(); x += 2)
        painter->drawPoint(x, y);
    painter->restore();
}

// Creating, filling and reading back an editor all pick the delegate the same way, so a column
// delegate meets only editors it made itself.
QWidget* KDataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    if (QAbstractItemDelegate* d = ColumnDelegate(index))
        return d->createEditor(parent, option, index);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void KDataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (QAbstractItemDelegate* d = ColumnDelegate(index))
        return d->setEditorData(editor, index);
    QStyledItemDelegate::setEditorData(editor, index);
}

void KDataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (QAbstractItemDelegate* d = ColumnDelegate(index))
        return d->setModelData(editor, model, index);
    QStyledItemDelegate::setModelData(editor, model, index);
}

// ---- grid -----------------------------------------------------------------

KDataGridView::KDataGridView(QWidget* parent) : QTableView(parent), model_(new KDataGridModel(this)) {
    setModel(model_);
    ApplyHeaderCells();
    setItemDelegate(new KDataGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setAcceptDrops(true);
    // A click on a selected cell is handled by the held-back press.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(25);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, Qt::black);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
    // A reset empties the selection without a selectionChanged signal, so the selection properties
    // are announced by hand. The remembered drag row may mean another item now.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        dragRow_ = -1;
        RaiseSelectionChanged();
    });
}

KDataGridHeader* KDataGridView::Header() const {
    return qobject_cast<KDataGridHeader*>(horizontalHeader());
}

// Does nothing if the header is already of this kind. A new header starts with default section
// sizes, so the widths of the existing columns are applied again.
void KDataGridView::ApplyHeaderCells() {
    if (Header())
        return;
    auto* header = new KDataGridHeader(this);
    setHorizontalHeader(header);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setFixedHeight(25);
    HookHeader(header);
    const auto& columns = model_->Columns();
    for (int c = 0; c < columns.size(); ++c)
        header->resizeSection(c, columns[c].Width);
}

void KDataGridView::HookHeader(KDataGridHeader* header) {
    // The guide line of a resize is painted by the viewport, which therefore has to be redrawn
    // when the header reports movement.
    connect(header, &KDataGridHeader::ResizeFeedbackChanged, viewport(), qOverload<>(&QWidget::update));
}

void KDataGridView::AddColumn(const DataGridColumn& column) {
    model_->AddColumn(column);
    // The section exists only once the model has the column, so the width comes second.
    horizontalHeader()->resizeSection(int(model_->Columns().size()) - 1, column.Width);
}

// Returns false and keeps the old list when source leads to no list; a null source takes the list
// away and returns true.
bool KDataGridView::SetDataSource(QObject* source, const QString& member) {
    QAbstractItemModel* list = ListSourceFollower::ListOf(source, member);
    if (source && !list)
        return false;
    model_->SetSource(list);
    return true;
}

// An open cell editor holds the focus itself, yet the grid should keep its focused look.
bool KDataGridView::PaintsFocused() const {
    return hasFocus() || state() == QAbstractItemView::EditingState;
}

QList<int> KDataGridView::SelectedRows() const {
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model lists rows in no promised order. Sorting makes the first selected object
    // the topmost one, and paintEvent relies on this for its border.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVariantList KDataGridView::SelectedObjectsView() const {
    QVariantList objects;
    for (int row : SelectedRows())
        if (QObject* item = DataBoundItem(row))
            objects << QVariant::fromValue(item);
    return objects;
}

// Selects nothing itself; SelectObjects is the way to change the selection by item.
void KDataGridView::SetSelectedObjectsView(const QVariantList& value) {
    SelectionViews::IgnoreWrite("SelectedObjectsView", SelectedObjectsView(), value);
}

QVariant KDataGridView::SelectedObject() const {
    return SelectionViews::First(SelectedObjectsView());
}

void KDataGridView::SetSelectedObject(const QVariant& value) {
    SelectionViews::IgnoreWrite("SelectedObject", SelectedObject(), value);
}

QVariant KDataGridView::SelectedSingleObject() const {
    return SelectionViews::Single(SelectedObjectsView());
}

void KDataGridView::SetSelectedSingleObject(const QVariant& value) {
    SelectionViews::IgnoreWrite("SelectedSingleObject", SelectedSingleObject(), value);
}

// Collects whole rows and applies them in one step that replaces the old selection. Items not in
// the list are passed over, so a list without matches clears the selection.
void KDataGridView::SelectObjects(const QList<QObject*>& items) {
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    for (int r = 0, n = model_->rowCount(); r < n && lastColumn >= 0; ++r)
        if (QObject* item = DataBoundItem(r); item && items.contains(item))
            selection.select(model_->index(r, 0), model_->index(r, lastColumn));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void KDataGridView::RaiseSelectionChanged() {
    emit SelectedObjectChanged();
    emit SelectedSingleObjectChanged();
    emit SelectedObjectsViewChanged();
}

void KDataGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    // The focus border follows the topmost selected row, which may lie outside the cells whose
    // selection changed, so everything is redrawn.
    viewport()->update();
    RaiseSelectionChanged();
}

void KDataGridView::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    viewport()->update();
}

void KDataGridView::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    viewport()->update();
}

void KDataGridView::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    QPainter p(viewport());
    const QList<int> rows = SelectedRows();
    if (PaintsFocused() && !rows.isEmpty() && model_->columnCount() > 0) {
        // Only the topmost selected row gets the border, even when several are selected.
        const int row = rows.first();
        const QRect first = visualRect(model_->index(row, 0));
        const QRect last = visualRect(model_->index(row, model_->columnCount() - 1));
        // drawRect reaches one pixel beyond the width and height. A row 100 by 20 becomes 99 by
        // 18, so the border's lower line is at y 18 and the dotted divider at y 19 stays visible.
        const QRect border = first.united(last).adjusted(0, 0, -1, -2);
        if (border.isValid()) {
            QPen pen(Colors::FocusBorder());
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.drawRect(border);
        }
    }
    if (KDataGridHeader* h = Header(); h && h->IsResizing()) {
        // The header knows the pointer only in global coordinates, since it has its own origin.
        const int x = viewport()->mapFromGlobal(h->LastGlobalPos()).x();
        p.fillRect(QRect(x, 0, 2, viewport()->height()), QColor(255, 165, 0));
    }
}

void KDataGridView::mousePressEvent(QMouseEvent* e) {
    pendingPress_ = false;
    const QModelIndex at = indexAt(e->position().toPoint());
    // A normal press on one of several selected rows would reduce the selection to that row before
    // a drag could start.
    if (allowRowDrag_ && e->button() == Qt::LeftButton && at.isValid() &&
        selectionModel()->isRowSelected(at.row(), {})) {
        // Held back: a drag keeps the selection; a plain click replays it.
        pendingPress_ = true;
        pressPos_ = e->position();
        pressIndex_ = at;
        // Noted now, because the replayed press makes this cell current and the question could no
        // longer be answered.
        pressOnCurrent_ = at == currentIndex();
        pressModifiers_ = e->modifiers();
        dragRow_ = at.row();
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableView::mousePressEvent(e);
}

void KDataGridView::mouseMoveEvent(QMouseEvent* e) {
    if (pendingPress_) {
        if ((e->buttons() & Qt::LeftButton) &&
            DragHelpers::IsOutsideDragRectangle(pressPos_.toPoint(), e->position().toPoint())) {
            // Cleared before the drag, which runs its own event loop; a later release must not
            // replay the press as a click.
            pendingPress_ = false;
            auto* data = new DataObject;
            data->SetTypedData(RowDragType(), dragRow_);
            data->SetTypedData(ItemDragType(), QVariant::fromValue(DataBoundItem(dragRow_)));
            data->setText(QString::number(dragRow_));
            StartRowDrag(data);
        }
        // Moves within the drag distance are swallowed, as the base class has not seen the press
        // they belong to.
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void KDataGridView::mouseReleaseEvent(QMouseEvent* e) {
    if (!pendingPress_) {
        QTableView::mouseReleaseEvent(e);
        return;
    }
    pendingPress_ = false;
    // The replay uses the original position and modifiers, so a click with Ctrl still toggles the
    // row. It calls the base class directly, since this class's own handler would hold the press
    // back again.
    QMouseEvent press(QEvent::MouseButtonPress, pressPos_, mapToGlobal(pressPos_), Qt::LeftButton, Qt::LeftButton,
                      pressModifiers_);
    QTableView::mousePressEvent(&press);
    QTableView::mouseReleaseEvent(e);
    // Stands in for the edit trigger on selected cells: the cell must have been current before the
    // press and its row the only one selected afterwards. A Ctrl click that deselects the row
    // leaves none and opens no editor.
    if (pressOnCurrent_ && pressIndex_.isValid() && SelectedRows().size() == 1)
        edit(pressIndex_);
}

void KDataGridView::StartRowDrag(DataObject* data) {
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drag takes ownership of data, and exec returns only when the drag has ended. Move is the
    // default action, copy is also offered.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

// Accepts every drag as a move without looking at its data; dragMoveEvent repeats this so that the
// answer holds for each position over the grid.
void KDataGridView::dragEnterEvent(QDragEnterEvent* e) {
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

void KDataGridView::dragMoveEvent(QDragMoveEvent* e) {
    e->setDropAction(Qt::MoveAction);
    e->accept();
}

}  // namespace karvolin::windows::forms
