#include "toolkit/skinning/toolstrips/tool_strip_manager.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <stdexcept>

#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strip_system_renderer.h"

namespace karvolin::windows::forms {

namespace {

struct ManagerState {
    std::shared_ptr<ToolStripRenderer> renderer;
    ToolStripRenderMode mode = ToolStripRenderMode::Professional;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

std::shared_ptr<ToolStripRenderer> MakeRenderer(ToolStripRenderMode mode) {
    if (mode == ToolStripRenderMode::System)
        return std::make_shared<ToolStripSystemRenderer>();
    return std::make_shared<ProfessionalToolStripRenderer>();
}

bool IsStrip(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w);
}

}  // namespace

std::shared_ptr<ToolStripRenderer> ToolStripRenderHost::Renderer() const {
    return own_ ? own_ : ToolStripManager::Renderer();
}

void ToolStripRenderHost::SetRenderer(std::shared_ptr<ToolStripRenderer> renderer) {
    own_ = std::move(renderer);
    mode_ = own_ ? ToolStripRenderMode::Custom : ToolStripRenderMode::ManagerRenderMode;
    OnRendererChanged();
}

void ToolStripRenderHost::SetRenderMode(ToolStripRenderMode mode) {
    switch (mode) {
    case ToolStripRenderMode::Custom:
        if (own_)
            mode_ = mode;
        return;
    case ToolStripRenderMode::ManagerRenderMode:
        own_.reset();
        break;
    case ToolStripRenderMode::System:
    case ToolStripRenderMode::Professional:
        own_ = MakeRenderer(mode);
        break;
    }
    mode_ = mode;
    OnRendererChanged();
}

std::shared_ptr<ToolStripRenderer> ToolStripManager::Renderer() {
    ManagerState& s = State();
    if (!s.renderer)
        s.renderer = MakeRenderer(s.mode);
    return s.renderer;
}

void ToolStripManager::SetRenderer(std::shared_ptr<ToolStripRenderer> renderer) {
    ManagerState& s = State();
    if (renderer) {
        s.renderer = std::move(renderer);
        s.mode = ToolStripRenderMode::Custom;
    } else {
        if (s.mode == ToolStripRenderMode::Custom)
            s.mode = ToolStripRenderMode::Professional;
        s.renderer = MakeRenderer(s.mode);
    }
    RepaintStrips();
}

ToolStripRenderMode ToolStripManager::RenderMode() { return State().mode; }

void ToolStripManager::SetRenderMode(ToolStripRenderMode mode) {
    if (mode == ToolStripRenderMode::ManagerRenderMode)
        throw std::invalid_argument("the manager has no manager render mode");
    ManagerState& s = State();
    if (mode == ToolStripRenderMode::Custom) {
        if (!s.renderer)
            s.renderer = MakeRenderer(ToolStripRenderMode::Professional);
        s.mode = mode;
        return;
    }
    s.mode = mode;
    s.renderer = MakeRenderer(mode);
    RepaintStrips();
}

std::shared_ptr<ToolStripRenderer> ToolStripManager::RendererFor(const QWidget* strip) {
    // A menu goes up through the strips that opened it (menu bar, tool bar,
    // parent menu) to the first that holds a renderer of its own.
    const QWidget* w = strip;
    while (w != nullptr && IsStrip(w)) {
        const auto* host = dynamic_cast<const ToolStripRenderHost*>(w);
        if (host != nullptr && host->HasOwnRenderer())
            return host->Renderer();
        if (!qobject_cast<const QMenu*>(w))
            break;
        w = w->parentWidget();
    }
    return Renderer();
}

void ToolStripManager::RepaintStrips() {
    if (qApp == nullptr)
        return;
    for (QWidget* w : QApplication::allWidgets())
        if (IsStrip(w) || qobject_cast<QToolBar*>(w->parentWidget()) || qobject_cast<QStatusBar*>(w->parentWidget()))
            w->update();
}

}  // namespace karvolin::windows::forms
