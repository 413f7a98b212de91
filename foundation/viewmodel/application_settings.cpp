#include "foundation/viewmodel/application_settings.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QSettings>
#include <memory>

namespace karvolin::windows {

namespace {
QString& storageFile() {
    static QString path;
    return path;
}
std::unique_ptr<QSettings> openStorage() {
    if (!storageFile().isEmpty())
        return std::make_unique<QSettings>(storageFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName().isEmpty()
                                           ? QStringLiteral("Karvolin")
                                           : QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}
}  // namespace

ApplicationSettingsBaseCommon::ApplicationSettingsBaseCommon(QString settingsKey, QObject* parent)
    : ObservableObject(parent), key_(std::move(settingsKey)) {}

void ApplicationSettingsBaseCommon::SetStorageFileForTests(const QString& iniPath) { storageFile() = iniPath; }

QString ApplicationSettingsBaseCommon::SettingsKey() const {
    QMutexLocker lock(&mutex_);
    return key_;
}

void ApplicationSettingsBaseCommon::SetSettingsKey(const QString& key) {
    {
        QMutexLocker lock(&mutex_);
        if (key_ == key)
            return;
        key_ = key;
        loaded_ = false;
    }
    Reload();
}

QString ApplicationSettingsBaseCommon::Group() const {
    return key_.isEmpty() ? QString::fromLatin1(metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("."))
                          : key_;
}

void ApplicationSettingsBaseCommon::DeclareSetting(const QString& name, const QVariant& defaultValue) {
    QMutexLocker lock(&mutex_);
    if (!names_.contains(name))
        names_ << name;
    defaults_.insert(name, defaultValue);
    loaded_ = false;
}

QStringList ApplicationSettingsBaseCommon::SettingNames() const {
    QMutexLocker lock(&mutex_);
    return names_;
}

void ApplicationSettingsBaseCommon::EnsureLoaded() const {
    // Called with the mutex held.
    if (loaded_)
        return;
    auto* self = const_cast<ApplicationSettingsBaseCommon*>(this);
    auto s = openStorage();
    s->beginGroup(Group());
    for (const QString& n : names_) {
        QVariant v = s->value(n, defaults_.value(n));
        const QVariant& d = defaults_.value(n);
        if (d.isValid() && v.metaType() != d.metaType()) {
            QVariant typed = v;
            v = typed.convert(d.metaType()) ? typed : d;
        }
        self->values_.insert(n, v);
    }
    s->endGroup();
    self->loaded_ = true;
}

QVariant ApplicationSettingsBaseCommon::Value(const QString& name) const {
    QMutexLocker lock(&mutex_);
    EnsureLoaded();
    return values_.value(name, defaults_.value(name));
}

bool ApplicationSettingsBaseCommon::SetValue(const QString& name, const QVariant& value) {
    {
        QMutexLocker lock(&mutex_);
        EnsureLoaded();
        if (values_.value(name) == value && values_.contains(name))
            return false;
        values_.insert(name, value);
        if (!names_.contains(name))
            names_ << name;
    }
    RaisePropertyChanged(name);
    return true;
}

void ApplicationSettingsBaseCommon::Save() {
    QMutexLocker lock(&mutex_);
    EnsureLoaded();
    auto s = openStorage();
    s->beginGroup(Group());
    for (const QString& n : names_)
        s->setValue(n, values_.value(n));
    s->endGroup();
    s->sync();
}

void ApplicationSettingsBaseCommon::Reload() {
    {
        QMutexLocker lock(&mutex_);
        loaded_ = false;
        values_.clear();
        EnsureLoaded();
    }
    RaisePropertyChanged(QString());
}

void ApplicationSettingsBaseCommon::Reset() {
    {
        QMutexLocker lock(&mutex_);
        values_ = defaults_;
        loaded_ = true;
    }
    RaisePropertyChanged(QString());
}

void SettingsManager::Add(ApplicationSettingsBaseCommon* settings, bool upgrade, bool saveOnExit) {
    if (!settings)
        return;
    if (upgrade)
        settings->Upgrade();
    if (saveOnExit)
        if (auto* app = QCoreApplication::instance()) {
            QPointer<ApplicationSettingsBaseCommon> guarded(settings);
            QObject::connect(app, &QCoreApplication::aboutToQuit, settings, [guarded] {
                if (guarded)
                    guarded->Save();
            });
        }
}

}  // namespace karvolin::windows
