#pragma once
// Per-user application settings over QSettings.
//
//   class WindowSettings : public ApplicationSettingsBaseCommon {
//   public:
//       WindowSettings() : ApplicationSettingsBaseCommon(QStringLiteral("WindowSettings")) {
//           DeclareSetting("Bounds", QRect());
//           DeclareSetting("WindowState", QStringLiteral("Maximized"));
//       }
//       QRect Bounds() const { return Get<QRect>("Bounds"); }
//       void SetBounds(const QRect& r) { SetValue("Bounds", r); }
//   };
//
// Values live in memory once loaded; Save writes the declared settings under
// the settings key (a QSettings group), Reload reads them again, Reset goes
// back to the declared defaults. Thread-safe, so one default instance can
// serve several threads. The storage is the user's QSettings of the
// application (organisation and application names of QCoreApplication);
// tests point it at a file with SetStorageFileForTests.
#include "foundation/framework/observable_object.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace karvolin::windows {

class ApplicationSettingsBaseCommon : public framework::ObservableObject {
    Q_OBJECT
public:
    explicit ApplicationSettingsBaseCommon(QString settingsKey = {}, QObject* parent = nullptr);

    QString SettingsKey() const;
    // Moves the settings to another key and loads what is stored there.
    void SetSettingsKey(const QString& key);

    QVariant Value(const QString& name) const;
    // Stores in memory and raises PropertyChanged when the value differs.
    bool SetValue(const QString& name, const QVariant& value);
    template <class T>
    T Get(const QString& name) const {
        return Value(name).template value<T>();
    }
    QStringList SettingNames() const;

    void Save();
    void Reload();
    void Reset();
    // Taking over values of an older version: the storage has one layout,
    // so there is nothing to convert.
    void Upgrade() {}

    static void SetStorageFileForTests(const QString& iniPath);

protected:
    void DeclareSetting(const QString& name, const QVariant& defaultValue);

private:
    QString Group() const;
    mutable QMutex mutex_;
    QString key_;
    QStringList names_;
    QHash<QString, QVariant> defaults_;
    QHash<QString, QVariant> values_;
    bool loaded_ = false;
    void EnsureLoaded() const;
};

// Takes care of settings objects for the application: optionally takes over
// older values now, and saves them when the application quits.
class SettingsManager {
public:
    static void Add(ApplicationSettingsBaseCommon* settings, bool upgrade, bool saveOnExit);
};

}  // namespace karvolin::windows
