// The renderer of tool strips, menus and status strips: one virtual step per
// part of a strip. The base renderer draws texts, images, plain arrows, check
// images and the sizing grip and leaves every background empty; the renderers
// derived from it fill the steps they change and call the base for the rest.
// The Draw operations are what a strip (or the application style) calls.
#pragma once

#include "toolkit/skinning/toolstrips/tool_strip_render_args.h"

namespace karvolin::windows::forms {

class ToolStripRenderer {
public:
    ToolStripRenderer() = default;
    virtual ~ToolStripRenderer() = default;
    ToolStripRenderer(const ToolStripRenderer&) = delete;
    ToolStripRenderer& operator=(const ToolStripRenderer&) = delete;

    void DrawArrow(ToolStripArrowRenderEventArgs& e) { OnRenderArrow(e); }
    void DrawButtonBackground(ToolStripItemRenderEventArgs& e) { OnRenderButtonBackground(e); }
    void DrawDropDownButtonBackground(ToolStripItemRenderEventArgs& e) { OnRenderDropDownButtonBackground(e); }
    void DrawGrip(ToolStripGripRenderEventArgs& e) { OnRenderGrip(e); }
    void DrawImageMargin(ToolStripRenderEventArgs& e) { OnRenderImageMargin(e); }
    void DrawItemBackground(ToolStripItemRenderEventArgs& e) { OnRenderItemBackground(e); }
    void DrawItemCheck(ToolStripItemImageRenderEventArgs& e) { OnRenderItemCheck(e); }
    void DrawItemImage(ToolStripItemImageRenderEventArgs& e) { OnRenderItemImage(e); }
    void DrawItemText(ToolStripItemTextRenderEventArgs& e) { OnRenderItemText(e); }
    void DrawLabelBackground(ToolStripItemRenderEventArgs& e) { OnRenderLabelBackground(e); }
    void DrawMenuItemBackground(ToolStripItemRenderEventArgs& e) { OnRenderMenuItemBackground(e); }
    void DrawOverflowButtonBackground(ToolStripItemRenderEventArgs& e) { OnRenderOverflowButtonBackground(e); }
    void DrawSeparator(ToolStripSeparatorRenderEventArgs& e) { OnRenderSeparator(e); }
    void DrawSplitButton(ToolStripItemRenderEventArgs& e) { OnRenderSplitButtonBackground(e); }
    void DrawStatusStripSizingGrip(ToolStripRenderEventArgs& e) { OnRenderStatusStripSizingGrip(e); }
    void DrawToolStripBackground(ToolStripRenderEventArgs& e) { OnRenderToolStripBackground(e); }
    void DrawToolStripBorder(ToolStripRenderEventArgs& e) { OnRenderToolStripBorder(e); }
    void DrawToolStripContentPanelBackground(ToolStripPanelRenderEventArgs& e) {
        OnRenderToolStripContentPanelBackground(e);
    }
    void DrawToolStripPanelBackground(ToolStripPanelRenderEventArgs& e) { OnRenderToolStripPanelBackground(e); }

    // Called when a strip takes this renderer, and for each of its items.
    void InitializeStrip(ToolStripInitArgs& e) { Initialize(e); }
    void InitializeStripItem(ToolStripItemInitArgs& e) { InitializeItem(e); }

    // The image as a disabled item shows it: grey and faded.
    static QImage CreateDisabledImage(const QImage& image);
    // The tick image that a checked item without an image of its own shows.
    static const QImage& CheckMarkImage();
    // The mark of an indeterminate item without an image of its own.
    static const QImage& IndeterminateMarkImage();

protected:
    virtual void Initialize(ToolStripInitArgs&) {}
    virtual void InitializeItem(ToolStripItemInitArgs&) {}

    virtual void OnRenderArrow(ToolStripArrowRenderEventArgs& e);
    virtual void OnRenderButtonBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderGrip(ToolStripGripRenderEventArgs&) {}
    virtual void OnRenderImageMargin(ToolStripRenderEventArgs&) {}
    virtual void OnRenderItemBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e);
    virtual void OnRenderItemImage(ToolStripItemImageRenderEventArgs& e);
    virtual void OnRenderItemText(ToolStripItemTextRenderEventArgs& e);
    virtual void OnRenderLabelBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderMenuItemBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderSeparator(ToolStripSeparatorRenderEventArgs&) {}
    virtual void OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs&) {}
    virtual void OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e);
    virtual void OnRenderToolStripBackground(ToolStripRenderEventArgs&) {}
    virtual void OnRenderToolStripBorder(ToolStripRenderEventArgs&) {}
    virtual void OnRenderToolStripContentPanelBackground(ToolStripPanelRenderEventArgs&) {}
    virtual void OnRenderToolStripPanelBackground(ToolStripPanelRenderEventArgs&) {}

    // The plain arrow triangle of r pointing in direction (for steps of
    // derived renderers that draw it in their own colour).
    static std::vector<PointF> ArrowPoints(const Rectangle& r, ToolStripArrowDirection direction);
    // Sizing grip squares: rows of 3, 2 and 1 from the bottom corner, 2 x 2
    // pixels each with a light square one pixel down and right.
    static void DrawGripSquares(Graphics& g, const Rectangle& bounds, bool rightToLeft, const QColor& dark,
                                const QColor& light);
};

}  // namespace karvolin::windows::forms
