#include "application/windows/recipients/recipient_selection.h"

#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <QLocale>

#include <algorithm>

namespace karvolin::pellumo {

void RecipientSelection::SelectRows(const std::vector<int>& rows)
{
    // Runs of neighbouring rows become one range each.
    QItemSelection picked;
    const int last = RecipientColumnCount - 1;
    size_t i = 0;
    while (i < rows.size()) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        picked.append(QItemSelectionRange(model_.index(rows[i], 0), model_.index(rows[j], last)));
        i = j + 1;
    }
    if (picked.isEmpty())
        selection_.clearSelection();
    else
        selection_.select(picked, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecipientSelection::ClearSelection()
{
    selection_.clearSelection();
}

void RecipientSelection::SelectWhere(const std::function<bool(int row)>& pick)
{
    model_.FlushAppended();
    std::vector<int> rows;
    const int n = model_.rowCount();
    for (int row = 0; row < n; ++row)
        if (pick(row))
            rows.push_back(row);
    SelectRows(rows);
}

void RecipientSelection::SelectDuplicates(EmailIndex& index)
{
    model_.FlushAppended();
    index.Clear();
    const RecipientTable& table = model_.Table();
    // The index maps each address to its first row; any other row is a repeat.
    index.Build(table);
    std::vector<int> rows;
    for (int row = 0; row < table.size(); ++row)
        if (index.Find(table.textUtf8(row, ColumnEmail)) != row)
            rows.push_back(row);
    index.Clear();
    SelectRows(rows);
}

void RecipientSelection::SelectNotSent(const QString& sentText)
{
    SelectWhere([&](int row) { return model_.Text(row, ColumnStatus) != sentText; });
}

void RecipientSelection::SelectSent(const QString& sentText)
{
    SelectWhere([&](int row) { return model_.Text(row, ColumnStatus) == sentText; });
}

void RecipientSelection::SelectFailed()
{
    SelectWhere([&](int row) { return model_.Image(row) == FailedImage; });
}

void RecipientSelection::SelectInvalidAddresses(const std::function<bool(const QString&)>& isValid)
{
    SelectWhere([&](int row) { return !isValid(model_.Text(row, ColumnEmail)); });
}

void RecipientSelection::SelectAll()
{
    SelectWhere([](int) { return true; });
}

void RecipientSelection::InvertSelection()
{
    const std::vector<int> before = SelectedRows();
    size_t next = 0;
    SelectWhere([&](int row) {
        if (next < before.size() && before[next] == row) {
            ++next;
            return false;
        }
        return true;
    });
}

int RecipientSelection::CheckSelected(bool checked)
{
    int changed = 0;
    for (int row : SelectedRows()) {
        if (model_.IsChecked(row) != checked) {
            model_.SetChecked(row, checked);
            ++changed;
        }
    }
    return changed;
}

std::vector<int> RecipientSelection::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& r : selection_.selection())
        for (int row = r.top(); row <= r.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool RecipientSelection::IsRowSelected(int row) const
{
    return selection_.isRowSelected(row, QModelIndex());
}

int RecipientSelection::FindNextRow(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    const std::vector<int> selected = SelectedRows();
    const int start = selected.empty() ? 0 : selected.front() + 1;
    const QLocale locale;
    const QString needle = locale.toUpper(text);
    const int n = model_.rowCount();
    for (int row = start; row < n; ++row)
        for (int column = 0; column < RecipientColumnCount; ++column)
            if (locale.toUpper(model_.Text(row, column)).contains(needle))
                return row;
    return -1;
}

}  // namespace karvolin::pellumo
