#include "toolkit/skinning/toolstrips/tool_strip_system_renderer.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace karvolin::windows::forms {

namespace {

// One Fusion style for every system renderer of the process, owned by the
// application object so that it goes with it.
QStyle* SharedFusion() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (style && qApp)
            style->setParent(qApp);
    }
    return style.data();
}

QStyle::State ItemState(const ToolStripItemInfo& item) {
    QStyle::State s = QStyle::State_None;
    if (item.Enabled)
        s |= QStyle::State_Enabled;
    if (item.Selected)
        s |= QStyle::State_MouseOver | QStyle::State_Selected;
    if (item.Pressed)
        s |= QStyle::State_Sunken;
    if (item.Checked)
        s |= QStyle::State_On;
    return s;
}

template <typename Option>
void Init(Option& o, const ToolStripInfo& strip, const Rectangle& r, QStyle::State state) {
    o.rect = r.toQRect();
    o.palette = strip.Palette;
    o.state = state;
    o.direction = strip.RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    o.fontMetrics = QFontMetrics(strip.Font);
}

}  // namespace

ToolStripSystemRenderer::ToolStripSystemRenderer(QStyle* style) : style_(style) {}

QStyle* ToolStripSystemRenderer::Style() const { return style_ ? style_.data() : SharedFusion(); }

void ToolStripSystemRenderer::DrawToolButtonPanel(Graphics& g, const ToolStripInfo& strip,
                                                  const ToolStripItemInfo& item, const Rectangle& r) {
    if (r.HasNoArea() || !(item.Selected || item.Pressed || item.Checked))
        return;
    QStyleOptionToolButton o;
    Init(o, strip, r, ItemState(item) | QStyle::State_AutoRaise | QStyle::State_Raised);
    Style()->drawPrimitive(QStyle::PE_PanelButtonTool, &o, &g.painter());
}

void ToolStripSystemRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    if (e.ArrowRectangle.HasNoArea())
        return;
    QStyleOption o;
    const bool enabled = e.Item == nullptr || e.Item->Enabled;
    Init(o, e.Strip, e.ArrowRectangle, enabled ? QStyle::State_Enabled : QStyle::State_None);
    o.palette.setColor(QPalette::ButtonText, e.ArrowColor);
    o.palette.setColor(QPalette::WindowText, e.ArrowColor);
    QStyle::PrimitiveElement pe = QStyle::PE_IndicatorArrowDown;
    switch (e.Direction) {
    case ToolStripArrowDirection::Left:
        pe = QStyle::PE_IndicatorArrowLeft;
        break;
    case ToolStripArrowDirection::Up:
        pe = QStyle::PE_IndicatorArrowUp;
        break;
    case ToolStripArrowDirection::Right:
        pe = QStyle::PE_IndicatorArrowRight;
        break;
    case ToolStripArrowDirection::Down:
        break;
    }
    Style()->drawPrimitive(pe, &o, &e.Graphics.painter());
}

void ToolStripSystemRenderer::OnRenderButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawToolButtonPanel(e.Graphics, e.Strip, e.Item, e.Item.Bounds());
}

void ToolStripSystemRenderer::OnRenderDropDownButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawToolButtonPanel(e.Graphics, e.Strip, e.Item, e.Item.Bounds());
}

void ToolStripSystemRenderer::OnRenderSplitButtonBackground(ToolStripItemRenderEventArgs& e) {
    const ToolStripItemInfo& item = e.Item;
    if (item.Selected || item.Pressed || item.ButtonPressed || item.DropDownButtonPressed) {
        ToolStripItemInfo button = item;
        button.Pressed = item.ButtonPressed;
        DrawToolButtonPanel(e.Graphics, e.Strip, button, item.ButtonBounds);
        ToolStripItemInfo dropDown = item;
        dropDown.Pressed = item.DropDownButtonPressed;
        DrawToolButtonPanel(e.Graphics, e.Strip, dropDown, item.DropDownButtonBounds);
    }
    ToolStripArrowRenderEventArgs arrow(e.Graphics, e.Strip, &item, item.DropDownButtonBounds, item.ForeColor,
                                        ToolStripArrowDirection::Down);
    DrawArrow(arrow);
}

void ToolStripSystemRenderer::OnRenderOverflowButtonBackground(ToolStripItemRenderEventArgs& e) {
    DrawToolButtonPanel(e.Graphics, e.Strip, e.Item, e.Item.Bounds());
}

void ToolStripSystemRenderer::OnRenderItemBackground(ToolStripItemRenderEventArgs& e) {
    DrawToolButtonPanel(e.Graphics, e.Strip, e.Item, e.Item.Bounds());
}

void ToolStripSystemRenderer::OnRenderGrip(ToolStripGripRenderEventArgs& e) {
    if (e.GripBounds.HasNoArea())
        return;
    QStyleOption o;
    Init(o, e.Strip, e.GripBounds, QStyle::State_Enabled | (e.GripVertical ? QStyle::State_Horizontal
                                                                           : QStyle::State_None));
    Style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &o, &e.Graphics.painter());
}

