#include "toolkit/skinning/paint_on_control.h"

#include <QPaintEvent>

namespace karvolin::windows::forms {

PaintOnControl::PaintOnControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
}

void PaintOnControl::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    PaintEventArgs args{p, Rectangle::FromQRect(e->rect())};
    OnPaint(args);
}

}  // namespace karvolin::windows::forms
