#include "application/mailing/campaign/recipient_table.h"

#include "application/mailing/campaign/large_block.h"

#include <QCollator>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace karvolin::pellumo {

namespace {

// Arena chunks: large enough that a million rows take a few hundred.
constexpr uint32_t kChunkBytes = 2u << 20;

size_t varintSize(size_t v)
{
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

char* putVarint(char* out, size_t v)
{
    while (v >= 0x80) {
        *out++ = char(uint8_t(v) | 0x80);
        v >>= 7;
    }
    *out++ = char(uint8_t(v));
    return out;
}

const char* getVarint(const char* in, size_t& v)
{
    v = 0;
    int shift = 0;
    for (;;) {
        const uint8_t b = uint8_t(*in++);
        v |= size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return in;
        shift += 7;
    }
}

}  // namespace

RecipientTable::RecipientTable() = default;
RecipientTable::~RecipientTable() = default;
RecipientTable::RecipientTable(RecipientTable&&) noexcept = default;
RecipientTable& RecipientTable::operator=(RecipientTable&&) noexcept = default;

RecipientTable::RecipientTable(const RecipientTable& other)
{
    *this = other;
}

RecipientTable& RecipientTable::operator=(const RecipientTable& other)
{
    if (this == &other)
        return *this;
    // A copy is written compactly: only live entries are carried over,
    // byte for byte.
    clear();
    rows_ = other.rows_;
    for (Row& r : rows_)
        r.setEntry(copyEntry(other, r.entry()));
    positions_ = other.positions_;
    return *this;
}

void RecipientTable::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
    positions_.clear();
    positions_.shrink_to_fit();
    chunks_.clear();
    liveBytes_ = 0;
    garbageBytes_ = 0;
}

uint64_t RecipientTable::placeEntry(size_t need, char** out)
{
    if (need > 0xffffffffu)
        throw std::length_error("recipient row too large");
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < need) {
        Chunk c;
        c.capacity = std::max<uint32_t>(kChunkBytes, uint32_t(need));
        c.bytes.reset(static_cast<char*>(AllocateLargeBlock(c.capacity)));
        chunks_.push_back(std::move(c));
    }
    Chunk& c = chunks_.back();
    const uint64_t entry = (uint64_t(chunks_.size() - 1) << 32) | c.used;
    *out = c.bytes.get() + c.used;
    c.used += uint32_t(need);
    liveBytes_ += need;
    return entry;
}

uint64_t RecipientTable::copyEntry(const RecipientTable& from, uint64_t entry)
{
    const size_t n = from.entrySize(entry);
    char* out = nullptr;
    const uint64_t fresh = placeEntry(n, &out);
    std::memcpy(out, from.entryBytes(entry), n);
    return fresh;
}

uint64_t RecipientTable::writeEntry(const RecipientTextsUtf8& texts)
{
    // Texts under 128 bytes (nearly all) have a one-byte length.
    size_t need = 0;
    size_t lengths = 0;
    for (const QByteArrayView& t : texts) {
        need += size_t(t.size());
        lengths |= size_t(t.size());
    }
    const bool short_ = lengths < 0x80;
    if (short_) {
        need += texts.size();
    } else {
        for (const QByteArrayView& t : texts)
            need += varintSize(size_t(t.size()));
    }
    char* out = nullptr;
    const uint64_t entry = placeEntry(need, &out);
    for (const QByteArrayView& t : texts) {
        if (short_)
            *out++ = char(t.size());
        else
            out = putVarint(out, size_t(t.size()));
        if (!t.isEmpty())
            std::memcpy(out, t.data(), size_t(t.size()));
        out += t.size();
    }
    return entry;
}

const char* RecipientTable::entryBytes(uint64_t entry) const
{
    return chunks_[size_t(entry >> 32)].bytes.get() + uint32_t(entry);
}

size_t RecipientTable::entrySize(uint64_t entry) const
{
    const char* start = entryBytes(entry);
    const char* p = start;
    for (int c = 0; c < RecipientColumnCount; ++c) {
        size_t len;
        p = getVarint(p, len);
        p += len;
    }
    return size_t(p - start);
}

void RecipientTable::retire(uint64_t entry)
{
    const size_t n = entrySize(entry);
    liveBytes_ -= n;
    garbageBytes_ += n;
}

