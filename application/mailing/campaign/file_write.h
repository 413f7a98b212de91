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
// A save that was killed can leave its temporary file (`path`.XXXXXX)
// behind; each save first removes such leftovers of earlier saves of the
// same file (see RemoveLeftoverTemporaries).
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// While a save writes its temporary file, the file is locked and carries
// this extended attribute; the finished file does not.
inline constexpr char kPartialSaveAttribute[] = "user.pellumo.partial-save";

// Removes the temporary files that killed saves of `path` left: named
// `path`.XXXXXX (six letters or digits), a regular file of this user with
// one link, not locked by a save under way, and marked by the attribute (on
// a file system without extended attributes: with mode 0600, as written).
// A file of that name that is anything else, such as "report.xml.backup"
// of the user's own, stays. Returns how many were removed.
int RemoveLeftoverTemporaries(const QString& path);

// Copies `path` to `path`.bak (replacing an older copy). Empty on success,
// otherwise why not.
QString CopyAside(const QString& path, QString* backupPath);

}  // namespace karvolin::pellumo
