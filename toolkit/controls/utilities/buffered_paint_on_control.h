// A paint-on control for painting with see-through parts: everything it
// draws goes to an off-screen buffer first (Qt's backing store) and what it
// leaves unpainted shows its parent.
#pragma once

#include "toolkit/skinning/paint_on_control.h"

namespace karvolin::windows::forms {

class BufferedPaintOnControl : public PaintOnControl {
    Q_OBJECT
public:
    explicit BufferedPaintOnControl(QWidget* parent = nullptr);
};

}  // namespace karvolin::windows::forms
