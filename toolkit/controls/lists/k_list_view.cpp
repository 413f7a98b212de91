#include "toolkit/controls/lists/k_list_view.h"

#include <QHeaderView>
#include <QPainter>

#include "toolkit/controls/lists/selection_views.h"

namespace karvolin::windows::forms {

namespace {

bool IsGroup(const QTreeWidgetItem* item) {
    return item && item->data(0, KListView::GroupKeyRole).isValid();
}

}  // namespace

KListView::KListView(QWidget* parent)
    : QTreeWidget(parent),
      plainDelegate_(new QStyledItemDelegate(this)),
      tileDelegate_(new ListViewTileDelegate(this)) {
    setRootIsDecorated(false);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(plainDelegate_);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &KListView::OnSelectionChanged);
    connect(this, &QTreeWidget::itemChanged, this, &KListView::OnItemChanged);
}

void KListView::SetTileView(bool on) {
    if (on == tileView_)
        return;
    tileView_ = on;
    setItemDelegate(on ? static_cast<QAbstractItemDelegate*>(tileDelegate_) : plainDelegate_);
    header()->setVisible(!on);
    // A tile shows the other columns' texts itself.
    for (int c = 1; c < columnCount(); ++c)
        setColumnHidden(c, on);
    scheduleDelayedItemsLayout();
}

framework::DisposableAction& KListView::BeginUpdateScope() {
    if (updating_++ == 0)
        setUpdatesEnabled(false);
    if (!scope_)
        scope_ = std::make_unique<framework::DisposableAction>([this] { EndUpdate(); });
    return *scope_;
}

void KListView::EndUpdate() {
    if (updating_ == 0 || --updating_ > 0)
        return;
    setUpdatesEnabled(true);
    if (selectionDirty_)
        OnSelectionChanged();
}

QList<QTreeWidgetItem*> KListView::Items() const {
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (!IsGroup(top)) {
            items << top;
            continue;
        }
        for (int c = 0; c < top->childCount(); ++c)
            items << top->child(c);
    }
    return items;
}

QTreeWidgetItem* KListView::AddItem(const QStringList& texts, const QVariant& tag, QTreeWidgetItem* group) {
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, tag);
    if (group)
        group->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

QVariant KListView::TagOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void KListView::SelectAll() {
    auto& scope = BeginUpdateScope();
    for (QTreeWidgetItem* item : Items())
        item->setSelected(true);
    scope.Dispose();
}

void KListView::SelectNone() {
    auto& scope = BeginUpdateScope();
    for (QTreeWidgetItem* item : Items())
        item->setSelected(false);
    scope.Dispose();
}

void KListView::InvertSelection() {
    auto& scope = BeginUpdateScope();
    for (QTreeWidgetItem* item : Items())
        item->setSelected(!item->isSelected());
    scope.Dispose();
}

QTreeWidgetItem* KListView::SelectedItem() const {
    for (QTreeWidgetItem* item : Items())
        if (item->isSelected())
            return item;
    return nullptr;
}

QTreeWidgetItem* KListView::SelectItemWithText(const QString& text, bool ensureVisible) {
    for (QTreeWidgetItem* item : Items()) {
        if (item->text(0) != text)
            continue;
        item->setSelected(true);
        if (ensureVisible)
            scrollToItem(item);
        return item;
    }
    return nullptr;
}

QTreeWidgetItem* KListView::GetOrAddGroup(const QString& key, const QString& header) {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* top = topLevelItem(i); IsGroup(top) && top->data(0, GroupKeyRole).toString() == key)
            return top;
    auto* group = new QTreeWidgetItem(QStringList{header.isEmpty() ? key : header});
    group->setData(0, GroupKeyRole, key);
    group->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    group->setFont(0, bold);
    group->setForeground(0, QColor(0, 51, 153));
    addTopLevelItem(group);
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    return group;
}

QVariant KListView::ActiveTag() const {
    return ActiveTag(this);
}

