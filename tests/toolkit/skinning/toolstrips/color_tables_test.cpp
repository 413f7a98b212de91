// The fixed colour schemes, the palette defaults and the renderer factory.
#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <typeindex>
#include <typeinfo>

#include "toolkit/skinning/toolstrips/fixed_color_tables.h"
#include "toolkit/skinning/toolstrips/tool_strip_renderer_factory.h"

using namespace karvolin::windows::forms;
using C = ProfessionalColor;

namespace {

// Exclusive upper bound of the colour loops below. They cast 0 to kCount - 1 straight to the enum,
// so the enumerators have to run without gaps from zero.
constexpr int kCount = ProfessionalColorTable::kColorCount;

// An unchecked cast, so callers keep i within 0 to kCount - 1.
C Id(int i) { return static_cast<C>(i); }

// Each of the seven roles set here gets a colour that none of the others has, so an expected value
// in a test identifies the one role it was read from. Two roles sharing a colour would let a table
// read the wrong role unnoticed.
QPalette DistinctPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(200, 100, 0));
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Button, QColor(180, 180, 180));
    p.setColor(QPalette::Light, QColor(240, 240, 240));
    p.setColor(QPalette::Mid, QColor(120, 120, 120));
    p.setColor(QPalette::Dark, QColor(60, 60, 60));
    p.setColor(QPalette::Highlight, QColor(0, 0, 200));
    return p;
}

}  // namespace

// Works on raw integers so that 7 and -1, which have no scheme of their own, can be tried next to
// the values 1 to 6 that do. They must end up with the same plain table as 0.
TEST(ToolStripRendererFactory, EachValueGetsItsSchemeAndOthersThePaletteDefaults) {
    struct Case {
        int value;
        // std::type_index wraps a type_info in something that can be stored and compared, which a
        // table row needs.
        std::type_index table;
    };
    const Case cases[] = {
        {0, typeid(ProfessionalColorTable)},   {1, typeid(SkinColorTable)},
        {2, typeid(Office2003OliveColorTable)}, {3, typeid(Office2003SilverColorTable)},
        {4, typeid(Office2007ColorTable)},      {5, typeid(OfficeClassicColorTable)},
        {6, typeid(OfficeColorTable)},          {7, typeid(ProfessionalColorTable)},
        {-1, typeid(ProfessionalColorTable)},
    };
    const QPalette palette = QApplication::palette();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto renderer = ToolStripRendererFactory::Create(static_cast<ToolStripRendererType>(c.value));
        // ASSERT rather than EXPECT, because the next line dereferences the renderer.
        ASSERT_TRUE(renderer);
        const ProfessionalColorTable& table = renderer->ColorTable();
        // typeid on a reference to a polymorphic object gives its dynamic type, and the match is
        // exact: a class derived from the expected table would fail here.
        EXPECT_EQ(std::type_index(typeid(table)), c.table);
        // Reached by the rows 0, 7 and -1. The type alone does not show which palette the table
        // was built from, so each colour is compared with the one derived from the application
        // palette.
        if (c.table == std::type_index(typeid(ProfessionalColorTable))) {
            for (int i = 0; i < kCount; ++i)
                EXPECT_EQ(table.Color(Id(i)), ProfessionalColorTable::FromPalette(palette, Id(i)))
                    << ProfessionalColorTable::Name(Id(i));
        }
    }
    // No caching: a new renderer over a new table every time.
    const auto a = ToolStripRendererFactory::Create(ToolStripRendererType::Olive);
    // Both renderers are alive during the comparison. Had the first been destroyed already, the
    // allocator could hand out its address again and the check would say nothing.
    const auto b = ToolStripRendererFactory::Create(ToolStripRendererType::Olive);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(&a->ColorTable(), &b->ColorTable());
}

