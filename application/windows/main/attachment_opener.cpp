#include "application/windows/main/attachment_opener.h"

#include "foundation/viewmodel/message_service.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace karvolin::pellumo {

AttachmentOpener::AttachmentOpener()
{
    Launch = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    ConfirmRisky = [](const QString& path) {
        return windows::MessageService::AskQuestion(
            QObject::tr("\"%1\" is a program or a launcher and may run code on this computer.\n"
                        "Open it anyway?")
                .arg(QFileInfo(path).fileName()),
            QObject::tr("Open attachment"));
    };
}

bool AttachmentOpener::IsRisky(const QString& path)
{
    const QFileInfo info(path);
    return info.isExecutable() || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

AttachmentOpener::Outcome AttachmentOpener::Open(const QString& path) const
{
    const QFileInfo info(path);
    // A link is followed to what it names; only a plain file is opened.
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return Outcome::NotAFile;
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || !QFileInfo(target).isFile())
        return Outcome::NotAFile;
    if (IsRisky(target) && !(ConfirmRisky && ConfirmRisky(target)))
        return Outcome::Declined;
    return Launch && Launch(QUrl::fromLocalFile(target)) ? Outcome::Opened : Outcome::Failed;
}

}  // namespace karvolin::pellumo
