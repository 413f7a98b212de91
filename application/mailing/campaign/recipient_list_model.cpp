#include "application/mailing/campaign/recipient_list_model.h"

#include <QHash>

#include <algorithm>

namespace karvolin::pellumo {

RecipientListModel::RecipientListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecipientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int RecipientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecipientColumnCount;
}

QVariant RecipientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows_ || index.column() >= RecipientColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return table_.text(index.row(), index.column());
    case Qt::CheckStateRole:
        if (index.column() == ColumnEmail)
            return table_.checked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case ImageRole:
        return table_.image(index.row());
    default:
        return {};
    }
}

bool RecipientListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (locked_ || !index.isValid() || index.row() >= shownRows_)
        return false;
    if (role == Qt::CheckStateRole && index.column() == ColumnEmail) {
        if (ChangeTick(index.row(), value.toInt() == Qt::Checked))
            EmitRowChanged(index.row());
        return true;
    }
    return false;
}

Qt::ItemFlags RecipientListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColumnEmail)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant RecipientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const names[RecipientColumnCount] = {"E-mail", "Name", "Company", "Status", "Memo",
                                                            "Carrier"};
    if (section < 0 || section >= RecipientColumnCount)
        return {};
    return QString::fromLatin1(names[section]);
}

