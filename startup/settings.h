#pragma once
// The program's own user settings. They are declared with their defaults and
// kept for the settings file's sake; nothing reads or writes them.
#include "foundation/framework/default_object.h"
#include "foundation/viewmodel/application_settings.h"

namespace pellumo {

class Settings : public karvolin::windows::ApplicationSettingsBaseCommon,
                 public karvolin::framework::DefaultObject<Settings> {
    Q_OBJECT
public:
    Settings();

    int Resolutions() const;
    void SetResolutions(int value);
    int ColorDepths() const;
    void SetColorDepths(int value);
    QString IconSetting() const;
    void SetIconSetting(const QString& value);
};

}  // namespace pellumo
