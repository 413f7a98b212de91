// Where the bound lists of this folder find their items: the item role of
// a list source, a member's list, and writing items into a list.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>

namespace karvolin::windows::forms {

class ListItems {
public:
    static int ItemRole();
    static QObject* ItemAt(const QAbstractItemModel* list, int row);
    // The list source itself (empty member) or the one its member holds;
    // none when there is none.
    static QAbstractItemModel* ListOf(QObject* source, const QString& member);
    // Adds item at the end; false when the list takes no items.
    static bool Append(QAbstractItemModel* list, QObject* item);
    static bool Remove(QAbstractItemModel* list, QObject* item);
};

}  // namespace karvolin::windows::forms
