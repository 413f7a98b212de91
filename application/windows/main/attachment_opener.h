#pragma once
// Opens an attachment row's file with the desktop's default application.
// The file goes to the desktop as a local file URL (never through a shell),
// only when it is an existing regular file; an executable or a .desktop
// file is opened only after the user said yes.
#include <QString>
#include <QUrl>

#include <functional>

namespace karvolin::pellumo {

class AttachmentOpener {
public:
    enum class Outcome { Opened, NotAFile, Declined, Failed };

    // Hands the URL to the desktop; default QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> Launch;
    // Asks whether to open a file that could run code; default a question
    // through the message service.
    std::function<bool(const QString& path)> ConfirmRisky;

    AttachmentOpener();
    Outcome Open(const QString& path) const;

    // Executable by its mode bits, or a desktop entry.
    static bool IsRisky(const QString& path);
};

}  // namespace karvolin::pellumo
