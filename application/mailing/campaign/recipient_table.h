#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

namespace karvolin::pellumo {

// Column positions of a recipient row, as the recipient list shows them.
enum RecipientColumn : int {
    ColumnEmail = 0,
    ColumnName = 1,
    ColumnCompany = 2,
    ColumnStatus = 3,
    ColumnMemo = 4,
    ColumnCarrier = 5,
    RecipientColumnCount = 6,
};

// Six UTF-8 views, one per column, used to add or replace the texts of a row
// without building QStrings.
using RecipientTextsUtf8 = std::array<QByteArrayView, RecipientColumnCount>;

// Compact storage of recipient rows. A million rows must fit in a small
// budget, so the texts of a row are packed as UTF-8 into one entry of a
// chunked byte arena (length prefixes, then the bytes) and a row is 16 bytes:
// where its entry lies, its image number and its tick. Changing a text writes
// a new entry and leaves the old one as garbage, which is reclaimed when it
// outweighs the live data.
class RecipientTable {
public:
    RecipientTable();
    RecipientTable(const RecipientTable& other);
    RecipientTable& operator=(const RecipientTable& other);
    RecipientTable(RecipientTable&&) noexcept;
    RecipientTable& operator=(RecipientTable&&) noexcept;
    ~RecipientTable();

    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    void clear();
    void reserve(int rows);

    // Appends a row and returns its position.
    int append(const RecipientTextsUtf8& texts, bool checked, int image);
    int append(const std::array<QString, RecipientColumnCount>& texts, bool checked, int image);

    QString text(int row, int column) const;
    QByteArrayView textUtf8(int row, int column) const;
    void setText(int row, int column, const QString& value);
    // Replaces several columns at once: only the columns whose bit is set in
    // `columnMask` take the given text.
    void setTexts(int row, const RecipientTextsUtf8& texts, unsigned columnMask);

    bool checked(int row) const { return (rows_[size_t(row)].word & kCheckedBit) != 0; }
    void setChecked(int row, bool on)
    {
        uint64_t& w = rows_[size_t(row)].word;
        w = on ? (w | kCheckedBit) : (w & ~kCheckedBit);
    }

    // A row's identity within this table, kept through sorting, removal of
    // other rows and copies of the table (a stored profile keeps the keys
    // of the list it was stored from).
    uint32_t keyOf(int row) const { return rows_[size_t(row)].key; }
    // Position of the row with `key`, -1 when it is gone.
    int rowOfKey(uint32_t key) const
    {
        return key < positions_.size() ? positions_[key] : -1;
    }
    int image(int row) const { return rows_[size_t(row)].image; }
    void setImage(int row, int image) { rows_[size_t(row)].image = image; }

    // Takes back the last row appended (its bytes are reused).
    void popBack();

    // Removes the rows at the given positions (any order, duplicates allowed).
    void removeRows(std::vector<int> positions);
    // The order of a stable sort by one column's text, compared as the
    // locale's collation does (case-sensitive: "a" < "A" < "b"; accented
    // letters where the language puts them); equal texts keep their order.
    // Element i is the old position of the row that goes to position i.
    std::vector<int> sortOrder(int column, bool descending, const QLocale& locale = collationLocale()) const;
    // The user's locale; under the C locale (none chosen) English rules
    // stand in, as a neutral culture would sort, instead of code points.
    static QLocale collationLocale();
    // Moves rows into the order of `order` (order[i] = old position of new row i).
    void permute(const std::vector<int>& order);

    // Bytes held by the table (rows, arena chunks), for the memory budget.
    size_t memoryBytes() const;

private:
    static constexpr uint64_t kCheckedBit = uint64_t(1) << 63;
    struct Row {
        uint64_t word;  // tick in the top bit; entry: chunk index << 32 | offset
        int32_t image;
        uint32_t key;
        uint64_t entry() const { return word & ~kCheckedBit; }
        void setEntry(uint64_t e) { word = (word & kCheckedBit) | e; }
    };
    static_assert(sizeof(Row) == 16);

    struct FreeBytes {
        void operator()(char* p) const { std::free(p); }
    };
    struct Chunk {
        std::unique_ptr<char[], FreeBytes> bytes;
        uint32_t capacity = 0;
        uint32_t used = 0;
    };

    uint64_t writeEntry(const RecipientTextsUtf8& texts);
    // Room for an entry of `need` bytes at *out; returns the entry.
    uint64_t placeEntry(size_t need, char** out);
    // The entry of `from` written here as it is.
    uint64_t copyEntry(const RecipientTable& from, uint64_t entry);
    const char* entryBytes(uint64_t entry) const;
    size_t entrySize(uint64_t entry) const;
    void retire(uint64_t entry);
    void setColumn(int row, int column, QByteArrayView text);
    void compactIfWorthIt();

    void reindex(size_t from = 0);

    std::vector<Row> rows_;
    std::vector<int32_t> positions_;  // by key: position of the row, -1 when removed
    std::vector<Chunk> chunks_;
    size_t liveBytes_ = 0;
    size_t garbageBytes_ = 0;
};

}  // namespace karvolin::pellumo