void RecipientListModel::sort(int column, Qt::SortOrder order)
{
    if (locked_ || column < 0 || column >= RecipientColumnCount)
        return;
    FlushAppended();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> rowsBefore;
    rowsBefore.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        rowsBefore.push_back(i.row());
    // Sort a permutation so persistent indexes can follow their rows.
    const std::vector<int> order_ = table_.sortOrder(column, order == Qt::DescendingOrder);
    table_.permute(order_);
    if (!before.isEmpty()) {
        std::vector<int> newPos(order_.size());
        for (size_t i = 0; i < order_.size(); ++i)
            newPos[size_t(order_[i])] = int(i);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.push_back(index(newPos[size_t(rowsBefore[size_t(i)])], before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool RecipientListModel::ChangeTick(int row, bool checked)
{
    if (table_.checked(row) == checked)
        return false;
    table_.setChecked(row, checked);
    emit CheckChanged(row, checked);
    return true;
}

void RecipientListModel::EmitRowChanged(int row)
{
    if (row >= shownRows_)
        return;
    if (batchDepth_ > 0)
        changedRows_.push_back(row);
    else
        emit dataChanged(index(row, 0), index(row, RecipientColumnCount - 1));
}

void RecipientListModel::EndChangeBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ > 0)
        return;
    std::vector<int> rows;
    rows.swap(changedRows_);
    std::sort(rows.begin(), rows.end());
    // Rows a little apart share a range: a view repaints what it shows of
    // a range at once, so a few spare rows cost less than another signal.
    constexpr int kGap = 32;
    for (std::size_t i = 0; i < rows.size();) {
        const int first = rows[i];
        int last = first;
        while (++i < rows.size() && rows[i] - last <= kGap)
            last = rows[i];
        // Rows removed within the batch are gone from the views too.
        if (first >= shownRows_)
            break;
        emit dataChanged(index(first, 0), index(std::min(last, shownRows_ - 1), RecipientColumnCount - 1));
    }
}

int RecipientListModel::AppendRow(const QString& email, const QString& name, const QString& company,
                                  const QString& status, const QString& memo, const QString& carrier, bool checked,
                                  int image)
{
    FlushAppended();
    const int row = table_.size();
    beginInsertRows({}, row, row);
    table_.append({email, name, company, status, memo, carrier}, checked, image);
    shownRows_ = table_.size();
    endInsertRows();
    return row;
}

void RecipientListModel::SetText(int row, int column, const QString& text)
{
    table_.setText(row, column, text);
    EmitRowChanged(row);
}

void RecipientListModel::SetChecked(int row, bool checked)
{
    if (ChangeTick(row, checked))
        EmitRowChanged(row);
}

void RecipientListModel::SetImage(int row, int image)
{
    table_.setImage(row, image);
    EmitRowChanged(row);
}

void RecipientListModel::SetRowStatus(int row, int image, const QString& status)
{
    table_.setImage(row, image);
    table_.setText(row, ColumnStatus, status);
    EmitRowChanged(row);
}

void RecipientListModel::PutStatus(int row, const QByteArray& status)
{
    if (table_.textUtf8(row, ColumnStatus) == QByteArrayView(status))
        return;
    RecipientTextsUtf8 t;
    t[ColumnStatus] = status;
    table_.setTexts(row, t, 1u << ColumnStatus);
}

int RecipientListModel::SetRowsStatus(const std::vector<int>& rows, int image, const QString& status)
{
    const QByteArray text = status.toUtf8();
    int changed = 0;
    BeginChangeBatch();
    for (int row : rows) {
        if (row < 0 || row >= table_.size())
            continue;
        table_.setImage(row, image);
        PutStatus(row, text);
        EmitRowChanged(row);
        ++changed;
    }
    EndChangeBatch();
    return changed;
}

int RecipientListModel::RelabelTickedRows(const QString* onlyStatus, const QString& status)
{
    const QByteArray only = onlyStatus ? onlyStatus->toUtf8() : QByteArray();
    const QByteArray text = status.toUtf8();
    int changed = 0;
    BeginChangeBatch();
    for (int row = 0; row < table_.size(); ++row) {
        if (!table_.checked(row) || (onlyStatus && table_.textUtf8(row, ColumnStatus) != QByteArrayView(only)))
            continue;
        PutStatus(row, text);
        EmitRowChanged(row);
        ++changed;
    }
    EndChangeBatch();
    return changed;
}

void RecipientListModel::RemoveRows(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    FlushAppended();
    beginResetModel();
    table_.removeRows(rows);
    shownRows_ = table_.size();
    endResetModel();
}

void RecipientListModel::Clear()
{
    beginResetModel();
    table_.clear();
    shownRows_ = 0;
    endResetModel();
}

void RecipientListModel::LoadRows(const RecipientTable& rows)
{
    beginResetModel();
    table_ = rows;
    shownRows_ = table_.size();
    endResetModel();
}

int RecipientListModel::UncheckDuplicates(const QString& duplicateText)
{
    FlushAppended();
    QHash<QByteArray, int> seen;
    int unticked = 0;
    const QByteArray text = duplicateText.toUtf8();
    for (int row = 0; row < table_.size(); ++row) {
        if (!table_.checked(row))
            continue;
        const QByteArrayView email = table_.textUtf8(row, ColumnEmail);
        const QByteArray key = email.toByteArray();
        if (seen.contains(key)) {
            ChangeTick(row, false);
            RecipientTextsUtf8 t;
            t[ColumnStatus] = text;
            table_.setTexts(row, t, 1u << ColumnStatus);
            EmitRowChanged(row);
            ++unticked;
        } else {
            seen.insert(key, row);
        }
    }
    return unticked;
}

int RecipientListModel::AppendRowQuiet(const RecipientTextsUtf8& texts, bool checked, int image)
{
    return table_.append(texts, checked, image);
}

void RecipientListModel::UpdateRowQuiet(int row, const RecipientTextsUtf8& texts, unsigned columnMask, bool checked,
                                        int image)
{
    table_.setTexts(row, texts, columnMask);
    ChangeTick(row, checked);
    table_.setImage(row, image);
    EmitRowChanged(row);
}

void RecipientListModel::PopQuiet()
{
    if (table_.size() > shownRows_)
        table_.popBack();
}

void RecipientListModel::FlushAppended()
{
    if (shownRows_ == table_.size())
        return;
    beginInsertRows({}, shownRows_, table_.size() - 1);
    shownRows_ = table_.size();
    endInsertRows();
}

}  // namespace karvolin::pellumo
