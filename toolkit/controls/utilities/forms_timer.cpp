#include "toolkit/controls/utilities/forms_timer.h"

#include <QCoreApplication>
#include <QThread>

#include "foundation/viewmodel/ui_dispatch_service.h"

namespace karvolin::windows::forms {

using karvolin::windows::UiThreadInvoker;

FormsTimer::FormsTimer(QObject* container) : QtTimer(nullptr) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && thread() != app->thread())
        moveToThread(app->thread());
    if (container != nullptr && container->thread() == thread())
        setParent(container);
}

void FormsTimer::SetEnabled(bool enabled) {
    if (UiThreadInvoker::IsInvokeRequired(this)) {
        UiThreadInvoker::InvokeOn(this, [this, enabled] { QtTimer::SetEnabled(enabled); });
        return;
    }
    QtTimer::SetEnabled(enabled);
}

void FormsTimer::OnIntervalChanged(int milliseconds) {
    if (UiThreadInvoker::IsInvokeRequired(this)) {
        UiThreadInvoker::InvokeOn(this, [this, milliseconds] { QtTimer::OnIntervalChanged(milliseconds); });
        return;
    }
    QtTimer::OnIntervalChanged(milliseconds);
}

}  // namespace karvolin::windows::forms
