#include "toolkit/controls/utilities/buffered_paint_on_control.h"

namespace karvolin::windows::forms {

BufferedPaintOnControl::BufferedPaintOnControl(QWidget* parent) : PaintOnControl(parent) {
    // Painted by the control alone, never over an opaque fill of its own.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_PaintOnScreen, false);
    setAutoFillBackground(false);
}

}  // namespace karvolin::windows::forms
