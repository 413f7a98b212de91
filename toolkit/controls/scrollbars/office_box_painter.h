// Boxes in a tool strip colour table's colours: the track, thumb and arrow
// buttons of the simple scroll bar.
#pragma once

#include "toolkit/controls/scrollbars/scroll_types.h"
#include "toolkit/skinning/drawing_types.h"
#include "toolkit/skinning/toolstrips/professional_color_table.h"

namespace karvolin::windows::forms {

class OfficeBoxPainter {
public:
    static QColor GripColor() { return QColor(121, 129, 140); }
    static QColor ArrowColor() { return QColor(77, 88, 116); }

    // Background and ArrowBorder stay empty.
    static OfficeBoxColors GetBoxColors(const ProfessionalColorTable& table);
    // A box filled with one colour and outlined in another (1 pixel, inside r).
    static void DrawBox(Graphics& g, const Rectangle& r, const QColor& fill, const QColor& border);
    static void DrawBox(Graphics& g, const Rectangle& r, const OfficeBoxColors& colors) {
        DrawBox(g, r, colors.Background, colors.Border);
    }
    static void DrawTrack(Graphics& g, const Rectangle& r, const ProfessionalColorTable& table);
    static void DrawThumb(Graphics& g, const Rectangle& r, const ProfessionalColorTable& table, bool horizontal,
                          bool pressed);
    // The button at the start of the bar (left or top), with an arrow towards the start.
    static void DrawFirstButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& table, bool horizontal,
                                bool pressed);
    static void DrawSecondButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& table,
                                 bool horizontal, bool pressed);

private:
    static void ArrowButton(Graphics& g, const Rectangle& r, const ProfessionalColorTable& table, bool horizontal,
                            bool pressed, bool first);
};

}  // namespace karvolin::windows::forms
