#include "platform/widgets/forms/dock_layout.h"

#include <QWidget>
#include <algorithm>

namespace pellumo::platform {

DockAnchorLayout::DockAnchorLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockAnchorLayout::~DockAnchorLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DockAnchorLayout::AddDocked(QWidget* widget, DockStyle dock) {
    addChildWidget(widget);
    Entry e;
    e.item = new QWidgetItem(widget);
    e.dock = dock;
    e.bounds = widget->geometry();
    entries_.append(e);
    invalidate();
}

void DockAnchorLayout::AddAnchored(QWidget* widget, const QRect& bounds, AnchorStyles anchors) {
    addChildWidget(widget);
    Entry e;
    e.item = new QWidgetItem(widget);
    e.anchors = anchors;
    e.bounds = bounds;
    entries_.append(e);
    if (!designSize_.isValid() && parentWidget() != nullptr)
        designSize_ = parentWidget()->size();
    invalidate();
}

DockAnchorLayout::Entry* DockAnchorLayout::Find(QWidget* widget) {
    for (Entry& e : entries_)
        if (e.item->widget() == widget)
            return &e;
    return nullptr;
}

void DockAnchorLayout::SetDock(QWidget* widget, DockStyle dock) {
    if (Entry* e = Find(widget)) {
        e->dock = dock;
        invalidate();
    }
}

void DockAnchorLayout::SetAnchor(QWidget* widget, AnchorStyles anchors) {
    if (Entry* e = Find(widget)) {
        e->anchors = anchors;
        invalidate();
    }
}

void DockAnchorLayout::addItem(QLayoutItem* item) {
    Entry e;
    e.item = item;
    e.bounds = item->geometry();
    if (e.bounds.isEmpty())
        e.bounds = QRect(QPoint(0, 0), item->sizeHint());
    entries_.append(e);
    invalidate();
}

int DockAnchorLayout::count() const { return static_cast<int>(entries_.size()); }

QLayoutItem* DockAnchorLayout::itemAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* DockAnchorLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size())
        return nullptr;
    QLayoutItem* item = entries_.takeAt(index).item;
    invalidate();
    return item;
}

QSize DockAnchorLayout::sizeHint() const {
    if (designSize_.isValid())
        return designSize_;
    QSize s(0, 0);
    for (const Entry& e : entries_)
        s = s.expandedTo(QSize(e.bounds.right() + 1, e.bounds.bottom() + 1));
    return s;
}

QSize DockAnchorLayout::minimumSize() const { return QSize(0, 0); }

QList<QRect> DockAnchorLayout::Arrange(const QRect& rect) const {
    QList<QRect> out;
    out.reserve(entries_.size());
    QRect free = rect;
    const QSize design = designSize_.isValid() ? designSize_ : rect.size();
    const int dw = rect.width() - design.width();
    const int dh = rect.height() - design.height();
    QList<int> fills;
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.item->isEmpty()) {
            out.append(QRect());
            continue;
        }
        QRect r;
        switch (e.dock) {
        case DockStyle::Top: {
            const int h = std::min(e.bounds.height(), std::max(0, free.height()));
            r = QRect(free.left(), free.top(), free.width(), h);
            free.setTop(free.top() + h);
            break;
        }
        case DockStyle::Bottom: {
            const int h = std::min(e.bounds.height(), std::max(0, free.height()));
            r = QRect(free.left(), free.bottom() + 1 - h, free.width(), h);
            free.setBottom(free.bottom() - h);
            break;
        }
        case DockStyle::Left: {
            const int w = std::min(e.bounds.width(), std::max(0, free.width()));
            r = QRect(free.left(), free.top(), w, free.height());
            free.setLeft(free.left() + w);
            break;
        }
        case DockStyle::Right: {
            const int w = std::min(e.bounds.width(), std::max(0, free.width()));
            r = QRect(free.right() + 1 - w, free.top(), w, free.height());
            free.setRight(free.right() - w);
            break;
        }
        case DockStyle::Fill:
            fills.append(i);
            break;
        case DockStyle::None: {
            const QRect b = e.bounds;
            int x = b.x(), w = b.width(), y = b.y(), h = b.height();
            const bool left = e.anchors & AnchorLeft, right = e.anchors & AnchorRight;
            const bool top = e.anchors & AnchorTop, bottom = e.anchors & AnchorBottom;
            if (left && right)
                w = std::max(0, w + dw);
            else if (right)
                x += dw;
            else if (!left)
                x += dw / 2;  // neither edge: keeps its place relative to the centre
            if (top && bottom)
                h = std::max(0, h + dh);
            else if (bottom)
                y += dh;
            else if (!top)
                y += dh / 2;
            r = QRect(rect.x() + x, rect.y() + y, w, h);
            break;
        }
        }
        out.append(r);
    }
    for (int i : fills)
        out[i] = free.isValid() ? free : QRect(free.topLeft(), QSize(0, 0));
    return out;
}

void DockAnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QRect> rects = Arrange(contentsRect());
    for (int i = 0; i < entries_.size(); ++i)
        if (!entries_[i].item->isEmpty())
            entries_[i].item->setGeometry(rects[i]);
}

}  // namespace pellumo::platform
