// The renderer that draws tool strips, menus and status bars from a colour
// table. It holds its table for as long as it lives; without one it takes the
// palette defaults.
#pragma once

#include <memory>

#include "toolkit/skinning/toolstrips/professional_color_table.h"

namespace karvolin::windows::forms {

class ProfessionalToolStripRenderer {
public:
    ProfessionalToolStripRenderer();
    explicit ProfessionalToolStripRenderer(std::shared_ptr<const ProfessionalColorTable> table);
    virtual ~ProfessionalToolStripRenderer() = default;

    const ProfessionalColorTable& ColorTable() const { return *table_; }

private:
    std::shared_ptr<const ProfessionalColorTable> table_;
};

}  // namespace karvolin::windows::forms