void ToolStripSystemRenderer::OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) {
    const Rectangle r = e.ImageRectangle.Inflated(1, 1);
    if (r.HasNoArea())
        return;
    if (!e.Image.isNull() && e.Image.cacheKey() != CheckMarkImage().cacheKey() &&
        e.Image.cacheKey() != IndeterminateMarkImage().cacheKey()) {
        // An item with an image of its own: a sunken frame around it.
        QStyleOptionFrame o;
        Init(o, e.Strip, r, QStyle::State_Enabled | QStyle::State_Sunken);
        o.lineWidth = 1;
        Style()->drawPrimitive(QStyle::PE_FrameButtonTool, &o, &e.Graphics.painter());
        ToolStripRenderer::OnRenderItemCheck(e);
        return;
    }
    QStyleOptionMenuItem o;
    Init(o, e.Strip, r, ItemState(e.Item) | QStyle::State_On);
    o.checkType = e.Item.CheckState == CheckState::Indeterminate ? QStyleOptionMenuItem::Exclusive
                                                                  : QStyleOptionMenuItem::NonExclusive;
    o.checked = true;
    Style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &o, &e.Graphics.painter());
}

void ToolStripSystemRenderer::OnRenderMenuItemBackground(ToolStripItemRenderEventArgs& e) {
    const Rectangle r = e.Item.Bounds();
    if (r.HasNoArea() || !(e.Item.Selected || e.Item.Pressed))
        return;
    QStyleOptionMenuItem o;
    Init(o, e.Strip, r, ItemState(e.Item));
    if (e.Strip.Kind == ToolStripKind::MenuStrip) {
        o.menuItemType = QStyleOptionMenuItem::Normal;
        o.state |= QStyle::State_Selected;
        if (e.Item.Pressed)
            o.state |= QStyle::State_Sunken;
        Style()->drawControl(QStyle::CE_MenuBarItem, &o, &e.Graphics.painter());
    } else if (e.Item.Enabled) {
        // The style's highlight colour, as it shows a selected menu row.
        e.Graphics.FillRectangle(e.Strip.Palette.color(QPalette::Highlight), RectangleF(r));
    }
}

void ToolStripSystemRenderer::OnRenderSeparator(ToolStripSeparatorRenderEventArgs& e) {
    const Rectangle r = e.Item.Bounds();
    if (r.HasNoArea())
        return;
    if (e.Strip.IsMenu()) {
        QStyleOptionMenuItem o;
        Init(o, e.Strip, r, QStyle::State_Enabled);
        o.menuItemType = QStyleOptionMenuItem::Separator;
        Style()->drawControl(QStyle::CE_MenuItem, &o, &e.Graphics.painter());
        return;
    }
    QStyleOption o;
    Init(o, e.Strip, r, QStyle::State_Enabled | (e.Vertical ? QStyle::State_Horizontal : QStyle::State_None));
    Style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &o, &e.Graphics.painter());
}

void ToolStripSystemRenderer::OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) {
    if (e.AffectedBounds.HasNoArea())
        return;
    QStyleOptionSizeGrip o;
    Init(o, e.Strip, e.AffectedBounds, QStyle::State_Enabled);
    o.corner = e.Strip.RightToLeft ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
    Style()->drawControl(QStyle::CE_SizeGrip, &o, &e.Graphics.painter());
}

void ToolStripSystemRenderer::OnRenderToolStripBackground(ToolStripRenderEventArgs& e) {
    const Rectangle r = e.Strip.Bounds();
    if (r.HasNoArea())
        return;
    QPainter& p = e.Graphics.painter();
    switch (e.Strip.Kind) {
    case ToolStripKind::DropDownMenu: {
        QStyleOptionMenuItem o;
        Init(o, e.Strip, r, QStyle::State_Enabled);
        Style()->drawPrimitive(QStyle::PE_PanelMenu, &o, &p);
        break;
    }
    case ToolStripKind::MenuStrip: {
        QStyleOptionMenuItem o;
        Init(o, e.Strip, r, QStyle::State_Enabled);
        o.menuItemType = QStyleOptionMenuItem::EmptyArea;
        Style()->drawControl(QStyle::CE_MenuBarEmptyArea, &o, &p);
        break;
    }
    case ToolStripKind::StatusStrip:
        e.Graphics.FillRectangle(e.BackColor, RectangleF(r));
        break;
    case ToolStripKind::ToolStrip: {
        QStyleOptionToolBar o;
        Init(o, e.Strip, r, QStyle::State_Enabled | (e.Strip.Vertical ? QStyle::State_None
                                                                     : QStyle::State_Horizontal));
        o.toolBarArea = Qt::TopToolBarArea;
        o.positionOfLine = QStyleOptionToolBar::OnlyOne;
        o.positionWithinLine = QStyleOptionToolBar::OnlyOne;
        e.Graphics.FillRectangle(e.BackColor, RectangleF(r));
        Style()->drawControl(QStyle::CE_ToolBar, &o, &p);
        break;
    }
    }
}

void ToolStripSystemRenderer::OnRenderToolStripBorder(ToolStripRenderEventArgs& e) {
    if (!e.Strip.IsMenu())
        return;
    QStyleOptionFrame o;
    Init(o, e.Strip, e.Strip.Bounds(), QStyle::State_Enabled);
    o.lineWidth = 1;
    Style()->drawPrimitive(QStyle::PE_FrameMenu, &o, &e.Graphics.painter());
}

}  // namespace karvolin::windows::forms
