#pragma once
#include "application/mailing/campaign/profile.h"

#include <QString>

#include <optional>

namespace karvolin::pellumo {

// Reading and writing profile files (root `Fields`).
class ProfileFile {
public:
    struct LoadResult {
        std::optional<Profile> Loaded;  // none when the file cannot be used
        QString Message;                // names the file (and line) on failure
        bool Ok() const { return Loaded.has_value(); }
    };
    struct SaveResult {
        bool Ok = false;
        QString Message;
        QString BackupPath;             // set when an unusable old file was copied aside
        qsizetype RemovedCharacters = 0; // characters XML cannot hold, left out
    };

    static LoadResult Load(const QString& path);
    // Written atomically. An existing file at `path` that is not a readable
    // profile is first copied to <path>.bak; when that copy fails nothing is
    // written.
    static SaveResult Save(const QString& path, const Profile& profile);
};

}  // namespace karvolin::pellumo
