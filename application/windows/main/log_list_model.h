#pragma once
// The log page's rows: the local date and time of each entry and its text.
// Appended on the UI thread only. Between BeginBatch and EndBatch appended
// rows are kept from the views and then reach them in one insertion.
#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <vector>

namespace karvolin::pellumo {

class LogListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Append(const QDateTime& when, const QString& text);
    // Nested pairs count as one; EndBatch answers whether rows were added.
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();
    // Rows in all, those the views do not know of yet included.
    int Count() const { return int(rows_.size()); }
    QString Text(int row) const { return rows_[size_t(row)].text; }
    QString TimeText(int row) const;

private:
    struct Row {
        QDateTime when;
        QString text;
    };
    bool ShowPending();

    std::vector<Row> rows_;
    int shown_ = 0;  // rows the views know of
    int batchDepth_ = 0;
};

}  // namespace karvolin::pellumo
