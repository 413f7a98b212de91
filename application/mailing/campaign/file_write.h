#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace karvolin::pellumo {

struct FileWriteResult {
    bool Ok = false;
    QString Message;
};

// Writes `bytes` to a temporary file next to `path` and renames it over the
// old file (QSaveFile), so a crash or a full disk never leaves half a file.
// With `permissions` the new file gets exactly those before it appears.
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Copies `path` to `path`.bak (replacing an older copy). Empty on success,
// otherwise why not.
QString CopyAside(const QString& path, QString* backupPath);

}  // namespace karvolin::pellumo
