/*
 * Turns the signals of one item model into plain row callbacks, so a control needs no model
 * indexes. SetList replaces all connections at once, and the row queries read whichever list is
 * set at that moment. An unset callback is simply skipped.
 */
#include "toolkit/controls/lists/list_source_follower.h"

#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"

namespace karvolin::windows::forms {

ListSourceFollower::ListSourceFollower(QObject* parent) : QObject(parent) {}

ListSourceFollower::~ListSourceFollower() {
    Detach();
}

// Drops the connections and the list pointer together, so no callback can arrive for a list that
// List() no longer returns.
void ListSourceFollower::Detach() {
    for (const auto& c : links_)
        disconnect(c);
    links_.clear();
    list_ = nullptr;
}

void ListSourceFollower::SetList(QAbstractItemModel* list) {
    Detach();
    list_ = list;
    if (!list)
        return;
    // Only top-level rows count as items; in a tree model, changes below a row have a valid parent
    // and are left out.
    auto top = [](const QModelIndex& p) { return !p.isValid(); };
    links_ << connect(list, &QAbstractItemModel::rowsInserted, this, [this, top](const QModelIndex& p, int a, int b) {
        if (top(p) && Added)
            Added(a, b);
    });
    links_ << connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                      [this, top](const QModelIndex& p, int a, int b) {
                          if (top(p) && Removing)
                              Removing(a, b);
                      });
    links_ << connect(list, &QAbstractItemModel::rowsMoved, this,
                      [this, top](const QModelIndex& sp, int a, int b, const QModelIndex& dp, int row) {
                          if (!top(sp) || !top(dp) || !Moved)
                              return;
                          // The model names the row before which the block lands, numbered as
                          // before the move. Moving rows 1 to 2 before row 5 gives count 2 and
                          // target 5 - 2 = 3; moving up needs no correction.
                          const int count = b - a + 1;
                          Moved(a, count, row > a ? row - count : row);
                      });
    links_ << connect(list, &QAbstractItemModel::dataChanged, this,
                      [this](const QModelIndex& tl, const QModelIndex& br) {
                          if (tl.isValid() && !tl.parent().isValid() && Changed)
                              Changed(tl.row(), br.row());
                      });
    links_ << connect(list, &QAbstractItemModel::modelReset, this, [this] {
        if (Reset)
            Reset();
    });
    links_ << connect(list, &QAbstractItemModel::layoutChanged, this, [this] {
        if (Reset)
            Reset();
    });
    // Detaching comes first so that a Reset handler already sees no list and a Count() of 0.
    links_ << connect(list, &QObject::destroyed, this, [this] {
        Detach();
        if (Reset)
            Reset();
    });
}

int ListSourceFollower::Count() const {
    return list_ ? list_->rowCount() : 0;
}

QObject* ListSourceFollower::ItemAt(int row) const {
    return ListItemAt(list_.data(), row);
}

QAbstractItemModel* ListSourceFollower::ListOf(QObject* source, const QString& member) {
    if (auto* bs = qobject_cast<BindingSource*>(source); bs && member.isEmpty())
        return bs->List();
    return ListOfMember(source, member);
}

int ListSourceFollower::IndexOf(const QObject* item) const {
    // A null item ends the loop at once, so it gives -1 even when some row holds no object.
    for (int r = 0, n = Count(); item && r < n; ++r)
        if (ItemAt(r) == item)
            return r;
    return -1;
}

}  // namespace karvolin::windows::forms
