// The colours a professional tool strip renderer draws with: 56 named
// colours, each a virtual getter, so that a scheme overrides what it changes.
// The base table derives every colour from a QPalette (the application's by
// default) by one blend table, kept in professional_color_table.cpp: each
// colour is a mix of two palette roles of the active group.
#pragma once

#include <QColor>
#include <QPalette>
#include <array>

// X(Name) for each colour, in alphabetical order.
#define KARVOLIN_PROFESSIONAL_COLORS(X) \
    X(ButtonCheckedGradientBegin) \
    X(ButtonCheckedGradientEnd) \
    X(ButtonCheckedGradientMiddle) \
    X(ButtonCheckedHighlight) \
    X(ButtonCheckedHighlightBorder) \
    X(ButtonPressedBorder) \
    X(ButtonPressedGradientBegin) \
    X(ButtonPressedGradientEnd) \
    X(ButtonPressedGradientMiddle) \
    X(ButtonPressedHighlight) \
    X(ButtonPressedHighlightBorder) \
    X(ButtonSelectedBorder) \
    X(ButtonSelectedGradientBegin) \
    X(ButtonSelectedGradientEnd) \
    X(ButtonSelectedGradientMiddle) \
    X(ButtonSelectedHighlight) \
    X(ButtonSelectedHighlightBorder) \
    X(CheckBackground) \
    X(CheckPressedBackground) \
    X(CheckSelectedBackground) \
    X(GripDark) \
    X(GripLight) \
    X(ImageMarginGradientBegin) \
    X(ImageMarginGradientEnd) \
    X(ImageMarginGradientMiddle) \
    X(ImageMarginRevealedGradientBegin) \
    X(ImageMarginRevealedGradientEnd) \
    X(ImageMarginRevealedGradientMiddle) \
    X(MenuBorder) \
    X(MenuItemBorder) \
    X(MenuItemPressedGradientBegin) \
    X(MenuItemPressedGradientEnd) \
    X(MenuItemPressedGradientMiddle) \
    X(MenuItemSelected) \
    X(MenuItemSelectedGradientBegin) \
    X(MenuItemSelectedGradientEnd) \
    X(MenuStripGradientBegin) \
    X(MenuStripGradientEnd) \
    X(OverflowButtonGradientBegin) \
    X(OverflowButtonGradientEnd) \
    X(OverflowButtonGradientMiddle) \
    X(RaftingContainerGradientBegin) \
    X(RaftingContainerGradientEnd) \
    X(SeparatorDark) \
    X(SeparatorLight) \
    X(StatusStripGradientBegin) \
    X(StatusStripGradientEnd) \
    X(ToolStripBorder) \
    X(ToolStripContentPanelGradientBegin) \
    X(ToolStripContentPanelGradientEnd) \
    X(ToolStripDropDownBackground) \
    X(ToolStripGradientBegin) \
    X(ToolStripGradientEnd) \
    X(ToolStripGradientMiddle) \
    X(ToolStripPanelGradientBegin) \
    X(ToolStripPanelGradientEnd)

namespace karvolin::windows::forms {

enum class ProfessionalColor {
#define KARVOLIN_COLOR_ID(name) name,
    KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_ID)
#undef KARVOLIN_COLOR_ID
};

class ProfessionalColorTable {
public:
    static constexpr int kColorCount = 56;

    // Takes the palette's colours now; a later palette change needs a new table.
    ProfessionalColorTable();
    explicit ProfessionalColorTable(const QPalette& palette);
    virtual ~ProfessionalColorTable() = default;

#define KARVOLIN_COLOR_GETTER(name) virtual QColor name() const;
    KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_GETTER)
#undef KARVOLIN_COLOR_GETTER

    // The colour through its virtual getter, so a scheme's override answers.
    QColor Color(ProfessionalColor id) const;
    static const char* Name(ProfessionalColor id);
    // The default of a colour for a palette (the blend table).
    static QColor FromPalette(const QPalette& palette, ProfessionalColor id);

private:
    std::array<QColor, kColorCount> defaults_;
};

}  // namespace karvolin::windows::forms
