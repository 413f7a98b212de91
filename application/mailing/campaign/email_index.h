#pragma once
#include "application/mailing/campaign/recipient_table.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace karvolin::pellumo {

// Map from an address text to the position of its first row, used while one
// import file is read (and by the duplicate selection of the window). Keys
// are compared exactly. It reads the address texts from the row table itself
// and stores 4 bytes a slot (10 bytes a row at most): the row and, in the
// bits the row does not need, a part of the hash that settles most probes
// without reading the text.
class EmailIndex {
public:
    EmailIndex();
    ~EmailIndex();
    EmailIndex(const EmailIndex&) = delete;
    EmailIndex& operator=(const EmailIndex&) = delete;

    // Indexes the rows of `table`; the first row of an address wins.
    void Build(const RecipientTable& table);
    void Clear();
    bool IsEmpty() const { return count_ == 0; }
    int Count() const { return count_; }

    // Row of the address, -1 when absent.
    int Find(QByteArrayView emailUtf8) const;
    int Find(const QString& email) const { return Find(QByteArrayView(email.toUtf8())); }
    bool Contains(const QString& email) const { return Find(email) >= 0; }
    // Records `row` (a row of the table, already holding the address) when
    // the address is not known yet.
    void Insert(QByteArrayView emailUtf8, int row);

    // The fast path of an import: hash once, let the slot load while other
    // work goes on, then find the address or record `row` for it.
    static uint32_t HashOf(QByteArrayView key);
    void Prefetch(uint32_t hash) const
    {
        if (capacity_)
            __builtin_prefetch(&slots_[hash & (capacity_ - 1)]);
    }
    // Row already holding the address, or -1 after recording `row`.
    int FindOrInsert(QByteArrayView emailUtf8, uint32_t hash, int row);
    // Room for `rows` addresses, and rows up to `maxRow`, without growing.
    void Reserve(int rows, int maxRow = 0);

    // Bytes of the slots, for the memory budget.
    size_t memoryBytes() const { return capacity_ * sizeof(uint32_t); }

private:
    struct FreeSlots {
        size_t bytes;
        void operator()(uint32_t* p) const;
    };
    // A new table of `capacity` slots whose rows may go up to 2^rowBits - 2;
    // the entries are hashed again from their texts.
    void Rebuild(size_t capacity, unsigned rowBits);
    void Place(uint32_t hash, uint32_t rowPlusOne);
    uint32_t TagOf(uint32_t hash) const { return rowBits_ >= 32 ? 0 : hash >> rowBits_; }

    const RecipientTable* table_ = nullptr;
    // 0 is free; otherwise tag << rowBits_ | (row + 1). A power of two in
    // size, at most four fifths full.
    std::unique_ptr<uint32_t[], FreeSlots> slots_;
    size_t capacity_ = 0;
    unsigned rowBits_ = 0;
    uint32_t rowMask_ = 0;
    int count_ = 0;
};

}  // namespace karvolin::pellumo