QVariant KListView::ActiveTag(const QTreeWidget* view) {
    if (!view)
        return {};
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    if (selected.size() == 1)
        return TagOf(selected.first());
    return TagOf(view->currentItem());
}

QVariantList KListView::SelectedObjectsView() const {
    QVariantList tags;
    for (QTreeWidgetItem* item : Items())
        if (item->isSelected())
            tags << TagOf(item);
    return tags;
}

QVariantList KListView::CheckedObjectsView() const {
    QVariantList tags;
    for (QTreeWidgetItem* item : Items())
        if (item->checkState(0) == Qt::Checked)
            tags << TagOf(item);
    return tags;
}

void KListView::SetSelectedObjectsView(const QVariantList& value) {
    SelectionViews::IgnoreWrite("SelectedObjectsView", SelectedObjectsView(), value);
}

void KListView::SetCheckedObjectsView(const QVariantList& value) {
    SelectionViews::IgnoreWrite("CheckedObjectsView", CheckedObjectsView(), value);
}

QVariant KListView::SelectedObject() const {
    return SelectionViews::First(SelectedObjectsView());
}

void KListView::SetSelectedObject(const QVariant& value) {
    SelectionViews::IgnoreWrite("SelectedObject", SelectedObject(), value);
}

QVariant KListView::SelectedSingleObject() const {
    return SelectionViews::Single(SelectedObjectsView());
}

void KListView::SetSelectedSingleObject(const QVariant& value) {
    SelectionViews::IgnoreWrite("SelectedSingleObject", SelectedSingleObject(), value);
}

void KListView::OnSelectionChanged() {
    if (IsUpdating()) {
        selectionDirty_ = true;
        return;
    }
    selectionDirty_ = false;
    emit SelectedObjectChanged();
    emit SelectedSingleObjectChanged();
    emit SelectedObjectsViewChanged();
}

void KListView::OnItemChanged(QTreeWidgetItem* item, int column) {
    if (column == 0 && !IsGroup(item) && (item->flags() & Qt::ItemIsUserCheckable))
        emit CheckedObjectsViewChanged();
}

void ListViewTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (index.data(KListView::GroupKeyRole).isValid() || index.column() > 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    if (opt.state & QStyle::State_Selected)
        painter->fillRect(opt.rect, opt.palette.highlight());
    const QColor text = (opt.state & QStyle::State_Selected) ? opt.palette.color(QPalette::HighlightedText)
                                                             : opt.palette.color(QPalette::Text);
    QRect r = opt.rect.adjusted(4, 3, -4, -3);
    if (!opt.icon.isNull()) {
        const int side = std::min(32, r.height());
        opt.icon.paint(painter, QRect(r.x(), r.y() + (r.height() - side) / 2, side, side));
        r.setLeft(r.left() + side + 6);
    }
    const QFontMetrics fm(opt.font);
    painter->setFont(opt.font);
    painter->setPen(text);
    painter->drawText(QRect(r.x(), r.y(), r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      fm.elidedText(opt.text, Qt::ElideRight, r.width()));
    painter->setPen((opt.state & QStyle::State_Selected) ? text : QColor(Qt::gray));
    const QModelIndex row = index.siblingAtColumn(0);
    const int columns = index.model()->columnCount(row.parent());
    for (int c = 1, line = 1; c < columns; ++c) {
        const QString sub = index.siblingAtColumn(c).data().toString();
        if (sub.isEmpty())
            continue;
        painter->drawText(QRect(r.x(), r.y() + line * fm.height(), r.width(), fm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(sub, Qt::ElideRight, r.width()));
        ++line;
    }
    painter->restore();
}

QSize ListViewTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(KListView::GroupKeyRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(option.font);
    const int columns = index.model()->columnCount(index.parent());
    return {200, std::max(38, fm.height() * std::max(1, columns) + 6)};
}

}  // namespace karvolin::windows::forms
