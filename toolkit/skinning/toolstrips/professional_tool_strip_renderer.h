// The renderer that draws tool strips, menus and status bars from a colour
// table. It holds its table for as long as it lives; without one it takes the
// palette defaults. Every step draws from the table's colours only.
#pragma once

#include <memory>

#include "toolkit/skinning/toolstrips/professional_color_table.h"
#include "toolkit/skinning/toolstrips/tool_strip_renderer.h"

namespace karvolin::windows::forms {

class ProfessionalToolStripRenderer : public ToolStripRenderer {
public:
    ProfessionalToolStripRenderer();
    explicit ProfessionalToolStripRenderer(std::shared_ptr<const ProfessionalColorTable> table);

    const ProfessionalColorTable& ColorTable() const { return *table_; }
    // Tool strips are drawn with rounded ends unless this is off.
    bool RoundedEdges() const { return roundedEdges_; }
    void SetRoundedEdges(bool on) { roundedEdges_ = on; }

    // A gradient of three colours over r, top to bottom or left to right.
    static void FillGradient(Graphics& g, const Rectangle& r, const QColor& begin, const QColor& middle,
                             const QColor& end, bool vertical);

protected:
    void OnRenderArrow(ToolStripArrowRenderEventArgs& e) override;
    void OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderGrip(ToolStripGripRenderEventArgs& e) override;
    void OnRenderImageMargin(ToolStripRenderEventArgs& e) override;
    void OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderItemText(ToolStripItemTextRenderEventArgs& e) override;
    void OnRenderLabelBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) override;
    void OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBorder(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripContentPanelBackground(ToolStripPanelRenderEventArgs& e) override;
    void OnRenderToolStripPanelBackground(ToolStripPanelRenderEventArgs& e) override;

    // A button face for the item's state (selected, pressed, checked), or
    // nothing; true when something was drawn.
    bool DrawButtonFace(Graphics& g, const Rectangle& r, const ToolStripItemInfo& item);
    // The top of an open drop-down: the owner item drawn in the drop-down's
    // colours, open at the bottom.
    void DrawOpenItem(Graphics& g, const Rectangle& r);

private:
    std::shared_ptr<const ProfessionalColorTable> table_;
    bool roundedEdges_ = true;
};

}  // namespace karvolin::windows::forms
