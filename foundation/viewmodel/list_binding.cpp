#include "foundation/viewmodel/list_binding.h"

#include "foundation/framework/observable_object.h"
#include "foundation/viewmodel/binding.h"

#include <QMetaProperty>

#include <algorithm>

namespace karvolin::windows {

using framework::ObservableObject;

bool IsListSource(const QAbstractItemModel* model) {
    return model && model->roleNames().value(ListItemRole) == QByteArrayLiteral("item");
}

QObject* ListItemAt(const QAbstractItemModel* model, int row) {
    if (!model || row < 0 || row >= model->rowCount())
        return nullptr;
    return model->data(model->index(row, 0), ListItemRole).value<QObject*>();
}

QAbstractItemModel* ListOfMember(QObject* source, const QString& member) {
    if (!source)
        return nullptr;
    QObject* holder = source;
    if (!member.isEmpty()) {
        const QVariant v = source->property(member.toUtf8().constData());
        holder = v.value<QObject*>();
        if (!holder)
            holder = v.value<QAbstractItemModel*>();
    }
    auto* model = qobject_cast<QAbstractItemModel*>(holder);
    return IsListSource(model) ? model : nullptr;
}

// ---------------------------------------------------------------- ObjectListModel

ObjectListModel::ObjectListModel(const QMetaObject* itemType, QObject* parent)
    : QAbstractListModel(parent), itemType_(itemType) {}

ObjectListModel::~ObjectListModel() {
    for (QObject* item : std::as_const(items_))
        Unwatch(item);
}

const QMetaObject* ObjectListModel::ItemType() const {
    if (itemType_)
        return itemType_;
    return items_.isEmpty() ? nullptr : items_.first()->metaObject();
}

void ObjectListModel::SetDisplayMember(const QString& name) {
    if (displayMember_ == name)
        return;
    displayMember_ = name;
    if (!items_.isEmpty())
        emit dataChanged(index(0), index(Count() - 1), {Qt::DisplayRole});
}

QObject* ObjectListModel::At(int row) const { return row >= 0 && row < Count() ? items_[row] : nullptr; }

int ObjectListModel::IndexOf(const QObject* item) const {
    return static_cast<int>(items_.indexOf(const_cast<QObject*>(item)));
}

QList<QObject*> ObjectListModel::Items() const { return items_; }

void ObjectListModel::Insert(int row, QObject* item) {
    if (!item)
        return;
    row = std::clamp(row, 0, Count());
    beginInsertRows({}, row, row);
    items_.insert(row, item);
    Watch(item);
    endInsertRows();
}

void ObjectListModel::RemoveAt(int row) {
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows({}, row, row);
    Unwatch(items_[row]);
    items_.removeAt(row);
    endRemoveRows();
}

bool ObjectListModel::Remove(QObject* item) {
    const int row = IndexOf(item);
    RemoveAt(row);
    return row >= 0;
}

void ObjectListModel::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    // Qt names the row the item goes before, counted in the old list.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    items_.move(from, to);
    endMoveRows();
}

void ObjectListModel::Reset(const QList<QObject*>& items) {
    beginResetModel();
    for (QObject* item : std::as_const(items_))
        Unwatch(item);
    items_.clear();
    for (QObject* item : items)
        if (item && !items_.contains(item)) {
            items_ << item;
            Watch(item);
        }
    endResetModel();
}

int ObjectListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    QObject* item = At(index.row());
    if (!item || index.column() != 0)
        return {};
    if (role == ListItemRole)
        return QVariant::fromValue(item);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (displayMember_.isEmpty())
            return item->objectName();
        return item->property(displayMember_.toUtf8().constData());
    }
    return {};
}

bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    QObject* item = At(index.row());
    if (!item || role != Qt::EditRole || displayMember_.isEmpty())
        return false;
    return item->setProperty(displayMember_.toUtf8().constData(), value);
}

Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QHash<int, QByteArray> ObjectListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ListItemRole, QByteArrayLiteral("item"));
    return names;
}

