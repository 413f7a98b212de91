// A data grid on QTableView: its own table model (virtual mode: cells are
// asked for and pushed back, or read and written through a column's member
// on the row's bound item), a header painted with the gradient and highlight
// painters, selected rows filled by the delegate with a divider under every
// row, a resize line while a column is sized, and row drag from a selected
// row (the press is held back until the mouse moves or is released).
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

#include "foundation/viewmodel/binding.h"
#include "toolkit/controls/binding/binding_helpers.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

class DataObject;

// One column: its header text, width, and either a member of the row's
// bound item (read and written through the item's property; a binding-info
// column's member wins) or nothing (the grid's cell handlers or its own
// store). A delegate, when given, draws and edits the cell's content; the
// grid still fills the row.
struct DataGridColumn {
    QString Name;
    QString HeaderText;
    QString DataMember;
    int Width = 100;
    bool ReadOnly = false;
    QPointer<QAbstractItemDelegate> Delegate;
    std::shared_ptr<IBindingInfoColumn> BindingColumn;

    QString Member() const;
};

class KDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellValueNeeded = std::function<QVariant(int row, int column)>;
    using CellValuePushed = std::function<bool(int row, int column, const QVariant& value)>;

    explicit KDataGridModel(QObject* parent = nullptr);

    void SetColumns(const QList<DataGridColumn>& columns);
    void AddColumn(const DataGridColumn& column);
    const QList<DataGridColumn>& Columns() const { return columns_; }

    // A list source: one grid row per item. None goes back to the virtual
    // row count.
    void SetSource(QAbstractItemModel* source);
    QAbstractItemModel* Source() const { return source_; }
    // The number of rows without a source.
    void SetVirtualRowCount(int rows);
    // The row's bound item; none without a source or an item.
    QObject* DataBoundItem(int row) const;
    int RowOf(const QObject* item) const;

    CellValueNeeded OnCellValueNeeded;
    CellValuePushed OnCellValuePushed;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Detach();
    QMetaProperty MemberProperty(int row, int column) const;

    QList<DataGridColumn> columns_;
    QPointer<QAbstractItemModel> source_;
    int virtualRows_ = 0;
    QHash<QPair<int, int>, QVariant> cells_;
    QList<QMetaObject::Connection> links_;
};

// The grid's column header: split gradient, hot highlight, pressed
// reversed highlight. A section is hot only while no button is held on the
// header, so nothing lights up while a column is being sized.
class KDataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit KDataGridHeader(QWidget* parent = nullptr);

    int PressedColumn() const { return pressedColumn_; }
    int HotColumn() const;
    // The button state a section is painted in.
    ButtonElementState SectionState(int logicalIndex) const;
    // True while a held button sizes a section.
    bool IsResizing() const;
    QPoint LastGlobalPos() const { return lastGlobal_; }

signals:
    void ResizeFeedbackChanged();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void UpdateSection(int logicalIndex);

    mutable std::shared_ptr<SplitGradientPainter> normal_;
    mutable std::shared_ptr<HighlightPainter> hot_;
    mutable std::shared_ptr<ReversedHighlightPainter> pressed_;
    int pressedColumn_ = -1;
    int hotColumn_ = -1;
    bool captured_ = false;
    bool resized_ = false;
    QPoint lastGlobal_;
};

class KDataGridView : public QTableView, public IDataView {
    Q_OBJECT
    Q_PROPERTY(bool AllowRowDrag READ AllowRowDrag WRITE SetAllowRowDrag)
    Q_PROPERTY(QVariantList SelectedObjectsView READ SelectedObjectsView WRITE SetSelectedObjectsView NOTIFY
                   SelectedObjectsViewChanged)
    Q_PROPERTY(QVariant SelectedObject READ SelectedObject WRITE SetSelectedObject NOTIFY SelectedObjectChanged)
    Q_PROPERTY(QVariant SelectedSingleObject READ SelectedSingleObject WRITE SetSelectedSingleObject NOTIFY
                   SelectedSingleObjectChanged)
    Q_PROPERTY(QObject* DataViewProvider READ DataViewProvider WRITE SetDataViewProvider)
public:
    struct Colors {
        static QColor SelectionFill() { return {179, 200, 232}; }
        static QColor RowDivider() { return {179, 200, 232}; }
        static QColor UnfocusedSelectionFill() { return {231, 243, 255}; }
        static QColor FocusBorder() { return {76, 55, 23}; }
    };
    // The typed entries of a row drag's data.
    static QString RowDragType() { return QStringLiteral("KDataGridView.Row"); }
    static QString ItemDragType() { return QStringLiteral("KDataGridView.Item"); }

    explicit KDataGridView(QWidget* parent = nullptr);

    KDataGridModel* GridModel() const { return model_; }
    KDataGridHeader* Header() const;
    void AddColumn(const DataGridColumn& column);
    // A list source, a binding source over a list, an object whose member
    // holds one, or none; false and nothing changes for anything else.
    bool SetDataSource(QObject* source, const QString& member = {});
    QObject* DataBoundItem(int row) const { return model_->DataBoundItem(row); }

    bool AllowRowDrag() const { return allowRowDrag_; }
    void SetAllowRowDrag(bool on) { allowRowDrag_ = on; }
    int DragRowIndex() const { return dragRow_; }

    QVariantList SelectedObjectsView() const;
    void SetSelectedObjectsView(const QVariantList& value);
    QVariant SelectedObject() const;
    void SetSelectedObject(const QVariant& value);
    QVariant SelectedSingleObject() const;
    void SetSelectedSingleObject(const QVariant& value);
    // Selects exactly the rows whose bound item is one of items.
    void SelectObjects(const QList<QObject*>& items);
    QList<int> SelectedRows() const;

    // Puts the painted header back in place when another header was set.
    void ApplyHeaderCells();

    QObject* DataViewProvider() const override { return provider_; }
    void SetDataViewProvider(QObject* provider) override { provider_ = provider; }

    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Whether selected rows are painted as focused.
    bool PaintsFocused() const;

signals:
    void SelectedObjectChanged();
    void SelectedSingleObjectChanged();
    void SelectedObjectsViewChanged();

protected:
    // Runs the drag of a row; a subclass may watch or replace it.
    virtual void StartRowDrag(DataObject* data);

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;

private:
    void RaiseSelectionChanged();
    void HookHeader(KDataGridHeader* header);

    KDataGridModel* model_;
    QPointer<QObject> provider_;
    bool allowRowDrag_ = true;
    int dragRow_ = -1;
    bool pendingPress_ = false;
    QPointF pressPos_;
    QPersistentModelIndex pressIndex_;
    bool pressOnCurrent_ = false;
    Qt::KeyboardModifiers pressModifiers_;
};

// Fills selected rows (focused or not), draws a dotted divider one pixel
// above every row's bottom, and leaves the content to the column's delegate.
class KDataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit KDataGridDelegate(KDataGridView* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QAbstractItemDelegate* ColumnDelegate(const QModelIndex& index) const;

    KDataGridView* grid_;
    mutable SolidFillPainter focused_{KDataGridView::Colors::SelectionFill()};
    mutable SolidFillPainter unfocused_{KDataGridView::Colors::UnfocusedSelectionFill()};
};

}  // namespace karvolin::windows::forms
