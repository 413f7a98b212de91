#pragma once
// The HTML preview of the body: written to a fresh temporary file that the
// window's browser loads, then deleted.
#include "application/mailing/personalize/personalize.h"

#include <QString>

namespace karvolin::pellumo {

class PreviewFile {
public:
    PreviewFile() = default;
    ~PreviewFile();
    PreviewFile(const PreviewFile&) = delete;
    PreviewFile& operator=(const PreviewFile&) = delete;

    // Fills the sender, reply and date placeholders (recipient ones stay),
    // deletes the previous preview and writes a new one as UTF-8. The file is
    // created exclusively under a new name, so an existing file or link at
    // that name is never followed. Returns the path, or empty when the file
    // cannot be written.
    QString WritePreviewFile(const QString& body, const MessageSender& sender);
    // Deletes the last preview file, when it still exists.
    void DeletePreviewFile();

    const QString& previewPath() const { return previewPath_; }
    // Folder for the files; the platform's temporary folder when empty.
    void setFolder(const QString& folder) { folder_ = folder; }

private:
    QString previewPath_;
    QString folder_;
};

}  // namespace karvolin::pellumo
