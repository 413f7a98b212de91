#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"

namespace karvolin::windows::forms {

ProfessionalToolStripRenderer::ProfessionalToolStripRenderer()
    : table_(std::make_shared<const ProfessionalColorTable>()) {}

ProfessionalToolStripRenderer::ProfessionalToolStripRenderer(std::shared_ptr<const ProfessionalColorTable> table)
    : table_(table ? std::move(table) : std::make_shared<const ProfessionalColorTable>()) {}

}  // namespace karvolin::windows::forms
