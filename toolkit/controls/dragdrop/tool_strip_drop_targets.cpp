#include "toolkit/controls/dragdrop/tool_strip_drop_targets.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QToolBar>

#include "toolkit/controls/toolstrips/tool_strip_helpers.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::windows::forms {

// ---------------------------------------------------------------- ToolStripDropTarget

ToolStripDropTarget::ToolStripDropTarget(QAction* item, std::optional<QString> hoverText,
                                         std::optional<QColor> highlightColor, QObject* parent)
    : QObject(parent), HoverText(std::move(hoverText)), HighlightColor(highlightColor), item_(item) {}

QWidget* ToolStripDropTarget::ItemWidget(QAction* item) {
    if (!item)
        return nullptr;
    for (QObject* owner : item->associatedObjects()) {
        if (auto* bar = qobject_cast<QToolBar*>(owner))
            return bar->widgetForAction(item);
        if (auto* status = qobject_cast<StatusStrip*>(owner))
            return status->WidgetForAction(item);
    }
    return nullptr;
}

void ToolStripDropTarget::Activate() {
    if (active_ || !item_)
        return;
    active_ = true;
    savedText_ = item_->text();
    QWidget* widget = ItemWidget(item_);
    if (widget) {
        savedPalette_ = widget->palette();
        savedAutoFill_ = widget->autoFillBackground();
    }
    if (HighlightColor && widget) {
        QPalette p = widget->palette();
        p.setColor(widget->backgroundRole(), *HighlightColor);
        widget->setPalette(p);
        widget->setAutoFillBackground(true);
    }
    if (HoverText)
        item_->setText(*HoverText);
    OnActivated();
}

void ToolStripDropTarget::Deactivate() {
    if (!active_)
        return;
    active_ = false;
    if (!item_)
        return;
    if (QWidget* widget = ItemWidget(item_)) {
        widget->setPalette(savedPalette_);
        widget->setAutoFillBackground(savedAutoFill_);
    }
    item_->setText(savedText_);
    OnDeactivated();
}

void ToolStripDropTarget::OnActivated() {
    for (QObject* owner : item_->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            menu->setActiveAction(item_);
            return;
        }
    }
    // A tool button looks selected while it has the keyboard focus.
    if (QWidget* widget = ItemWidget(item_))
        widget->setFocus(Qt::TabFocusReason);
}

void ToolStripDropTarget::OnDeactivated() {
    ToolStripHelpers::RefreshEnabled(item_);
}

// ---------------------------------------------------------------- ToolStripDropTargetManager

ToolStripDropTargetManager::ToolStripDropTargetManager(QObject* parent) : QObject(parent) {}

ToolStripDropTargetManager::ToolStripDropTargetManager(QWidget* strip, QObject* parent) : QObject(parent) {
    SetStrip(strip);
}

ToolStripDropTargetManager::~ToolStripDropTargetManager() {
    if (strip_)
        strip_->removeEventFilter(this);
}

void ToolStripDropTargetManager::SetStrip(QWidget* strip) {
    if (strip_.data() == strip)
        return;
    if (strip_)
        strip_->removeEventFilter(this);
    strip_ = strip;
    if (!strip)
        return;
    strip->setAcceptDrops(true);
    strip->installEventFilter(this);
}

ToolStripDropTarget* ToolStripDropTargetManager::AddTarget(QAction* item, std::optional<QString> text,
                                                           std::optional<QColor> color) {
    auto* target = new ToolStripDropTarget(item, std::move(text), color, this);
    Targets.append(target);
    return target;
}

ToolStripDropTarget* ToolStripDropTargetManager::FindTarget(QAction* item) const {
    if (!item)
        return nullptr;
    for (ToolStripDropTarget* t : Targets)
        if (t->Item() == item)
            return t;
    return nullptr;
}

QAction* ToolStripDropTargetManager::ItemAt(const QPoint& point) const {
    if (!strip_)
        return nullptr;
    for (QAction* a : strip_->actions())
        if (a->isVisible() && ToolStripHelpers::ItemBounds(strip_, a).contains(point))
            return a;
    return nullptr;
}

void ToolStripDropTargetManager::DeactivateAll(const ToolStripDropTarget* except) {
    for (ToolStripDropTarget* t : Targets)
        if (t != except)
            t->Deactivate();
}

namespace {
// The one action the strip's answer may be, within what the source offers:
// Qt takes a single action where the platform takes a set.
Qt::DropAction EnterAction(const QDropEvent* e) {
    const Qt::DropActions offered = e->possibleActions();
    const Qt::DropAction proposed = e->proposedAction();
    if ((proposed == Qt::CopyAction || proposed == Qt::MoveAction) && (offered & proposed))
        return proposed;
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    if (offered & Qt::MoveAction)
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

// Over an item with a target the answer is Copy; a source that does not
// offer Copy cannot be answered so.
void Answer(QDropEvent* e, Qt::DropAction action) {
    if (action != Qt::IgnoreAction && (e->possibleActions() & action)) {
        e->setDropAction(action);
        e->accept();
    } else {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    }
}
}  // namespace

bool ToolStripDropTargetManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != strip_.data())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        Answer(e, EnterAction(e));
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Only a source that offers Copy can be answered over a target; for
        // any other the item does not light up for a drop that cannot land.
        ToolStripDropTarget* target = (e->possibleActions() & Qt::CopyAction)
                                          ? FindTarget(ItemAt(e->position().toPoint()))
                                          : nullptr;
        DeactivateAll(target);
        if (target)
            target->Activate();
        Answer(e, target ? Qt::CopyAction : Qt::IgnoreAction);
        // Each move is answered afresh, not for a rectangle.
        return true;
    }
    case QEvent::DragLeave:
        DeactivateAll();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        DeactivateAll();
        ToolStripDropTarget* target = FindTarget(ItemAt(e->position().toPoint()));
        Answer(e, target ? Qt::CopyAction : Qt::IgnoreAction);
        if (target)
            emit target->DragDrop(e);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace karvolin::windows::forms
