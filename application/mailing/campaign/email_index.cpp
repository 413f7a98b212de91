#include "application/mailing/campaign/email_index.h"

#include <QHashFunctions>

namespace karvolin::pellumo {

uint32_t EmailIndex::HashOf(QByteArrayView key)
{
    const size_t h = qHashBits(key.data(), size_t(key.size()), 0x5bd1e995);
    return uint32_t(h ^ (uint64_t(h) >> 32));
}

void EmailIndex::Clear()
{
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    table_ = nullptr;
}

void EmailIndex::Build(const RecipientTable& table)
{
    Clear();
    table_ = &table;
    size_t capacity = 16;
    while (capacity < size_t(table.size()) * 2)
        capacity *= 2;
    slots_.assign(capacity, 0);
    for (int row = 0; row < table.size(); ++row)
        Insert(table.textUtf8(row, ColumnEmail), row);
}

int EmailIndex::Probe(QByteArrayView key, uint32_t hash, bool& found) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t s = slots_[i];
        if (s == 0) {
            found = false;
            return int(i);
        }
        if (uint32_t(s >> 32) == hash && table_->textUtf8(int(uint32_t(s)) - 1, ColumnEmail) == key) {
            found = true;
            return int(i);
        }
    }
}

int EmailIndex::Find(QByteArrayView emailUtf8) const
{
    if (count_ == 0)
        return -1;
    bool found = false;
    const int slot = Probe(emailUtf8, HashOf(emailUtf8), found);
    return found ? int(uint32_t(slots_[size_t(slot)])) - 1 : -1;
}

void EmailIndex::Insert(QByteArrayView emailUtf8, int row)
{
    if (!table_)
        return;
    if (slots_.empty())
        slots_.assign(16, 0);
    if (size_t(count_ + 1) * 2 > slots_.size())
        Grow();
    const uint32_t hash = HashOf(emailUtf8);
    bool found = false;
    const int slot = Probe(emailUtf8, hash, found);
    if (found)
        return;
    slots_[size_t(slot)] = (uint64_t(hash) << 32) | uint32_t(row + 1);
    ++count_;
}

void EmailIndex::Grow()
{
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (uint64_t s : old) {
        if (!s)
            continue;
        size_t i = uint32_t(s >> 32) & mask;
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

}  // namespace karvolin::pellumo
