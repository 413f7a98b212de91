/*
 * Keeps the box and its first child in step, whichever of the two changes size. Child events lead
 * to Wrap, which sizes the box from the child; a resize of the box goes the other way and sizes
 * the child. The stored wrapped_ size tells the two directions apart.
 */
#include "toolkit/controls/groupboxes/glow_group_boxes.h"

#include <QChildEvent>
#include <QResizeEvent>

namespace karvolin::windows::forms {

gGlowGroupBox::gGlowGroupBox(QWidget* parent) : QWidget(parent) { decorator_.SetContainer(this); }

gGlowBox::gGlowBox(QWidget* parent) : gGlowGroupBox(parent) {
    SetGlowOnFocus(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize gGlowBox::sizeHint() const {
    const QWidget* child = FirstChild();
    if (!child)
        return {7, 7};
    const QSize own = child->testAttribute(Qt::WA_Resized) ? child->size() : child->sizeHint();
    return own + QSize(7, 7);
}

QWidget* gGlowBox::FirstChild() const {
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.first();
}

void gGlowBox::childEvent(QChildEvent* e) {
    gGlowGroupBox::childEvent(e);
    if (e->type() == QEvent::ChildAdded && e->child()->isWidgetType()) {
        auto* child = static_cast<QWidget*>(e->child());
        // Filters every widget child, since a later one becomes the first when those before it go.
        child->installEventFilter(this);
        if (child == FirstChild())
            Wrap(child);
    }
}

bool gGlowBox::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && watched == FirstChild())
        Wrap(static_cast<QWidget*>(watched));
    return gGlowGroupBox::eventFilter(watched, e);
}

void gGlowBox::Wrap(QWidget* child) {
    // Stored before resize(), which can run resizeEvent at once; that handler compares against it
    // and would otherwise push the size back to the child.
    wrapped_ = child->size() + QSize(7, 7);
    resize(wrapped_);
    updateGeometry();
    child->move(4, 4);
    update();
}

void gGlowBox::resizeEvent(QResizeEvent* e) {
    gGlowGroupBox::resizeEvent(e);
    if (size() == wrapped_ || window() == this || window()->isMinimized())
        return;
    // A 107 x 57 box gives its child 100 x 50; a box under 7 pixels gives 0, not a negative size.
    if (QWidget* child = FirstChild())
        child->resize((size() - QSize(7, 7)).expandedTo(QSize(0, 0)));
}

}  // namespace karvolin::windows::forms
