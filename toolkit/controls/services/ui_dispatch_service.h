#pragma once
// The toolkit's way across threads. UI work always runs on the GUI thread
// while the application exists, also when no window is usable (running it on
// the calling worker instead would touch widgets off their thread). Once the
// application begins to quit, a synchronous invoke returns at once.
//
// A usable control is present, not disposed or being disposed, and has its
// native window. The main form is the default view when usable, else the
// active form, else the first usable open form.

#include <QPointer>
#include <functional>

#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using pellumo::platform::DialogResult;
using pellumo::platform::Form;

class UIDispatchService {
public:
    static bool IsUsable(const QWidget* control);
    static Form* MainForm();
    // The control when usable, else the main form.
    static QWidget* TargetOf(QWidget* control);

    static bool IsInvokeRequired(QObject* view);
    static bool InvokeRequiredStatic();
    // Runs work on the GUI thread and waits; rethrows its exception; false
    // when abandoned because the application quits.
    static bool InvokeStatic(const std::function<void()>& work);
    static void BeginInvokeStatic(std::function<void()> work);

    static Form* DefaultView();
    // Keeps the value only when it is a form.
    static void SetDefaultView(QObject* view);

    // Marshals itself to the owner's thread; shows form modally over owner
    // (or over the form holding owner when owner is a plain control).
    static DialogResult ShowDialog(Form* form, QWidget* owner);

private:
    static QPointer<Form>& DefaultViewSlot();
};

}  // namespace karvolin::windows::forms
