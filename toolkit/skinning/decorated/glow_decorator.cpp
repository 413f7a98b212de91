/*
 * Paints a soft halo around the focused direct child of a container without subclassing either
 * widget. One event filter on the container follows child changes and adds the glow after its
 * normal painting; filters on the children turn focus changes into container repaints. For deeper
 * levels a decorator is created per child widget, each handling its own children in the same way.
 */
#include "toolkit/skinning/decorated/glow_decorator.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>
#include <cmath>

namespace karvolin::windows::forms {

namespace {

QList<QWidget*> ChildWidgets(QWidget* container) {
    return container ? container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QList<QWidget*>();
}

}  // namespace

GlowDecorator::GlowDecorator() = default;

GlowDecorator::GlowDecorator(QWidget* container) { SetContainer(container); }

GlowDecorator::~GlowDecorator() { SetContainer(nullptr); }

// Detach works on the old container_, so it has to run before the new one is stored.
void GlowDecorator::SetContainer(QWidget* container) {
    if (container == container_)
        return;
    Detach();
    container_ = container;
    Attach();
}

void GlowDecorator::Detach() {
    QWidget* old = container_.data();
    if (!old) {
        children_.clear();
        return;
    }
    old->removeEventFilter(this);
    // Without this, the later destruction of the old container would clear container_ after it
    // already points to a new one.
    disconnect(destroyed_);
    if (glowOnFocus_) {
        for (QWidget* child : ChildWidgets(old))
            Unhook(child);
    }
    for (auto& [child, decorator] : children_)
        decorator->SetContainer(nullptr);
    children_.clear();
    old->update();
}

void GlowDecorator::Attach() {
    QWidget* c = container_.data();
    if (!c)
        return;
    c->installEventFilter(this);
    for (QWidget* child : ChildWidgets(c)) {
        if (glowOnFocus_)
            Hook(child);
        if (includeChildContainers_)
            AddChildDecorator(child);
    }
    destroyed_ = connect(c, &QObject::destroyed, this, [this] {
        // The children are gone with their container: nothing to unhook.
        children_.clear();
        container_ = nullptr;
    });
    c->update();
}

void GlowDecorator::Hook(QWidget* child) {
    child->removeEventFilter(this);
    child->installEventFilter(this);
}

void GlowDecorator::Unhook(QWidget* child) { child->removeEventFilter(this); }

// Both flags are set before SetContainer, so Attach sees them and creates the next level at once;
// the recursion ends at widgets without child widgets. A child already in the map is left as it
// is.
void GlowDecorator::AddChildDecorator(QWidget* child) {
    if (children_.count(child))
        return;
    auto decorator = std::make_unique<GlowDecorator>();
    decorator->SetGlowOnFocus(true);
    decorator->SetIncludeChildContainers(true);
    decorator->SetContainer(child);
    children_.emplace(child, std::move(decorator));
}

void GlowDecorator::DropChildDecorator(QWidget* child) {
    auto it = children_.find(child);
    if (it == children_.end())
        return;
    it->second->SetContainer(nullptr);
    children_.erase(it);
}

GlowDecorator* GlowDecorator::ChildDecorator(QWidget* child) const {
    auto it = children_.find(child);
    return it == children_.end() ? nullptr : it->second.get();
}

void GlowDecorator::SetGlowColor(const QColor& c) {
    glowColor_ = c;
    Repaint();
}

void GlowDecorator::SetGlowOnFocus(bool on) {
    if (on == glowOnFocus_)
        return;
    glowOnFocus_ = on;
    for (QWidget* child : ChildWidgets(container_))
        on ? Hook(child) : Unhook(child);
    Repaint();
}

void GlowDecorator::SetIncludeChildContainers(bool on) {
    if (on == includeChildContainers_)
        return;
    includeChildContainers_ = on;
    for (QWidget* child : ChildWidgets(container_))
        on ? AddChildDecorator(child) : DropChildDecorator(child);
    Repaint();
}

void GlowDecorator::Repaint() {
    if (container_)
        container_->update();
}

// Only a real bool property set to true opts a child out; a string "true" does not count.
bool GlowDecorator::IsEligible(const QWidget* child) {
    if (qobject_cast<const QTabWidget*>(child))
        return false;
    const QVariant skip = child->property(SkipProperty());
    return !(skip.isValid() && skip.typeId() == QMetaType::Bool && skip.toBool());
}

// Eight strokes of widths 1, 3 to 15 lie on one path, and their alpha falls as they widen: 47 at
// width 1, 27 at 7 and 0 at 15. Overlapping makes the glow densest at the path and fading outward.
void GlowDecorator::DrawGlow(QPainter& p, const QRectF& r, const QColor& color) {
    QPainterPath path;
    path.addRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 3, r.height() - 3));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (int w = 1; w <= 15; w += 2) {
        QColor c = color;
        c.setAlpha(int(std::lround(50.0 - 50.0 / 15.0 * w)));
        QPen pen(c, w);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(path);
    }
    p.restore();
}

// Must be called during the container's Paint event, since Qt allows painting on a widget only
// then. A child's geometry is already in container coordinates.
void GlowDecorator::PaintGlow() {
    if (!glowOnFocus_)
        return;
    QPainter p(container_.data());
    for (QWidget* child : ChildWidgets(container_)) {
        if (child->isVisible() && child->hasFocus() && IsEligible(child))
            DrawGlow(p, QRectF(child->geometry()), glowColor_);
    }
}

bool GlowDecorator::eventFilter(QObject* watched, QEvent* e) {
    if (watched == container_) {
        switch (e->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved: {
            QObject* object = static_cast<QChildEvent*>(e)->child();
            // An added child may still be under construction, when qobject_cast to QWidget would
            // fail; this flag is already set.
            if (!object->isWidgetType())
                break;
            auto* child = static_cast<QWidget*>(object);
            if (e->type() == QEvent::ChildAdded) {
                if (glowOnFocus_)
                    Hook(child);
                if (includeChildContainers_)
                    AddChildDecorator(child);
            } else {
                Unhook(child);
                DropChildDecorator(child);
            }
            break;
        }
        case QEvent::Paint: {
            // The container paints first; the glow goes over its surface.
            QWidget* c = container_.data();
            // event() is protected in QWidget but public in QObject, hence the cast. A direct call
            // bypasses event filters, so it does not come back here, and returning true stops Qt
            // from painting the container again over the glow.
            static_cast<QObject*>(c)->event(e);
            PaintGlow();
            return true;
        }
        default:
            break;
        }
        return false;
    }
    // The remaining senders are hooked children. Their halo lies on the container's surface, so
    // gaining or losing focus has to repaint the container.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        Repaint();
    return false;
}

}  // namespace karvolin::windows::forms
