// A layered window that hosts visual elements and runs drags on their
// behalf: the element is the drag source while the drag runs and hears the
// feedback; an element's invalidation repaints its bounds.
#pragma once

#include "toolkit/controls/elements/visual_element.h"
#include "toolkit/skinning/layered/layered_form.h"

namespace karvolin::windows::forms {

class DragSourceControl;
using DragSourceController = ControlVisualElementController<DragSourceControl>;

class DragSourceControl : public LayeredForm, public IVisualElementContainer {
    Q_OBJECT
public:
    DragSourceControl();
    ~DragSourceControl() override;

    // Elements are the caller's; they are told this form is their container.
    void AddElement(IVisualElement* element);
    DragSourceController& Controller() { return controller_; }
    IVisualElement* DragSource() const { return dragSource_; }

    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) override {
        return RunElementDrag(this, data, allowed, source, &dragSource_);
    }
    void Invalidate(IVisualElement* element) override { update(element->Bounds().toQRect()); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    DragSourceController controller_;
    IVisualElement* dragSource_ = nullptr;
};

}  // namespace karvolin::windows::forms
