/*
 * Keeps three user settings as named entries in the base class: the constructor declares each name
 * with its default, and the typed accessors reach the value through that same name.
 */
#include "startup/settings.h"

namespace pellumo {

// Each name must match the text its accessors use below, since the compiler does not compare these
// strings.
Settings::Settings() : ApplicationSettingsBaseCommon(QStringLiteral("Settings")) {
    DeclareSetting(QStringLiteral("Resolutions"), 0);
    DeclareSetting(QStringLiteral("ColorDepths"), 0);
    DeclareSetting(QStringLiteral("IconSetting"), QString());
}

int Settings::Resolutions() const { return Get<int>(QStringLiteral("Resolutions")); }
void Settings::SetResolutions(int value) { SetValue(QStringLiteral("Resolutions"), value); }
int Settings::ColorDepths() const { return Get<int>(QStringLiteral("ColorDepths")); }
void Settings::SetColorDepths(int value) { SetValue(QStringLiteral("ColorDepths"), value); }
QString Settings::IconSetting() const { return Get<QString>(QStringLiteral("IconSetting")); }
void Settings::SetIconSetting(const QString& value) { SetValue(QStringLiteral("IconSetting"), value); }

}  // namespace pellumo
