/*
 * Turns a palette into a fixed set of default colours and serves them by getter, by id and by
 * name. The constructor runs FromPalette once for each id and stores the results in defaults_; the
 * getters read that array, so the palette is not consulted again. The enum, the blend table and
 * the array share one numbering, set by the macro list in the header and checked here at compile
 * time. Color goes through the virtual getters, while FromPalette gives the plain blend whatever a
 * scheme overrides.
 */
#include "toolkit/skinning/toolstrips/professional_color_table.h"

#include <QGuiApplication>

namespace karvolin::windows::forms {

namespace {

using C = ProfessionalColor;
using R = QPalette::ColorRole;

// A default colour: `percent` of the first role over the rest of the second.
// Selection colours come from Highlight over Base (more of it when pressed
// than when hot), strip and menu faces from Window and Button shaded towards
// Light or Mid, lines from Mid, Dark and Light.
struct Blend {
    // Takes no part in the mixing; it lets BlendsInIdOrder check that the row stands in its place.
    C id;
    R first;
    R second;
    // From 0 to 100. Rows that name one role twice with 100 give that role's colour unmixed.
    int percent;
};

// FromPalette indexes this table by enum value. A new colour needs a name in the header's list, a
// row at the same place here and a higher kColorCount.
constexpr Blend kBlends[] = {
    {C::ButtonCheckedGradientBegin, R::Highlight, R::Base, 15},
    {C::ButtonCheckedGradientEnd, R::Highlight, R::Base, 25},
    {C::ButtonCheckedGradientMiddle, R::Highlight, R::Base, 20},
    {C::ButtonCheckedHighlight, R::Highlight, R::Base, 30},
    {C::ButtonCheckedHighlightBorder, R::Highlight, R::Highlight, 100},
    {C::ButtonPressedBorder, R::Highlight, R::Highlight, 100},
    {C::ButtonPressedGradientBegin, R::Highlight, R::Base, 40},
    {C::ButtonPressedGradientEnd, R::Highlight, R::Base, 50},
    {C::ButtonPressedGradientMiddle, R::Highlight, R::Base, 45},
    {C::ButtonPressedHighlight, R::Highlight, R::Base, 50},
    {C::ButtonPressedHighlightBorder, R::Highlight, R::Highlight, 100},
    {C::ButtonSelectedBorder, R::Highlight, R::Highlight, 100},
    {C::ButtonSelectedGradientBegin, R::Highlight, R::Base, 20},
    {C::ButtonSelectedGradientEnd, R::Highlight, R::Base, 30},
    {C::ButtonSelectedGradientMiddle, R::Highlight, R::Base, 25},
    {C::ButtonSelectedHighlight, R::Highlight, R::Base, 30},
    {C::ButtonSelectedHighlightBorder, R::Highlight, R::Highlight, 100},
    {C::CheckBackground, R::Highlight, R::Base, 20},
    {C::CheckPressedBackground, R::Highlight, R::Base, 50},
    {C::CheckSelectedBackground, R::Highlight, R::Base, 40},
    {C::GripDark, R::Mid, R::Mid, 100},
    {C::GripLight, R::Light, R::Light, 100},
    {C::ImageMarginGradientBegin, R::Window, R::Light, 50},
    {C::ImageMarginGradientEnd, R::Window, R::Mid, 80},
    {C::ImageMarginGradientMiddle, R::Window, R::Window, 100},
    {C::ImageMarginRevealedGradientBegin, R::Window, R::Mid, 90},
    {C::ImageMarginRevealedGradientEnd, R::Window, R::Mid, 70},
    {C::ImageMarginRevealedGradientMiddle, R::Window, R::Mid, 80},
    {C::MenuBorder, R::Dark, R::Dark, 100},
    {C::MenuItemBorder, R::Highlight, R::Highlight, 100},
    {C::MenuItemPressedGradientBegin, R::Window, R::Light, 50},
    {C::MenuItemPressedGradientEnd, R::Window, R::Mid, 80},
    {C::MenuItemPressedGradientMiddle, R::Window, R::Window, 100},
    {C::MenuItemSelected, R::Highlight, R::Base, 25},
    {C::MenuItemSelectedGradientBegin, R::Highlight, R::Base, 20},
    {C::MenuItemSelectedGradientEnd, R::Highlight, R::Base, 30},
    {C::MenuStripGradientBegin, R::Window, R::Window, 100},
    {C::MenuStripGradientEnd, R::Window, R::Light, 50},
    {C::OverflowButtonGradientBegin, R::Button, R::Light, 50},
    {C::OverflowButtonGradientEnd, R::Dark, R::Dark, 100},
    {C::OverflowButtonGradientMiddle, R::Mid, R::Mid, 100},
    {C::RaftingContainerGradientBegin, R::Window, R::Window, 100},
    {C::RaftingContainerGradientEnd, R::Window, R::Light, 50},
    {C::SeparatorDark, R::Mid, R::Mid, 100},
    {C::SeparatorLight, R::Light, R::Light, 100},
    {C::StatusStripGradientBegin, R::Window, R::Window, 100},
    {C::StatusStripGradientEnd, R::Window, R::Light, 50},
    {C::ToolStripBorder, R::Mid, R::Window, 50},
    {C::ToolStripContentPanelGradientBegin, R::Window, R::Window, 100},
    {C::ToolStripContentPanelGradientEnd, R::Window, R::Light, 50},
    {C::ToolStripDropDownBackground, R::Base, R::Base, 100},
    {C::ToolStripGradientBegin, R::Button, R::Light, 50},
    {C::ToolStripGradientEnd, R::Button, R::Mid, 70},
    {C::ToolStripGradientMiddle, R::Button, R::Button, 100},
    {C::ToolStripPanelGradientBegin, R::Window, R::Window, 100},
    {C::ToolStripPanelGradientEnd, R::Window, R::Light, 50},
};
// kColorCount also sizes defaults_ and bounds the loops below, so the row count must match it.
static_assert(std::size(kBlends) == ProfessionalColorTable::kColorCount);

// Two swapped rows would still compile and quietly give each other's colours; this turns such a
// slip into a build error.
constexpr bool BlendsInIdOrder() {
    for (int i = 0; i < ProfessionalColorTable::kColorCount; ++i)
        if (static_cast<int>(kBlends[i].id) != i)
            return false;
    return true;
}
static_assert(BlendsInIdOrder(), "one blend per colour, in the colours' order");

// Adding 50 before the division rounds to the nearest step. With 15 percent of 0 over 255: 0 +
// 21675 + 50 = 21725, which gives 217.
int Mix(int first, int second, int percent) { return (first * percent + second * (100 - percent) + 50) / 100; }

}  // namespace

ProfessionalColorTable::ProfessionalColorTable() : ProfessionalColorTable(QGuiApplication::palette()) {}

// Uses the static FromPalette and not the virtual getters, so a derived scheme's overrides have no
// effect on defaults_.
ProfessionalColorTable::ProfessionalColorTable(const QPalette& palette) {
    for (int i = 0; i < kColorCount; ++i)
        defaults_[i] = FromPalette(palette, static_cast<ProfessionalColor>(i));
}

// The id must be a real enumerator, as it indexes the table without a range check.
QColor ProfessionalColorTable::FromPalette(const QPalette& palette, ProfessionalColor id) {
    const Blend& b = kBlends[static_cast<int>(id)];
    // The group is named outright, so the palette's current group makes no difference.
    const QColor first = palette.color(QPalette::Active, b.first);
    const QColor second = palette.color(QPalette::Active, b.second);
    // Only red, green and blue are mixed, so the result is opaque even if a role has an alpha of
    // its own.
    return QColor(Mix(first.red(), second.red(), b.percent), Mix(first.green(), second.green(), b.percent),
                  Mix(first.blue(), second.blue(), b.percent));
}

// Writes one getter body for each name in the list, with the enum value as its index into
// defaults_.
#define KARVOLIN_COLOR_DEFAULT(name) \
    QColor ProfessionalColorTable::name() const { return defaults_[static_cast<int>(C::name)]; }
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_DEFAULT)
#undef KARVOLIN_COLOR_DEFAULT

QColor ProfessionalColorTable::Color(ProfessionalColor id) const {
    // Calls the getter for the id instead of reading defaults_, which would bypass overrides. The
    // cases come from the same list as the enum, so a new colour gets its case by itself.
    switch (id) {
#define KARVOLIN_COLOR_CASE(name) \
    case C::name:                 \
        return name();
        KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_CASE)
#undef KARVOLIN_COLOR_CASE
    }
    // Reached only by a value cast from outside the enum; the result is then an invalid QColor.
    return {};
}

// The text is the identifier itself, so GripDark gives "GripDark". It is a string literal, which
// the caller must not free.
const char* ProfessionalColorTable::Name(ProfessionalColor id) {
    switch (id) {
#define KARVOLIN_COLOR_NAME(name) \
    case C::name:                 \
        return #name;
        KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_NAME)
#undef KARVOLIN_COLOR_NAME
    }
    return "";
}

}  // namespace karvolin::windows::forms
