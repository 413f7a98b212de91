/*
 * Finds the enumerator behind a meta type, adds descriptions and obsolete marks to its values, and
 * converts values to int and back. Two process-wide tables feed it: notes by type id and value,
 * and enumerators learned from properties, which MetaEnum consults before the type's own meta
 * object.
 */
#include "toolkit/controls/binding/enum_info.h"

#include <QHash>
#include <QMetaObject>

#include <cstring>

namespace karvolin::windows::forms {

namespace {
struct Note {
    QString description;
    bool obsolete = false;
};
QHash<QPair<int, int>, Note>& notes() {
    // Built on first use, so Describe may also be called while other statics are being
    // initialised.
    static QHash<QPair<int, int>, Note> table;
    return table;
}
}  // namespace

void EnumInfo::Describe(QMetaType type, int value, const QString& description, bool obsolete) {
    // A second note for the same type and value replaces the first, its obsolete mark included.
    notes().insert({type.id(), value}, Note{description, obsolete});
}

namespace {
QHash<int, QMetaEnum>& learned() {
    static QHash<int, QMetaEnum> table;
    return table;
}
// A learned type counts as an enum even without the IsEnumeration flag.
bool rawEnum(QMetaType type) {
    return type.isValid() && (type.flags().testFlag(QMetaType::IsEnumeration) || learned().contains(type.id()));
}
}  // namespace

void EnumInfo::Learn(const QMetaProperty& property) {
    if (property.isEnumType())
        learned().insert(property.metaType().id(), property.enumerator());
}

QMetaEnum EnumInfo::MetaEnum(QMetaType type) {
    if (const auto it = learned().constFind(type.id()); type.isValid() && it != learned().cend())
        return *it;
    if (!type.isValid() || !type.flags().testFlag(QMetaType::IsEnumeration))
        return {};
    const QMetaObject* scope = type.metaObject();
    if (!scope)
        return {};
    QByteArray name(type.name());
    // The enumerator is looked up by its unqualified name: "forms::Priority" becomes "Priority",
    // and a name without a colon stays whole.
    name = name.mid(name.lastIndexOf(':') + 1);
    if (name.startsWith("QFlags<"))
        name = name.mid(7, name.size() - 8);
    const int i = scope->indexOfEnumerator(name.constData());
    return i < 0 ? QMetaEnum() : scope->enumerator(i);
}

EnumValueInfo EnumInfo::Info(QMetaType type, int value) {
    const QMetaEnum me = MetaEnum(type);
    EnumValueInfo info;
    info.Value = value;
    // A value without a key gets an empty name.
    info.Name = QString::fromLatin1(me.valueToKey(value));
    const Note note = notes().value({type.id(), value});
    info.Description = note.description.isEmpty() ? info.Name : note.description;
    info.Obsolete = note.obsolete;
    return info;
}

QList<EnumValueInfo> EnumInfo::Values(QMetaType type) {
    QList<EnumValueInfo> out;
    const QMetaEnum me = MetaEnum(type);
    for (int i = 0; i < me.keyCount(); ++i)
        out << Info(type, me.value(i));
    return out;
}

QVariant EnumInfo::Make(QMetaType type, int value) {
    QVariant raw(type);
    if (rawEnum(type) && raw.isValid() && type.sizeOf() <= int(sizeof(qint64))) {
        // Widening first lets one copy serve enums of one to eight bytes: -1 becomes eight FF
        // bytes, and any part of them is still -1.
        const qint64 wide = value;
        std::memcpy(raw.data(), &wide, size_t(type.sizeOf()));
        return raw;
    }
    return QVariant(value);
}

int EnumInfo::ToInt(const QVariant& value) {
    const QMetaType type = value.metaType();
    if (rawEnum(type) && type.sizeOf() <= int(sizeof(qint64))) {
        qint64 wide = 0;  // little-endian: the low bytes carry the value
        std::memcpy(&wide, value.constData(), size_t(type.sizeOf()));
        return int(wide);
    }
    return value.toInt();
}

}  // namespace karvolin::windows::forms
