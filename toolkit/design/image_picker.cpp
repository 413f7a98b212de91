/*
 * Turns a file choice into a QImage in three steps, where an empty path ends early and a failed
 * load warns but still returns the null image.
 */
#include "toolkit/design/image_picker.h"

#include <QObject>
#include <QWidget>

#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"

namespace karvolin::windows::forms {

QImage AskImage(QWidget* owner) {
    const QString path = DialogServices::AskOpenFile(
        QObject::tr("Images|*.png;*.jpg;*.jpeg;*.bmp;*.gif|All files|*.*"), QObject::tr("Choose an image"), {}, owner);
    if (path.isEmpty())
        return {};
    QImage image(path);
    // A cancelled choice never gets here, so it brings no warning.
    if (image.isNull())
        MessageService::Warn(QObject::tr("%1 is not an image that can be read.").arg(path),
                             owner ? owner->windowTitle() : QString(), owner);
    return image;
}

}  // namespace karvolin::windows::forms
