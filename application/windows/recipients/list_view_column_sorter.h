#pragma once
// The recipient list's sorter: which column it sorts by and in which order,
// and what a header click does to them.
#include <QString>

namespace karvolin::pellumo {

class RecipientListModel;

class ListViewColumnSorter {
public:
    enum class SortOrder { None, Ascending, Descending };

    int SortColumn() const { return sortColumn_; }
    void SetSortColumn(int column) { sortColumn_ = column; }
    SortOrder Order() const { return order_; }
    void SetOrder(SortOrder order) { order_ = order; }

    // Compares two rows of the list by their texts at the sort column as
    // the user's locale collates them, case-sensitive ("a" < "A" < "B",
    // "Émile" among the E's), the result negated when descending; 0 while
    // the order is none or a row is not one of the list's.
    int Compare(const RecipientListModel& model, int x, int y) const;
    static int CompareTexts(const QString& a, const QString& b);

    // A click on the header of `column`: the sort column's order flips
    // (ascending unless it was ascending); another column becomes the sort
    // column with the order kept.
    void ColumnClicked(int column);

    // Re-sorts the list; with the order none the rows stay as they are.
    // False when the list refused (it is locked).
    bool Sort(RecipientListModel& model) const;

private:
    int sortColumn_ = 0;
    SortOrder order_ = SortOrder::None;
};

}  // namespace karvolin::pellumo
