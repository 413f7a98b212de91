#pragma once
// Adds window styles to creation parameters; the form base turns them into
// Qt window flags and attributes when it makes the window:
//   no-activate -> shown without activating, takes no focus
//   tool window -> Qt::Tool
//   transparent -> transparent for mouse input
//   layered     -> translucent background
//   drop shadow -> the system's drop shadow kept on
//
//   CreateParams GetCreateParams() const override {
//       auto cp = Form::GetCreateParams();
//       return CreateParamsHelper::AddToolWindow(CreateParamsHelper::AddNoActivate(cp));
//   }

#include "platform/widgets/forms/form_types.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::CreateParams;

class CreateParamsHelper {
public:
    static CreateParams& AddNoActivate(CreateParams& cp) { return AddEx(cp, CreateParams::WS_EX_NOACTIVATE); }
    static CreateParams& AddToolWindow(CreateParams& cp) { return AddEx(cp, CreateParams::WS_EX_TOOLWINDOW); }
    static CreateParams& AddTransparent(CreateParams& cp) { return AddEx(cp, CreateParams::WS_EX_TRANSPARENT); }
    static CreateParams& AddLayered(CreateParams& cp) { return AddEx(cp, CreateParams::WS_EX_LAYERED); }
    static CreateParams& AddDropShadow(CreateParams& cp) {
        cp.ClassStyle |= CreateParams::CS_DROPSHADOW;
        return cp;
    }

private:
    static CreateParams& AddEx(CreateParams& cp, int style) {
        cp.ExStyle |= style;
        return cp;
    }
};

}  // namespace karvolin::windows::forms
