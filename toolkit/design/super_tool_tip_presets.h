#pragma once
// The colour presets of the super tool tip editor: three colours each, the
// top, middle and bottom of a background drawn as two gradients.
#include <QColor>
#include <QString>
#include <vector>

namespace karvolin::windows::forms {

struct SuperToolTipColorPreset {
    QString Name;
    QColor Top, Middle, Bottom;
};

// The seven presets, in the order the editor lists them.
const std::vector<SuperToolTipColorPreset>& SuperToolTipColorPresets();

}  // namespace karvolin::windows::forms
