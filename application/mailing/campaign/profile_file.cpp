#include "application/mailing/campaign/profile_file.h"

#include "application/mailing/campaign/file_write.h"
#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace karvolin::pellumo {

using karvolin::framework::XmlLoadStatus;
using karvolin::framework::XmlStorage;

namespace {

// Files this process read or wrote as good profiles, by size and time, so
// that a save over them needs no check of the old content.
struct Stamp {
    qint64 size;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};
QMutex knownLock;
QHash<QString, Stamp>& knownGood()
{
    static QHash<QString, Stamp> map;
    return map;
}

Stamp stampOf(const QString& path)
{
    const QFileInfo info(path);
    return Stamp{info.size(), info.lastModified()};
}

void remember(const QString& path)
{
    QMutexLocker lock(&knownLock);
    knownGood().insert(QFileInfo(path).absoluteFilePath(), stampOf(path));
}

bool isKnownGood(const QString& path)
{
    QMutexLocker lock(&knownLock);
    auto it = knownGood().constFind(QFileInfo(path).absoluteFilePath());
    return it != knownGood().constEnd() && *it == stampOf(path);
}

QString statusText(XmlLoadStatus s)
{
    switch (s) {
    case XmlLoadStatus::Missing: return QStringLiteral("the file does not exist");
    case XmlLoadStatus::Unreadable: return QStringLiteral("the file cannot be read");
    case XmlLoadStatus::TooLarge: return QStringLiteral("the file is too large");
    case XmlLoadStatus::Malformed: return QStringLiteral("the file is not a valid profile");
    case XmlLoadStatus::Ok: break;
    }
    return {};
}

}  // namespace

ProfileFile::LoadResult ProfileFile::Load(const QString& path)
{
    LoadResult result;
    auto loaded = XmlStorage::Load<Profile>(path, Profile::XmlMap(), Profile());
    if (!loaded.Ok()) {
        // The storage's message names the file, and the line of a parse error.
        result.Message = loaded.Message.isEmpty()
                             ? QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), statusText(loaded.Status))
                             : loaded.Message;
        return result;
    }
    result.Loaded = std::move(*loaded.Record);
    remember(path);
    return result;
}

ProfileFile::SaveResult ProfileFile::Save(const QString& path, const Profile& profile)
{
    SaveResult result;
    if (QFileInfo::exists(path) && !isKnownGood(path)) {
        auto old = XmlStorage::Load<Profile>(path, Profile::XmlMap(), Profile());
        if (!old.Ok()) {
            const QString why = CopyAside(path, &result.BackupPath);
            if (!why.isEmpty()) {
                result.BackupPath.clear();
                result.Message = QStringLiteral("%1 The profile was not saved over it.").arg(why);
                return result;
            }
        }
    }
    QString error;
    QByteArray doc;
    {
        XmlCleanCount cleaned;
        doc = XmlStorage::Serialize(profile, Profile::XmlMap(), &error);
        result.RemovedCharacters = cleaned.Removed();
    }
    if (doc.isEmpty()) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error);
        return result;
    }
    const FileWriteResult w = WriteFileAtomically(path, doc);
    result.Ok = w.Ok;
    result.Message = w.Message;
    if (w.Ok)
        remember(path);
    return result;
}

}  // namespace karvolin::pellumo
