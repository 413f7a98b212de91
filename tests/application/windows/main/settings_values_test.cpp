// Numbers in the settings file beyond what the settings dialog offers are
// brought into its ranges when the window loads, with one log line.
#include "main_window_fixture.h"

#include "application/mailing/campaign/class_settings.h"
#include "platform/core/data_protection.h"


namespace karvolin::pellumo::test {
namespace {

class SettingsValues : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ClassSettings settings;
        settings.MaxThreads = 2147483647;
        settings.RetryFail = 0;
        ASSERT_TRUE(SettingsFile::Save(path("settings.xml"), settings, ::pellumo::platform::DataProtection(path("keys"))).Ok);
        MainWindowFixture::SetUp();
    }
};

TEST_F(SettingsValues, AreClampedWhenTheWindowLoadsWithOneLogLine)
{
    ASSERT_TRUE(vm->classSettings());
    EXPECT_EQ(vm->classSettings()->MaxThreads, 512);
    EXPECT_EQ(vm->classSettings()->RetryFail, 1);
    EXPECT_EQ(LogLines().filter(QStringLiteral("outside their ranges")),
              QStringList{QStringLiteral("Settings outside their ranges: RetryFail 0 is used as 1, "
                                         "MaxThreads 2147483647 is used as 512.")});
}

}  // namespace
}  // namespace karvolin::pellumo::test