// Spot checks of single constants come first, then a sweep over all colours of the six schemes
// under a palette chosen for the purpose.
TEST(FixedColorTables, ConstantsAndColoursThatFollowAnother) {
    struct Case {
        ToolStripRendererType scheme;
        C colour;
        // Three components give an opaque QColor, and QColor's comparison includes alpha, so a
        // translucent result with the right red, green and blue still fails.
        QColor expected;
    };
    const Case cases[] = {
        {ToolStripRendererType::Blue, C::MenuBorder, {0, 45, 150}},
        {ToolStripRendererType::Blue, C::ButtonPressedBorder, {0, 0, 128}},
        {ToolStripRendererType::Olive, C::ToolStripBorder, {96, 128, 88}},
        {ToolStripRendererType::Silver, C::StatusStripGradientEnd, {243, 243, 247}},
        {ToolStripRendererType::Silver, C::ImageMarginRevealedGradientEnd, {118, 116, 151}},
        {ToolStripRendererType::Sky, C::ButtonCheckedHighlight, {255, 255, 255}},
        {ToolStripRendererType::Sky, C::CheckPressedBackground, {252, 151, 61}},
        {ToolStripRendererType::Sky, C::CheckSelectedBackground, {252, 151, 61}},
        {ToolStripRendererType::Sky, C::ImageMarginRevealedGradientEnd, {233, 238, 238}},
        {ToolStripRendererType::Sky, C::MenuItemSelectedGradientEnd, {255, 218, 117}},
        {ToolStripRendererType::Sky, C::ToolStripPanelGradientEnd, {191, 219, 255}},
        {ToolStripRendererType::Classic, C::ButtonCheckedGradientBegin, {0, 0, 0}},
        {ToolStripRendererType::Classic, C::ButtonCheckedGradientMiddle, {0, 0, 0}},
        {ToolStripRendererType::Classic, C::ButtonCheckedGradientEnd, {0, 0, 0}},
        {ToolStripRendererType::Classic, C::OverflowButtonGradientEnd, {128, 128, 128}},
        {ToolStripRendererType::Mist, C::SeparatorDark, {193, 193, 196}},
        {ToolStripRendererType::Mist, C::SeparatorLight, {255, 255, 255}},
        {ToolStripRendererType::Mist, C::ToolStripPanelGradientEnd, {251, 250, 251}},
    };
    for (const Case& c : cases) {
        const auto renderer = ToolStripRendererFactory::Create(c.scheme);
        EXPECT_EQ(renderer->ColorTable().Color(c.colour), c.expected)
            << static_cast<int>(c.scheme) << " " << ProfessionalColorTable::Name(c.colour);
    }
    // Every colour of every scheme is opaque and comes from the scheme, not
    // from the palette defaults underneath.
    const QPalette saved = QApplication::palette();
    // Set before the default table and the renderers are created, so that both sides of the
    // comparison below are built under the same known palette.
    QApplication::setPalette(DistinctPalette());
    const ProfessionalColorTable defaults;
    for (int s = 1; s <= 6; ++s) {
        const auto renderer = ToolStripRendererFactory::Create(static_cast<ToolStripRendererType>(s));
        // Counts the matches, as each true comparison adds 1. A scheme constant that merely
        // happens to equal the default for the same colour is counted too, so a change to a scheme
        // or to DistinctPalette can break this without any colour being inherited.
        int fromDefaults = 0;
        for (int i = 0; i < kCount; ++i) {
            EXPECT_EQ(renderer->ColorTable().Color(Id(i)).alpha(), 255);
            fromDefaults += renderer->ColorTable().Color(Id(i)) == defaults.Color(Id(i));
        }
        EXPECT_EQ(fromDefaults, 0) << s;
    }
    // The palette belongs to the whole application, and other tests in the process read it. The
    // checks above are EXPECTs, which do not leave the function, so this line is reached even when
    // some of them fail.
    QApplication::setPalette(saved);
}

// Followers have to call the virtual getter of the colour they follow. If they repeated its
// constant, a derived scheme would change one colour and leave its partners behind.
TEST(FixedColorTables, AColourThatFollowsAnotherFollowsItsOverride) {
    // A further scheme derived from one changes the colour that others follow.
    struct Warmer : Office2007ColorTable {
        // Two overrides drive five results: this one both check backgrounds, the next one the menu
        // strip end and both ends of the panel gradient.
        QColor ButtonPressedGradientBegin() const override { return QColor(1, 2, 3); }
        QColor MenuStripGradientBegin() const override { return QColor(4, 5, 6); }
    };
    const Warmer t;
    EXPECT_EQ(t.CheckSelectedBackground(), QColor(1, 2, 3));
    EXPECT_EQ(t.CheckPressedBackground(), QColor(1, 2, 3));
    EXPECT_EQ(t.MenuStripGradientEnd(), QColor(4, 5, 6));
    EXPECT_EQ(t.ToolStripPanelGradientEnd(), QColor(4, 5, 6));
    EXPECT_EQ(t.ToolStripPanelGradientBegin(), QColor(4, 5, 6));
    // The counterpart: a colour that follows neither override keeps the scheme's own constant.
    EXPECT_EQ(t.ImageMarginGradientEnd(), QColor(233, 238, 238));
}

// The palette is passed in, so the application's palette stays untouched. For the pressed
// gradient, half of highlight (0, 0, 200) over base (255, 255, 255) gives 127.5, 127.5 and 227.5,
// rounded up to 128, 128 and 228.
TEST(ProfessionalColorTable, DefaultsComeFromThePalette) {
    const ProfessionalColorTable t(DistinctPalette());
    EXPECT_EQ(t.ButtonSelectedBorder(), QColor(0, 0, 200));
    EXPECT_EQ(t.ToolStripDropDownBackground(), QColor(255, 255, 255));
    EXPECT_EQ(t.MenuBorder(), QColor(60, 60, 60));
    EXPECT_EQ(t.SeparatorLight(), QColor(240, 240, 240));
    EXPECT_EQ(t.ToolStripGradientMiddle(), QColor(180, 180, 180));
    // Half highlight over base when pressed.
    EXPECT_EQ(t.ButtonPressedGradientEnd(), QColor(128, 128, 228));
    // Hot is lighter than pressed, and menu faces follow the window colour.
    EXPECT_GT(t.ButtonSelectedGradientBegin().lightness(), t.ButtonPressedGradientBegin().lightness());
    EXPECT_EQ(t.MenuStripGradientBegin(), QColor(200, 100, 0));

    // Differs from the first palette in the highlight alone. The selected border must change with
    // it, while the menu border, taken from Dark, must stay the same.
    QPalette other = DistinctPalette();
    other.setColor(QPalette::Highlight, QColor(200, 0, 0));
    const ProfessionalColorTable u(other);
    EXPECT_EQ(u.ButtonSelectedBorder(), QColor(200, 0, 0));
    EXPECT_EQ(u.MenuBorder(), t.MenuBorder());

    // A set drops duplicates, so its size reaches kCount only if no two colours share a name.
    std::set<std::string> names;
    for (int i = 0; i < kCount; ++i) {
        names.insert(ProfessionalColorTable::Name(Id(i)));
        EXPECT_EQ(t.Color(Id(i)).alpha(), 255);
    }
    EXPECT_EQ(names.size(), size_t(kCount));
}
