#pragma once
#include "application/mailing/campaign/recipient_table.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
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

private:
    static uint32_t HashOf(QByteArrayView key);
    void Grow();
    int Probe(QByteArrayView key, uint32_t hash, bool& found) const;

    const RecipientTable* table_ = nullptr;
    std::vector<uint64_t> slots_;  // hash << 32 | (row + 1); 0 is free
    int count_ = 0;
};

}  // namespace karvolin::pellumo
