// A checked list over two bound lists: every item of the items list is a
// row, and the rows of the items in the checked list are checked. Checking
// a row by hand adds its item to the checked list, unchecking removes it.
#pragma once

#include <QListWidget>
#include <QPointer>

namespace karvolin::windows::forms {

class ListSourceFollower;

class BindableCheckedListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString ItemsMember READ ItemsMember WRITE SetItemsMember)
    Q_PROPERTY(QString CheckedItemsMember READ CheckedItemsMember WRITE SetCheckedItemsMember)
public:
    explicit BindableCheckedListBox(QWidget* parent = nullptr);

    QObject* DataSource() const { return source_; }
    void SetDataSource(QObject* source);
    QString ItemsMember() const { return itemsMember_; }
    void SetItemsMember(const QString& member);
    QString CheckedItemsMember() const { return checkedMember_; }
    void SetCheckedItemsMember(const QString& member);

    QObject* ItemOf(int row) const;
    QList<QObject*> CheckedItems() const;

private:
    void Connect();
    void AddRows(int first, int last);
    void RecheckAll();
    void OnRowChanged(QListWidgetItem* row);

    QPointer<QObject> source_;
    QString itemsMember_;
    QString checkedMember_;
    ListSourceFollower* items_;
    ListSourceFollower* checked_;
    bool syncing_ = false;
};

}  // namespace karvolin::windows::forms
