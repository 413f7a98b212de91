#include "application/mailing/campaign/email_index.h"

#include "application/mailing/campaign/large_block.h"

#include <QHashFunctions>

#include <cstdlib>
#include <cstring>

namespace karvolin::pellumo {

void EmailIndex::FreeSlots::operator()(uint64_t* p) const
{
    std::free(p);
}

uint32_t EmailIndex::HashOf(QByteArrayView key)
{
    const size_t h = qHashBits(key.data(), size_t(key.size()), 0x5bd1e995);
    return uint32_t(h ^ (uint64_t(h) >> 32));
}

void EmailIndex::Allocate(size_t capacity)
{
    const size_t bytes = capacity * sizeof(uint64_t);
    void* p = AllocateLargeBlock(bytes);
    std::memset(p, 0, bytes);
    slots_.reset(static_cast<uint64_t*>(p));
    capacity_ = capacity;
}

void EmailIndex::Clear()
{
    slots_.reset();
    capacity_ = 0;
    count_ = 0;
    table_ = nullptr;
}

void EmailIndex::Build(const RecipientTable& table)
{
    Clear();
    table_ = &table;
    Reserve(table.size());
    for (int row = 0; row < table.size(); ++row) {
        const QByteArrayView email = table.textUtf8(row, ColumnEmail);
        FindOrInsert(email, HashOf(email), row);
    }
}

void EmailIndex::Reserve(int rows)
{
    size_t capacity = 16;
    while (capacity < size_t(rows) * 2)
        capacity *= 2;
    if (capacity <= capacity_)
        return;
    if (count_ == 0) {
        Allocate(capacity);
        return;
    }
    while (capacity_ < capacity)
        Grow();
}

void EmailIndex::Prefetch(uint32_t hash) const
{
    if (capacity_)
        __builtin_prefetch(&slots_[hash & (capacity_ - 1)]);
}

int EmailIndex::Probe(QByteArrayView key, uint32_t hash, bool& found) const
{
    const size_t mask = capacity_ - 1;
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
    FindOrInsert(emailUtf8, HashOf(emailUtf8), row);
}

int EmailIndex::FindOrInsert(QByteArrayView emailUtf8, uint32_t hash, int row)
{
    if (!table_)
        return -1;
    if (capacity_ == 0)
        Allocate(16);
    else if (size_t(count_ + 1) * 2 > capacity_)
        Grow();
    bool found = false;
    const int slot = Probe(emailUtf8, hash, found);
    if (found)
        return int(uint32_t(slots_[size_t(slot)])) - 1;
    slots_[size_t(slot)] = (uint64_t(hash) << 32) | uint32_t(row + 1);
    ++count_;
    return -1;
}

void EmailIndex::Grow()
{
    std::unique_ptr<uint64_t[], FreeSlots> old = std::move(slots_);
    const size_t oldCapacity = capacity_;
    Allocate(oldCapacity * 2);
    const size_t mask = capacity_ - 1;
    for (size_t k = 0; k < oldCapacity; ++k) {
        const uint64_t s = old[k];
        if (!s)
            continue;
        size_t i = uint32_t(s >> 32) & mask;
        while (slots_[i])
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

}  // namespace karvolin::pellumo
