/*
 * Turns a scheme into a concrete colour table and hands that table to a new renderer, so the
 * schemes differ only in the table type and share one renderer class.
 */
#include "toolkit/skinning/toolstrips/tool_strip_renderer_factory.h"

#include "toolkit/skinning/toolstrips/fixed_color_tables.h"

namespace karvolin::windows::forms {

std::shared_ptr<ProfessionalColorTable> ToolStripRendererFactory::CreateColorTable(ToolStripRendererType skinType) {
    switch (skinType) {
    case ToolStripRendererType::Blue:
        return std::make_shared<SkinColorTable>();
    case ToolStripRendererType::Olive:
        return std::make_shared<Office2003OliveColorTable>();
    case ToolStripRendererType::Silver:
        return std::make_shared<Office2003SilverColorTable>();
    case ToolStripRendererType::Sky:
        return std::make_shared<Office2007ColorTable>();
    case ToolStripRendererType::Classic:
        return std::make_shared<OfficeClassicColorTable>();
    case ToolStripRendererType::Mist:
        return std::make_shared<OfficeColorTable>();
    // Default breaks to the final return, and a value cast from a number outside the enum ends
    // there too. With no default label, compilers can warn when a new enumerator lacks a case.
    case ToolStripRendererType::Default:
        break;
    }
    return std::make_shared<ProfessionalColorTable>();
}

std::unique_ptr<ProfessionalToolStripRenderer> ToolStripRendererFactory::Create(ToolStripRendererType skinType) {
    return std::make_unique<ProfessionalToolStripRenderer>(CreateColorTable(skinType));
}

}  // namespace karvolin::windows::forms
