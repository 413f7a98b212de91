#pragma once
#include "application/mailing/campaign/profile.h"
#include "application/mailing/campaign/recipient_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace karvolin::pellumo {

// The recipient list of the main window: columns e-mail, name, company,
// status, memo, carrier; a tick (check state of column 0) and an image
// number (0 to 6) per row. Lives on the UI thread.
//
// Rows appended in bulk (import) are kept back from the views until
// FlushAppended(), so that a million rows arrive in a few insert signals.
class RecipientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's image number, for the view to map to its image list.
    static constexpr int ImageRole = Qt::UserRole + 1;

    explicit RecipientListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const RecipientTable& Table() const { return table_; }
    int RowCount() const { return table_.size(); }

    QString Text(int row, int column) const { return table_.text(row, column); }
    bool IsChecked(int row) const { return table_.checked(row); }
    int Image(int row) const { return table_.image(row); }
    // Stable identity of a row (see RecipientTable::keyOf): a run finds its
    // recipients' rows again after the user sorted or deleted rows.
    quint64 KeyOf(int row) const { return table_.keyOf(row); }
    int RowOfKey(quint64 key) const { return key > 0xffffffffu ? -1 : table_.rowOfKey(uint32_t(key)); }

    int AppendRow(const QString& email, const QString& name, const QString& company, const QString& status,
                  const QString& memo, const QString& carrier, bool checked, int image);
    void SetText(int row, int column, const QString& text);
    void SetChecked(int row, bool checked);
    void SetImage(int row, int image);
    // Status column and image together (the sending worker's row update).
    void SetRowStatus(int row, int image, const QString& status);
    // One image and status text for all of `rows` (positions out of range
    // are skipped), reaching the views as one batch. Returns the rows changed.
    int SetRowsStatus(const std::vector<int>& rows, int image, const QString& status);
    // Every ticked row whose status is `onlyStatus` (any, when null) gets
    // `status`, as one batch. Returns the rows changed.
    int RelabelTickedRows(const QString* onlyStatus, const QString& status);
    void RemoveRows(const std::vector<int>& rows);
    void Clear();

    // Profile rows in and out (ShowProfile / StoreProfile).
    void LoadRows(const RecipientTable& rows);
    RecipientTable CopyRows() const { return table_; }

    // Unticks every ticked row whose address (exact text) stands on an
    // earlier ticked row and writes `duplicateText` to its status column.
    // Returns the number of rows unticked.
    int UncheckDuplicates(const QString& duplicateText);

    // Bulk append for import: rows join the table at once, the views learn
    // of them at the next FlushAppended().
    int AppendRowQuiet(const RecipientTextsUtf8& texts, bool checked, int image);
    void UpdateRowQuiet(int row, const RecipientTextsUtf8& texts, unsigned columnMask, bool checked, int image);
    void FlushAppended();
    // Takes back the last quiet append (not yet shown).
    void PopQuiet();
    // Room for `rows` rows in all (a large import, estimated).
    void ReserveRows(int rows) { table_.reserve(rows); }

    // Changes between these two reach the views as dataChanged over ranges
    // of neighbouring rows, once; nested pairs count as one.
    void BeginChangeBatch() { ++batchDepth_; }
    void EndChangeBatch();

    // While locked (an import runs) the view cannot change the list:
    // setData and sort are refused. The owner of the lock still can.
    void SetLocked(bool locked) { locked_ = locked; }
    bool IsLocked() const { return locked_; }

signals:
    // A row's tick changed, whoever changed it: the user through the view,
    // or an operation (the run, the duplicate check, an import, the
    // selection commands). Loading, appending and clearing rows are not
    // tick changes.
    void CheckChanged(int row, bool checked);

private:
    void EmitRowChanged(int row);
    // Writes a status text unless the row has it already.
    void PutStatus(int row, const QByteArray& status);
    // Every tick change of an existing row goes through here.
    bool ChangeTick(int row, bool checked);

    RecipientTable table_;
    int shownRows_ = 0;  // rows the views know of
    bool locked_ = false;
    int batchDepth_ = 0;
    std::vector<int> changedRows_;  // rows changed in the open batch
};

}  // namespace karvolin::pellumo
