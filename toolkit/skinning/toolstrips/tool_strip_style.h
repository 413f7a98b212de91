// The application's style: Fusion, except that tool bars, menu bars, menus
// and status bars (and their buttons, items, separators, grips and arrows)
// are drawn by the renderer of their strip, the manager's unless the strip
// holds its own. Each call becomes one or more renderer steps with records
// made from the style option and the widget's action; every step runs
// between a save and a restore of the painter, so it leaves the painter as
// it found it. Widgets that were given a style of their own keep it.
#pragma once

#include <QProxyStyle>

#include "toolkit/skinning/toolstrips/tool_strip_render_args.h"

class QAction;

namespace karvolin::windows::forms {

class ToolStripStyle : public QProxyStyle {
    Q_OBJECT
public:
    ToolStripStyle();

    // Makes this style the application's (once; later calls do nothing).
    // Needs the application object.
    static void InstallApplicationStyle();
    // Whether the application style is one of these.
    static bool IsInstalled();

    // Layout of a menu item in item coordinates, as the steps get it.
    static constexpr int kMenuItemHeight = 22;
    static constexpr int kMenuSeparatorHeight = 7;
    static constexpr int kMenuTextLeft = 33;
    static Rectangle MenuImageRectangle(const Size& item, bool rightToLeft);
    // The strip record of a strip widget (menu, menu bar, tool bar, status bar).
    static ToolStripInfo StripInfo(const QWidget* strip);

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                           const QWidget* w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt = nullptr, const QWidget* w = nullptr) const override;
    void polish(QWidget* w) override;
    using QProxyStyle::polish;

private:
    bool DrawMenuItem(const QStyleOption* opt, QPainter* p, const QWidget* menu) const;
    bool DrawMenuBarItem(const QStyleOption* opt, QPainter* p, const QWidget* bar, bool emptyArea) const;
    bool DrawToolButton(const QStyleOptionComplex* opt, QPainter* p, const QWidget* button) const;
};

}  // namespace karvolin::windows::forms
