#pragma once
// List boxes on QListView.
//
// NotifyingListBox makes its selection bindable and tells every selection
// change through four signals. Its items are either its own values
// (SetItems) or a list source (SetDataSource: a list model, a BindingSource
// over a list, or the member of an object that holds one); over a list
// source its selection and the list's currency manager follow each other.
// OwnerDrawnListBox draws each item as a radio button with its text (one
// selection, rows one font high); EnumListBox lists an enum's values.
// DragSourceListBox drags its selected item; ListItemsView is one that
// shows a content list and its current item.
#include "foundation/viewmodel/list_binding.h"
#include "foundation/viewmodel/view_contracts.h"

#include <QListView>
#include <QMetaType>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVariant>
#include <functional>

class QAbstractItemModel;

namespace karvolin::windows::forms {

class ListBoxItems;

class NotifyingListBox : public QListView {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(QVariant SelectedObject READ SelectedObject WRITE SetSelectedObject NOTIFY SelectedObjectChanged)
    Q_PROPERTY(QVariantList SelectedObjectsView READ SelectedObjectsView WRITE SetSelectedObjectsView NOTIFY
                   SelectedObjectsViewChanged)
    Q_PROPERTY(QVariant SelectedSingleObject READ SelectedSingleObject WRITE SetSelectedSingleObject NOTIFY
                   SelectedSingleObjectChanged)
public:
    explicit NotifyingListBox(QWidget* parent = nullptr);
    ~NotifyingListBox() override;

    // Own values (the data source is dropped).
    void SetItems(const QVariantList& items);
    void AddItem(const QVariant& item);
    QVariantList Items() const;
    // A list source; false, and nothing changes, for anything else.
    bool SetDataSource(QObject* source, const QString& dataMember = {});
    QObject* DataSource() const { return dataSource_.data(); }
    CurrencyManager* Currency() const { return currency_.data(); }
    // The item property shown as text (objects only).
    QString DisplayMember() const { return displayMember_; }
    void SetDisplayMember(const QString& name);
    // Turns an item into its text; the item formatter when empty.
    void SetFormatter(std::function<QString(const QVariant&)> f);

    // A fixed row height; 0 lets the style decide.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);

    int Count() const;
    QVariant ItemAt(int row) const;
    int IndexOf(const QVariant& item) const;
    QString ItemText(int row) const;
    int SelectedIndex() const;
    void SetSelectedIndex(int row);

    QVariant SelectedItem() const;
    void SetSelectedItem(const QVariant& item);
    QVariant SelectedObject() const { return SelectedItem(); }
    void SetSelectedObject(const QVariant& item) { SetSelectedItem(item); }
    // The selected items in list order.
    QVariantList SelectedObjectsView() const;
    // Empty is ignored and the list already shown changes nothing; any
    // other list is not supported (std::logic_error).
    void SetSelectedObjectsView(const QVariantList& items);
    QVariant SelectedSingleObject() const;
    void SetSelectedSingleObject(const QVariant&) {}

    void SelectAll();
    // Shows one item again in place; the selection stays as it was.
    void RefreshItem(const QVariant& item);

signals:
    void SelectedItemChanged();
    void SelectedObjectChanged();
    void SelectedSingleObjectChanged();
    void SelectedObjectsViewChanged();

protected:
    void RaiseSelectionChanged();

private:
    void FollowCurrency();
    void OnSelectionChanged();

    ListBoxItems* own_;
    QPointer<QObject> dataSource_;
    QPointer<CurrencyManager> currency_;
    QList<QMetaObject::Connection> currencyConnections_;
    QString displayMember_;
    std::function<QString(const QVariant&)> formatter_;
    int itemHeight_ = 0;
    bool syncing_ = false;
    bool refreshing_ = false;
};

class OwnerDrawnListBox : public NotifyingListBox {
    Q_OBJECT
public:
    enum class DrawMode { Normal, OwnerDrawFixed, OwnerDrawVariable };
    explicit OwnerDrawnListBox(QWidget* parent = nullptr);

    DrawMode GetDrawMode() const { return DrawMode::OwnerDrawFixed; }
    // Anything but the fixed owner drawing: std::invalid_argument.
    void SetDrawMode(DrawMode mode);
    // Anything but single selection: std::invalid_argument.
    void SetSelectionMode(QAbstractItemView::SelectionMode mode);
    bool UseParentBackColor() const { return useParentBackColor_; }
    void SetUseParentBackColor(bool v);
    // The rows' background.
    QColor BackColor() const;
    void SetBackColor(const QColor& c);
    // At least one line of its font.
    int FontItemHeight() const;

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void TakeParentBackColor();
    bool useParentBackColor_ = false;
    QPointer<QWidget> watchedParent_;
};

// Draws an item as a radio button (checked when selected) and its text.
class RadioItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RadioItemDelegate(NotifyingListBox* box);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    NotifyingListBox* box_;
};

class EnumListBox : public OwnerDrawnListBox {
    Q_OBJECT
public:
    explicit EnumListBox(QWidget* parent = nullptr);
    QMetaType EnumType() const { return enumType_; }
    void SetEnumType(QMetaType type);
    // Texts of the values; the enum formatter when empty.
    void SetConverter(std::function<QString(const QVariant&)> converter) { SetFormatter(std::move(converter)); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QMetaType enumType_;
    bool created_ = false;
};

// Drags its selected item (in the data object, under its type name) once
// the pointer, with the left button down, leaves the drag distance.
class DragSourceListBox : public NotifyingListBox {
    Q_OBJECT
public:
    explicit DragSourceListBox(QWidget* parent = nullptr);
    // The drop action of the last drag.
    Qt::DropAction LastDropAction() const { return lastAction_; }

signals:
    // Before the drag runs; the data object can still be filled.
    void DragStarting(QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Runs the drag (owns data); its drop action.
    virtual Qt::DropAction RunDrag(QMimeData* data);

private:
    QPoint downPoint_;
    bool armed_ = false;
    Qt::DropAction lastAction_ = Qt::IgnoreAction;
};

// A list of a content object's items whose current item is its selection:
// the content is the list's data source (a list source, a binding source
// over a list, or none; anything else leaves the list empty).
class ListItemsView : public DragSourceListBox, public ICurrentItemView {
    Q_OBJECT
    Q_PROPERTY(QObject* Content READ Content WRITE SetContent)
    Q_PROPERTY(QVariant CurrentItem READ CurrentItem WRITE SetCurrentItem NOTIFY CurrentItemChanged)
public:
    explicit ListItemsView(QWidget* parent = nullptr);
    QObject* Content() const override { return DataSource(); }
    void SetContent(QObject* content) override;
    QVariant CurrentItem() const override { return SelectedItem(); }
    void SetCurrentItem(const QVariant& item) override { SetSelectedItem(item); }
    QMetaObject::Connection ConnectCurrentItemChanged(QObject* context, std::function<void()> handler) override {
        return connect(this, &ListItemsView::CurrentItemChanged, context, std::move(handler));
    }

signals:
    void CurrentItemChanged();
};

}  // namespace karvolin::windows::forms
