// What a renderer is told at each drawing step: plain records of the strip
// and the item being drawn, so that a step can be run on any painter (an
// image in tests, a widget in the style) without the widgets themselves.
// Item steps draw in item coordinates: (0, 0) is the item's top-left corner.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPalette>
#include <QString>
#include <optional>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// Drop-downs and context menus are both menus to a renderer.
enum class ToolStripKind { ToolStrip, MenuStrip, StatusStrip, DropDownMenu };

enum class ToolStripItemKind {
    Button,
    DropDownButton,
    SplitButton,
    MenuItem,
    Label,
    StatusLabel,
    Separator,
    OverflowButton,
    ControlHost,
};

enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

enum class ToolStripArrowDirection { Left, Up, Right, Down };

struct ToolStripInfo {
    ToolStripKind Kind = ToolStripKind::ToolStrip;
    Size StripSize;
    bool RightToLeft = false;
    bool Vertical = false;
    QPalette Palette;
    QFont Font;
    // Width of a menu's image margin (the column of images and checks).
    int ImageMarginWidth = 25;

    bool IsMenu() const { return Kind == ToolStripKind::DropDownMenu; }
    Rectangle Bounds() const { return {0, 0, StripSize.Width, StripSize.Height}; }
};

struct ToolStripItemInfo {
    ToolStripItemKind Kind = ToolStripItemKind::Button;
    Size ItemSize;
    bool Enabled = true;
    bool Selected = false;
    bool Pressed = false;
    bool Checked = false;
    forms::CheckState CheckState = forms::CheckState::Unchecked;
    // A button that toggles its checked state when clicked.
    bool CheckOnClick = false;
    // The mouse pointer lies over the item (read from the pointer position).
    bool PointerInside = false;
    // A menu item with a menu of its own (a sub-menu arrow).
    bool HasDropDown = false;
    bool RightToLeft = false;
    // Split buttons: the two parts and their own states, in item coordinates.
    Rectangle ButtonBounds;
    Rectangle DropDownButtonBounds;
    bool ButtonSelected = false;
    bool ButtonPressed = false;
    bool DropDownButtonPressed = false;
    Rectangle ContentRectangle;
    Rectangle ImageRectangle;
    Rectangle TextRectangle;
    QString Text;
    QImage Image;
    QColor ForeColor;
    QFont Font;

    Rectangle Bounds() const { return {0, 0, ItemSize.Width, ItemSize.Height}; }
};

struct ToolStripRenderEventArgs {
    ToolStripRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip)
        : Graphics(g), Strip(strip), AffectedBounds(strip.Bounds()), BackColor(strip.Palette.color(QPalette::Window)) {}
    drawing::Graphics& Graphics;
    const ToolStripInfo& Strip;
    Rectangle AffectedBounds;
    QColor BackColor;
    // Where a drop-down meets its owner item, in the drop-down's coordinates.
    Rectangle ConnectedArea;
};

struct ToolStripGripRenderEventArgs : ToolStripRenderEventArgs {
    using ToolStripRenderEventArgs::ToolStripRenderEventArgs;
    Rectangle GripBounds;
    bool GripVertical = true;
};

struct ToolStripItemRenderEventArgs {
    ToolStripItemRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo& item)
        : Graphics(g), Strip(strip), Item(item) {}
    drawing::Graphics& Graphics;
    const ToolStripInfo& Strip;
    const ToolStripItemInfo& Item;
};

struct ToolStripItemTextRenderEventArgs : ToolStripItemRenderEventArgs {
    ToolStripItemTextRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo& item)
        : ToolStripItemRenderEventArgs(g, strip, item),
          Text(item.Text),
          TextRectangle(item.TextRectangle),
          TextColor(item.ForeColor),
          TextFont(item.Font) {}
    QString Text;
    Rectangle TextRectangle;
    QColor TextColor;
    QFont TextFont;
    // Qt alignment and text flags.
    int TextFormat = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine;
};

struct ToolStripItemImageRenderEventArgs : ToolStripItemRenderEventArgs {
    ToolStripItemImageRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo& item)
        : ToolStripItemRenderEventArgs(g, strip, item), Image(item.Image), ImageRectangle(item.ImageRectangle) {}
    QImage Image;
    Rectangle ImageRectangle;
};

struct ToolStripArrowRenderEventArgs {
    ToolStripArrowRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo* item,
                                  Rectangle arrow, QColor color, ToolStripArrowDirection direction)
        : Graphics(g), Strip(strip), Item(item), ArrowRectangle(arrow), ArrowColor(color), Direction(direction) {}
    drawing::Graphics& Graphics;
    const ToolStripInfo& Strip;
    // None for arrows that belong to no item (scroll buttons).
    const ToolStripItemInfo* Item;
    Rectangle ArrowRectangle;
    QColor ArrowColor;
    ToolStripArrowDirection Direction;
};

struct ToolStripSeparatorRenderEventArgs : ToolStripItemRenderEventArgs {
    ToolStripSeparatorRenderEventArgs(drawing::Graphics& g, const ToolStripInfo& strip, const ToolStripItemInfo& item,
                                      bool vertical)
        : ToolStripItemRenderEventArgs(g, strip, item), Vertical(vertical) {}
    bool Vertical;
};

// Content panels and tool strip panels: the areas that hold strips.
struct ToolStripPanelRenderEventArgs {
    ToolStripPanelRenderEventArgs(drawing::Graphics& g, Rectangle bounds) : Graphics(g), Bounds(bounds) {}
    drawing::Graphics& Graphics;
    Rectangle Bounds;
    bool Handled = false;
};

// What a renderer asks of a strip when it takes it over; unset fields keep
// the strip's own values.
struct ToolStripInitArgs {
    ToolStripKind Kind = ToolStripKind::ToolStrip;
    std::optional<int> Height;
    std::optional<QColor> ForeColor;
    std::optional<QMargins> Padding;
    std::optional<bool> AutoSize;
    std::optional<bool> GripVisible;
};

// What a renderer asks of each item of a strip it takes over.
struct ToolStripItemInitArgs {
    ToolStripItemKind Kind = ToolStripItemKind::Button;
    bool OnMenu = false;
    std::optional<QColor> ForeColor;
    std::optional<QMargins> Padding;
    std::optional<int> Height;
    std::optional<int> DropDownButtonWidth;
    std::optional<bool> ShowDropDownArrow;
};

}  // namespace karvolin::windows::forms
