#pragma once
// What Q_ENUM lacks: a description per value and which values are obsolete.
//
//   EnumInfo::Describe(Priority::Low, "Sent after all others");
//   EnumInfo::Describe(Priority::Legacy, {}, /*obsolete*/ true);
//   for (const EnumValueInfo& v : EnumInfo::Values(QMetaType::fromType<Priority>())) ...
#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace karvolin::windows::forms {

struct EnumValueInfo {
    int Value = 0;
    QString Name;
    QString Description;  // the name when none was given
    bool Obsolete = false;
};

class EnumInfo {
public:
    static void Describe(QMetaType type, int value, const QString& description, bool obsolete = false);
    template <class E>
    static void Describe(E value, const QString& description, bool obsolete = false) {
        Describe(QMetaType::fromType<E>(), static_cast<int>(value), description, obsolete);
    }

    // Remembers the enum of an enum or flags property (Qt knows a QFlags
    // type's enumerator only through a property).
    static void Learn(const QMetaProperty& property);
    // The Q_ENUM/Q_FLAG behind a type; invalid for any other type.
    static QMetaEnum MetaEnum(QMetaType type);
    static bool IsEnum(QMetaType type) { return MetaEnum(type).isValid(); }
    // Every value in declaration order.
    static QList<EnumValueInfo> Values(QMetaType type);
    static EnumValueInfo Info(QMetaType type, int value);
    // A value of the enum type, and back.
    static QVariant Make(QMetaType type, int value);
    static int ToInt(const QVariant& value);
};

}  // namespace karvolin::windows::forms
