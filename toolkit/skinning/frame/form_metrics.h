#pragma once
// The frame measurements of a form: border, caption, caption buttons, icon.
#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;
using ::pellumo::platform::FormBorderStyle;

struct FormMetrics {
    static bool HasMaximizeButton(const Form& form);
    static bool HasMinimizeButton(const Form& form);
    static Size GetBorderSize(const Form& form);
    static Size GetCaptionButtonSize(const Form& form);
    static int GetCaptionHeight(const Form& form);
    static bool HasIcon(const Form& form);
    static Rectangle GetScreenBounds(const Form& form);

    // The same by border style alone.
    static Size BorderSizeOf(FormBorderStyle style, bool hasCaption);
    static Size CaptionButtonSizeOf(FormBorderStyle style);
    static int CaptionHeightOf(FormBorderStyle style);
    static bool HasIconOf(FormBorderStyle style);
};

}  // namespace karvolin::windows::forms