void ObjectListModel::Watch(QObject* item) {
    QList<QMetaObject::Connection>& c = watches_[item];
    c << connect(item, &QObject::destroyed, this, [this, item] {
        watches_.remove(item);
        const int row = static_cast<int>(items_.indexOf(item));
        if (row >= 0) {
            beginRemoveRows({}, row, row);
            items_.removeAt(row);
            endRemoveRows();
        }
    });
    if (auto* observable = qobject_cast<ObservableObject*>(item)) {
        c << connect(observable, &ObservableObject::PropertyChanged, this,
                     [this, item](const QString& name) { OnItemProperty(item, name); });
        return;
    }
    const QMetaObject* mo = item->metaObject();
    const int slot = metaObject()->indexOfMethod("OnItemNotify()");
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.hasNotifySignal())
            continue;
        // One slot for all: it finds the property by the signal that fired.
        c << connect(item, p.notifySignal(), this, metaObject()->method(slot));
    }
}

void ObjectListModel::Unwatch(QObject* item) {
    for (const auto& c : watches_.take(item))
        disconnect(c);
}

void ObjectListModel::OnItemProperty(QObject* item, const QString& property) {
    const int row = IndexOf(item);
    if (row < 0)
        return;
    emit ItemChanged(row, property);
    emit dataChanged(index(row), index(row));
}

void ObjectListModel::OnItemNotify() {
    QObject* item = sender();
    const int signal = senderSignalIndex();
    QString property;
    const QMetaObject* mo = item ? item->metaObject() : nullptr;
    for (int i = 0; mo && i < mo->propertyCount(); ++i)
        if (mo->property(i).notifySignalIndex() == signal) {
            property = QString::fromLatin1(mo->property(i).name());
            break;
        }
    OnItemProperty(item, property);
}

// ---------------------------------------------------------------- CurrencyManager

CurrencyManager::CurrencyManager(QObject* parent) : QObject(parent) {}

bool CurrencyManager::SetList(QAbstractItemModel* list) {
    if (list && !IsListSource(list))
        return false;
    if (list_ == list)
        return true;
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    list_ = list;
    Connect();
    current_ = nullptr;
    position_ = -2;  // forces the announcement
    Settle(Count() > 0 ? 0 : -1);
    Raise({ListChangedType::Reset, -1, -1, {}});
    return true;
}

int CurrencyManager::Count() const { return list_ ? list_->rowCount() : 0; }

QObject* CurrencyManager::Current() const { return ItemAt(position_); }

int CurrencyManager::IndexOf(const QObject* item) const {
    for (int row = 0, n = Count(); item && row < n; ++row)
        if (ItemAt(row) == item)
            return row;
    return -1;
}

bool CurrencyManager::SetCurrent(const QObject* item) {
    const int row = IndexOf(item);
    if (row < 0)
        return false;
    SetPosition(row);
    return true;
}

void CurrencyManager::SetPosition(int position) {
    const int n = Count();
    Settle(n == 0 ? -1 : std::clamp(position, 0, n - 1));
}

void CurrencyManager::Settle(int position) {
    QObject* item = ItemAt(position);
    const bool moved = position != position_;
    const bool other = item != current_.data() || (moved && position_ == -2);
    position_ = position;
    current_ = item;
    if (moved)
        emit PositionChanged();
    if (other) {
        emit CurrentChanged();
        emit CurrentItemChanged();
    }
}

void CurrencyManager::Raise(const ListChangedEventArgs& e) { emit ListChanged(e); }

