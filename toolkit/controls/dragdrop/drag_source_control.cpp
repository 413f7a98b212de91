#include "toolkit/controls/dragdrop/drag_source_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace karvolin::windows::forms {

DragSourceControl::DragSourceControl() : controller_(this) { setMouseTracking(true); }

DragSourceControl::~DragSourceControl() { controller_.ForgetAll(); }

void DragSourceControl::AddElement(IVisualElement* element) {
    if (element == nullptr)
        return;
    element->SetElementContainer(this);
    controller_.Elements << element;
    update();
}

void DragSourceControl::paintEvent(QPaintEvent* e) {
    LayeredForm::paintEvent(e);
    QPainter p(this);
    controller_.Paint(p);
}

void DragSourceControl::mouseMoveEvent(QMouseEvent* e) { controller_.OnMouseMove(MouseEventArgs::FromQt(*e, true)); }
void DragSourceControl::mousePressEvent(QMouseEvent* e) { controller_.OnMouseDown(MouseEventArgs::FromQt(*e, false)); }
void DragSourceControl::mouseReleaseEvent(QMouseEvent* e) { controller_.OnMouseUp(MouseEventArgs::FromQt(*e, false)); }
void DragSourceControl::leaveEvent(QEvent*) { controller_.OnMouseLeave(EventArgs{}); }

}  // namespace karvolin::windows::forms
