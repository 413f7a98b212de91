// Renderers with looks of their own: the dark glassy skin renderer, the blue
// banded gradient renderer, a light menu renderer over painters, a light
// strip with blue button highlights, and the rounded glass context menu.
#pragma once

#include <memory>

#include "toolkit/skinning/painters.h"
#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strip_system_renderer.h"
#include "toolkit/skinning/toolstrips/tool_strips.h"

namespace karvolin::windows::forms {

// The colours of the skin renderer; defaults set by the constructor.
struct ToolStripRendererColors {
    ToolStripRendererColors();
    QColor BackgroundBegin, BackgroundEnd, GlossBegin, GlossEnd, StripBorder, BottomGlow, Text;
    QColor ButtonOuterBorder, ButtonInnerBorder, ButtonInnerBorderPressed, ButtonMiddleBorder;
    QColor ButtonGlossBegin, ButtonGlossEnd, ButtonPressedGlossBegin, ButtonPressedGlossEnd, ButtonGlow;
    QColor ArrowGlyph, MenuItemBorder, MenuItemFillBegin, MenuItemFillEnd;
    // Not read by the renderer.
    QColor MenuBackground;
    QColor MenuSeparatorDark, MenuSeparatorLight, SeparatorBegin, SeparatorEnd, MenuText;
    QColor CheckedGlow, CheckedSelectedGlow, CheckedFill, CheckedSelectedFill;
};

class SkinToolStripRenderer : public ToolStripRenderer {
public:
    static constexpr int kStripHeight = 35;
    static constexpr int kMenuItemHeight = 26;

    ToolStripRendererColors Colors;
    bool ShowGloss = true;
    bool ShowBottomGlow = true;
    int StripRadius = 2;
    int ButtonRadius = 2;

    void DrawGlossyButton(Graphics& g, const Rectangle& r, bool selected, bool pressed, bool checked) const;
    void DrawMenuItem(Graphics& g, const Rectangle& r, bool selected, bool onMenuStrip) const;
    // Menu items of this renderer: fixed height 26, text middle-left,
    // their own menus' items likewise.
    static void PrepareMenuItem(QAction* item);
    static GraphicsPath CreateGlowPath(const Rectangle& r);
    // The height of the bottom glow band of a strip.
    static int BottomGlowHeight(int stripHeight);
    // The two characters on the overflow button.
    static QString OverflowGlyph();

protected:
    void Initialize(ToolStripInitArgs& e) override;
    void InitializeItem(ToolStripItemInitArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripBorder(ToolStripRenderEventArgs& e) override;
    void OnRenderItemText(ToolStripItemTextRenderEventArgs& e) override;
    void OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) override;
    void OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderArrow(ToolStripArrowRenderEventArgs& e) override;

private:
    GraphicsPath StripPath(const ToolStripInfo& strip) const;
    void DrawDownArrow(ToolStripItemRenderEventArgs& e, const Rectangle& r);
};

class GradientToolStripRenderer : public ToolStripSystemRenderer {
public:
    static QColor BandTop() { return {127, 166, 191}; }
    static QColor Base() { return {4, 72, 117}; }
    static QColor BandMiddle() { return {57, 117, 156}; }
    static QColor Highlight() { return {255, 255, 255, 150}; }
    static QColor Frame() { return {176, 200, 216, 200}; }
    static QColor Tint() { return {57, 161, 133, 100}; }

protected:
    void Initialize(ToolStripInitArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderToolStripPanelBackground(ToolStripPanelRenderEventArgs& e) override;
};

class PainterMenuRenderer : public ToolStripRenderer {
public:
    PainterMenuRenderer();

protected:
    void Initialize(ToolStripInitArgs& e) override;
    void InitializeItem(ToolStripItemInitArgs& e) override;
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderImageMargin(ToolStripRenderEventArgs& e) override;
    void OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) override;
    void OnRenderArrow(ToolStripArrowRenderEventArgs& e) override;
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;

private:
    std::shared_ptr<GradientPainter> topLevel_;
    std::shared_ptr<BorderedGradientPainter> dropDown_;
};

class ProfessionalButtonRenderer : public ProfessionalToolStripRenderer {
protected:
    void OnRenderToolStripBackground(ToolStripRenderEventArgs& e) override;
    void OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) override;
};

class GlassMenuRenderer : public ProfessionalToolStripRenderer {
public:
    static QColor BaseColor() { return {255, 214, 78}; }
    static QColor BorderColor() { return {196, 177, 118}; }
    // The four colours of a selected item's glass fill.
    static std::array<QColor, 4> GlassColors();
    // Where an item's image goes: as high as the item less 2 on each side,
    // as wide as the image's shape gives; none for an image without pixels.
    static std::optional<Rectangle> ImageRectangle(const Size& item, const QSize& image);

protected:
    void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) override;
    void OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) override;
    void OnRenderToolStripBorder(ToolStripRenderEventArgs&) override {}
};

// A rounded light context menu drawn by the glass menu renderer. It paints
// its own rounded background; the renderer paints the items on it.
class GlassContextMenuStrip : public ContextMenuStrip {
    Q_OBJECT
public:
    static constexpr int kCornerDiameter = 5;
    explicit GlassContextMenuStrip(QWidget* parent = nullptr);
    // The rounded face; nothing when the menu is 5 pixels or less either way.
    static void PaintBackground(Graphics& g, const Size& size);
    bool PaintsOwnBackground() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace karvolin::windows::forms
