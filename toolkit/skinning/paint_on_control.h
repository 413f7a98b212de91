// Controls that can paint themselves onto another surface: a container that
// composites its children itself hands each one its own paint arguments.
#pragma once

#include <QPainter>
#include <QWidget>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

struct PaintEventArgs {
    QPainter& Painter;
    Rectangle ClipRectangle;
};

class IPaintOn {
public:
    virtual ~IPaintOn() = default;
    virtual void PaintOn(PaintEventArgs& e) = 0;
};

// A control whose paint step is OnPaint, run for its own paint events and for
// PaintOn. Its background is transparent unless it paints one.
class PaintOnControl : public QWidget, public IPaintOn {
    Q_OBJECT
public:
    explicit PaintOnControl(QWidget* parent = nullptr);
    void PaintOn(PaintEventArgs& e) override { OnPaint(e); }

protected:
    virtual void OnPaint(PaintEventArgs&) {}
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace karvolin::windows::forms
