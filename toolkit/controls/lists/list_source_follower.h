// Follows the rows of one list source (see list_binding.h) and reports them
// as list changes to callbacks:
// rows added, about to go, moved, changed, and a reset. Setting another
// list, or none, first lets go of the old one.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace karvolin::windows::forms {

class ListSourceFollower : public QObject {
    Q_OBJECT
public:
    explicit ListSourceFollower(QObject* parent = nullptr);
    ~ListSourceFollower() override;

    std::function<void(int first, int last)> Added;
    // Called while the rows are still there.
    std::function<void(int first, int last)> Removing;
    // The rows first..first+count-1 now start at index to.
    std::function<void(int first, int count, int to)> Moved;
    std::function<void(int first, int last)> Changed;
    // Also called when the list is destroyed (it is then already gone).
    std::function<void()> Reset;

    void SetList(QAbstractItemModel* list);
    QAbstractItemModel* List() const { return list_.data(); }
    int Count() const;
    // The item object of a row; none outside the list.
    QObject* ItemAt(int row) const;
    int IndexOf(const QObject* item) const;

    // The list a data source offers: a binding source's list, a list
    // source itself, or the list its member holds; none otherwise.
    static QAbstractItemModel* ListOf(QObject* source, const QString& member = {});

private:
    void Detach();

    QPointer<QAbstractItemModel> list_;
    QList<QMetaObject::Connection> links_;
};

}  // namespace karvolin::windows::forms
