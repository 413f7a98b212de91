#pragma once
// Keys of recipient rows that stay with their row while a run goes on: the
// user may sort the list (rows move) and rows may go (a reset of the list),
// so a row is never reached by its position at Start. A key whose row is
// gone finds nothing.
//
// Cheap for a million rows: two integer tables, kept up to date from the
// model's insert, remove and reset signals; only a re-sort borrows
// persistent indexes, for the length of the sort.
#include "application/mailing/run/sending_run_host.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <vector>

namespace karvolin::pellumo {

class RowKeyTracker : public QObject {
    Q_OBJECT
public:
    explicit RowKeyTracker(QObject* parent = nullptr) : QObject(parent) {}

    // Follows `model` (top-level rows); forgets every key.
    void Attach(QAbstractItemModel* model);
    // A new set of keys: row i gets the i-th key of a new generation, so
    // keys handed out before never match again.
    void Reset(int rowCount);
    // The key of a row, made when the row has none yet.
    RowKey KeyOf(int row);
    // The row of a key now; -1 when the row is gone or the key is stale.
    int RowOf(RowKey key) const;
    // The key of the i-th row at the last Reset.
    RowKey KeyAtReset(int index) const { return Encode(quint32(index)); }

private:
    RowKey Encode(quint32 slot) const { return (RowKey(generation_) << 32) | slot; }
    void RowsInserted(int first, int last);
    void RowsRemoved(int first, int last);
    void Forget();
    void LayoutAboutToChange();
    void LayoutChanged();

    QPointer<QAbstractItemModel> model_;
    QList<QMetaObject::Connection> connections_;
    quint32 generation_ = 0;
    std::vector<int> rowOfSlot_;  // -1: gone
    std::vector<int> slotOfRow_;  // -1: no key; shorter than the list when the last rows have none
    QList<QPersistentModelIndex> layoutRows_;
    std::vector<int> layoutSlots_;
};

}  // namespace karvolin::pellumo
