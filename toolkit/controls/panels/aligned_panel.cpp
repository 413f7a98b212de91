#include "toolkit/controls/panels/aligned_panel.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidgetItem>

namespace karvolin::windows::forms {

AlignedLayoutEngine::AlignedLayoutEngine(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignedLayoutEngine::~AlignedLayoutEngine() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AlignedLayoutEngine::SetAlignment(ContentAlignment a) {
    if (a == alignment_)
        return;
    alignment_ = a;
    invalidate();
    if (QWidget* w = parentWidget())
        setGeometry(w->contentsRect());
}

QSize AlignedLayoutEngine::OwnSize(const QWidget* w) {
    return w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

void AlignedLayoutEngine::addItem(QLayoutItem* item) {
    items_.append(item);
    if (QWidget* w = item->widget())
        w->installEventFilter(this);
    invalidate();
}

QLayoutItem* AlignedLayoutEngine::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AlignedLayoutEngine::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    if (QWidget* w = item->widget())
        w->removeEventFilter(this);
    return item;
}

QSize AlignedLayoutEngine::sizeHint() const {
    QSize s(0, 0);
    for (QLayoutItem* item : items_) {
        if (QWidget* w = item->widget(); w && !w->isHidden())
            s = s.expandedTo(OwnSize(w));
    }
    return s;
}

void AlignedLayoutEngine::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    placing_ = true;
    const Rectangle client = Rectangle::FromQRect(r);
    for (QLayoutItem* item : items_) {
        QWidget* w = item->widget();
        if (!w || w->isHidden())
            continue;
        const QSize own = OwnSize(w);
        const Rectangle placed = drawing::AlignRectangle(Size(own.width(), own.height()), client, alignment_);
        w->setGeometry(placed.toQRect());
    }
    placing_ = false;
}

bool AlignedLayoutEngine::eventFilter(QObject* watched, QEvent* e) {
    // A child sized by its owner is placed again at its new size.
    if (!placing_ && e->type() == QEvent::Resize && watched->isWidgetType())
        update();
    return QLayout::eventFilter(watched, e);
}

AlignedPanel::AlignedPanel(QWidget* parent) : QWidget(parent), engine_(new AlignedLayoutEngine(this)) {}

void AlignedPanel::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    if (e->type() == QEvent::ChildAdded && e->child()->isWidgetType())
        engine_->addItem(new QWidgetItem(static_cast<QWidget*>(e->child())));
}

}  // namespace karvolin::windows::forms
