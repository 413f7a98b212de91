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
// are compared exactly. It stores only row positions and hashes (16 bytes a
// row at most) and reads the address texts from the row table itself.
class EmailIndex {
public:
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

    // The fast path of an import: hash once, let the slot load while the
    // row is written, then find the address or record `row` for it.
    static uint32_t HashOf(QByteArrayView key);
    void Prefetch(uint32_t hash) const;
    // Row already holding the address, or -1 after recording `row`.
    int FindOrInsert(QByteArrayView emailUtf8, uint32_t hash, int row);
    // Room for `rows` addresses without growing.
    void Reserve(int rows);

private:
    struct FreeSlots {
        void operator()(uint64_t* p) const;
    };
    void Allocate(size_t capacity);
    void Grow();
    int Probe(QByteArrayView key, uint32_t hash, bool& found) const;

    const RecipientTable* table_ = nullptr;
    // hash << 32 | (row + 1); 0 is free. A power of two in size, in huge
    // pages where the system offers them: the look-ups jump at random.
    std::unique_ptr<uint64_t[], FreeSlots> slots_;
    size_t capacity_ = 0;
    int count_ = 0;
};

}  // namespace karvolin::pellumo
