#include "application/mailing/campaign/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace karvolin::pellumo {

namespace {

// The six letters or digits of a temporary file's name.
bool isTemporarySuffix(QStringView suffix)
{
    if (suffix.size() != 6)
        return false;
    for (QChar c : suffix)
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    return true;
}

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool isLeftover(const QByteArray& native)
{
    Fd f{::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0)
        return false;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
        return false;
    if (::fgetxattr(f.fd, kPartialSaveAttribute, nullptr, 0) < 0) {
        if (errno != ENOTSUP)
            return false;  // not marked: not a temporary file of ours
        if ((st.st_mode & 07777) != 0600)
            return false;
    }
    // A save under way holds the lock.
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat now {};
    return ::lstat(native.constData(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

}  // namespace

int RemoveLeftoverTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + QLatin1Char('.');
    int removed = 0;
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.startsWith(prefix) || !isTemporarySuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        if (isLeftover(native) && ::unlink(native.constData()) == 0)
            ++removed;
    }
    return removed;
}

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    std::optional<QFileDevice::Permissions> permissions)
{
    FileWriteResult result;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.Message = QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    RemoveLeftoverTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Marked and locked while it is written, so that a later save knows a
    // leftover of a killed one from a save still going on.
    const int fd = file.handle();
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
        ::fsetxattr(fd, kPartialSaveAttribute, "1", 1, 0);
    }
    // Narrowed before a byte is written, so no other user ever sees it.
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        result.Message = QStringLiteral("Cannot restrict the rights of %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (fd >= 0)
        ::fremovexattr(fd, kPartialSaveAttribute);
    if (!written || !file.commit()) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return result;
    }
    result.Ok = true;
    return result;
}

QString CopyAside(const QString& path, QString* backupPath)
{
    const QString bak = path + QStringLiteral(".bak");
    if (backupPath)
        *backupPath = bak;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot copy %1 aside: %2").arg(QDir::toNativeSeparators(path), in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("Cannot copy %1 aside: %2").arg(QDir::toNativeSeparators(path), in.errorString());
    const FileWriteResult w = WriteFileAtomically(bak, bytes, in.permissions());
    return w.Ok ? QString() : w.Message;
}

}  // namespace karvolin::pellumo
