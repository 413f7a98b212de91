/*
 * Holds a fixed colour table that the tool tip editor uses both to name its list rows and to look
 * up the colours of a chosen row.
 */
#include "toolkit/design/super_tool_tip_presets.h"

namespace karvolin::windows::forms {

const std::vector<SuperToolTipColorPreset>& SuperToolTipColorPresets() {
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // a preset's position is its list row.
    static const std::vector<SuperToolTipColorPreset> presets{
        {QStringLiteral("Ruby"), QColor(43, 0, 0), QColor(168, 0, 0), QColor(255, 155, 155)},
        {QStringLiteral("Berry"), QColor(26, 6, 12), QColor(148, 39, 72), QColor(238, 176, 193)},
        {QStringLiteral("Graphite"), QColor(0, 0, 0), QColor(112, 112, 112), QColor(245, 245, 245)},
        {QStringLiteral("Sapphire"), QColor(12, 35, 148), QColor(63, 94, 239), QColor(245, 245, 245)},
        {QStringLiteral("Lime"), QColor(85, 138, 26), QColor(205, 215, 21), QColor(68, 71, 7)},
        {QStringLiteral("Forest"), QColor(28, 116, 12), QColor(10, 36, 4), QColor(28, 116, 12)},
        {QStringLiteral("Orchid"), QColor(202, 23, 166), QColor(0, 0, 0), QColor(183, 43, 131)},
    };
    return presets;
}

}  // namespace karvolin::windows::forms
