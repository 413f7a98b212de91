#pragma once
// Where a point lies on a skinned frame.
#include <QFlags>
#include <Qt>

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/skinning/drawing_types.h"
#include "toolkit/skinning/skins/skin_elements.h"

namespace karvolin::windows::forms {

struct FrameLayout {
    Rectangle screenBounds;  // the whole window on the screen
    Size border;
    int captionHeight = 0;
    bool showCaption = true;
    bool showIcon = true;
    bool hasIcon = false;
    bool showButtons = true;
    Size smallIcon{16, 16};
    // Caption buttons in window coordinates, in list order.
    std::vector<std::pair<Rectangle, HitTest>> buttons;
};

// The frame's answer for a screen point; none on the sizing border, which
// the caller resolves to edges.
std::optional<HitTest> FrameHitTest(const FrameLayout& layout, Point screenPoint);

// The window edges a point on the sizing border grips; a corner grips two
// edges within `corner` pixels of it. Window coordinates.
Qt::Edges SizingEdges(Size window, Size border, Point local, int corner);

}  // namespace karvolin::windows::forms
