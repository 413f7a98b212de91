#pragma once
// The selection commands of the recipients menu and the find walk. Each
// selection command looks at every row and replaces the selection with the
// rows it picks (whole rows), in one selection change however long the list.
#include <QItemSelectionModel>
#include <QString>

#include <functional>
#include <vector>

namespace karvolin::pellumo {

class EmailIndex;
class RecipientListModel;

class RecipientSelection {
public:
    RecipientSelection(QItemSelectionModel& selection, RecipientListModel& model)
        : selection_(selection), model_(model)
    {
    }

    // Rows whose address (exact text) stands on an earlier row. `index` is
    // the job's address map: emptied before and after, it maps address to
    // first row while the command runs.
    void SelectDuplicates(EmailIndex& index);
    // Status differs from / equals the text a sent recipient gets.
    void SelectNotSent(const QString& sentText);
    void SelectSent(const QString& sentText);
    // Image number 6 (a failed recipient).
    void SelectFailed();
    // Addresses the address pattern rejects.
    void SelectInvalidAddresses(const std::function<bool(const QString&)>& isValid);
    void SelectAll();
    void InvertSelection();
    // Ticks or unticks every selected row; answers how many changed.
    int CheckSelected(bool checked);

    // Selected rows in list order.
    std::vector<int> SelectedRows() const;
    bool IsRowSelected(int row) const;
    // Makes exactly these rows (ascending) the selection.
    void SelectRows(const std::vector<int>& rows);
    void ClearSelection();

    // Find next: from the row after the first selected one (row 0 when none
    // is selected) to the end, the first row one of whose columns contains
    // `text`, letter case ignored; -1 when none. Does not wrap around.
    int FindNextRow(const QString& text) const;

    static constexpr int FailedImage = 6;

private:
    void SelectWhere(const std::function<bool(int row)>& pick);

    QItemSelectionModel& selection_;
    RecipientListModel& model_;
};

}  // namespace karvolin::pellumo
