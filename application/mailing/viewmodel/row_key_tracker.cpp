#include "application/mailing/viewmodel/row_key_tracker.h"

#include <numeric>

namespace karvolin::pellumo {

void RowKeyTracker::Attach(QAbstractItemModel* model)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    model_ = model;
    Forget();
    if (!model)
        return;
    connections_ << connect(model, &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex& parent, int first, int last) {
                                if (!parent.isValid())
                                    RowsInserted(first, last);
                            });
    connections_ << connect(model, &QAbstractItemModel::rowsRemoved, this,
                            [this](const QModelIndex& parent, int first, int last) {
                                if (!parent.isValid())
                                    RowsRemoved(first, last);
                            });
    connections_ << connect(model, &QAbstractItemModel::modelReset, this, [this] { Forget(); });
    connections_ << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                            [this] { LayoutAboutToChange(); });
    connections_ << connect(model, &QAbstractItemModel::layoutChanged, this, [this] { LayoutChanged(); });
}

void RowKeyTracker::Reset(int rowCount)
{
    ++generation_;
    rowOfSlot_.resize(size_t(rowCount));
    std::iota(rowOfSlot_.begin(), rowOfSlot_.end(), 0);
    slotOfRow_ = rowOfSlot_;
}

RowKey RowKeyTracker::KeyOf(int row)
{
    if (row < 0)
        return 0;
    if (size_t(row) >= slotOfRow_.size())
        slotOfRow_.resize(size_t(row) + 1, -1);
    int& slot = slotOfRow_[size_t(row)];
    if (slot < 0) {
        slot = int(rowOfSlot_.size());
        rowOfSlot_.push_back(row);
    }
    return Encode(quint32(slot));
}

int RowKeyTracker::RowOf(RowKey key) const
{
    if (quint32(key >> 32) != generation_)
        return -1;
    const size_t slot = size_t(key & 0xffffffffu);
    return slot < rowOfSlot_.size() ? rowOfSlot_[slot] : -1;
}

void RowKeyTracker::RowsInserted(int first, int last)
{
    if (size_t(first) >= slotOfRow_.size())
        return;  // appended after every keyed row
    const int count = last - first + 1;
    slotOfRow_.insert(slotOfRow_.begin() + first, size_t(count), -1);
    for (int& row : rowOfSlot_)
        if (row >= first)
            row += count;
}

void RowKeyTracker::RowsRemoved(int first, int last)
{
    const int count = last - first + 1;
    const int end = std::min<int>(last + 1, int(slotOfRow_.size()));
    if (first < end) {
        for (int r = first; r < end; ++r)
            if (slotOfRow_[size_t(r)] >= 0)
                rowOfSlot_[size_t(slotOfRow_[size_t(r)])] = -1;
        slotOfRow_.erase(slotOfRow_.begin() + first, slotOfRow_.begin() + end);
    }
    for (int& row : rowOfSlot_)
        if (row > last)
            row -= count;
}

void RowKeyTracker::Forget()
{
    std::fill(rowOfSlot_.begin(), rowOfSlot_.end(), -1);
    slotOfRow_.clear();
}

void RowKeyTracker::LayoutAboutToChange()
{
    layoutRows_.clear();
    layoutSlots_.clear();
    if (!model_)
        return;
    for (size_t row = 0; row < slotOfRow_.size(); ++row) {
        if (slotOfRow_[row] < 0)
            continue;
        layoutRows_.append(QPersistentModelIndex(model_->index(int(row), 0)));
        layoutSlots_.push_back(slotOfRow_[row]);
    }
}

void RowKeyTracker::LayoutChanged()
{
    if (!model_)
        return;
    slotOfRow_.assign(size_t(model_->rowCount()), -1);
    for (qsizetype i = 0; i < layoutRows_.size(); ++i) {
        const QPersistentModelIndex& index = layoutRows_[i];
        const int slot = layoutSlots_[size_t(i)];
        const int row = index.isValid() ? index.row() : -1;
        rowOfSlot_[size_t(slot)] = row;
        if (row >= 0 && size_t(row) < slotOfRow_.size())
            slotOfRow_[size_t(row)] = slot;
    }
    layoutRows_.clear();
    layoutSlots_.clear();
}

}  // namespace karvolin::pellumo
