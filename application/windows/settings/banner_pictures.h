// Banner pictures of the settings dialogs. A picture of that name among the
// presentation library's resources wins; until one is there, a small drawing
// of the same subject stands in, so a dialog never shows an empty corner.
#pragma once

#include <QImage>
#include <QString>

namespace karvolin::pellumo::settings {

enum class BannerPicture { Settings, TextList, MailServer };

// "Settings_64", "directory_listing", "mail_server_setting".
QString BannerPictureName(BannerPicture picture);
QImage LoadBannerPicture(BannerPicture picture);

}  // namespace karvolin::pellumo::settings
