#include "application/mailing/campaign/attachment_list_model.h"

#include <QFileInfo>

namespace karvolin::pellumo {

AttachmentListModel::AttachmentListModel(QObject* parent) : QAbstractTableModel(parent) {}

int AttachmentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int AttachmentListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AttachmentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    const Row& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? r.path : r.size;
    case ImageRole:
        return index.column() == 0 ? QVariant(r.image) : QVariant();
    case MissingRole:
        return r.missing;
    case TagRole:
        return r.missing ? QString() : r.path;
    default:
        return {};
    }
}

QVariant AttachmentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("File");
    if (section == 1)
        return QStringLiteral("Size");
    return {};
}

int AttachmentListModel::AddFile(const QString& path)
{
    Row r;
    r.path = path;
    const QFileInfo info(path);
    // Only a regular file that can be read is attached; anything else shows as missing.
    if (info.isFile() && info.isReadable()) {
        // Under 1 KB in bytes, so that a small file does not read "0 KB".
        r.size = info.size() < 1024 ? QStringLiteral("%1 bytes").arg(info.size())
                                    : QStringLiteral("%1 KB").arg(info.size() / 1024);
    } else {
        r.size = MissingText();
        r.missing = true;
    }
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    rows_.push_back(std::move(r));
    endInsertRows();
    return row;
}

void AttachmentListModel::SetImage(int row, int image)
{
    rows_[size_t(row)].image = image;
    emit dataChanged(index(row, 0), index(row, 0));
}

void AttachmentListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

QStringList AttachmentListModel::Paths() const
{
    QStringList out;
    for (const Row& r : rows_)
        out.push_back(r.path);
    return out;
}

}  // namespace karvolin::pellumo
