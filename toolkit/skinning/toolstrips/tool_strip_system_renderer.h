// The renderer that draws strips with the primitives of a widget style
// (Fusion unless another is given): flat faces in the palette's colours and
// the style's own buttons, frames, separators, arrows and grips.
#pragma once

#include <QPointer>
#include <QStyle>

#include "toolkit/skinning/toolstrips/tool_strip_renderer.h"

namespace karvolin::windows::forms {

class ToolStripSystemRenderer : public ToolStripRenderer {
public:
    // The style must not be the one that calls this renderer (it would call
    // itself); by default a private Fusion style.
    explicit ToolStripSystemRenderer(QStyle* style = nullptr);

    QStyle* Style() const;

protected:
    void OnRenderArrow(ToolStripArrowRenderEventArgs& e) override;
    void OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderGrip(ToolStripGripRenderEventArgs& e) override;
    void OnRenderItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) override;
    void OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBorder(ToolStripRenderEventArgs& e) override;

    // The style's raised tool button face for the item's state.
    void DrawToolButtonPanel(Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo& item,
                             const Rectangle& r);

private:
    QPointer<QStyle> style_;
};

}  // namespace karvolin::windows::forms
