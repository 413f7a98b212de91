/*
 * Supplies the colours of six fixed colour tables from one constant grid, with a row for each
 * colour and a column for each scheme. Macros generate the accessors of the six classes, and each
 * accessor calls Resolve with its own table, its column and its colour. Resolve either builds the
 * stored colour or asks the same table for another colour that the cell names. Rows are found by
 * the number of the enumerator, so the grid must keep the order of ProfessionalColor.
 */
#include "toolkit/skinning/toolstrips/fixed_color_tables.h"

namespace karvolin::windows::forms {

namespace {

using C = ProfessionalColor;

// A constant, or the value of another colour of the same table.
struct FixedColor {
    // Components from 0 to 255, the range QColor accepts. They are used only when `same` is false.
    int r, g, b;
    // Tells the two kinds of cell apart. A flag is needed because 0,0,0 is a real colour here, for
    // example in the classic column of ButtonCheckedGradientBegin.
    bool same;
    // The colour to look up instead. In a plain Rgb cell it is merely the zero value and is not
    // read.
    C other;
};
// Both helpers are constexpr, so the whole grid is a compile-time constant and a QColor is made
// only when an accessor is called.
constexpr FixedColor Rgb(int r, int g, int b) { return {r, g, b, false, C{}}; }
// Names a colour, not a position in the grid, so it may point to a row further down:
// CheckPressedBackground refers to CheckSelectedBackground in the row after it. References may
// also be chained, but they must end in an Rgb cell; a circle would have no colour to end on.
constexpr FixedColor Same(C other) { return {0, 0, 0, true, other}; }

// The values are the column numbers of the grid, and kSchemeCount, kept last, is the number of
// columns. A new scheme goes before it and needs a cell in each row. A row that is left short
// still compiles, because the remaining cells are zero-filled, and a zero-filled cell reads as
// plain black.
enum Scheme { kBlue, kOlive, kSilver, kSky, kClassic, kMist, kSchemeCount };

// One row per colour, in the colours' order; columns: blue, olive, silver,
// light blue, classic, pale.
constexpr FixedColor kColors[][kSchemeCount] = {
    {Rgb(255,223,154), Rgb(255,223,154), Rgb(255,223,154), Rgb(255,207,146), Rgb(0,0,0), Rgb(226,229,238)},  // ButtonCheckedGradientBegin
    {Rgb(255,166,76), Rgb(255,166,76), Rgb(255,166,76), Rgb(255,175,73), Rgb(0,0,0), Rgb(226,229,238)},  // ButtonCheckedGradientEnd
    {Rgb(255,195,116), Rgb(255,195,116), Rgb(255,195,116), Rgb(255,189,105), Rgb(0,0,0), Rgb(226,229,238)},  // ButtonCheckedGradientMiddle
    {Rgb(195,211,237), Rgb(223,227,213), Rgb(231,232,235), Rgb(255,255,255), Rgb(184,191,211), Rgb(196,208,229)},  // ButtonCheckedHighlight
    {Rgb(49,106,197), Rgb(147,160,112), Rgb(178,180,191), Rgb(255,255,255), Rgb(10,36,106), Rgb(51,94,168)},  // ButtonCheckedHighlightBorder
    {Rgb(0,0,128), Rgb(63,93,56), Rgb(75,75,111), Rgb(251,140,60), Rgb(10,36,106), Rgb(51,94,168)},  // ButtonPressedBorder
    {Rgb(254,128,62), Rgb(254,128,62), Rgb(254,128,62), Rgb(252,151,61), Rgb(133,146,181), Rgb(153,175,212)},  // ButtonPressedGradientBegin
    {Rgb(255,223,154), Rgb(255,223,154), Rgb(255,223,154), Rgb(255,184,94), Rgb(133,146,181), Rgb(153,175,212)},  // ButtonPressedGradientEnd
    {Rgb(255,177,109), Rgb(255,177,109), Rgb(255,177,109), Rgb(255,171,63), Rgb(133,146,181), Rgb(153,175,212)},  // ButtonPressedGradientMiddle
    {Rgb(150,179,225), Rgb(200,206,182), Rgb(215,216,222), Rgb(255,255,255), Rgb(131,144,179), Rgb(152,173,210)},  // ButtonPressedHighlight
    {Rgb(49,106,197), Rgb(147,160,112), Rgb(178,180,191), Rgb(255,255,255), Rgb(10,36,106), Rgb(51,94,168)},  // ButtonPressedHighlightBorder
    {Rgb(0,0,128), Rgb(63,93,56), Rgb(75,75,111), Rgb(255,189,105), Rgb(10,36,106), Rgb(51,94,168)},  // ButtonSelectedBorder
    {Rgb(255,255,222), Rgb(255,255,222), Rgb(255,255,222), Rgb(255,245,204), Rgb(182,189,210), Rgb(194,207,229)},  // ButtonSelectedGradientBegin
    {Rgb(255,203,136), Rgb(255,203,136), Rgb(255,203,136), Rgb(255,218,117), Rgb(182,189,210), Rgb(194,207,229)},  // ButtonSelectedGradientEnd
    {Rgb(255,225,172), Rgb(255,225,172), Rgb(255,225,172), Rgb(255,230,162), Rgb(182,189,210), Rgb(194,207,229)},  // ButtonSelectedGradientMiddle
    {Rgb(195,211,237), Rgb(223,227,213), Rgb(231,232,235), Rgb(255,255,255), Rgb(184,191,211), Rgb(196,208,229)},  // ButtonSelectedHighlight
    {Rgb(0,0,128), Rgb(63,93,56), Rgb(75,75,111), Rgb(255,255,255), Rgb(10,36,106), Rgb(51,94,168)},  // ButtonSelectedHighlightBorder
    {Rgb(255,192,111), Rgb(255,192,111), Rgb(255,192,111), Rgb(255,171,63), Rgb(10,36,106), Rgb(226,229,238)},  // CheckBackground
    {Rgb(254,128,62), Rgb(254,128,62), Rgb(254,128,62), Same(C::CheckSelectedBackground), Rgb(133,146,181), Rgb(51,94,168)},  // CheckPressedBackground
    {Rgb(254,128,62), Rgb(254,128,62), Rgb(254,128,62), Same(C::ButtonPressedGradientBegin), Rgb(133,146,181), Rgb(51,94,168)},  // CheckSelectedBackground
    {Rgb(39,65,118), Rgb(81,94,51), Rgb(84,84,117), Rgb(111,157,217), Rgb(160,160,160), Rgb(189,188,191)},  // GripDark
    {Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255)},  // GripLight
    {Rgb(227,239,255), Rgb(255,255,237), Rgb(249,249,255), Rgb(233,238,238), Rgb(245,244,242), Rgb(252,252,252)},  // ImageMarginGradientBegin
    {Rgb(123,164,224), Rgb(181,196,143), Rgb(147,145,176), Same(C::ImageMarginGradientBegin), Rgb(212,208,200), Rgb(235,233,237)},  // ImageMarginGradientEnd
    {Rgb(203,225,252), Rgb(206,220,167), Rgb(225,226,236), Same(C::ImageMarginGradientBegin), Rgb(234,232,228), Rgb(245,244,246)},  // ImageMarginGradientMiddle
    {Rgb(203,221,246), Rgb(230,230,209), Rgb(215,215,226), Same(C::ImageMarginGradientBegin), Rgb(238,236,233), Rgb(247,246,248)},  // ImageMarginRevealedGradientBegin
    {Rgb(114,155,215), Rgb(160,177,116), Rgb(118,116,151), Same(C::ImageMarginRevealedGradientBegin), Rgb(216,213,206), Rgb(228,226,230)},  // ImageMarginRevealedGradientEnd
    {Rgb(161,197,249), Rgb(186,201,143), Rgb(184,185,202), Same(C::ImageMarginRevealedGradientBegin), Rgb(225,222,217), Rgb(241,240,242)},  // ImageMarginRevealedGradientMiddle
    {Rgb(0,45,150), Rgb(117,141,94), Rgb(124,124,148), Rgb(101,147,207), Rgb(102,102,102), Rgb(134,133,136)},  // MenuBorder
    {Rgb(0,0,128), Rgb(63,93,56), Rgb(75,75,111), Rgb(255,189,105), Rgb(10,36,106), Rgb(51,94,168)},  // MenuItemBorder
    {Rgb(227,239,255), Rgb(237,240,214), Rgb(232,233,242), Rgb(226,239,255), Rgb(245,244,242), Rgb(252,252,252)},  // MenuItemPressedGradientBegin
    {Rgb(123,164,224), Rgb(181,196,143), Rgb(172,170,194), Rgb(153,191,240), Rgb(234,232,228), Rgb(245,244,246)},  // MenuItemPressedGradientEnd
    {Rgb(161,197,249), Rgb(186,201,143), Rgb(184,185,202), Rgb(190,215,247), Rgb(225,222,217), Rgb(241,240,242)},  // MenuItemPressedGradientMiddle
    {Rgb(255,238,194), Rgb(255,238,194), Rgb(255,238,194), Rgb(255,231,162), Rgb(255,255,255), Rgb(194,207,229)},  // MenuItemSelected
    {Rgb(255,255,222), Rgb(255,255,222), Rgb(255,255,222), Same(C::ButtonSelectedGradientBegin), Rgb(182,189,210), Rgb(194,207,229)},  // MenuItemSelectedGradientBegin
    {Rgb(255,203,136), Rgb(255,203,136), Rgb(255,203,136), Same(C::ButtonSelectedGradientEnd), Rgb(182,189,210), Rgb(194,207,229)},  // MenuItemSelectedGradientEnd
    {Rgb(158,190,245), Rgb(217,217,167), Rgb(215,215,229), Rgb(191,219,255), Rgb(212,208,200), Rgb(235,233,237)},  // MenuStripGradientBegin
    {Rgb(196,218,250), Rgb(242,241,228), Rgb(243,243,247), Same(C::MenuStripGradientBegin), Rgb(246,245,244), Rgb(251,250,251)},  // MenuStripGradientEnd
    {Rgb(127,177,250), Rgb(186,204,150), Rgb(186,185,206), Rgb(215,232,255), Rgb(225,222,217), Rgb(242,242,242)},  // OverflowButtonGradientBegin
    {Rgb(0,53,145), Rgb(96,119,107), Rgb(118,116,146), Rgb(111,157,217), Rgb(128,128,128), Rgb(167,166,170)},  // OverflowButtonGradientEnd
    {Rgb(82,127,208), Rgb(141,160,107), Rgb(156,155,180), Rgb(167,204,251), Rgb(216,213,206), Rgb(224,224,225)},  // OverflowButtonGradientMiddle
    {Rgb(158,190,245), Rgb(217,217,167), Rgb(215,215,229), Rgb(255,255,255), Rgb(212,208,200), Rgb(235,233,237)},  // RaftingContainerGradientBegin
    {Rgb(196,218,250), Rgb(242,241,228), Rgb(243,243,247), Rgb(255,255,255), Rgb(246,245,244), Rgb(251,250,251)},  // RaftingContainerGradientEnd
    {Rgb(106,140,203), Rgb(96,128,88), Rgb(110,109,143), Rgb(154,198,255), Rgb(166,166,166), Rgb(193,193,196)},  // SeparatorDark
    {Rgb(241,249,255), Rgb(244,247,222), Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255), Rgb(255,255,255)},  // SeparatorLight
    {Rgb(158,190,245), Rgb(217,217,167), Rgb(215,215,229), Rgb(215,229,247), Rgb(212,208,200), Rgb(235,233,237)},  // StatusStripGradientBegin
    {Rgb(196,218,250), Rgb(242,241,228), Rgb(243,243,247), Rgb(172,201,238), Rgb(246,245,244), Rgb(251,250,251)},  // StatusStripGradientEnd
    {Rgb(59,97,156), Rgb(96,128,88), Rgb(124,124,148), Rgb(111,157,217), Rgb(219,216,209), Rgb(238,237,240)},  // ToolStripBorder
    {Rgb(158,190,245), Rgb(217,217,167), Rgb(215,215,229), Rgb(215,232,255), Rgb(212,208,200), Rgb(235,233,237)},  // ToolStripContentPanelGradientBegin
    {Rgb(196,218,250), Rgb(242,241,228), Rgb(243,243,247), Rgb(111,157,217), Rgb(246,245,244), Rgb(251,250,251)},  // ToolStripContentPanelGradientEnd
    {Rgb(246,246,246), Rgb(244,244,238), Rgb(253,250,255), Rgb(246,246,246), Rgb(249,248,247), Rgb(252,252,252)},  // ToolStripDropDownBackground
    {Rgb(227,239,255), Rgb(255,255,237), Rgb(249,249,255), Rgb(227,239,255), Rgb(245,244,242), Rgb(252,252,252)},  // ToolStripGradientBegin
    {Rgb(123,164,224), Rgb(181,196,143), Rgb(147,145,176), Rgb(177,211,255), Rgb(212,208,200), Rgb(235,233,237)},  // ToolStripGradientEnd
    {Rgb(203,225,252), Rgb(206,220,167), Rgb(225,226,236), Rgb(218,234,255), Rgb(234,232,228), Rgb(245,244,246)},  // ToolStripGradientMiddle
    {Rgb(158,190,245), Rgb(217,217,167), Rgb(215,215,229), Same(C::MenuStripGradientBegin), Rgb(212,208,200), Rgb(235,233,237)},  // ToolStripPanelGradientBegin
    {Rgb(196,218,250), Rgb(242,241,228), Rgb(243,243,247), Same(C::MenuStripGradientEnd), Rgb(246,245,244), Rgb(251,250,251)},  // ToolStripPanelGradientEnd
};
// Stops the build when a row is missing or surplus. It compares only the number of rows, so two
// rows in swapped order would pass and exchange their colours in all six tables. The names at the
// ends of the rows are comments and are not checked either.
static_assert(std::size(kColors) == ProfessionalColorTable::kColorCount);

