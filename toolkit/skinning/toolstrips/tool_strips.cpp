#include "toolkit/skinning/toolstrips/tool_strips.h"

#include <QActionEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include "toolkit/skinning/toolstrips/tool_strip_items.h"

namespace karvolin::windows::forms {

namespace {

// The strip takes the renderer's wishes; a drop-down takes no height
// (heights are for strips, not for menus).
void InitializeStrip(QWidget* strip, ToolStripRenderer& renderer, ToolStripKind kind) {
    ToolStripInitArgs e;
    e.Kind = kind;
    renderer.InitializeStrip(e);
    if (e.Height && kind != ToolStripKind::DropDownMenu)
        strip->setFixedHeight(*e.Height);
    if (e.ForeColor) {
        QPalette p = strip->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            p.setColor(QPalette::Active, role, *e.ForeColor), p.setColor(QPalette::Inactive, role, *e.ForeColor);
        strip->setPalette(p);
    }
    if (e.Padding && kind != ToolStripKind::DropDownMenu)
        strip->setContentsMargins(*e.Padding);
    if (e.GripVisible)
        if (auto* bar = qobject_cast<QToolBar*>(strip))
            bar->setMovable(*e.GripVisible);
    for (QAction* a : strip->actions())
        InitializeToolStripItem(renderer, a, kind);
    strip->update();
}

void SetPopupMode(QToolBar* bar, QAction* action) {
    auto* item = ToolStripItem::From(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (item == nullptr || button == nullptr)
        return;
    if (item->Kind() == ToolStripItemKind::DropDownButton)
        button->setPopupMode(QToolButton::InstantPopup);
    else if (item->Kind() == ToolStripItemKind::SplitButton)
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

}  // namespace

void InitializeToolStripItem(ToolStripRenderer& renderer, QAction* action, ToolStripKind stripKind) {
    auto* item = ToolStripItem::From(action);
    if (item == nullptr)
        return;
    ToolStripItemInitArgs e;
    e.Kind = item->Kind();
    e.OnMenu = stripKind == ToolStripKind::DropDownMenu;
    renderer.InitializeStripItem(e);
    if (e.ForeColor)
        item->SetForeColor(*e.ForeColor);
    if (e.Padding)
        item->SetPadding(*e.Padding);
    if (e.Height)
        item->SetItemHeight(*e.Height);
    if (auto* split = qobject_cast<ToolStripSplitButton*>(item); split && e.DropDownButtonWidth)
        split->SetDropDownButtonWidth(*e.DropDownButtonWidth);
    if (auto* drop = qobject_cast<ToolStripDropDownButton*>(item); drop && e.ShowDropDownArrow)
        drop->SetShowDropDownArrow(*e.ShowDropDownArrow);
    // The items of the item's own menu are menu items of the same renderer.
    if (QMenu* menu = action->menu())
        for (QAction* sub : menu->actions())
            InitializeToolStripItem(renderer, sub, ToolStripKind::DropDownMenu);
}

ToolStrip::ToolStrip(QWidget* parent) : QToolBar(parent) {}

void ToolStrip::PaintOn(QPainter& painter, const QPoint& offset) { render(&painter, offset); }

void ToolStrip::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        SetPopupMode(this, event->action());
        InitializeToolStripItem(*Renderer(), event->action(), ToolStripKind::ToolStrip);
    }
}

void ToolStrip::OnRendererChanged() { InitializeStrip(this, *Renderer(), ToolStripKind::ToolStrip); }

MenuStrip::MenuStrip(QWidget* parent) : QMenuBar(parent) {}

void MenuStrip::PaintOn(QPainter& painter, const QPoint& offset) { render(&painter, offset); }

void MenuStrip::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded)
        InitializeToolStripItem(*Renderer(), event->action(), ToolStripKind::MenuStrip);
}

void MenuStrip::OnRendererChanged() { InitializeStrip(this, *Renderer(), ToolStripKind::MenuStrip); }

ToolStripDropDownMenu::ToolStripDropDownMenu(QWidget* parent) : QMenu(parent) {}

ToolStripDropDownMenu::ToolStripDropDownMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void ToolStripDropDownMenu::PaintOn(QPainter& painter, const QPoint& offset) { render(&painter, offset); }

void ToolStripDropDownMenu::showEvent(QShowEvent* event) {
    // The renderer may come from the strip that opens the menu.
    InitializeStrip(this, *ToolStripManager::RendererFor(this), ToolStripKind::DropDownMenu);
    QMenu::showEvent(event);
}

void ToolStripDropDownMenu::actionEvent(QActionEvent* event) {
    QMenu::actionEvent(event);
    if (event->type() == QEvent::ActionAdded)
        InitializeToolStripItem(*ToolStripManager::RendererFor(this), event->action(), ToolStripKind::DropDownMenu);
}

void ToolStripDropDownMenu::OnRendererChanged() {
    InitializeStrip(this, *ToolStripManager::RendererFor(this), ToolStripKind::DropDownMenu);
}

ContextMenuStrip::ContextMenuStrip(QWidget* parent) : ToolStripDropDownMenu(parent) {}

StatusStrip::StatusStrip(QWidget* parent) : QStatusBar(parent) {}

void StatusStrip::PaintOn(QPainter& painter, const QPoint& offset) { render(&painter, offset); }

QWidget* StatusStrip::WidgetForAction(QAction* action) const { return widgets_.value(action).data(); }

void StatusStrip::actionEvent(QActionEvent* event) {
    QStatusBar::actionEvent(event);
    QAction* action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        if (action->isSeparator())
            return;
        QWidget* shown = nullptr;
        if (auto* host = qobject_cast<QWidgetAction*>(action)) {
            shown = host->requestWidget(this);
        } else {
            auto* button = new QToolButton(this);
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setIconSize(QSize(16, 16));
            shown = button;
        }
        if (shown == nullptr)
            return;
        widgets_.insert(action, shown);
        addWidget(shown);
        shown->show();
        InitializeToolStripItem(*Renderer(), action, ToolStripKind::StatusStrip);
    } else if (event->type() == QEvent::ActionRemoved) {
        QPointer<QWidget> shown = widgets_.take(action);
        if (!shown)
            return;
        removeWidget(shown);
        if (auto* host = qobject_cast<QWidgetAction*>(action))
            host->releaseWidget(shown);
        else
            delete shown.data();
    }
}

void StatusStrip::OnRendererChanged() { InitializeStrip(this, *Renderer(), ToolStripKind::StatusStrip); }

ManagedStatusStrip::ManagedStatusStrip(QWidget* parent) : StatusStrip(parent) {
    SetRenderMode(ToolStripRenderMode::ManagerRenderMode);
}

}  // namespace karvolin::windows::forms
