#pragma once
// List binding: a list source is a QAbstractItemModel with one row per item
// and the item object in ListItemRole (named "item" in roleNames()); its
// row signals are the list's changes. A CurrencyManager keeps a position and
// current item over one list; a BindingContext (one per window) keeps one
// manager per source and member, so that every control bound to the same
// list follows the same current item.
//
//   auto* people = new ObjectListModel(&Person::staticMetaObject, vm);
//   people->Append(new Person(people));
//   CurrencyManager* cm = BindingContext::For(window)->Manager(vm, "People");
//   cm->SetPosition(0);                 // cm->Current() is the first person
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

namespace karvolin::windows {

inline constexpr int ListItemRole = Qt::UserRole + 0x4c0;

enum class ListChangedType { Reset = 0, ItemAdded = 1, ItemDeleted = 2, ItemMoved = 3, ItemChanged = 4 };

struct ListChangedEventArgs {
    ListChangedType Type = ListChangedType::Reset;
    int NewIndex = -1;
    int OldIndex = -1;
    QString Property;  // for ItemChanged: the item property, empty when unknown
};

// A model that can serve as a list source (names ListItemRole).
bool IsListSource(const QAbstractItemModel* model);
// The item object of a row of a list source; none outside it.
QObject* ListItemAt(const QAbstractItemModel* model, int row);

// A list of QObject items (not owned; an item destroyed leaves the list).
// Their Q_PROPERTYs are the item properties; a change of one (its NOTIFY
// signal, or PropertyChanged of an ObservableObject) changes the item's row.
class ObjectListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ObjectListModel(const QMetaObject* itemType = nullptr, QObject* parent = nullptr);
    ~ObjectListModel() override;

    // The type given, else the first item's class.
    const QMetaObject* ItemType() const;
    // The property shown as the row's text (objectName when empty).
    QString DisplayMember() const { return displayMember_; }
    void SetDisplayMember(const QString& name);

    int Count() const { return static_cast<int>(items_.size()); }
    QObject* At(int row) const;
    int IndexOf(const QObject* item) const;
    QList<QObject*> Items() const;

    void Append(QObject* item) { Insert(Count(), item); }
    void Insert(int row, QObject* item);
    void RemoveAt(int row);
    bool Remove(QObject* item);
    // Moves the item at from so that it ends at index to.
    void Move(int from, int to);
    void Reset(const QList<QObject*>& items);
    void Clear() { Reset({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

private slots:
    void OnItemNotify();

signals:
    // Before the row's dataChanged: which item property changed.
    void ItemChanged(int row, const QString& property);

private:
    void Watch(QObject* item);
    void Unwatch(QObject* item);
    void OnItemProperty(QObject* item, const QString& property);

    const QMetaObject* itemType_;
    QString displayMember_;
    QList<QObject*> items_;
    QHash<QObject*, QList<QMetaObject::Connection>> watches_;
};

// Position and current item over one list source.
class CurrencyManager : public QObject {
    Q_OBJECT
public:
    explicit CurrencyManager(QObject* parent = nullptr);

    // Takes a list source (or none); false and nothing changes for a model
    // that is not one.
    bool SetList(QAbstractItemModel* list);
    QAbstractItemModel* List() const { return list_.data(); }
    int Count() const;
    // -1 while the list is empty or missing.
    int Position() const { return position_; }
    // Clamped into the list.
    void SetPosition(int position);
    QObject* Current() const;
    QObject* ItemAt(int row) const { return ListItemAt(list_.data(), row); }
    int IndexOf(const QObject* item) const;
    // Makes item current when it is in the list; false otherwise.
    bool SetCurrent(const QObject* item);

signals:
    void PositionChanged();
    // Another item (or none) became current.
    void CurrentChanged();
    // The current item changed, or a property of it did.
    void CurrentItemChanged();
    void ListChanged(const ListChangedEventArgs& e);

private:
    void Connect();
    void Settle(int position);  // stores position, raises what changed
    void Raise(const ListChangedEventArgs& e);

    QPointer<QAbstractItemModel> list_;
    QList<QMetaObject::Connection> connections_;
    int position_ = -1;
    QPointer<QObject> current_;
    bool wasEmpty_ = true;
};

// The currency managers of one window: one per (data source, member).
class BindingContext : public QObject {
    Q_OBJECT
public:
    explicit BindingContext(QObject* owner = nullptr);

    // The context of owner, made as its child on first use.
    static BindingContext* For(QObject* owner);

    // The manager of a list: a BindingSource's own; a list source's; the
    // list held by the source's member (followed when the member changes).
    // None for a source that offers no list there.
    CurrencyManager* Manager(QObject* dataSource, const QString& dataMember = {});
    bool Contains(QObject* dataSource, const QString& dataMember = {}) const;

private:
    QHash<QPair<QObject*, QString>, CurrencyManager*> managers_;
};

// The list a member of an object holds (a QAbstractItemModel* or QObject*
// property naming a list source); the object itself when member is empty.
QAbstractItemModel* ListOfMember(QObject* source, const QString& member);

}  // namespace karvolin::windows
