/*
 * Classifies points on a skinned frame by arithmetic on the sizes passed in. FrameHitTest narrows
 * from the window to the border, client, icon and button areas. A point it leaves without an
 * answer lies on the border, and SizingEdges turns such a point into the edges to drag.
 */
#include "toolkit/skinning/frame/frame_hit_test.h"

namespace karvolin::windows::forms {

std::optional<HitTest> FrameHitTest(const FrameLayout& l, Point p) {
    const Rectangle& w = l.screenBounds;
    if (!w.Contains(p.X, p.Y))
        return HitTest::Nowhere;
    const Rectangle inner(w.X + l.border.Width, w.Y + l.border.Height, w.Width - 2 * l.border.Width,
                          w.Height - 2 * l.border.Height);
    if (!inner.Contains(p.X, p.Y))
        return std::nullopt;
    const Rectangle caption(inner.X, inner.Y, inner.Width, l.captionHeight);
    // Inside the borders only the height decides, so a caption height of 0 makes the whole inner
    // area client.
    if (p.Y >= caption.Bottom())
        return HitTest::Client;
    if (l.showCaption && l.showIcon && l.hasIcon &&
        Rectangle(caption.X, caption.Y, l.smallIcon.Width, l.smallIcon.Height).Contains(p.X, p.Y))
        return HitTest::SysMenu;
    if (l.showCaption && l.showButtons) {
        for (const auto& [bounds, code] : l.buttons)
            if (bounds.Contains(p.X - w.X, p.Y - w.Y))
                return code;
    }
    return HitTest::Caption;
}

Qt::Edges SizingEdges(Size window, Size border, Point local, int corner) {
    Qt::Edges edges;
    const bool left = local.X < border.Width, right = local.X >= window.Width - border.Width;
    const bool top = local.Y < border.Height, bottom = local.Y >= window.Height - border.Height;
    if (left)
        edges |= Qt::LeftEdge;
    if (right)
        edges |= Qt::RightEdge;
    if (top)
        edges |= Qt::TopEdge;
    if (bottom)
        edges |= Qt::BottomEdge;
    // A side border also grips the nearby corner. With a 200x100 window, a border of 4 and a
    // corner of 16, the point (2, 10) misses the top border but still gives left and top.
    if (left || right) {
        if (local.Y < corner)
            edges |= Qt::TopEdge;
        else if (local.Y >= window.Height - corner)
            edges |= Qt::BottomEdge;
    }
    if (top || bottom) {
        if (local.X < corner)
            edges |= Qt::LeftEdge;
        else if (local.X >= window.Width - corner)
            edges |= Qt::RightEdge;
    }
    return edges;
}

}  // namespace karvolin::windows::forms
