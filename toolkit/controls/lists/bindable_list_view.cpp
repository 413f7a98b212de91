/*
 * Shows a bound list as top-level rows and ties the selection to the current position of a
 * currency manager. Connect finds the manager for the window, source and member; its list changes
 * then edit single rows or rebuild them all, and its position selects a row. Selecting a row sets
 * the position in turn, with syncing_ breaking the circle. The binder derives columns from the
 * elements' properties and fills rows itself unless handlers are subscribed.
 */
#include "toolkit/controls/lists/bindable_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QMetaProperty>
#include <stdexcept>

#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/lists/list_source_follower.h"

namespace karvolin::windows::forms {

BindableListView::BindableListView(QWidget* parent) : KListView(parent) {
    connect(this, &QTreeWidget::itemSelectionChanged, this, &BindableListView::OnSelection);
}

void BindableListView::SetDataSource(QObject* source) {
    if (source == source_)
        return;
    Connect(source, member_);
    emit DataSourceChanged();
}

void BindableListView::SetDataMember(const QString& member) {
    if (member == member_)
        return;
    Connect(source_, member);
    emit DataMemberChanged();
}

void BindableListView::Connect(QObject* source, const QString& member) {
    CurrencyManager* manager = nullptr;
    if (source) {
        // Checked before any member changes, so a throw leaves the old binding intact and the
        // setters emit no change signal.
        if (!ListSourceFollower::ListOf(source, member))
            throw std::invalid_argument("The list view needs a list to show");
        manager = BindingContext::For(window())->Manager(source, member);
    }
    source_ = source;
    member_ = member;
    // The same manager keeps its connections; connecting again would deliver each change twice.
    if (manager == manager_) {
        Rebuild();
        return;
    }
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    manager_ = manager;
    if (manager) {
        links_ << connect(manager, &CurrencyManager::ListChanged, this, &BindableListView::OnListChanged);
        links_ << connect(manager, &CurrencyManager::PositionChanged, this, &BindableListView::SelectPosition);
    }
    // Columns must be settled before rows are filled.
    OnSchemaChanged();
    Rebuild();
}

bool BindableListView::event(QEvent* e) {
    const bool handled = KListView::event(e);
    // Another window means another binding context.
    if (e->type() == QEvent::ParentChange && source_) {
        CurrencyManager* now = BindingContext::For(window())->Manager(source_, member_);
        if (now != manager_) {
            // Connect is used directly, as the source itself stays the same and DataSourceChanged
            // should not be emitted.
            QObject* source = source_;
            source_ = nullptr;
            Connect(source, member_);
        }
    }
    return handled;
}

// A creating handler takes precedence; otherwise an updating handler receives a blank item with
// one text per column, at least one. With neither, or when the creator supplies nothing, the
// result is null and no row is added.
QTreeWidgetItem* BindableListView::MakeItem(QObject* element) {
    ListViewItemEventArgs args{element, nullptr};
    if (!CreateViewItem.Empty()) {
        CreateViewItem.Raise(this, args);
    } else if (!UpdateViewItem.Empty()) {
        QStringList empty;
        for (int c = 0; c < std::max(1, columnCount()); ++c)
            empty << QString();
        args.ViewItem = new QTreeWidgetItem(empty);
        UpdateViewItem.Raise(this, args);
    }
    if (args.ViewItem)
        args.ViewItem->setData(0, Qt::UserRole, QVariant::fromValue(element));
    return args.ViewItem;
}

bool BindableListView::RefillItem(QTreeWidgetItem* item, QObject* element) {
    // False tells the caller to replace the row instead.
    if (UpdateViewItem.Empty())
        return false;
    ListViewItemEventArgs args{element, item};
    UpdateViewItem.Raise(this, args);
    return true;
}

void BindableListView::Rebuild() {
    auto& scope = BeginUpdateScope();
    {
        const bool was = syncing_;
        // Clearing and adding rows can change the selection, which OnSelection would otherwise
        // pass to the manager as a new position.
        syncing_ = true;
        clear();
        for (int row = 0, n = manager_ ? manager_->Count() : 0; row < n; ++row)
            if (QTreeWidgetItem* item = MakeItem(manager_->ItemAt(row)))
                addTopLevelItem(item);
        syncing_ = was;
    }
    // Must follow the restoring of syncing_, since SelectPosition does nothing while it is set.
    SelectPosition();
    scope.Dispose();
}

void BindableListView::OnListChanged(const ListChangedEventArgs& e) {
    const bool was = syncing_;
    syncing_ = true;
    switch (e.Type) {
    case ListChangedType::Reset:
        // Restored early because Rebuild saves and restores the flag itself; if it were still set,
        // the final SelectPosition would be skipped.
        syncing_ = was;
        Rebuild();
        return;
    case ListChangedType::ItemAdded:
        if (QTreeWidgetItem* item = MakeItem(manager_->ItemAt(e.NewIndex)))
            insertTopLevelItem(std::min(e.NewIndex, topLevelItemCount()), item);
        break;
    case ListChangedType::ItemDeleted:
        if (e.NewIndex < topLevelItemCount())
            delete takeTopLevelItem(e.NewIndex);
        break;
    case ListChangedType::ItemMoved:
        if (e.OldIndex < topLevelItemCount()) {
            QTreeWidgetItem* item = takeTopLevelItem(e.OldIndex);
            // The row is taken out first, so the limit is already one lower: with 3 rows, moving 0
            // to 2 inserts at min(2, 2), the end.
            insertTopLevelItem(std::min(e.NewIndex, topLevelItemCount()), item);
        }
        break;
    case ListChangedType::ItemChanged:
        if (QTreeWidgetItem* old = topLevelItem(e.NewIndex)) {
            QObject* element = manager_->ItemAt(e.NewIndex);
            if (!RefillItem(old, element)) {
                // The replacement is a new item, so the selection has to be carried over by hand.
                const bool selected = old->isSelected();
                delete takeTopLevelItem(e.NewIndex);
                if (QTreeWidgetItem* made = MakeItem(element)) {
                    insertTopLevelItem(e.NewIndex, made);
                    made->setSelected(selected);
                }
            }
        }
        break;
    }
    syncing_ = was;
    SelectPosition();
}

void BindableListView::SelectPosition() {
    if (syncing_ || !manager_)
        return;
    syncing_ = true;
    const int position = manager_->Position();
    QTreeWidgetItem* item = position >= 0 ? topLevelItem(position) : nullptr;
    // A row that is already the sole selection is left alone, which avoids scrolling the view
    // again.
    if (item && !(item->isSelected() && selectedItems().size() == 1)) {
        setCurrentItem(item);
        scrollToItem(item);
    } else if (!item) {
        clearSelection();
    }
    syncing_ = false;
}

void BindableListView::OnSelection() {
    if (syncing_ || !manager_)
        return;
    QTreeWidgetItem* first = SelectedItem();
    // An empty selection leaves the manager's position unchanged.
    if (!first)
        return;
    // The new position is reported back to SelectPosition, which could reduce a selection of
    // several rows to one.
    syncing_ = true;
    // Row numbers serve directly as list positions, which holds as long as every element has a
    // row.
    manager_->SetPosition(indexOfTopLevelItem(first));
    syncing_ = false;
}

// ---- binder -----------------------------------------------------------------

ListViewBinder::ListViewBinder(QWidget* parent) : BindableListView(parent) {}

void ListViewBinder::SetTileStyle(bool on) {
    if (on == TileView())
        return;
    SetTileView(on);
    // Tiles use other texts than plain rows, so the rows are filled again.
    Rebuild();
}

void ListViewBinder::SetImageMember(const QString& member) {
    if (member == imageMember_)
        return;
    imageMember_ = member;
    OnSchemaChanged();
}

void ListViewBinder::OnSchemaChanged() {
    properties_.clear();
    const QMetaObject* type = nullptr;
    // The list's declared item type is preferred, as it gives columns even for an empty list;
    // failing that, the first element's class is used.
    if (auto* objects = qobject_cast<ObjectListModel*>(Manager() ? Manager()->List() : nullptr))
        type = objects->ItemType();
    if (!type && Manager() && Manager()->Count() > 0)
        type = Manager()->ItemAt(0)->metaObject();
    // Starting after QObject's own properties keeps objectName out of the columns.
    for (int i = type ? QObject::staticMetaObject.propertyCount() : 0; type && i < type->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(type->property(i).name());
        if (name != imageMember_)
            properties_ << name;
    }
    // At least one column remains when no property is found.
    setColumnCount(std::max<int>(1, int(properties_.size())));
    setHeaderLabels(properties_);
    Rebuild();
    for (int c = 0; c < columnCount(); ++c)
        resizeColumnToContents(c);
}

void ListViewBinder::Fill(QTreeWidgetItem* item, QObject* element) const {
    QStringList texts;
    for (const QString& p : properties_)
        texts << element->property(p.toLatin1().constData()).toString();
    if (TileView()) {
        // A tile: the second property, with the third beneath in gray.
        texts = {texts.value(1), texts.value(2)};
    }
    for (int c = 0; c < columnCount(); ++c)
        item->setText(c, texts.value(c));
    bool number = false;
    // A value that does not convert to a number leaves the flag false and counts as image 0: "3"
    // gives 3, "x" gives 0.
    const int image = imageMember_.isEmpty()
                          ? 0
                          : element->property(imageMember_.toLatin1().constData()).toInt(&number);
    item->setData(0, ImageIndexRole, number ? image : 0);
    if (const int at = number ? image : 0; at >= 0 && at < Images.size())
        item->setIcon(0, Images[at]);
}

QTreeWidgetItem* ListViewBinder::MakeItem(QObject* element) {
    // Subscribed handlers own the row's content. RefillItem applies the same test, so with only a
    // creating handler it returns false and the changed row is made anew.
    if (!CreateViewItem.Empty() || !UpdateViewItem.Empty())
        return BindableListView::MakeItem(element);
    if (!element)
        return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, QVariant::fromValue(element));
    Fill(item, element);
    return item;
}

bool ListViewBinder::RefillItem(QTreeWidgetItem* item, QObject* element) {
    if (!CreateViewItem.Empty() || !UpdateViewItem.Empty())
        return BindableListView::RefillItem(item, element);
    Fill(item, element);
    return true;
}

}  // namespace karvolin::windows::forms
