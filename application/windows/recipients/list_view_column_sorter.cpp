#include "application/windows/recipients/list_view_column_sorter.h"

#include "application/mailing/campaign/recipient_list_model.h"

#include <QCollator>

namespace karvolin::pellumo {

int ListViewColumnSorter::CompareTexts(const QString& a, const QString& b)
{
    // The collation the list's own sort keys come from, so Compare and Sort agree.
    const int c = QCollator(RecipientTable::collationLocale()).compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ListViewColumnSorter::Compare(const RecipientListModel& model, int x, int y) const
{
    if (order_ == SortOrder::None)
        return 0;
    const int rows = model.RowCount();
    if (x < 0 || y < 0 || x >= rows || y >= rows || sortColumn_ < 0 || sortColumn_ >= RecipientColumnCount)
        return 0;
    const int c = CompareTexts(model.Text(x, sortColumn_), model.Text(y, sortColumn_));
    return order_ == SortOrder::Descending ? -c : c;
}

void ListViewColumnSorter::ColumnClicked(int column)
{
    if (column == sortColumn_)
        order_ = order_ == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    else
        sortColumn_ = column;
}

bool ListViewColumnSorter::Sort(RecipientListModel& model) const
{
    if (model.IsLocked())
        return false;
    if (order_ == SortOrder::None)
        return true;
    model.sort(sortColumn_, order_ == SortOrder::Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}

}  // namespace karvolin::pellumo
