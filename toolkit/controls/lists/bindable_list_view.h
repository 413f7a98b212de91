// List views over a bound list. BindableListView keeps one item per element
// of its currency manager's list (made by CreateViewItem, or filled by
// UpdateViewItem) and selects the manager's current position; selecting an
// item moves the position. ListViewBinder makes the items itself: a column
// per item property, or tiles of the second and third property.
#pragma once

#include <QIcon>
#include <QPointer>

#include "foundation/framework/event.h"
#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/lists/k_list_view.h"

namespace karvolin::windows::forms {

// The data item and the list item that shows it.
struct ListViewItemEventArgs {
    QObject* DataItem = nullptr;
    QTreeWidgetItem* ViewItem = nullptr;
};

class BindableListView : public KListView {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSource WRITE SetDataSource NOTIFY DataSourceChanged)
    Q_PROPERTY(QString DataMember READ DataMember WRITE SetDataMember NOTIFY DataMemberChanged)
public:
    explicit BindableListView(QWidget* parent = nullptr);

    QObject* DataSource() const { return source_; }
    // A list source, a binding source, an object whose DataMember holds a
    // list, or none; anything else fails with std::invalid_argument and the
    // old source stays.
    void SetDataSource(QObject* source);
    QString DataMember() const { return member_; }
    void SetDataMember(const QString& member);
    CurrencyManager* Manager() const { return manager_; }

    framework::Event<BindableListView*, ListViewItemEventArgs&> CreateViewItem;
    framework::Event<BindableListView*, ListViewItemEventArgs&> UpdateViewItem;

signals:
    void DataSourceChanged();
    void DataMemberChanged();

protected:
    // The list's item properties may have changed: the columns follow.
    virtual void OnSchemaChanged() {}
    // A new item for element, or none.
    virtual QTreeWidgetItem* MakeItem(QObject* element);
    // Fills an existing item again; false when the item must be made anew.
    virtual bool RefillItem(QTreeWidgetItem* item, QObject* element);
    void Rebuild();
    bool event(QEvent* e) override;

private:
    void Connect(QObject* source, const QString& member);
    void OnListChanged(const ListChangedEventArgs& e);
    void SelectPosition();
    void OnSelection();

    QPointer<QObject> source_;
    QString member_;
    QPointer<CurrencyManager> manager_;
    QList<QMetaObject::Connection> links_;
    bool syncing_ = false;
};

class ListViewBinder : public BindableListView {
    Q_OBJECT
    Q_PROPERTY(bool TileStyle READ TileStyle WRITE SetTileStyle)
    Q_PROPERTY(QString ImageMember READ ImageMember WRITE SetImageMember)
public:
    static constexpr int ImageIndexRole = Qt::UserRole + 2;

    explicit ListViewBinder(QWidget* parent = nullptr);

    bool TileStyle() const { return TileView(); }
    void SetTileStyle(bool on);
    QString ImageMember() const { return imageMember_; }
    void SetImageMember(const QString& member);
    // The images an item's image index picks from.
    QList<QIcon> Images;
    // The item properties of the current list, in column order.
    QStringList ItemProperties() const { return properties_; }

protected:
    void OnSchemaChanged() override;
    QTreeWidgetItem* MakeItem(QObject* element) override;
    bool RefillItem(QTreeWidgetItem* item, QObject* element) override;

private:
    void Fill(QTreeWidgetItem* item, QObject* element) const;

    QString imageMember_;
    QStringList properties_;
};

}  // namespace karvolin::windows::forms
