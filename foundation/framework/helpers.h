#pragma once
// Small helpers: clamping, enumeration flags, properties by name, display
// texts, instance resolution, text helpers and the operating-system tests.
#include "foundation/framework/service_registry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>

namespace karvolin::framework {

// value limited to [minimum, maximum], both inclusive.
template <class T>
constexpr T Clamp(T value, T minimum, T maximum) {
    return value < minimum ? minimum : (maximum < value ? maximum : value);
}

// Flag tests of enumerations (plain enums, enum classes, QFlags).
template <class E>
constexpr auto FlagBits(E v) {
    if constexpr (std::is_enum_v<E>)
        return static_cast<std::underlying_type_t<E>>(v);
    else
        return v.toInt();
}
template <class E, class F>
constexpr bool HasFlag(E value, F flag) {
    return (FlagBits(value) & FlagBits(flag)) == FlagBits(flag);
}
template <class E, class F>
constexpr E AddFlag(E value, F flag) {
    return static_cast<E>(FlagBits(value) | FlagBits(flag));
}
template <class E, class F>
constexpr E RemoveFlag(E value, F flag) {
    return static_cast<E>(FlagBits(value) & ~FlagBits(flag));
}
template <class E, class F>
constexpr E SetFlag(E value, F flag, bool on) {
    return on ? AddFlag(value, flag) : RemoveFlag(value, flag);
}

// Sets a public (meta-object) property by name, converting the value;
// false when there is no such writable property or the value does not fit.
bool SetPropertyByName(QObject* target, const char* name, const QVariant& value);
// Reads a property by name ("A.B" walks object properties); invalid when
// there is none.
QVariant GetPropertyByName(const QObject* target, const QString& path);

// Runs its action at every Dispose().
class DisposableAction {
public:
    explicit DisposableAction(std::function<void()> action) : action_(std::move(action)) {}
    void Dispose() {
        if (action_)
            action_();
    }

private:
    std::function<void()> action_;
};

// The text shown for an item: the converter's when given; else a QObject's
// "DisplayName", "Text" or "Name" property or object name; enumeration keys
// by name; anything else through QVariant's text conversion.
class ItemFormatter {
public:
    static QString Format(const QVariant& item, const std::function<QString(const QVariant&)>& converter = {});
};

// Texts of enumeration values (Q_ENUM / Q_FLAG types).
class EnumFormatter {
public:
    virtual ~EnumFormatter() = default;
    virtual bool Support(const QVariant& value) const;
    // The key name(s) of the value; flags joined with "|".
    virtual QString Format(const QVariant& value) const;
};

// Converts values between two forms (data and display).
class ValueConverterBase {
public:
    virtual ~ValueConverterBase() = default;
    virtual QVariant Convert(const QVariant& value, QMetaType target) const = 0;
    virtual QVariant ConvertBack(const QVariant& value, QMetaType target) const = 0;
};

// A flag that is on while at least one activation is alive (e.g. "the
// application is shutting down"). Thread-safe.
class ScopeFlag {
public:
    class Activation {
    public:
        explicit Activation(ScopeFlag* flag) : flag_(flag) { flag_->count_.fetch_add(1); }
        ~Activation() { flag_->count_.fetch_sub(1); }
        Activation(const Activation&) = delete;
        Activation& operator=(const Activation&) = delete;

    private:
        ScopeFlag* flag_;
    };
    bool IsActive() const { return count_.load() > 0; }
    [[nodiscard]] std::unique_ptr<Activation> Activate() { return std::make_unique<Activation>(this); }

private:
    std::atomic<int> count_{0};
};

// A usable instance of T: the registered service, else one instance made
// on first request and reused.
template <class T>
std::shared_ptr<T> GetOrCreate() {
    if (auto s = ServiceRegistry::Get<T>())
        return s;
    static const std::shared_ptr<T> made = std::make_shared<T>();
    return made;
}

class TextHelpers {
public:
    // text without suffix when it ends with it.
    static QString RemoveSuffix(const QString& text, const QString& suffix);
    // "CommandSaveAs" -> {"Command", "Save", "As"}; "HTMLBody2" -> {"HTML", "Body", "2"}.
    static QStringList SplitCompoundName(const QString& name);
    static QString Join(const QStringList& parts, const QString& separator);
};

// Operating-system tests of the folder-dialog choice; on Linux the file
// dialog offers both the item-style folder picker and the new-style one.
class OperatingSystem {
public:
    static bool SupportsCommonItemDialogs();
    static bool SupportsNewStyleFolderDialog();
};

// The object-conversion hook the binding layer installs (value unwrapping).
class ObjectConversion {
public:
    using Hook = std::function<QVariant(const QVariant&)>;
    static void SetHook(Hook hook);
    static QVariant Convert(const QVariant& value);
};

}  // namespace karvolin::framework
