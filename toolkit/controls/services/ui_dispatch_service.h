#pragma once
// The toolkit's way across threads (registered for IUIDispatchService).
//
// UI work always runs on the GUI thread while the application exists, also
// when no window is usable: running it on the calling worker instead would
// touch widgets off their thread. Once the application begins to quit, a
// synchronous invoke returns at once (answering false) instead of hanging.
// Posts and invokes from one thread keep their order.
//
// A usable control is present, not disposed or being disposed, and has its
// native window. The main form is the default view when usable, else the
// active form, else the first usable open form.

#include <QPointer>
#include <functional>

#include "foundation/viewmodel/ui_dispatch_service.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

class UIDispatchService : public karvolin::windows::IUIDispatchService {
public:
    bool InvokeRequired() override;
    bool IsInvokeRequired(QObject* view) override;
    bool Invoke(const std::function<void()>& op, QObject* view = nullptr) override;
    void BeginInvoke(std::function<void()> op, QObject* view = nullptr) override;

    static bool IsUsable(const QWidget* control);
    static Form* MainForm();
    // The control when usable, else the main form (none without either).
    static QWidget* TargetOf(QWidget* control);
    // The widget a view stands for (a widget, or one found through holders).
    static QWidget* ControlOf(QObject* view);

    static bool InvokeStatic(const std::function<void()>& op, QWidget* control = nullptr);
    static void BeginInvokeStatic(std::function<void()> op, QWidget* control = nullptr);

    static Form* DefaultView();
    // Keeps the value only when it is a form.
    static void SetDefaultView(QObject* view);

    // Marshals itself to the GUI thread; shows form modally over owner's
    // window (a plain control stands for the form that holds it).
    static DialogResult ShowDialog(Form* form, QWidget* owner);

private:
    // The object whose thread runs the work: the target, else the application.
    static QObject* ThreadObjectOf(QWidget* control);
};

}  // namespace karvolin::windows::forms
