#include "foundation/framework/helpers.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <mutex>

namespace karvolin::framework {

bool SetPropertyByName(QObject* target, const char* name, const QVariant& value) {
    if (!target || !name)
        return false;
    const int i = target->metaObject()->indexOfProperty(name);
    if (i < 0)
        return false;
    QMetaProperty p = target->metaObject()->property(i);
    if (!p.isWritable())
        return false;
    QVariant v = value;
    if (v.isValid() && v.metaType() != p.metaType() && p.metaType().id() != QMetaType::QVariant &&
        !v.convert(p.metaType()))
        return false;
    return p.write(target, v);
}

QVariant GetPropertyByName(const QObject* target, const QString& path) {
    const QStringList parts = path.split(u'.');
    const QObject* o = target;
    for (int i = 0; o && i + 1 < parts.size(); ++i)
        o = o->property(parts[i].toUtf8().constData()).value<QObject*>();
    if (!o)
        return {};
    return o->property(parts.last().toUtf8().constData());
}

bool EnumFormatter::Support(const QVariant& value) const {
    return (value.metaType().flags() & QMetaType::IsEnumeration) && value.metaType().metaObject();
}

QString EnumFormatter::Format(const QVariant& value) const { return ItemFormatter::Format(value); }

QString ItemFormatter::Format(const QVariant& item, const std::function<QString(const QVariant&)>& converter) {
    if (converter)
        return converter(item);
    if (item.metaType().flags() & QMetaType::PointerToQObject) {
        QObject* o = item.value<QObject*>();
        if (!o)
            return {};
        for (const char* n : {"DisplayName", "Text", "Name"}) {
            QVariant v = o->property(n);
            if (v.isValid())
                return v.toString();
        }
        return o->objectName();
    }
    if (item.metaType().flags() & QMetaType::IsEnumeration) {
        if (const QMetaObject* mo = item.metaType().metaObject()) {
            const char* typeName = item.metaType().name();
            QByteArray shortName(typeName);
            shortName = shortName.mid(shortName.lastIndexOf(':') + 1);
            const int e = mo->indexOfEnumerator(shortName.constData());
            if (e >= 0) {
                QMetaEnum me = mo->enumerator(e);
                bool ok = false;
                const int value = item.toInt(&ok);
                if (ok) {
                    const char* key = me.isFlag() ? nullptr : me.valueToKey(value);
                    if (key)
                        return QString::fromLatin1(key);
                    return QString::fromLatin1(me.valueToKeys(value));
                }
            }
        }
    }
    return item.toString();
}

QString TextHelpers::RemoveSuffix(const QString& text, const QString& suffix) {
    if (!suffix.isEmpty() && text.endsWith(suffix))
        return text.left(text.size() - suffix.size());
    return text;
}

QStringList TextHelpers::SplitCompoundName(const QString& name) {
    QStringList words;
    QString current;
    auto kind = [](QChar c) { return c.isUpper() ? 1 : c.isLower() ? 2 : c.isDigit() ? 3 : 0; };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const int k = kind(c);
        if (k == 0) {  // separators end a word
            if (!current.isEmpty())
                words << current;
            current.clear();
            continue;
        }
        if (!current.isEmpty()) {
            const int prev = kind(current.back());
            const bool nextLower = i + 1 < name.size() && name[i + 1].isLower();
            const bool split = (k == 1 && prev == 2) || (k == 1 && prev == 1 && nextLower) ||
                               (k == 3 && prev != 3) || (k != 3 && prev == 3);
            if (split) {
                words << current;
                current.clear();
            }
        }
        current += c;
    }
    if (!current.isEmpty())
        words << current;
    return words;
}

QString TextHelpers::Join(const QStringList& parts, const QString& separator) { return parts.join(separator); }

bool OperatingSystem::SupportsCommonItemDialogs() { return true; }
bool OperatingSystem::SupportsNewStyleFolderDialog() { return true; }

namespace {
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}
ObjectConversion::Hook& hook() {
    static ObjectConversion::Hook h;
    return h;
}
}  // namespace

void ObjectConversion::SetHook(Hook h) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(h);
}

QVariant ObjectConversion::Convert(const QVariant& value) {
    Hook h;
    {
        std::lock_guard lock(hookMutex());
        h = hook();
    }
    return h ? h(value) : value;
}

}  // namespace karvolin::framework