void CurrencyManager::Connect() {
    QAbstractItemModel* m = list_.data();
    if (!m)
        return;
    connections_ << connect(m, &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex& parent, int first, int last) {
                                if (parent.isValid())
                                    return;
                                const int n = last - first + 1;
                                // The current item stays current; an empty list gets its first.
                                Settle(position_ < 0 ? 0 : position_ >= first ? position_ + n : position_);
                                for (int row = first; row <= last; ++row)
                                    Raise({ListChangedType::ItemAdded, row, -1, {}});
                            });
    connections_ << connect(m, &QAbstractItemModel::rowsRemoved, this,
                            [this](const QModelIndex& parent, int first, int last) {
                                if (parent.isValid())
                                    return;
                                const int n = last - first + 1;
                                int p = position_;
                                if (p > last)
                                    p -= n;
                                else if (p >= first)
                                    p = first;  // the next item takes the removed one's place
                                const int count = Count();
                                Settle(count == 0 ? -1 : std::min(p, count - 1));
                                for (int row = last; row >= first; --row)
                                    Raise({ListChangedType::ItemDeleted, row, -1, {}});
                            });
    connections_ << connect(m, &QAbstractItemModel::rowsMoved, this,
                            [this](const QModelIndex&, int start, int end, const QModelIndex&, int dest) {
                                const int followed = IndexOf(current_.data());
                                Settle(followed >= 0 ? followed : position_);
                                for (int row = start; row <= end; ++row) {
                                    const int to = dest > start ? dest - (end - start + 1) + (row - start)
                                                                : dest + (row - start);
                                    Raise({ListChangedType::ItemMoved, to, row, {}});
                                }
                            });
    auto reset = [this] {
        const int followed = IndexOf(current_.data());
        const int n = Count();
        Settle(followed >= 0 ? followed : n == 0 ? -1 : std::clamp(position_, 0, n - 1));
        Raise({ListChangedType::Reset, -1, -1, {}});
    };
    connections_ << connect(m, &QAbstractItemModel::modelReset, this, reset);
    connections_ << connect(m, &QAbstractItemModel::layoutChanged, this, reset);
    auto changed = [this](int row, const QString& property) {
        if (row == position_)
            emit CurrentItemChanged();
        Raise({ListChangedType::ItemChanged, row, -1, property});
    };
    if (auto* objects = qobject_cast<ObjectListModel*>(m)) {
        connections_ << connect(objects, &ObjectListModel::ItemChanged, this, changed);
    } else {
        connections_ << connect(m, &QAbstractItemModel::dataChanged, this,
                                [changed](const QModelIndex& tl, const QModelIndex& br) {
                                    if (tl.parent().isValid())
                                        return;
                                    for (int row = tl.row(); row <= br.row(); ++row)
                                        changed(row, {});
                                });
    }
}

// ---------------------------------------------------------------- BindingContext

BindingContext::BindingContext(QObject* owner) : QObject(owner) {}

BindingContext* BindingContext::For(QObject* owner) {
    if (!owner)
        return nullptr;
    if (auto* existing = owner->findChild<BindingContext*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new BindingContext(owner);
}

bool BindingContext::Contains(QObject* dataSource, const QString& dataMember) const {
    if (auto* bs = qobject_cast<BindingSource*>(dataSource); bs && dataMember.isEmpty())
        return bs->IsList();
    return managers_.contains({dataSource, dataMember});
}

CurrencyManager* BindingContext::Manager(QObject* dataSource, const QString& dataMember) {
    if (!dataSource)
        return nullptr;
    if (auto* bs = qobject_cast<BindingSource*>(dataSource); bs && dataMember.isEmpty())
        return bs->IsList() ? bs->Currency() : nullptr;
    const QPair<QObject*, QString> key{dataSource, dataMember};
    if (CurrencyManager* known = managers_.value(key))
        return known;
    QAbstractItemModel* list = ListOfMember(dataSource, dataMember);
    if (!list)
        return nullptr;
    auto* manager = new CurrencyManager(this);
    manager->SetList(list);
    managers_.insert(key, manager);
    connect(dataSource, &QObject::destroyed, manager, [this, key, manager] {
        managers_.remove(key);
        manager->deleteLater();
    });
    if (auto* observable = qobject_cast<ObservableObject*>(dataSource); observable && !dataMember.isEmpty())
        connect(observable, &ObservableObject::PropertyChanged, manager,
                [manager, observable, dataMember](const QString& name) {
                    if (name.isEmpty() || name == dataMember)
                        manager->SetList(ListOfMember(observable, dataMember));
                });
    return manager;
}

}  // namespace karvolin::windows
