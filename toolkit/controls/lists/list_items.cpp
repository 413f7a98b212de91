/*
 * Reads and writes QObject items through the generic item model interface, as pointers stored in
 * column 0 under one shared role.
 */
#include "toolkit/controls/lists/list_items.h"

namespace karvolin::windows::forms {

int ListItems::ItemRole() {
    return Qt::UserRole;
}

QObject* ListItems::ItemAt(const QAbstractItemModel* list, int row) {
    if (!list || row < 0 || row >= list->rowCount())
        return nullptr;
    return list->index(row, 0).data(ItemRole()).value<QObject*>();
}

QAbstractItemModel* ListItems::ListOf(QObject* source, const QString& member) {
    if (!source)
        return nullptr;
    if (member.isEmpty())
        return qobject_cast<QAbstractItemModel*>(source);
    // An unknown property gives an invalid QVariant, which converts to a null object and so to a
    // null list.
    return qobject_cast<QAbstractItemModel*>(source->property(member.toLatin1().constData()).value<QObject*>());
}

bool ListItems::Append(QAbstractItemModel* list, QObject* item) {
    if (!list)
        return false;
    const int row = list->rowCount();
    if (!list->insertRow(row))
        return false;
    return list->setData(list->index(row, 0), QVariant::fromValue(item), ItemRole());
}

bool ListItems::Remove(QAbstractItemModel* list, QObject* item) {
    // Stops at the first match: with the item in rows 1 and 3, row 1 goes and row 3 stays.
    for (int r = 0, n = list ? list->rowCount() : 0; r < n; ++r)
        if (ItemAt(list, r) == item)
            return list->removeRow(r);
    return false;
}

}  // namespace karvolin::windows::forms
