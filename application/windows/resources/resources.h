#pragma once
// Images of the main window and its dialogs, drawn in code at the sizes they
// are shown at (12 x 12 row images, 16 x 16 tool bar images, 48 x 48 banner
// pictures). Each is made on first use and kept.
#include <QImage>
#include <QList>
#include <QPixmap>

namespace karvolin::pellumo {

class Resources {
public:
    // Recipient row images, index 0 to 6 in this order.
    static QPixmap perlblack12x12();
    static QPixmap perlgreen12x12();
    static QPixmap busy12();
    static QPixmap exclamation12();
    static QPixmap question12();
    static QPixmap information12();
    static QPixmap critical12();
    // The seven row images by number (0 to 6).
    static QList<QPixmap> RowImages();

    // Banner pictures of the dialogs.
    static QImage Settings_64();
    static QImage directory_listing();
    static QImage mail_server_setting();
    static QImage email_to_friend();

    // The main tool bar's images, 16 x 16, indices 0 to 10: new, open, save,
    // start, pause, stop, add recipient, delete, properties, message,
    // settings.
    static QList<QPixmap> ToolbarImages();
    // The attachment strip's add and remove buttons.
    static QPixmap AttachmentAdd();
    static QPixmap AttachmentRemove();
    // The window icon used when the application gave none.
    static QPixmap WindowIcon();
};

}  // namespace karvolin::pellumo