int RecipientTable::append(const RecipientTextsUtf8& texts, bool checked, int image)
{
    Row r{};
    r.word = writeEntry(texts) | (checked ? kCheckedBit : 0);
    r.image = image;
    r.key = uint32_t(positions_.size());
    rows_.push_back(r);
    positions_.push_back(int32_t(rows_.size() - 1));
    return int(rows_.size() - 1);
}

int RecipientTable::append(const std::array<QString, RecipientColumnCount>& texts, bool checked,
                           int image)
{
    std::array<QByteArray, RecipientColumnCount> utf8;
    RecipientTextsUtf8 views;
    for (size_t c = 0; c < utf8.size(); ++c) {
        utf8[c] = texts[c].toUtf8();
        views[c] = utf8[c];
    }
    return append(views, checked, image);
}

void RecipientTable::popBack()
{
    const uint64_t entry = rows_.back().entry();
    if (rows_.back().key + size_t(1) == positions_.size())
        positions_.pop_back();
    else
        positions_[rows_.back().key] = -1;
    rows_.pop_back();
    const size_t n = entrySize(entry);
    Chunk& c = chunks_[size_t(entry >> 32)];
    if (size_t(entry >> 32) == chunks_.size() - 1 && uint32_t(entry) + n == c.used) {
        c.used -= uint32_t(n);
        liveBytes_ -= n;
    } else {
        retire(entry);
    }
}

QByteArrayView RecipientTable::textUtf8(int row, int column) const
{
    const char* p = entryBytes(rows_[size_t(row)].entry());
    size_t len;
    for (int c = 0;; ++c) {
        p = getVarint(p, len);
        if (c == column)
            return QByteArrayView(p, qsizetype(len));
        p += len;
    }
}

QString RecipientTable::text(int row, int column) const
{
    const QByteArrayView v = textUtf8(row, column);
    return QString::fromUtf8(v.data(), v.size());
}

void RecipientTable::setText(int row, int column, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    RecipientTextsUtf8 texts;
    texts[size_t(column)] = utf8;
    setTexts(row, texts, 1u << column);
}

void RecipientTable::setColumn(int row, int column, QByteArrayView text)
{
    // The other columns' bytes, length prefixes included, are moved as
    // they are: one pass over the old entry instead of one per column.
    Row& r = rows_[size_t(row)];
    const uint64_t old = r.entry();
    const char* start = entryBytes(old);
    const char* p = start;
    const char* columnStart = nullptr;
    const char* columnEnd = nullptr;
    for (int c = 0; c < RecipientColumnCount; ++c) {
        if (c == column)
            columnStart = p;
        size_t len;
        p = getVarint(p, len);
        p += len;
        if (c == column)
            columnEnd = p;
    }
    const size_t oldSize = size_t(p - start);
    const size_t head = size_t(columnStart - start);
    const size_t tail = size_t(p - columnEnd);
    const size_t textSize = size_t(text.size());
    char* out = nullptr;
    const uint64_t fresh = placeEntry(head + varintSize(textSize) + textSize + tail, &out);
    // Written from the old entry, which stays where it is until retired.
    start = entryBytes(old);
    std::memcpy(out, start, head);
    out = putVarint(out + head, textSize);
    if (textSize)
        std::memcpy(out, text.data(), textSize);
    std::memcpy(out + textSize, start + head + size_t(columnEnd - columnStart), tail);
    rows_[size_t(row)].setEntry(fresh);
    liveBytes_ -= oldSize;
    garbageBytes_ += oldSize;
    compactIfWorthIt();
}

void RecipientTable::setTexts(int row, const RecipientTextsUtf8& texts, unsigned columnMask)
{
    if (columnMask == 0)
        return;
    if ((columnMask & (columnMask - 1)) == 0 && columnMask < (1u << RecipientColumnCount)) {
        const int column = std::countr_zero(columnMask);
        setColumn(row, column, texts[size_t(column)]);
        return;
    }
    Row& r = rows_[size_t(row)];
    RecipientTextsUtf8 merged;
    for (int c = 0; c < RecipientColumnCount; ++c)
        merged[size_t(c)] = (columnMask & (1u << c)) ? texts[size_t(c)] : textUtf8(row, c);
    // The old entry stays readable while the new one is written from it.
    const uint64_t old = r.entry();
    const uint64_t fresh = writeEntry(merged);
    rows_[size_t(row)].setEntry(fresh);
    retire(old);
    compactIfWorthIt();
}

