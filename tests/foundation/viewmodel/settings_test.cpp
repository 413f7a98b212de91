#include "foundation/viewmodel/application_settings.h"
#include "tests/support/temp_dir.h"

#include <QRect>
#include <gtest/gtest.h>

using karvolin::windows::ApplicationSettingsBaseCommon;

namespace {
class WindowSettings : public ApplicationSettingsBaseCommon {
public:
    explicit WindowSettings(const QString& key = QStringLiteral("WindowSettings"))
        : ApplicationSettingsBaseCommon(key) {
        DeclareSetting(QStringLiteral("Bounds"), QRect());
        DeclareSetting(QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        DeclareSetting(QStringLiteral("Count"), 0);
    }
};
}  // namespace

TEST(ApplicationSettings, DefaultsSaveReloadAndKeys) {
    pellumo::testing::TempDir dir;
    ApplicationSettingsBaseCommon::SetStorageFileForTests(QString::fromStdString(dir.file("user.ini")));
    {
        WindowSettings s;
        EXPECT_EQ(s.Value(QStringLiteral("WindowState")).toString(), QStringLiteral("Maximized"));
        EXPECT_TRUE(s.Get<QRect>(QStringLiteral("Bounds")).isNull());
        QStringList changed;
        QObject::connect(&s, &ApplicationSettingsBaseCommon::PropertyChanged, [&](const QString& n) { changed << n; });
        EXPECT_TRUE(s.SetValue(QStringLiteral("Bounds"), QRect(10, 20, 300, 200)));
        EXPECT_FALSE(s.SetValue(QStringLiteral("Bounds"), QRect(10, 20, 300, 200)));
        s.SetValue(QStringLiteral("Count"), 7);
        EXPECT_EQ(changed, (QStringList{"Bounds", "Count"}));
        s.Save();
        WindowSettings other(QStringLiteral("OtherWindow"));
        EXPECT_TRUE(other.Get<QRect>(QStringLiteral("Bounds")).isNull()) << "another key, other values";
    }
    WindowSettings again;
    EXPECT_EQ(again.Get<QRect>(QStringLiteral("Bounds")), QRect(10, 20, 300, 200));
    EXPECT_EQ(again.Get<int>(QStringLiteral("Count")), 7);
    again.Reset();
    EXPECT_EQ(again.Get<int>(QStringLiteral("Count")), 0);
    again.Reload();
    EXPECT_EQ(again.Get<int>(QStringLiteral("Count")), 7);
    ApplicationSettingsBaseCommon::SetStorageFileForTests({});
}
