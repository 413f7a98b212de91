#include "application/mailing/campaign/email_index.h"

#include "application/mailing/campaign/large_block.h"

#include <bit>
#include <cstring>

namespace karvolin::pellumo {

namespace {

// Bits that hold every value up to `v`.
unsigned bitsFor(uint64_t v)
{
    return v == 0 ? 1u : unsigned(std::bit_width(v));
}

size_t capacityFor(size_t entries)
{
    size_t capacity = 16;
    while (capacity / 5 * 4 < entries)
        capacity *= 2;
    return capacity;
}

}  // namespace

EmailIndex::EmailIndex() = default;
EmailIndex::~EmailIndex() = default;

void EmailIndex::FreeSlots::operator()(uint32_t* p) const
{
    FreeZeroedBlock(p, bytes);
}

uint32_t EmailIndex::HashOf(QByteArrayView key)
{
    // Eight bytes at a time with a multiply-xor mix: addresses are short,
    // and a general hash costs more in its set-up than in its loop here.
    constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
    const char* p = key.data();
    const size_t n = size_t(key.size());
    uint64_t h = 0x5bd1e995ull ^ (uint64_t(n) * k);
    auto mix = [&](uint64_t w) {
        h = (h ^ w) * k;
        h ^= h >> 29;
    };
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 < n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        // The last eight bytes, overlapping the word before where needed.
        uint64_t w;
        std::memcpy(&w, p + n - 8, 8);
        mix(w);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        mix(uint64_t(a) << 32 | b);
    } else if (n > 0) {
        mix(uint64_t(uchar(p[0])) << 16 | uint64_t(uchar(p[n / 2])) << 8 | uchar(p[n - 1]));
    }
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return uint32_t(h);
}

void EmailIndex::Clear()
{
    slots_.reset();
    capacity_ = 0;
    rowBits_ = 0;
    rowMask_ = 0;
    count_ = 0;
    table_ = nullptr;
}

void EmailIndex::Build(const RecipientTable& table)
{
    Clear();
    table_ = &table;
    Reserve(table.size(), table.size());
    for (int row = 0; row < table.size(); ++row) {
        const QByteArrayView email = table.textUtf8(row, ColumnEmail);
        FindOrInsert(email, HashOf(email), row);
    }
}

void EmailIndex::Reserve(int rows, int maxRow)
{
    const size_t capacity = std::max(capacityFor(size_t(std::max(rows, count_))), capacity_);
    const unsigned bits = std::max({rowBits_, bitsFor(uint64_t(std::max(maxRow, 0)) + 1),
                                    unsigned(std::countr_zero(capacity))});
    if (capacity != capacity_ || bits != rowBits_)
        Rebuild(capacity, bits);
}

void EmailIndex::Place(uint32_t hash, uint32_t rowPlusOne)
{
    const size_t mask = capacity_ - 1;
    size_t i = hash & mask;
    while (slots_[i])
        i = (i + 1) & mask;
    slots_[i] = (TagOf(hash) << (rowBits_ & 31)) | rowPlusOne;
}

void EmailIndex::Rebuild(size_t capacity, unsigned rowBits)
{
    std::unique_ptr<uint32_t[], FreeSlots> old = std::move(slots_);
    const size_t oldCapacity = capacity_;
    const uint32_t oldMask = rowMask_;
    // Zeroed by the system as it is first touched, not written here.
    const size_t bytes = capacity * sizeof(uint32_t);
    slots_ = std::unique_ptr<uint32_t[], FreeSlots>(static_cast<uint32_t*>(AllocateZeroedBlock(bytes)),
                                                    FreeSlots{bytes});
    capacity_ = capacity;
    rowBits_ = std::min(rowBits, 32u);
    rowMask_ = rowBits_ >= 32 ? 0xffffffffu : (uint32_t(1) << rowBits_) - 1;
    for (size_t k = 0; k < oldCapacity; ++k) {
        const uint32_t s = old[k];
        if (!s)
            continue;
        const uint32_t rowPlusOne = s & oldMask;
        Place(HashOf(table_->textUtf8(int(rowPlusOne - 1), ColumnEmail)), rowPlusOne);
    }
}

int EmailIndex::Find(QByteArrayView emailUtf8) const
{
    if (count_ == 0)
        return -1;
    const uint32_t hash = HashOf(emailUtf8);
    const uint32_t tag = TagOf(hash);
    const size_t mask = capacity_ - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t s = slots_[i];
        if (s == 0)
            return -1;
        const uint32_t rowPlusOne = s & rowMask_;
        if ((s >> (rowBits_ & 31)) == tag || rowBits_ >= 32) {
            if (table_->textUtf8(int(rowPlusOne - 1), ColumnEmail) == emailUtf8)
                return int(rowPlusOne - 1);
        }
    }
}

void EmailIndex::Insert(QByteArrayView emailUtf8, int row)
{
    FindOrInsert(emailUtf8, HashOf(emailUtf8), row);
}

int EmailIndex::FindOrInsert(QByteArrayView emailUtf8, uint32_t hash, int row)
{
    if (!table_)
        return -1;
    const uint32_t rowPlusOne = uint32_t(row) + 1;
    if (capacity_ == 0 || size_t(count_ + 1) > capacity_ / 5 * 4 || (rowPlusOne & ~rowMask_) != 0)
        Reserve(count_ + 1, row);
    const uint32_t tag = TagOf(hash);
    const unsigned shift = rowBits_ & 31;
    const size_t mask = capacity_ - 1;
    size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        const uint32_t s = slots_[i];
        if (s == 0)
            break;
        if ((s >> shift) == tag || rowBits_ >= 32) {
            const uint32_t known = s & rowMask_;
            if (table_->textUtf8(int(known - 1), ColumnEmail) == emailUtf8)
                return int(known - 1);
        }
    }
    slots_[i] = (tag << shift) | rowPlusOne;
    ++count_;
    return -1;
}

}  // namespace karvolin::pellumo
