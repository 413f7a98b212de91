// Small item objects and a list of them for the list and grid tests.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include "foundation/viewmodel/list_binding.h"

namespace pellumo::testing {

// Supplies the items, lists and helpers that the control tests share. Person announces changes
// through its property signals, and PeopleList creates people and offers them as a list model, so
// a test can alter the data and see whether a control follows. Spin then lets the event loop catch
// up, and Picture turns a widget into pixels that can be compared.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(int Age READ Age WRITE SetAge NOTIFY AgeChanged)
public:
    Person(QString name, int age, QObject* parent = nullptr) : QObject(parent), name_(std::move(name)), age_(age) {}
    QString Name() const { return name_; }
    void SetName(const QString& n) {
        // Equal values are ignored. The new name is stored before the signal, so a slot that reads
        // it back gets the new one.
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

// An object list of people it makes (and owns, as their parent).
class PeopleList : public karvolin::windows::ObjectListModel {
    Q_OBJECT
public:
    // The metaobject tells the list its item type, so members can be named by property, as with
    // Name here.
    PeopleList() : ObjectListModel(&Person::staticMetaObject) { SetDisplayMember("Name"); }
    // Gives null for an item that is not a Person, which InsertObject lets in.
    Person* At(int row) const { return qobject_cast<Person*>(ObjectListModel::At(row)); }
    QObject* Object(int row) const { return ObjectListModel::At(row); }
    QObject* InsertObject(int row, QObject* item) {
        ObjectListModel::Insert(row, item);
        return item;
    }
    Person* Add(const QString& name, int age) { return Insert(Count(), name, age); }
    Person* Insert(int row, const QString& name, int age) {
        // The cast holds because InsertObject returns the pointer it was given.
        return static_cast<Person*>(InsertObject(row, new Person(name, age, this)));
    }
    void Reset(const QStringList& names) {
        QList<QObject*> made;
        for (const QString& n : names)
            made << new Person(n, 0, this);
        ObjectListModel::Reset(made);
    }
};

// An item with a view made on first read, for the tab control.
class Sheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title CONSTANT)
    Q_PROPERTY(QObject* View READ View CONSTANT)
public:
    explicit Sheet(QString title, QObject* parent = nullptr) : QObject(parent), title_(std::move(title)) {}
    // The label is made without a parent, so the sheet deletes it. If it was never read the
    // pointer is null and nothing happens.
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
    // Counts the views built; it stays at 1 however often View is read.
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
    // Invokable so that the label can be created from its metaobject.
    Q_INVOKABLE explicit NameLabel(QWidget* parent = nullptr) : QLabel(parent) {}
};

// Handling one event may post another, so one round might not be enough.
inline void Spin(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// The widget as it paints now.
inline QImage Picture(QWidget* w) {
    // RGB32 has no alpha, so pixels compare equal to opaque colours.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace pellumo::testing
