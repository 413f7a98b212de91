/*
 * Gives bound controls one object whose properties cover text, an integer, an enum, flags, a
 * variant and an object pointer, all announced through the one inherited AnyPropertyChanged
 * signal. Each setter passes its field to the inherited SetProperty under the same name as its
 * Q_PROPERTY, so the two spellings must stay equal. Two setters also count their calls, which lets
 * a test see how often a control writes back.
 */
#pragma once
// A small view model for the bindable controls.
#include "foundation/framework/observable_object.h"

#include <QDateTime>
#include <QObject>

namespace bound {

class Sample : public karvolin::framework::ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Size READ Size WRITE SetSize NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Priority Level READ Level WRITE SetLevel NOTIFY AnyPropertyChanged)
    Q_PROPERTY(Access Rights READ Rights WRITE SetRights NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QVariant Due READ Due WRITE SetDue NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QObject* Choice READ Choice WRITE SetChoice NOTIFY AnyPropertyChanged)
public:
    // Legacy comes first and is obsolete.
    enum class Priority { Legacy = 0, Low = 1, Normal = 2, High = 3 };
    Q_ENUM(Priority)
    enum Flag { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4 };
    Q_DECLARE_FLAGS(Access, Flag)
    Q_FLAG(Access)

    QString Name() const { return name_; }
    void SetName(const QString& v) {
        // Counted before SetProperty compares or stores anything, so writing the same text twice
        // still adds 2.
        ++nameWrites;
        SetProperty("Name", name_, v);
    }
    int Size() const { return size_; }
    void SetSize(int v) { SetProperty("Size", size_, v); }
    Priority Level() const { return level_; }
    void SetLevel(Priority v) { SetProperty("Level", level_, v); }
    Access Rights() const { return rights_; }
    void SetRights(Access v) {
        ++rightsWrites;
        SetProperty("Rights", rights_, v);
    }
    QVariant Due() const { return due_; }
    void SetDue(const QVariant& v) { SetProperty("Due", due_, v); }
    QObject* Choice() const { return choice_; }
    void SetChoice(QObject* v) { SetProperty("Choice", choice_, v); }

    // Error information for marks beside bound controls.
    Q_INVOKABLE QString ErrorFor(const QString& member) const {
        // Trimmed first, so a name of spaces counts as missing, as does the null name of a new
        // Sample.
        if (member == QLatin1String("Name") && name_.trimmed().isEmpty())
            return QStringLiteral("A name is required");
        if (member == QLatin1String("Size") && size_ < 0)
            return QStringLiteral("The size cannot be negative");
        // A null string means no error; an unknown member name ends here too.
        return {};
    }

    int nameWrites = 0;
    int rightsWrites = 0;

private:
    QString name_;
    int size_ = 0;
    Priority level_ = Priority::Normal;
    Access rights_;
    QVariant due_;
    // Borrowed: this class never deletes the chosen object.
    QObject* choice_ = nullptr;
};

}  // namespace bound