void RecipientTable::compactIfWorthIt()
{
    if (garbageBytes_ < (size_t(4) << 20) || garbageBytes_ < liveBytes_)
        return;
    RecipientTable fresh;
    fresh.rows_.reserve(rows_.size());
    for (const Row& row : rows_) {
        Row r = row;
        r.setEntry(fresh.copyEntry(*this, row.entry()));
        fresh.rows_.push_back(r);
    }
    fresh.positions_ = std::move(positions_);
    *this = std::move(fresh);
}

void RecipientTable::removeRows(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    size_t next = 0;
    size_t out = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (next < positions.size() && size_t(positions[next]) == i) {
            retire(rows_[i].entry());
            positions_[rows_[i].key] = -1;
            ++next;
            continue;
        }
        rows_[out++] = rows_[i];
    }
    rows_.resize(out);
    reindex();
    compactIfWorthIt();
}

namespace {

struct KeyedRow {
    QCollatorSortKey key;
    int row;
};

// Threads for one sort: a few, so that a shared machine keeps its other
// cores; one for short lists, where starting threads costs more than it saves.
int SortThreads(size_t rows)
{
    if (rows < 20000)
        return 1;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

}  // namespace

QLocale RecipientTable::collationLocale()
{
    const QLocale user;
    return user.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : user;
}

std::vector<int> RecipientTable::sortOrder(int column, bool descending, const QLocale& locale) const
{
    // Collation keys compare as plain bytes, so a million rows are keyed
    // once and sorted without the collator. Each thread keys and sorts one
    // run of rows with a collator of its own; the runs are then merged. Runs
    // are in row order and merges prefer the earlier run, so the sort is
    // stable. Only the keys and row numbers are held, never the texts.
    const size_t n = rows_.size();
    const int threads = SortThreads(n);
    auto less = [descending](const KeyedRow& a, const KeyedRow& b) {
        const int c = a.key.compare(b.key);
        return descending ? c > 0 : c < 0;
    };
    std::vector<std::vector<KeyedRow>> runs(static_cast<size_t>(threads));
    auto keyAndSort = [&](int t) {
        const size_t from = n * size_t(t) / size_t(threads), to = n * size_t(t + 1) / size_t(threads);
        QCollator collator(locale);
        std::vector<KeyedRow>& run = runs[size_t(t)];
        run.reserve(to - from);
        for (size_t i = from; i < to; ++i)
            run.push_back({collator.sortKey(text(int(i), column)), int(i)});
        std::stable_sort(run.begin(), run.end(), less);
    };
    auto mergeRuns = [&](size_t a, size_t b) {
        std::vector<KeyedRow> merged;
        merged.reserve(runs[a].size() + runs[b].size());
        std::merge(std::make_move_iterator(runs[a].begin()), std::make_move_iterator(runs[a].end()),
                   std::make_move_iterator(runs[b].begin()), std::make_move_iterator(runs[b].end()),
                   std::back_inserter(merged), less);
        runs[a] = std::move(merged);
        runs[b] = {};
    };
    {
        std::vector<std::thread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(keyAndSort, t);
        keyAndSort(0);
        for (std::thread& w : workers)
            w.join();
    }
    // Neighbouring runs merge pairwise, the pairs of one round side by side.
    for (size_t width = 1; width < runs.size(); width *= 2) {
        std::vector<std::thread> workers;
        for (size_t a = 0; a + width < runs.size(); a += 2 * width)
            workers.emplace_back(mergeRuns, a, a + width);
        for (std::thread& w : workers)
            w.join();
    }
    std::vector<int> order;
    order.reserve(n);
    for (const KeyedRow& k : runs[0])
        order.push_back(k.row);
    return order;
}

void RecipientTable::permute(const std::vector<int>& order)
{
    std::vector<Row> moved;
    moved.reserve(order.size());
    for (int from : order)
        moved.push_back(rows_[size_t(from)]);
    rows_.swap(moved);
    reindex();
}

void RecipientTable::reindex(size_t from)
{
    for (size_t i = from; i < rows_.size(); ++i)
        positions_[rows_[i].key] = int32_t(i);
}

void RecipientTable::reserve(int rows)
{
    if (size_t(rows) <= rows_.capacity())
        return;
    rows_.reserve(size_t(rows));
    positions_.reserve(size_t(rows));
}

size_t RecipientTable::memoryBytes() const
{
    size_t n = rows_.capacity() * sizeof(Row) + positions_.capacity() * sizeof(int32_t) +
               chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& c : chunks_)
        n += c.capacity;
    return n;
}

}  // namespace karvolin::pellumo
