#pragma once
// Showing forms centred on an owner, bringing windows to the front.

#include <QPoint>

#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

class FormExtensions {
public:
    // Without owner a plain show. With a form owner and a centre-on-parent
    // start, the start becomes manual with the form centred on the owner.
    static void Show(Form* form, QWidget* owner);
    // Centre on parent when the owner is another visible form at least two
    // pixels wide, otherwise centre on the screen; then Show.
    static void ShowCentered(Form* form, QWidget* owner);
    static DialogResult ShowDialogCentered(Form* form, QWidget* owner);
    // At the mouse position moved by offset; a hidden form is shown.
    static void ShowAtMouse(Form* form, const QPoint& offset);
    // Maximised becomes normal, normal maximised, minimised stays.
    static void ToggleMaximize(Form* form);
    // Top-most on, pending events processed once, top-most restored. A
    // widget stands for its window.
    static void BringToFrontOnce(QWidget* widget);
    static void RaiseZOrder(Form* form);
    static bool IsActive(const Form* form);
    static Form* ApplicationMainForm();
    static float ByteToUnit(unsigned char b) { return static_cast<float>(b) / 255.0f; }
};

}  // namespace karvolin::windows::forms
