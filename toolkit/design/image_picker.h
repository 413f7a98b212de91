#pragma once
// Asks for an image file through the dialog services; an unreadable file is
// reported through the message service. A null image when nothing was chosen.
#include <QImage>

class QWidget;

namespace karvolin::windows::forms {

QImage AskImage(QWidget* owner);

}  // namespace karvolin::windows::forms
