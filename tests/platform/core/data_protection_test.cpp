#include "platform/core/data_protection.h"
#include "tests/support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

using ::pellumo::platform::DataProtection;
using pellumo::testing::TempDir;

TEST(DataProtection, SealsAndOpensUnderTheUsersKeyOnly)
{
    TempDir dir;
    DataProtection mine(QString::fromStdString(dir.file("Pellumo")));
    const QByteArray secret("s3cr\xc3\xa9t");
    const QByteArray sealed = mine.Protect(secret);
    ASSERT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(secret));
    EXPECT_TRUE(DataProtection::LooksProtected(sealed));
    EXPECT_NE(mine.Protect(secret), sealed);  // fresh nonce every time
    EXPECT_EQ(mine.Unprotect(sealed), secret);
    EXPECT_EQ(mine.Unprotect(mine.Protect(QByteArray())), QByteArray());

    // Any altered byte, a foreign key, or no key at all: nothing.
    for (int i = 0; i < sealed.size(); i += 5) {
        QByteArray bad = sealed;
        bad[i] = char(bad[i] ^ 0x20);
        EXPECT_FALSE(mine.Unprotect(bad)) << i;
    }
    DataProtection other(QString::fromStdString(dir.file("Other")));
    EXPECT_FALSE(other.Unprotect(sealed));
    EXPECT_FALSE(QFile::exists(other.KeyFilePath()));  // opening never makes a key
    EXPECT_FALSE(mine.Unprotect("plain text"));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(mine.KeyFilePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(mine.KeyFolder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(DataProtection, DefaultFolderFollowsXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(DataProtection::DefaultKeyFolder(), "/srv/data/Pellumo");
    qputenv("XDG_DATA_HOME", "relative");
    EXPECT_TRUE(DataProtection::DefaultKeyFolder().endsWith("/.local/share/Pellumo"));
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST(DataProtection, AKeyFileOfTheWrongSizeIsNotUsed)
{
    TempDir dir;
    const std::string folder = dir.file("Pellumo");
    ::mkdir(folder.c_str(), 0700);
    dir.write("Pellumo/protection.key", "short");
    DataProtection p(QString::fromStdString(folder));
    QString why;
    EXPECT_TRUE(p.Protect("x", &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
}
