#pragma once
#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace karvolin::pellumo {

// The attachment list of the main window: the file's full path and a size
// text; a missing file's row is shown gray (MissingRole) and has no tag.
class AttachmentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ImageRole = Qt::UserRole + 1;    // image number, -1 none
    static constexpr int MissingRole = Qt::UserRole + 2;  // true: show the row gray
    static constexpr int TagRole = Qt::UserRole + 3;      // the path, empty for a missing file

    explicit AttachmentListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends a row for `path`: with its size in KB (length / 1024, the
    // remainder dropped) when the file exists, with the missing text and
    // gray otherwise. Returns the row.
    int AddFile(const QString& path);
    void SetImage(int row, int image);
    void Clear();

    int RowCount() const { return int(rows_.size()); }
    QString Path(int row) const { return rows_[size_t(row)].path; }
    QString SizeText(int row) const { return rows_[size_t(row)].size; }
    bool IsMissing(int row) const { return rows_[size_t(row)].missing; }
    int Image(int row) const { return rows_[size_t(row)].image; }
    QStringList Paths() const;

    static QString MissingText() { return QStringLiteral("File not found!"); }

private:
    struct Row {
        QString path;
        QString size;
        bool missing = false;
        int image = -1;
    };
    std::vector<Row> rows_;
};

}  // namespace karvolin::pellumo
