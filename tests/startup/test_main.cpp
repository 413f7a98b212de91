// Entry point: the application object the start-up runs on (offscreen,
// 96 dpi), with the user settings kept in a scratch file.
#include <gmock/gmock.h>

#include "foundation/viewmodel/application_settings.h"
#include "platform/widgets/forms/application.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    pellumo::testing::TempDir settings;
    karvolin::windows::ApplicationSettingsBaseCommon::SetStorageFileForTests(
        QString::fromStdString(settings.file("settings.ini")));
    ::pellumo::platform::Application app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
