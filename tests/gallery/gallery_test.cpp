// The gallery builds every page and writes one picture per page.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>

#include "gallery/gallery_page.h"
#include "gallery/gallery_window.h"
#include "tests/support/temp_dir.h"

using karvolin::gallery::GalleryWindow;
using karvolin::gallery::RegisteredPages;

TEST(Gallery, EveryPageBuildsAndHasAUniqueKey) {
    GalleryWindow window;
    QSet<QString> keys;
    for (int i = 0; i < window.PageCount(); ++i) {
        // Showing a page is what proves that it builds, so every index is visited.
        EXPECT_NE(window.ShowPage(i), nullptr) << window.PageKey(i).toStdString();
        EXPECT_FALSE(window.PageKey(i).isEmpty());
        keys.insert(window.PageKey(i));
    }
    // The set drops duplicates, so the sizes agree only if no two pages share a key.
    EXPECT_EQ(keys.size(), window.PageCount());
    // The count is one past the last index: with 5 pages, 0 to 4 are valid and ShowPage(5) must
    // answer null.
    EXPECT_EQ(window.ShowPage(window.PageCount()), nullptr);
}

TEST(Gallery, ShotsWriteOnePicturePerPage) {
    pellumo::testing::TempDir dir;
    GalleryWindow window;
    window.show();
    const QString folder = QString::fromStdString(dir.path()) + QStringLiteral("/shots");
    ASSERT_TRUE(window.WriteShots(folder));
    for (int i = 0; i < window.PageCount(); ++i) {
        QImage shot(QDir(folder).filePath(window.PageKey(i) + QStringLiteral(".png")));
        // A null image means that the page's file is missing or cannot be read.
        EXPECT_FALSE(shot.isNull()) << window.PageKey(i).toStdString();
    }
}
