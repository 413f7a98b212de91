#include "toolkit/controls/views/view_binders.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "foundation/framework/check.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/view_model_base.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using karvolin::framework::Check;
using karvolin::framework::TraceLog;
using karvolin::windows::ViewModelBase;
using ::pellumo::platform::FormClosingEventArgs;
using ::pellumo::platform::Form;

namespace {

// Closes the form that is the view model's view. A view that is no form (or
// none) is traced and left alone: throwing here would cross the event loop.
void CloseViewOf(ViewModelBase* vm) {
    Form* form = vm != nullptr ? qobject_cast<Form*>(vm->View()) : nullptr;
    if (form == nullptr) {
        TraceLog::Write(QStringLiteral("close requested by {0}, but its view is not a form"),
                        {QString::fromLatin1(vm != nullptr ? vm->metaObject()->className() : "no view model")});
        return;
    }
    form->Close();
}

// Watches a control view for its load (its Load() signal, else its first
// show) and its destruction, which counts as closed and disposed.
class ControlWatcher : public QObject {
    Q_OBJECT
public:
    ControlWatcher(ViewModelBase* vm, QWidget* control) : QObject(control), vm_(vm), control_(control) {
        if (control->metaObject()->indexOfSignal("Load()") >= 0) {
            usesLoad_ = true;
            connect(control, SIGNAL(Load()), this, SLOT(OnLoad()));
        } else {
            control->installEventFilter(this);
        }
        destroyed_ = QObject::connect(control, &QObject::destroyed, vm, [vm, control](QObject*) {
            vm->OnViewClosed(control);
            vm->OnViewDisposed(control);
        });
    }
    ~ControlWatcher() override { QObject::disconnect(destroyed_); }
    ViewModelBase* ViewModel() const { return vm_.data(); }

public slots:
    void OnLoad() {
        if (vm_)
            vm_->OnViewLoaded(control_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!loaded_ && !usesLoad_ && e->type() == QEvent::Show && watched == control_) {
            loaded_ = true;
            OnLoad();
        }
        return false;
    }

private:
    QPointer<ViewModelBase> vm_;
    QWidget* control_;
    QMetaObject::Connection destroyed_;
    bool loaded_ = false;
    bool usesLoad_ = false;
};

}  // namespace

bool FormViewBinder::Support(QObject* view) { return qobject_cast<Form*>(view) != nullptr; }

void FormViewBinder::Bind(ViewModelBase* viewModel, QObject* view) {
    Check::NotNull(viewModel, "viewModel");
    Form* form = Check::NotNull(qobject_cast<Form*>(view), "view");
    QObject::connect(viewModel, &ViewModelBase::CloseRequested, form, [vm = QPointer<ViewModelBase>(viewModel)] {
        CloseViewOf(vm.data());
    });
    QObject::connect(form, &Form::FormClosing, viewModel, [viewModel, form](FormClosingEventArgs* e) {
        bool cancel = e->Cancel;
        viewModel->OnViewClosing(form, cancel);
        e->Cancel = cancel;
    });
    QObject::connect(form, &Form::Load, viewModel, [viewModel, form] { viewModel->OnViewLoaded(form); });
    QObject::connect(form, &Form::Disposed, viewModel, [viewModel, form] { viewModel->OnViewDisposed(form); });
    QObject::connect(form, &Form::FormClosed, viewModel, [form] {
        if (ViewModelBase* vm = ViewModelBase::FromView(form))
            vm->OnViewClosed(form);
    });
    QObject::connect(form, &Form::Shown, viewModel, [viewModel, form] { viewModel->OnViewShown(form); });
}

void FormViewBinder::Unbind(ViewModelBase* viewModel, QObject* view) {
    auto* form = qobject_cast<Form*>(view);
    if (viewModel == nullptr || form == nullptr)
        return;
    QObject::disconnect(viewModel, &ViewModelBase::CloseRequested, form, nullptr);
    QObject::disconnect(form, &Form::FormClosing, viewModel, nullptr);
    QObject::disconnect(form, &Form::Load, viewModel, nullptr);
    QObject::disconnect(form, &Form::Disposed, viewModel, nullptr);
    QObject::disconnect(form, &Form::FormClosed, viewModel, nullptr);
    QObject::disconnect(form, &Form::Shown, viewModel, nullptr);
}

bool ControlViewBinder::Support(QObject* view) { return qobject_cast<QWidget*>(view) != nullptr; }

void ControlViewBinder::Bind(ViewModelBase* viewModel, QObject* view) {
    Check::NotNull(viewModel, "viewModel");
    QWidget* control = Check::NotNull(qobject_cast<QWidget*>(view), "view");
    new ControlWatcher(viewModel, control);
}

void ControlViewBinder::Unbind(ViewModelBase* viewModel, QObject* view) {
    auto* control = qobject_cast<QWidget*>(view);
    if (control == nullptr)
        return;
    for (QObject* child : control->children())
        if (auto* w = dynamic_cast<ControlWatcher*>(child))
            if (w->ViewModel() == viewModel || w->ViewModel() == nullptr)
                delete w;
}

}  // namespace karvolin::windows::forms

#include "view_binders.moc"
