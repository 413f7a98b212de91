// Picks a professional renderer by scheme. Every call makes a new renderer
// over a new colour table; Default and any value outside the schemes give the
// palette defaults.
#pragma once

#include <memory>

#include "toolkit/skinning/toolstrips/professional_tool_strip_renderer.h"

namespace karvolin::windows::forms {

enum class ToolStripRendererType {
    Default = 0,
    Blue = 1,     // SkinColorTable
    Olive = 2,    // Office2003OliveColorTable
    Silver = 3,   // Office2003SilverColorTable
    Sky = 4,      // Office2007ColorTable
    Classic = 5,  // OfficeClassicColorTable
    Mist = 6,     // OfficeColorTable
};

class ToolStripRendererFactory {
public:
    static std::unique_ptr<ProfessionalToolStripRenderer> Create(ToolStripRendererType skinType);

private:
    ToolStripRendererFactory() = default;
    // The scheme's own table; the palette defaults for Default and others.
    static std::shared_ptr<ProfessionalColorTable> CreateColorTable(ToolStripRendererType skinType);
};

}  // namespace karvolin::windows::forms