// The table is passed along because a Same cell has to be answered by the table that was asked.
// For MenuBorder in the olive column the cell is plain and gives (117,141,94).
QColor Resolve(const ProfessionalColorTable& table, Scheme scheme, C id) {
    // The enumerator's number is used directly as the row, without a bounds check, so id must be
    // one of the real colours. The accessors below guarantee that by passing enumerators by name.
    const FixedColor& c = kColors[static_cast<int>(id)][scheme];
    // In the light blue column CheckPressedBackground leads to CheckSelectedBackground and from
    // there to ButtonPressedGradientBegin, which holds (252,151,61). Changing that one cell
    // therefore changes all three colours.
    return c.same ? table.Color(c.other) : QColor(c.r, c.g, c.b);
}

}  // namespace

// Uses `name` twice, as the accessor and as the enumerator, so the two must be spelled alike. A
// colour name without an enumerator, or an accessor the class does not declare, fails to compile
// instead of returning a wrong colour. The expansion relies on C and Resolve, which exist only in
// this source file.
#define KARVOLIN_FIXED_COLOR_DEFINE(Class, scheme, name) \
    QColor Class::name() const { return Resolve(*this, scheme, C::name); }

// The colour list hands over just a name, so each of these adapters adds the class and the column.
// This is the only place where the two are paired: giving two adapters the same column would
// compile and make both tables look alike.
#define KARVOLIN_FIXED_COLOR_kBlue(name) KARVOLIN_FIXED_COLOR_DEFINE(SkinColorTable, kBlue, name)
#define KARVOLIN_FIXED_COLOR_kOlive(name) KARVOLIN_FIXED_COLOR_DEFINE(Office2003OliveColorTable, kOlive, name)
#define KARVOLIN_FIXED_COLOR_kSilver(name) KARVOLIN_FIXED_COLOR_DEFINE(Office2003SilverColorTable, kSilver, name)
// The column names and class names do not resemble each other here or in the two lines that
// follow, so check the pairing against the Scheme values when editing.
#define KARVOLIN_FIXED_COLOR_kSky(name) KARVOLIN_FIXED_COLOR_DEFINE(Office2007ColorTable, kSky, name)
#define KARVOLIN_FIXED_COLOR_kClassic(name) KARVOLIN_FIXED_COLOR_DEFINE(OfficeClassicColorTable, kClassic, name)
#define KARVOLIN_FIXED_COLOR_kMist(name) KARVOLIN_FIXED_COLOR_DEFINE(OfficeColorTable, kMist, name)

// Each use of the list defines the accessors of one class, one for each colour in it. A colour
// added to the list therefore needs a declaration in all six classes, and a row at the matching
// place in the grid with a cell for each scheme.
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kBlue)
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kOlive)
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kSilver)
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kSky)
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kClassic)
KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_FIXED_COLOR_kMist)

}  // namespace karvolin::windows::forms
