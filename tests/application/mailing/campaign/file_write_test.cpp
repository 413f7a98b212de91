// Leftovers of killed saves: the next save of the same file removes the
// temporary files those saves left, and nothing else.
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/file_write.h"
#include "campaign_test_util.h"
#include "platform/core/data_protection.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace karvolin::pellumo;
using namespace campaign_test;
using pellumo::testing::TempDir;

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A temporary file as a save leaves it when it is killed while writing.
void leaveKilledSave(const QString& path, int mode = 0600, bool marked = true)
{
    WriteBytes(path, "<?xml version=\"1.0\"?>\n<Settings><CheckDupl");
    ::chmod(native(path).constData(), mode);
    if (marked)
        ASSERT_EQ(::setxattr(native(path).constData(), kPartialSaveAttribute, "1", 1, 0), 0) << errno;
}

}  // namespace

TEST(FileWrite, ASaveRemovesTheTemporaryFilesOfKilledSavesOfThatFileOnly)
{
    TempDir dir;
    const QString target = Q(dir.file("settings.xml"));
    WriteBytes(target, "old");
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool removed;
    };
    int lockFd = -1;
    const Case cases[] = {
        {"settings.xml.Ab12Cd", [](const QString& p) { leaveKilledSave(p); }, true},
        {"settings.xml.zzzzzz", [](const QString& p) { leaveKilledSave(p, 0644); }, true},
        // The user's own files and other files' leftovers stay.
        {"settings.xml.backup", [](const QString& p) { leaveKilledSave(p, 0600, false); }, false},
        {"settings.xml.Ab12C", [](const QString& p) { leaveKilledSave(p); }, false},
        {"settings.xml.Ab12Cde", [](const QString& p) { leaveKilledSave(p); }, false},
        {"settings.xml.Ab-12C", [](const QString& p) { leaveKilledSave(p); }, false},
        {"other.xml.Ab12Cd", [](const QString& p) { leaveKilledSave(p); }, false},
        {"settings.xmlAb12Cd", [](const QString& p) { leaveKilledSave(p); }, false},
        {"settings.xml.L1nkEd",
         [&dir](const QString& p) {
             leaveKilledSave(p);
             ASSERT_EQ(::link(native(p).constData(), dir.file("hard-link").c_str()), 0);
         },
         false},
        {"settings.xml.Sym1nk",
         [&dir](const QString& p) {
             leaveKilledSave(Q(dir.file("elsewhere")));
             ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), native(p).constData()), 0);
         },
         false},
        {"settings.xml.F0lder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, false},
        // A save of another instance that is writing it now holds its lock.
        {"settings.xml.Locked",
         [&lockFd](const QString& p) {
             leaveKilledSave(p);
             lockFd = ::open(native(p).constData(), O_RDONLY | O_CLOEXEC);
             ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
         },
         false},
        {"settings.xml.Othr0w",
         [](const QString& p) {
             leaveKilledSave(p);
             if (::geteuid() == 0)
                 ASSERT_EQ(::chown(native(p).constData(), 12345, 12345), 0);
         },
         ::geteuid() != 0},
    };
    for (const Case& c : cases)
        c.make(Q(dir.file(c.name)));

    ASSERT_TRUE(WriteFileAtomically(target, "new").Ok);
    EXPECT_EQ(ReadBytes(target), "new");
    for (const Case& c : cases) {
        struct stat st {};
        EXPECT_EQ(::lstat(dir.file(c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
    // The finished file does not carry the mark of a save under way.
    EXPECT_LT(::getxattr(native(target).constData(), kPartialSaveAttribute, nullptr, 0), 0);
    EXPECT_EQ(errno, ENODATA);
    // Once the other save is over, its file is a leftover like any other.
    ::close(lockFd);
    EXPECT_EQ(RemoveLeftoverTemporaries(target), 1);
    EXPECT_FALSE(QFile::exists(Q(dir.file("settings.xml.Locked"))));
}

TEST(FileWrite, SavingTheSettingsRemovesTheLeftoversOfAKilledSettingsSave)
{
    TempDir dir;
    const QString path = Q(dir.file("MailSettings.xml"));
    ::pellumo::platform::DataProtection protection(Q(dir.file("keys")));
    ASSERT_TRUE(SettingsFile::Save(path, ClassSettings(), protection).Ok);
    leaveKilledSave(path + ".q7Rt2W");
    ClassSettings changed;
    changed.MaxThreads = 9;
    ASSERT_TRUE(SettingsFile::Save(path, changed, protection).Ok);
    EXPECT_EQ(QDir(Q(dir.path())).entryList(QDir::Files), QStringList{"MailSettings.xml"});
    EXPECT_EQ(SettingsFile::Load(path, protection).Settings->MaxThreads, 9);
}
