#include "toolkit/controls/views/item_content_views.h"

#include <QVBoxLayout>

#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/lists/list_source_follower.h"

namespace karvolin::windows::forms {

QVariant GridItemsView::Cell::Value() const {
    if (!grid_)
        return {};
    QAbstractItemModel* m = grid_->model();
    return m->data(m->index(row_, column_), Qt::EditRole);
}

bool GridItemsView::Cell::SetValue(const QVariant& value) {
    if (!grid_)
        return false;
    QAbstractItemModel* m = grid_->model();
    return m->setData(m->index(row_, column_), value, Qt::EditRole);
}

GridItemsView::GridItemsView(QWidget* parent) : QWidget(parent), grid_(new KDataGridView(this)) {
    grid_->setObjectName(QStringLiteral("grid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    // The header follows its font instead of the grid's fixed height.
    grid_->horizontalHeader()->setMinimumHeight(0);
    grid_->horizontalHeader()->setMaximumHeight(QWIDGETSIZE_MAX);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        lastCurrent_ = grid_->DataBoundItem(grid_->currentIndex().row());
        emit CurrentItemChanged();
    });
    KDataGridModel* model = grid_->GridModel();
    // A reset or a removal drops the current row without a current-cell signal.
    connect(model, &QAbstractItemModel::modelReset, this, &GridItemsView::CheckCurrent);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridItemsView::CheckCurrent);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (grid_->GridModel()->columnCount() == 0)
            GenerateColumns();
    });
}

void GridItemsView::SetContent(QObject* content) {
    if (content == content_)
        return;
    if (!grid_->SetDataSource(content)) {
        grid_->SetDataSource(nullptr);
        content = nullptr;
    }
    content_ = content;
    GenerateColumns();
    CheckCurrent();
}

void GridItemsView::GenerateColumns() {
    KDataGridModel* model = grid_->GridModel();
    if (!generatedColumns_ && model->columnCount() > 0)
        return;  // columns of the grid's user stay
    const QMetaObject* type = nullptr;
    QAbstractItemModel* list = model->Source();
    if (auto* objects = qobject_cast<ObjectListModel*>(list))
        type = objects->ItemType();
    if (!type && content_)
        if (auto* bs = qobject_cast<BindingSource*>(content_.data()))
            type = bs->DataSourceType();
    if (!type)
        if (QObject* first = ListItemAt(list, 0))
            type = first->metaObject();
    QList<DataGridColumn> columns;
    for (int i = type ? QObject::staticMetaObject.propertyCount() : 0; type && i < type->propertyCount(); ++i) {
        const QMetaProperty p = type->property(i);
        // Object and list members are no cell values.
        if (!p.isReadable() || (p.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        DataGridColumn c;
        c.Name = c.HeaderText = c.DataMember = QString::fromLatin1(p.name());
        c.ReadOnly = !p.isWritable();
        columns << c;
    }
    model->SetColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        grid_->horizontalHeader()->resizeSection(c, columns[c].Width);
    generatedColumns_ = true;
}

void GridItemsView::CheckCurrent() {
    QObject* now = grid_->DataBoundItem(grid_->currentIndex().row());
    if (now == lastCurrent_)
        return;
    lastCurrent_ = now;
    emit CurrentItemChanged();
}

QVariant GridItemsView::CurrentItem() const {
    QObject* item = grid_->DataBoundItem(grid_->currentIndex().row());
    return item ? QVariant::fromValue(item) : QVariant();
}

void GridItemsView::SetCurrentItem(const QVariant& item) {
    QObject* object = item.value<QObject*>();
    if (!object) {
        grid_->selectionModel()->clear();
        return;
    }
    const int row = grid_->GridModel()->RowOf(object);
    if (row < 0 || row == grid_->currentIndex().row())
        return;
    const int column = std::max(0, grid_->currentIndex().column());
    grid_->selectionModel()->setCurrentIndex(grid_->model()->index(row, column),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace karvolin::windows::forms
