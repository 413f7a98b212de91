#include "toolkit/controls/services/synchronize_invoke.h"

#include <QCoreApplication>

#include "foundation/viewmodel/ui_dispatch_service.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using karvolin::windows::UiThreadInvoker;
using ::pellumo::platform::Form;

bool SynchronizeInvokeBase::InvokeRequired() const {
    QWidget* c = GetControl();
    return c != nullptr && UiThreadInvoker::IsInvokeRequired(c);
}

bool SynchronizeInvokeBase::Invoke(const std::function<void()>& op) const {
    QWidget* c = GetControl();
    if (c == nullptr)
        return false;
    return UiThreadInvoker::InvokeOn(c, op);
}

std::shared_future<void> SynchronizeInvokeBase::BeginInvoke(std::function<void()> op) const {
    QWidget* c = GetControl();
    if (c == nullptr)
        return {};
    auto done = std::make_shared<std::promise<void>>();
    std::shared_future<void> future = done->get_future().share();
    UiThreadInvoker::PostTo(c, [done, op = std::move(op)] {
        try {
            op();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    return future;
}

void SynchronizeInvokeBase::EndInvoke(const std::shared_future<void>& pending) {
    if (pending.valid())
        pending.get();
}

QWidget* ControlSynchronizer::GetControl() const {
    QWidget* c = control_.data();
    if (c != nullptr && c->testAttribute(Qt::WA_WState_Created))
        return c;
    return OwnerFormLocator::Default().GetControl();
}

OwnerFormLocator& OwnerFormLocator::Default() {
    static OwnerFormLocator* locator = new OwnerFormLocator();
    return *locator;
}

QWidget* OwnerFormLocator::GetControl() const {
    for (Form* f : Form::OpenForms())
        if (f->IsHandleCreated())
            return f;
    return nullptr;
}

void QtInvoker::Invoke(const std::function<void()>& action) {
    // The GUI thread runs it even with no window at all.
    QObject* target = synchronizer_.GetControl();
    if (target == nullptr)
        target = QCoreApplication::instance();
    UiThreadInvoker::InvokeOn(target, action);
}

}  // namespace karvolin::windows::forms
