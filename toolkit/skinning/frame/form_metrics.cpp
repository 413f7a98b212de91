/*
 * Derives the border, caption, button and icon measurements of a form from its border style and
 * the system metrics. The getters that take a form read its style and hand it to the variants that
 * take the style alone, so both give the same answer. No result is kept between calls.
 */
#include "toolkit/skinning/frame/form_metrics.h"

#include "platform/widgets/system/system_metrics.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::IsToolWindowStyle;
using ::pellumo::platform::SystemMetrics;

bool FormMetrics::HasMaximizeButton(const Form& form) {
    return form.MaximizeBox() && !IsToolWindowStyle(form.GetFormBorderStyle());
}

bool FormMetrics::HasMinimizeButton(const Form& form) {
    return form.MinimizeBox() && !IsToolWindowStyle(form.GetFormBorderStyle());
}

Size FormMetrics::BorderSizeOf(FormBorderStyle style, bool hasCaption) {
    const Size fixed = SystemMetrics::FixedFrameBorderSize();
    switch (style) {
    case FormBorderStyle::None:
        return {0, 0};
    case FormBorderStyle::FixedSingle:
    case FormBorderStyle::FixedDialog:
    case FormBorderStyle::FixedToolWindow:
        return fixed;
    case FormBorderStyle::Fixed3D:
        // The 3D edge is added to the fixed frame: a 3x3 frame with a 2x2 edge gives 5x5.
        return {fixed.Width + SystemMetrics::Border3DSize().Width, fixed.Height + SystemMetrics::Border3DSize().Height};
    case FormBorderStyle::Sizable:
    case FormBorderStyle::SizableToolWindow: {
        if (SystemMetrics::IsThemed())
            return SystemMetrics::SizingFrameBorderSize();
        // Without themes the border grows from the fixed frame. With a frame of 3, a multiplier of
        // 4 and a border line of 1, a captioned window gets 3 + 3 + 1 = 7 and one without a
        // caption 6.
        const int m = SystemMetrics::BorderMultiplierFactor() - 1;
        Size s{fixed.Width + m, fixed.Height + m};
        if (hasCaption) {
            s.Width += SystemMetrics::BorderSize().Width;
            s.Height += SystemMetrics::BorderSize().Height;
        }
        return s;
    }
    }
    return {0, 0};
}

Size FormMetrics::CaptionButtonSizeOf(FormBorderStyle style) {
    Size s = IsToolWindowStyle(style) ? SystemMetrics::ToolWindowCaptionButtonSize() : SystemMetrics::CaptionButtonSize();
    s.Height -= 1;
    return s;
}

int FormMetrics::CaptionHeightOf(FormBorderStyle style) {
    if (style == FormBorderStyle::None)
        return 0;
    if (IsToolWindowStyle(style))
        return SystemMetrics::ToolWindowCaptionHeight() + 1;
    return SystemMetrics::CaptionHeight() + 2;
}

// FixedDialog and the tool window styles have no icon, so the frame neither paints one nor reports
// a SysMenu hit for them.
bool FormMetrics::HasIconOf(FormBorderStyle style) {
    return style == FormBorderStyle::Sizable || style == FormBorderStyle::Fixed3D ||
           style == FormBorderStyle::FixedSingle;
}

Size FormMetrics::GetBorderSize(const Form& form) {
    const FormBorderStyle style = form.GetFormBorderStyle();
    // Any style other than None counts as captioned here, which matters only for the sizable
    // styles without themes.
    return BorderSizeOf(style, style != FormBorderStyle::None);
}

Size FormMetrics::GetCaptionButtonSize(const Form& form) { return CaptionButtonSizeOf(form.GetFormBorderStyle()); }
int FormMetrics::GetCaptionHeight(const Form& form) { return CaptionHeightOf(form.GetFormBorderStyle()); }
bool FormMetrics::HasIcon(const Form& form) { return HasIconOf(form.GetFormBorderStyle()); }

Rectangle FormMetrics::GetScreenBounds(const Form& form) {
    // A form is always a top-level window: its geometry is on the screen.
    return Rectangle::FromQRect(form.geometry());
}

}  // namespace karvolin::windows::forms
