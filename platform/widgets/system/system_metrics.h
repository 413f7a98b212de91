#pragma once
// The window metrics that frame code measures by. The desktop asks the
// system for them; here they are one fixed table at 96 dpi, so a frame looks
// the same on every machine and tests can rely on the numbers.
#include <QFont>

#include "platform/widgets/drawing/gdi_geometry.h"

namespace pellumo::platform {

struct SystemMetrics {
    using Size = drawing::Size;

    static Size FixedFrameBorderSize() { return {3, 3}; }
    static Size SizingFrameBorderSize() { return {4, 4}; }
    static Size Border3DSize() { return {2, 2}; }
    static Size BorderSize() { return {1, 1}; }
    static int BorderMultiplierFactor() { return 1; }
    static int CaptionHeight() { return 22; }
    static Size CaptionButtonSize() { return {25, 22}; }
    static int ToolWindowCaptionHeight() { return 18; }
    static Size ToolWindowCaptionButtonSize() { return {18, 18}; }
    static Size SmallIconSize() { return {16, 16}; }
    // Frames are drawn in the themed manner (newer desktop, styles on).
    static bool IsThemed() { return true; }

    static QFont CaptionFont();
    static QFont SmallCaptionFont();
};

// Whether top-level windows with an alpha channel blend with what lies below
// them. False on X11 without a compositing manager, where a translucent
// window shows black in its transparent parts.
bool WindowsCompose();

// Whether something places top-level windows: false on X11 with no window
// manager running, where maximizing and moving are left to the program.
bool WindowManagerPresent();

}  // namespace pellumo::platform
