// Small item objects and a list of them for the list and grid tests.
#pragma once

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QImage>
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
// person, the person in Qt::UserRole.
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
        if (role == Qt::DisplayRole)
            return items_[i.row()]->Name();
        return {};
    }
    Person* At(int row) const { return items_[row]; }
    Person* Add(const QString& name, int age) { return Insert(int(items_.size()), name, age); }
    Person* Insert(int row, const QString& name, int age) {
        beginInsertRows({}, row, row);
        auto* p = new Person(name, age, this);
        items_.insert(row, p);
        endInsertRows();
        return p;
    }
    void RemoveAt(int row) {
        beginRemoveRows({}, row, row);
        items_.takeAt(row)->deleteLater();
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
        for (Person* p : items_)
            p->deleteLater();
        items_.clear();
        for (const QString& n : names)
            items_ << new Person(n, 0, this);
        endResetModel();
    }

private:
    QList<Person*> items_;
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
