// The process-wide renderer of strips, and where a strip finds its own.
// Every strip that takes no renderer of its own (the application's menus,
// context menus, tool bars and status bars) is drawn by the manager's, which
// is the professional renderer with the palette defaults unless changed.
#pragma once

#include <QObject>
#include <memory>

#include "toolkit/skinning/toolstrips/tool_strip_renderer.h"

class QWidget;

namespace karvolin::windows::forms {

class ToolStripRenderModes {
    Q_GADGET
public:
    enum class Mode { Custom = 0, System = 1, Professional = 2, ManagerRenderMode = 3 };
    Q_ENUM(Mode)
};
using ToolStripRenderMode = ToolStripRenderModes::Mode;

// A strip that can hold a renderer of its own. Mixed into the strip widgets.
class ToolStripRenderHost {
public:
    virtual ~ToolStripRenderHost() = default;

    // The renderer that draws this strip: its own, or the manager's.
    std::shared_ptr<ToolStripRenderer> Renderer() const;
    // Null returns the strip to the manager's renderer.
    void SetRenderer(std::shared_ptr<ToolStripRenderer> renderer);
    ToolStripRenderMode RenderMode() const { return mode_; }
    // System and Professional make a new renderer of that kind; Custom
    // without a renderer set keeps the current one.
    void SetRenderMode(ToolStripRenderMode mode);
    bool HasOwnRenderer() const { return own_ != nullptr; }
    // A strip that paints its own face and frame; the renderer paints only
    // its items.
    virtual bool PaintsOwnBackground() const { return false; }

protected:
    // The strip takes the renderer's wishes and repaints.
    virtual void OnRendererChanged() {}

private:
    std::shared_ptr<ToolStripRenderer> own_;
    ToolStripRenderMode mode_ = ToolStripRenderMode::ManagerRenderMode;
};

class ToolStripManager {
public:
    // The process renderer; made on first use (the professional renderer
    // over the application palette).
    static std::shared_ptr<ToolStripRenderer> Renderer();
    // Null resets to the default for the render mode. Every strip repaints.
    static void SetRenderer(std::shared_ptr<ToolStripRenderer> renderer);
    // Professional by default; Custom once a renderer was set.
    static ToolStripRenderMode RenderMode();
    // System or Professional make a new process renderer; ManagerRenderMode
    // is not a mode of the manager and is refused (std::invalid_argument).
    static void SetRenderMode(ToolStripRenderMode mode);

    // The renderer of a strip widget: its own when it holds one; a menu
    // without one takes the renderer of the strip that opened it; every other
    // strip the process renderer.
    static std::shared_ptr<ToolStripRenderer> RendererFor(const QWidget* strip);

    // Repaints every strip of the application.
    static void RepaintStrips();
};

}  // namespace karvolin::windows::forms
