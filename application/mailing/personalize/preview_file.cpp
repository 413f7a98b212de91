#include "application/mailing/personalize/preview_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace karvolin::pellumo {

PreviewFile::~PreviewFile()
{
    DeletePreviewFile();
}

QString PreviewFile::WritePreviewFile(const QString& body, const MessageSender& sender)
{
    DeletePreviewFile();
    const QString text = Personalize(body, sender, nullptr, nullptr);
    const QString folder = folder_.isEmpty() ? QDir::tempPath() : folder_;
    // QTemporaryFile opens with O_CREAT|O_EXCL under a random name that
    // already carries the extension: nothing else can own or redirect it.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("pellumo-preview-XXXXXX.htm")));
    file.setAutoRemove(true);
    if (!file.open()) return {};
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) return {};
    file.setAutoRemove(false);
    previewPath_ = file.fileName();
    file.close();
    return previewPath_;
}

void PreviewFile::DeletePreviewFile()
{
    if (previewPath_.isEmpty()) return;
    QFile::remove(previewPath_);
    previewPath_.clear();
}

}  // namespace karvolin::pellumo
