#pragma once
// Base of every object that reports changes of its properties by name.
//
//   class Person : public ObservableObject {
//       Q_OBJECT
//       Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
//   public:
//       QString Name() const { return name_; }
//       void SetName(const QString& v) { SetProperty("Name", name_, v); }
//   private:
//       QString name_;
//   };
//
// SetProperty stores the value and raises PropertyChanged(name) only when
// the value differs; two NaNs count as equal, so a NaN set twice notifies once.
// moc accepts only a parameterless inherited signal as NOTIFY, hence
// AnyPropertyChanged, raised together with every PropertyChanged; the binding
// layer listens to PropertyChanged(name) itself.
#include <QObject>
#include <QString>
#include <cmath>
#include <concepts>
#include <type_traits>
#include <utility>

namespace karvolin::framework {

namespace detail {
template <class T>
bool ValuesEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return static_cast<bool>(a == b);
    } else {
        return false;
    }
}
}  // namespace detail

class ObservableObject : public QObject {
    Q_OBJECT
public:
    explicit ObservableObject(QObject* parent = nullptr) : QObject(parent) {}

    // Raises PropertyChanged for a name; an empty name means "all properties".
    void RaisePropertyChanged(const QString& propertyName) {
        emit PropertyChanged(propertyName);
        emit AnyPropertyChanged();
    }

signals:
    void PropertyChanged(const QString& propertyName);
    void AnyPropertyChanged();

protected:
    // Stores value into field when it differs and raises PropertyChanged;
    // answers whether it changed.
    template <class T, class U>
    bool SetProperty(const QString& propertyName, T& field, U&& value) {
        T newValue(std::forward<U>(value));
        if (detail::ValuesEqual(field, newValue))
            return false;
        field = std::move(newValue);
        OnPropertyChanged(propertyName);
        return true;
    }
    template <class T, class U>
    bool SetProperty(const char* propertyName, T& field, U&& value) {
        return SetProperty(QString::fromLatin1(propertyName), field, std::forward<U>(value));
    }

    // Hook for derived classes; the default raises the signal.
    virtual void OnPropertyChanged(const QString& propertyName) { RaisePropertyChanged(propertyName); }
};

}  // namespace karvolin::framework
