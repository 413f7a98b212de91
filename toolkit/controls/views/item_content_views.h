// Content views that show a list and its current item. GridItemsView is a
// data grid filling the view: its content is the grid's data source, its
// current item the bound item of the current row. (ListItemsView, the list
// box twin, lives with the list boxes.)
#pragma once

#include <QPointer>
#include <QWidget>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/lists/k_data_grid_view.h"

namespace karvolin::windows::forms {

class GridItemsView : public QWidget, public ICurrentItemView {
    Q_OBJECT
    Q_PROPERTY(QObject* Content READ Content WRITE SetContent)
    Q_PROPERTY(QVariant CurrentItem READ CurrentItem WRITE SetCurrentItem NOTIFY CurrentItemChanged)
public:
    // One cell of the grid: its value is read from and written to the
    // grid's model as it is.
    class Cell {
    public:
        Cell(KDataGridView* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}
        QVariant Value() const;
        bool SetValue(const QVariant& value);

    private:
        QPointer<KDataGridView> grid_;
        int row_;
        int column_;
    };

    explicit GridItemsView(QWidget* parent = nullptr);

    KDataGridView* Grid() const { return grid_; }
    Cell CellAt(int row, int column) const { return Cell(grid_, row, column); }

    // A list source, a binding source over a list, or none; anything else
    // shows an empty grid and leaves no content. Without columns of its
    // own the grid gets one per item property.
    QObject* Content() const override { return content_.data(); }
    void SetContent(QObject* content) override;
    // The current row's item (a QObject*), none without a current row.
    QVariant CurrentItem() const override;
    // Makes the first row of that item current; none clears the current
    // row; an item that is not in the list changes nothing.
    void SetCurrentItem(const QVariant& item) override;
    QMetaObject::Connection ConnectCurrentItemChanged(QObject* context, std::function<void()> handler) override {
        return connect(this, &GridItemsView::CurrentItemChanged, context, std::move(handler));
    }

signals:
    // At every change of the current cell.
    void CurrentItemChanged();

private:
    void GenerateColumns();
    void CheckCurrent();

    KDataGridView* grid_;
    QPointer<QObject> content_;
    QPointer<QObject> lastCurrent_;
    // The columns shown were made here (not given by the user of the grid).
    bool generatedColumns_ = false;
};

}  // namespace karvolin::windows::forms
