// Small item objects and a list of them for the list and grid tests.
#pragma once

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QWidget>

namespace pellumo::testing {

class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(int Age READ Age WRITE SetAge NOTIFY AgeChanged)
public:
    Person(QString name, int age, QObject* parent = nullptr) : QObject(parent), name_(std::move(name)), age_(age) {}
    QString Name() const { return name_; }
    void SetName(const QString& n) {
        if (n != name_) {
            name_ = n;
            emit NameChanged();
        }
    }
    int Age() const { return age_; }
    void SetAge(int a) {
        if (a != age_) {
            age_ = a;
            emit AgeChanged();
        }
    }
signals:
    void NameChanged();
    void AgeChanged();

private:
    QString name_;
    int age_;
};

// A list source until the shared object list is in place: one row per
// item, the item in Qt::UserRole.
class PeopleList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(items_.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid())
            return {};
        if (role == Qt::UserRole)
            return QVariant::fromValue<QObject*>(items_[i.row()]);
        return {};
    }
    Person* At(int row) const { return qobject_cast<Person*>(items_[row]); }
    QObject* Object(int row) const { return items_[row]; }
    QObject* InsertObject(int row, QObject* item) {
        beginInsertRows({}, row, row);
        items_.insert(row, item);
        endInsertRows();
        return item;
    }
    // Writable like any list: a row is made empty and then given its item.
    bool insertRows(int row, int n, const QModelIndex& p = {}) override {
        if (p.isValid())
            return false;
        beginInsertRows({}, row, row + n - 1);
        for (int i = 0; i < n; ++i)
            items_.insert(row, nullptr);
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int n, const QModelIndex& p = {}) override {
        if (p.isValid())
            return false;
        beginRemoveRows({}, row, row + n - 1);
        items_.remove(row, n);
        endRemoveRows();
        return true;
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (!i.isValid() || role != Qt::UserRole)
            return false;
        items_[i.row()] = v.value<QObject*>();
        emit dataChanged(i, i);
        return true;
    }
    Person* Add(const QString& name, int age) { return Insert(int(items_.size()), name, age); }
    Person* Insert(int row, const QString& name, int age) {
        return static_cast<Person*>(InsertObject(row, new Person(name, age, this)));
    }
    void RemoveAt(int row) {
        beginRemoveRows({}, row, row);
        QObject* gone = items_.takeAt(row);
        if (gone && gone->parent() == this)
            gone->deleteLater();
        endRemoveRows();
    }
    void Move(int from, int to) {
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        items_.move(from, to);
        endMoveRows();
    }
    void Changed(int row) { emit dataChanged(index(row), index(row)); }
    void Reset(const QStringList& names) {
        beginResetModel();
        for (QObject* p : items_)
            if (p && p->parent() == this)
                p->deleteLater();
        items_.clear();
        for (const QString& n : names)
            items_ << new Person(n, 0, this);
        endResetModel();
    }

private:
    QList<QObject*> items_;
};

// An item with a view made on first read, for the tab control.
class Sheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title CONSTANT)
    Q_PROPERTY(QObject* View READ View CONSTANT)
public:
    explicit Sheet(QString title, QObject* parent = nullptr) : QObject(parent), title_(std::move(title)) {}
    ~Sheet() override { delete view_; }
    QString Title() const { return title_; }
    QObject* View() {
        if (!view_) {
            view_ = new QLabel(title_);
            view_->setWindowTitle(title_ + " view");
            ++made;
        }
        return view_;
    }
    bool HasView() const { return view_ != nullptr; }
    int made = 0;

private:
    QString title_;
    QLabel* view_ = nullptr;
};

// Two lists of people behind members, for the checked list.
class Basket : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* All READ All CONSTANT)
    Q_PROPERTY(QObject* Chosen READ Chosen CONSTANT)
public:
    PeopleList all;
    PeopleList chosen;
    QObject* All() { return &all; }
    QObject* Chosen() { return &chosen; }
};

class NameLabel : public QLabel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit NameLabel(QWidget* parent = nullptr) : QLabel(parent) {}
};

inline void Spin(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// The widget as it paints now.
inline QImage Picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace pellumo::testing
