// Six ready-made schemes for the professional renderer. Each overrides every
// colour with a constant; a few colours answer with another colour of the
// same table (through its getter, so a further override is followed).
#pragma once

#include "toolkit/skinning/toolstrips/professional_color_table.h"

namespace karvolin::windows::forms {

#define KARVOLIN_COLOR_OVERRIDE(name) QColor name() const override;
#define KARVOLIN_FIXED_COLOR_TABLE(Class)                     \
    class Class : public ProfessionalColorTable {              \
    public:                                                    \
        KARVOLIN_PROFESSIONAL_COLORS(KARVOLIN_COLOR_OVERRIDE) \
    };

// Blue with orange selections.
KARVOLIN_FIXED_COLOR_TABLE(SkinColorTable)
// Olive green with orange selections.
KARVOLIN_FIXED_COLOR_TABLE(Office2003OliveColorTable)
// Silver with orange selections.
KARVOLIN_FIXED_COLOR_TABLE(Office2003SilverColorTable)
// Light blue with amber selections.
KARVOLIN_FIXED_COLOR_TABLE(Office2007ColorTable)
// Grey faces with dark blue selections.
KARVOLIN_FIXED_COLOR_TABLE(OfficeClassicColorTable)
// Pale faces with light blue selections.
KARVOLIN_FIXED_COLOR_TABLE(OfficeColorTable)

#undef KARVOLIN_FIXED_COLOR_TABLE
#undef KARVOLIN_COLOR_OVERRIDE

}  // namespace karvolin::windows::forms
