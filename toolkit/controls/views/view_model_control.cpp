#include "toolkit/controls/views/view_model_control.h"

#include <QKeyEvent>

#include "foundation/framework/observable_object.h"
#include "foundation/viewmodel/view_model_manager.h"

namespace karvolin::windows::forms {

using karvolin::framework::ObservableObject;
using karvolin::windows::BindingSource;
using karvolin::windows::ViewModelBase;

// --- ControlInputKeySource ---------------------------------------------

ControlInputKeySource::ControlInputKeySource(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
}

bool ControlInputKeySource::Raise(int key) {
    if (pressed_.Empty())
        return false;
    karvolin::windows::InputKeyEventArgs args{key, false};
    pressed_.Raise(control_, args);
    return args.Handled;
}

bool ControlInputKeySource::eventFilter(QObject* watched, QEvent* e) {
    if (watched == control_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (Raise(key->keyCombination().toCombined())) {
            key->accept();
            return true;
        }
    }
    return false;
}

// --- ViewModelSourceLink ------------------------------------------------

void ViewModelSourceLink::Create(QObject* owner, const QMetaObject* type) {
    Source = new BindingSource(owner);
    Source->BeginInit();
    Source->SetDataSourceType(type);
    Source->EndInit();
}

void ViewModelSourceLink::Detach() { QObject::disconnect(propertyChanged_); }

void ViewModelSourceLink::Attach(QObject* viewModel, QObject* context, const QMetaObject* fallbackType,
                                 std::function<void(const QString&)> onPropertyChanged) {
    if (viewModel != nullptr && Source->DataSource() == nullptr)
        typeBeforeObject_ = Source->DataSourceType();
    if (viewModel == nullptr) {
        Source->SetDataSource(nullptr);
        Source->SetDataSourceType(typeBeforeObject_ != nullptr ? typeBeforeObject_ : fallbackType);
        return;
    }
    Source->SetDataSource(viewModel);
    if (auto* observable = qobject_cast<ObservableObject*>(viewModel))
        propertyChanged_ = QObject::connect(observable, &ObservableObject::PropertyChanged, context,
                                            [hook = std::move(onPropertyChanged)](const QString& name) { hook(name); });
}

const QMetaObject* ViewModelSourceLink::ItemType() const {
    if (Source != nullptr && Source->HasDataSource())
        return karvolin::windows::BindingUtility::ItemType(Source);
    return nullptr;
}

const QMetaObject* DeclaredViewModelType(const QMetaObject* fromSource, const QMetaObject* baseType,
                                         const QMetaObject* viewClass) {
    if (fromSource != nullptr && fromSource != baseType)
        return fromSource;
    if (const QMetaObject* declared = karvolin::windows::ViewModelTypeAttribute::Of(viewClass))
        return declared;
    return fromSource != nullptr ? fromSource : baseType;
}

// --- ViewModelView ------------------------------------------------------

ViewModelView::ViewModelView(QWidget* parent) : ViewModelControl(nullptr, parent) {}

ViewModelView::ViewModelView(ViewModelBase* viewModel, QWidget* parent) : ViewModelControl(viewModel, parent) {}

const QMetaObject* ViewModelView::ViewModelType() const {
    return DeclaredViewModelType(ViewModelControl::ViewModelType(), &ViewModelBase::staticMetaObject, metaObject());
}

// --- BoundViewControl ---------------------------------------------------

BoundViewControl::BoundViewControl(QWidget* parent) : ViewModelControlBase(parent) {
    link_.Create(this, &ViewModelBase::staticMetaObject);
    viewer = std::make_unique<karvolin::windows::Viewer>(this);
}

BoundViewControl::~BoundViewControl() {
    link_.Detach();
    viewer.reset();
}

QObject* BoundViewControl::ViewModelDataSource() const {
    return viewModel_ != nullptr ? viewModel_.data() : static_cast<QObject*>(link_.Source);
}

const QMetaObject* BoundViewControl::ViewModelType() const {
    return DeclaredViewModelType(link_.ItemType(), &ViewModelBase::staticMetaObject, metaObject());
}

void BoundViewControl::OnViewModelChanging() {
    ViewModelControlBase::OnViewModelChanging();
    link_.Detach();
}

void BoundViewControl::OnViewModelChanged() {
    ViewModelControlBase::OnViewModelChanged();
    link_.Attach(viewModel_.data(), this, &ViewModelBase::staticMetaObject,
                 [this](const QString& name) { OnViewModelPropertyChanged(name); });
}

// --- SubViewControl -----------------------------------------------------

SubViewControl::SubViewControl(QWidget* parent) : ViewModelView(parent) {}

}  // namespace karvolin::windows::forms
