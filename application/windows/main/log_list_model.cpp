#include "application/windows/main/log_list_model.h"

#include <QLocale>

namespace karvolin::pellumo {

int LogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

int LogListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString LogListModel::TimeText(int row) const
{
    return QLocale().toString(rows_[size_t(row)].when, QLocale::ShortFormat);
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_ || role != Qt::DisplayRole)
        return {};
    return index.column() == 0 ? TimeText(index.row()) : rows_[size_t(index.row())].text;
}

QVariant LogListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("Time") : tr("Message");
}

void LogListModel::Append(const QDateTime& when, const QString& text)
{
    rows_.push_back({when, text});
    if (batchDepth_ == 0)
        ShowPending();
}

bool LogListModel::EndBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ > 0)
        return false;
    return ShowPending();
}

bool LogListModel::ShowPending()
{
    const int count = Count();
    if (count == shown_)
        return false;
    beginInsertRows({}, shown_, count - 1);
    shown_ = count;
    endInsertRows();
    return true;
}

}  // namespace karvolin::pellumo
