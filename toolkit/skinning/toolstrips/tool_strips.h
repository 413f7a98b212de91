// The strips: a tool bar, a menu bar, a drop-down (and context) menu and a
// status bar that can each hold a renderer of their own. Without one they are
// drawn by the manager's renderer, as every other strip of the application.
// Taking a renderer applies its wishes for the strip (height, text colour,
// padding, grip) and for each item.
#pragma once

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "toolkit/skinning/toolstrips/tool_strip_manager.h"

class QPainter;

namespace karvolin::windows::forms {

class ToolStrip : public QToolBar, public ToolStripRenderHost {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::forms::ToolStripRenderModes::Mode renderMode READ RenderMode WRITE SetRenderMode)
    Q_PROPERTY(bool gripVisible READ GripVisible WRITE SetGripVisible)
public:
    explicit ToolStrip(QWidget* parent = nullptr);
    bool GripVisible() const { return isMovable(); }
    void SetGripVisible(bool on) { setMovable(on); }
    // Paints the strip onto another surface at offset.
    void PaintOn(QPainter& painter, const QPoint& offset = {});

protected:
    void actionEvent(QActionEvent* event) override;
    void OnRendererChanged() override;
};

class MenuStrip : public QMenuBar, public ToolStripRenderHost {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::forms::ToolStripRenderModes::Mode renderMode READ RenderMode WRITE SetRenderMode)
public:
    explicit MenuStrip(QWidget* parent = nullptr);
    void PaintOn(QPainter& painter, const QPoint& offset = {});

protected:
    void actionEvent(QActionEvent* event) override;
    void OnRendererChanged() override;
};

// A drop-down menu: of an item of another strip (then it takes that strip's
// renderer unless it has its own), or on its own as a context menu.
class ToolStripDropDownMenu : public QMenu, public ToolStripRenderHost {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::forms::ToolStripRenderModes::Mode renderMode READ RenderMode WRITE SetRenderMode)
public:
    explicit ToolStripDropDownMenu(QWidget* parent = nullptr);
    explicit ToolStripDropDownMenu(const QString& title, QWidget* parent = nullptr);
    void PaintOn(QPainter& painter, const QPoint& offset = {});

protected:
    void showEvent(QShowEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void OnRendererChanged() override;
};

class ContextMenuStrip : public ToolStripDropDownMenu {
    Q_OBJECT
public:
    explicit ContextMenuStrip(QWidget* parent = nullptr);
};

// A status bar whose actions (status labels and other items) show as
// items of the strip, left to right, after the widgets added to it.
class StatusStrip : public QStatusBar, public ToolStripRenderHost {
    Q_OBJECT
    Q_PROPERTY(karvolin::windows::forms::ToolStripRenderModes::Mode renderMode READ RenderMode WRITE SetRenderMode)
public:
    explicit StatusStrip(QWidget* parent = nullptr);
    void PaintOn(QPainter& painter, const QPoint& offset = {});
    // The widget that shows an action of the strip.
    QWidget* WidgetForAction(QAction* action) const;

protected:
    void actionEvent(QActionEvent* event) override;
    void OnRendererChanged() override;

private:
    // The widget of each action: a flat button, or a hosted control.
    QHash<QAction*, QPointer<QWidget>> widgets_;
};

// A status strip always drawn by the renderer the manager shares.
class ManagedStatusStrip : public StatusStrip {
    Q_OBJECT
public:
    explicit ManagedStatusStrip(QWidget* parent = nullptr);
};

// Applies the renderer's wishes for one item of a strip of the given kind.
void InitializeToolStripItem(ToolStripRenderer& renderer, QAction* action, ToolStripKind stripKind);

}  // namespace karvolin::windows::forms
