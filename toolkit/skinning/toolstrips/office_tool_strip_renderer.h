// A soft blue renderer for menu strips, menus and status strips, with glossy
// cut-cornered highlights in yellow and orange. It draws fourteen steps of
// its own and leaves the rest to the professional renderer over its table.
#pragma once

#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"

namespace karvolin::windows::forms {

class OfficeRendererColorTable : public ProfessionalColorTable {
public:
    QColor ToolStripDropDownBackground() const override { return {250, 250, 250}; }
    QColor ButtonPressedGradientBegin() const override { return {248, 181, 106}; }
    QColor ButtonPressedGradientMiddle() const override { return {251, 140, 60}; }
    QColor ButtonPressedGradientEnd() const override { return {255, 208, 134}; }
    QColor ButtonSelectedGradientBegin() const override { return {255, 255, 222}; }
    QColor ButtonSelectedGradientMiddle() const override { return {255, 225, 172}; }
    QColor ButtonSelectedGradientEnd() const override { return {255, 203, 136}; }
    QColor ButtonSelectedHighlightBorder() const override { return {121, 153, 194}; }
    QColor MenuItemSelectedGradientBegin() const override { return {255, 213, 103}; }
    QColor MenuItemSelectedGradientEnd() const override { return {255, 228, 145}; }
    QColor CheckBackground() const override { return {255, 227, 149}; }
    QColor GripDark() const override { return {111, 157, 217}; }
    QColor GripLight() const override { return {255, 255, 255}; }
    QColor ImageMarginGradientBegin() const override { return {233, 238, 238}; }
    QColor MenuBorder() const override { return {134, 134, 134}; }
    QColor OverflowButtonGradientBegin() const override { return {167, 204, 251}; }
    QColor OverflowButtonGradientMiddle() const override { return {167, 204, 251}; }
    QColor OverflowButtonGradientEnd() const override { return {101, 147, 207}; }
    QColor MenuStripGradientBegin() const override { return StripFace(); }
    QColor MenuStripGradientEnd() const override { return StripFace(); }
    QColor RaftingContainerGradientBegin() const override { return StripFace(); }
    QColor RaftingContainerGradientEnd() const override { return StripFace(); }
    QColor ToolStripContentPanelGradientEnd() const override { return StripFace(); }
    QColor ToolStripPanelGradientBegin() const override { return StripFace(); }
    QColor ToolStripPanelGradientEnd() const override { return StripFace(); }
    QColor ToolStripContentPanelGradientBegin() const override { return {164, 195, 235}; }
    QColor SeparatorDark() const override { return {154, 198, 255}; }
    QColor SeparatorLight() const override { return {255, 255, 255}; }
    QColor StatusStripGradientBegin() const override { return {215, 229, 247}; }
    QColor StatusStripGradientEnd() const override { return {172, 201, 238}; }
    QColor ToolStripBorder() const override { return {111, 157, 217}; }
    QColor MenuItemPressedGradientBegin() const override { return {227, 239, 255}; }
    QColor ToolStripGradientBegin() const override { return {227, 239, 255}; }
    QColor MenuItemPressedGradientMiddle() const override { return {222, 236, 255}; }
    QColor ToolStripGradientMiddle() const override { return {222, 236, 255}; }
    QColor MenuItemPressedGradientEnd() const override { return {152, 186, 230}; }
    QColor ToolStripGradientEnd() const override { return {152, 186, 230}; }

private:
    static QColor StripFace() { return {191, 219, 255}; }
};

// The ten colours of one item highlight.
struct GradientItemColors {
    QColor OuterTopBegin, OuterTopEnd, OuterBottomBegin, OuterBottomEnd;
    QColor InnerTopBegin, InnerTopEnd, InnerBottomBegin, InnerBottomEnd;
    QColor BorderBegin, BorderEnd;
    GradientItemColors Clone() const { return *this; }
};

class OfficeToolStripRenderer : public ProfessionalToolStripRenderer {
public:
    OfficeToolStripRenderer();

    static const GradientItemColors& SelectedColors();
    static const GradientItemColors& DropDownSelectedColors();
    static const GradientItemColors& DisabledColors();
    static const GradientItemColors& PressedColors();
    static const GradientItemColors& CheckedColors();
    static const GradientItemColors& CheckedSelectedColors();

    static QColor TextColor() { return {21, 66, 139}; }
    static QColor DisabledTextColor() { return {167, 167, 167}; }

    // The octagon of r (less one pixel in width and height) with corners
    // cut by c; the rectangle outline for c = 0.
    static GraphicsPath CreateCutPath(const Rectangle& r, float c);
    // The same over r inset by 1, and over r grown by 1 in width and height.
    static GraphicsPath CreateInsetCutPath(const Rectangle& r, float c);
    static GraphicsPath CreateClipCutPath(const Rectangle& r, float c);
    // The border of a drop-down, open at the top where it meets its owner.
    static GraphicsPath CreateBorderPath(const Rectangle& r, const Rectangle& connected, float c);
    static GraphicsPath CreateArrowPath(bool rightToLeftDropDown, const Rectangle& r,
                                        ToolStripArrowDirection direction);
    static GraphicsPath CreateTickPath(const Rectangle& r);
    static GraphicsPath CreateIndeterminatePath(const Rectangle& r);
    // The check background of an item: the image rectangle grown by 1,
    // reaching from y 1 to the item's height less 1.
    static Rectangle CheckRectangle(const Rectangle& imageRectangle, int itemHeight);
    // Where the sizing grip's squares go (dark square corners), in drawing order.
    static std::vector<Point> GripSquares(const Rectangle& bounds, bool rightToLeft);

    static void DrawGradientItem(Graphics& g, const Rectangle& r, const GradientItemColors& colors);

protected:
    void OnRenderArrow(ToolStripArrowRenderEventArgs& e) override;
    void OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderItemText(ToolStripItemTextRenderEventArgs& e) override;
    void OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripContentPanelBackground(ToolStripPanelRenderEventArgs& e) override;
    void OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderImageMargin(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBorder(ToolStripRenderEventArgs& e) override;

private:
    static void DrawItemFill(Graphics& g, const Rectangle& r, const GradientItemColors& colors);
    static void DrawItemBorder(Graphics& g, const Rectangle& r, const GradientItemColors& colors);
    void DrawContextMenuHeader(Graphics& g, const ToolStripItemInfo& item);
    void DrawSplitParts(Graphics& g, const ToolStripItemInfo& item, const GradientItemColors& button,
                        const GradientItemColors& dropDown, const GradientItemColors& line);
    static void DrawSeparatorLines(Graphics& g, bool vertical, const Rectangle& r, const QColor& light,
                                   const QColor& dark, int indent, bool rightToLeft);
};

// A gradient pen or fill whose colour runs begin -> end -> begin in a bell
// around the focus (0..1), as a blend of the two colours.
ColorBlend SigmaBellBlend(const QColor& begin, const QColor& end, float focus);
// Outlines a path with a brush as pen (honouring the graphics' smoothing).
void DrawPathWithBrush(Graphics& g, const Brush& brush, float width, const GraphicsPath& path);
void DrawLineWithBrush(Graphics& g, const Brush& brush, float width, PointF a, PointF b);

}  // namespace karvolin::windows::forms
