#pragma once
// The program's two pictures, painted here: the application icon (one
// 256 x 256 image, 32 bits per pixel) and the splash picture (600 x 360).
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace pellumo {

class Resources {
public:
    static QImage appImage();
    static QIcon app();
    static QPixmap splashscreen();
};

}  // namespace pellumo
