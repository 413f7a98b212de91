#pragma once
// Screen areas and screen capture.

#include <QImage>
#include <QPoint>
#include <QRect>

class QScreen;

namespace karvolin::windows::forms {

class ScreenHelpers {
public:
    // The rectangle moved (and, when larger, shrunk) to lie within the
    // bounds / working area of the screen that holds most of it.
    static QRect ClipToScreen(const QRect& rectangle);
    static QRect ClipToWorkingArea(const QRect& rectangle);
    // Top-left point that centres size on the working area of the screen
    // under the cursor, never left of or above that area.
    static QPoint CenterOnCursorScreen(const QSize& size);
    // Union of all screen bounds, starting from an empty rectangle at the origin.
    static QRect AllScreensBounds();
    // Bounds restored from stored settings: kept when they meet a screen's
    // working area, otherwise moved onto the working area of the nearest
    // screen (a screen that was unplugged must not leave a window unreachable).
    static QRect EnsureOnScreen(const QRect& bounds);

    static QImage CaptureScreen(const QRect& rectangle);
    static QImage CaptureScreen(QScreen* screen);
    static QImage CaptureAllScreens();

    // The fitting step: rectangle moved into area, shrunk to it when larger.
    static QRect FitInto(const QRect& rectangle, const QRect& area);
};

}  // namespace karvolin::windows::forms
