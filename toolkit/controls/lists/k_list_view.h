// A list view on QTreeWidget: each item's tag is its Qt::UserRole data,
// groups are spanned header rows with their items beneath, and a tile
// delegate shows an item's text over its sub-item texts. Selected and
// checked items are offered as read-only views of their tags.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <memory>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

class KListView : public QTreeWidget {
    Q_OBJECT
    Q_PROPERTY(bool DoubleBuffered READ DoubleBuffered WRITE SetDoubleBuffered)
    Q_PROPERTY(bool TileView READ TileView WRITE SetTileView)
    Q_PROPERTY(QVariantList SelectedObjectsView READ SelectedObjectsView WRITE SetSelectedObjectsView NOTIFY
                   SelectedObjectsViewChanged)
    Q_PROPERTY(QVariantList CheckedObjectsView READ CheckedObjectsView WRITE SetCheckedObjectsView NOTIFY
                   CheckedObjectsViewChanged)
    Q_PROPERTY(QVariant SelectedObject READ SelectedObject WRITE SetSelectedObject NOTIFY SelectedObjectChanged)
    Q_PROPERTY(QVariant SelectedSingleObject READ SelectedSingleObject WRITE SetSelectedSingleObject NOTIFY
                   SelectedSingleObjectChanged)
public:
    // The role that marks a group's header row (it holds the group's key).
    static constexpr int GroupKeyRole = Qt::UserRole + 1;

    explicit KListView(QWidget* parent = nullptr);

    // Qt paints through a back buffer anyway; kept as a setting.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
    bool TileView() const { return tileView_; }
    void SetTileView(bool on);

    // Suspends painting and selection notices until the token is disposed.
    framework::DisposableAction& BeginUpdateScope();
    void EndUpdate();
    bool IsUpdating() const { return updating_ > 0; }

    // Every item that is not a group header, in display order.
    QList<QTreeWidgetItem*> Items() const;
    QTreeWidgetItem* AddItem(const QStringList& texts, const QVariant& tag, QTreeWidgetItem* group = nullptr);
    static QVariant TagOf(const QTreeWidgetItem* item);

    void SelectAll();
    void SelectNone();
    void InvertSelection();
    QTreeWidgetItem* SelectedItem() const;
    QTreeWidgetItem* SelectItemWithText(const QString& text, bool ensureVisible);
    // The group header row of key, made (header defaulting to key) when missing.
    QTreeWidgetItem* GetOrAddGroup(const QString& key, const QString& header = {});

    // The tag of the single selected item, else of the current item.
    QVariant ActiveTag() const;
    static QVariant ActiveTag(const QTreeWidget* view);

    QVariantList SelectedObjectsView() const;
    void SetSelectedObjectsView(const QVariantList& value);
    QVariantList CheckedObjectsView() const;
    void SetCheckedObjectsView(const QVariantList& value);
    QVariant SelectedObject() const;
    void SetSelectedObject(const QVariant& value);
    QVariant SelectedSingleObject() const;
    void SetSelectedSingleObject(const QVariant& value);

signals:
    void SelectedObjectChanged();
    void SelectedSingleObjectChanged();
    void SelectedObjectsViewChanged();
    void CheckedObjectsViewChanged();

private:
    void OnSelectionChanged();
    void OnItemChanged(QTreeWidgetItem* item, int column);

    bool doubleBuffered_ = true;
    bool tileView_ = false;
    int updating_ = 0;
    bool selectionDirty_ = false;
    std::unique_ptr<framework::DisposableAction> scope_;
    QStyledItemDelegate* plainDelegate_;
    QStyledItemDelegate* tileDelegate_;
};

// Tiles: the item's text on the first line, its other column texts in gray
// beneath, next to its icon.
class ListViewTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace karvolin::windows::forms
