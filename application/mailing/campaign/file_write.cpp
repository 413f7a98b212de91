#include "application/mailing/campaign/file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace karvolin::pellumo {

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    std::optional<QFileDevice::Permissions> permissions)
{
    FileWriteResult result;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.Message = QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Narrowed before a byte is written, so no other user ever sees it.
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        result.Message = QStringLiteral("Cannot restrict the rights of %1: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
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
