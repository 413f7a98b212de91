#include "toolkit/controls/views/view_containers.h"

#include <QEvent>

#include <mutex>
#include <stdexcept>
#include <vector>

#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/view_model_manager.h"
#include "platform/widgets/forms/dock_layout.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/utilities/view_helpers.h"
#include "toolkit/controls/views/command_bar_view.h"
#include "toolkit/controls/views/view_model_window.h"

namespace karvolin::windows::forms {

using karvolin::framework::ExceptionReporter;
using karvolin::windows::BindingUtility;
using karvolin::windows::DataBindings;
using pellumo::platform::DockAnchorLayout;
using pellumo::platform::DockStyle;

// --- ViewSupport --------------------------------------------------------

namespace {
struct Declaration {
    const QMetaObject* type;
    ViewSupportKind kind;
    ViewSupport::Factory make;
};
struct Declarations {
    std::mutex mutex;
    std::vector<Declaration> list;
};
Declarations& declarations() {
    static auto* d = new Declarations();
    return *d;
}
}  // namespace

void ViewSupport::Register(const QMetaObject* viewModelType, ViewSupportKind kind, Factory make) {
    if (viewModelType == nullptr || !make)
        return;
    std::lock_guard lock(declarations().mutex);
    declarations().list.push_back({viewModelType, kind, std::move(make)});
}

QWidget* ViewSupport::CreateView(const QObject* viewModel, ViewSupportKind kind) {
    if (viewModel == nullptr)
        return nullptr;
    for (const QMetaObject* t = viewModel->metaObject(); t != nullptr; t = t->superClass()) {
        Factory make;
        {
            std::lock_guard lock(declarations().mutex);
            // The latest declaration for a class wins.
            for (auto it = declarations().list.rbegin(); it != declarations().list.rend(); ++it)
                if (it->type == t && it->kind == kind) {
                    make = it->make;
                    break;
                }
        }
        if (make)
            return make();
    }
    return nullptr;
}

// --- ViewContainer ------------------------------------------------------

namespace {
// Marks the views a container made itself: nothing else holds them, so a
// replaced one goes even when old views are kept.
constexpr const char* kMadeByContainer = "karvolinMadeByViewContainer";
QWidget* MadeHere(QWidget* view) {
    if (view != nullptr)
        view->setProperty(kMadeByContainer, true);
    return view;
}
}  // namespace

ViewContainer::ViewContainer(QWidget* parent) : QWidget(parent), layout_(new DockAnchorLayout(this)) {}

ViewContainer::~ViewContainer() = default;

void ViewContainer::SetViewModel(QObject* value) {
    if (value == viewModel_.data())
        return;
    viewModel_ = value;
    emit ViewModelChanged();
    SetViewControl(value != nullptr ? GetViewControl(value) : nullptr);
}

QWidget* ViewContainer::GetViewControl(QObject* viewModel) {
    QWidget* control = ViewHelpers::AsControlOrNone(viewModel);
    // The view of a view model this container sits in cannot go inside it.
    if (control != nullptr && (control == this || control->isAncestorOf(this)))
        control = nullptr;
    if (control != nullptr)
        return control;
    auto* grid = new PropertyGridPanel();
    grid->SetContent(viewModel);
    return MadeHere(grid);
}

void ViewContainer::SetViewControl(QWidget* control) {
    if (control == viewControl_.data())
        return;
    emit ViewControlChanging();
    QPointer<QWidget> old = viewControl_;
    viewControl_ = control;
    if (control != nullptr) {
        if (layout_->indexOf(control) < 0) {
            control->setParent(this);
            layout_->AddDocked(control, DockStyle::Fill);
        }
        control->raise();
        control->show();
    }
    if (old != nullptr && old != control) {
        layout_->removeWidget(old);
        old->setParent(nullptr);
        if (DisposeOldView || old->property(kMadeByContainer).toBool())
            ViewHelpers::Dispose(old);
    }
    emit ViewControlChanged();
}

bool ViewContainer::IsViewModelBound() const {
    return BindingUtility::FindBinding(this, QStringLiteral("ViewModel")) != nullptr;
}

bool ViewContainer::ShowDeclaredViewModel() {
    if (viewModel_ != nullptr || ViewModelType == nullptr || IsViewModelBound())
        return false;
    QObject* made = karvolin::windows::ViewModelManager::Default().CreateViewModel(ViewModelType, nullptr);
    if (made == nullptr)
        made = ViewModelType->newInstance();
    if (made == nullptr)
        throw std::runtime_error(std::string("No instance of ") + ViewModelType->className() + " can be made");
    if (made->parent() == nullptr)
        made->setParent(this);
    SetViewModel(made);
    return true;
}

bool ViewContainer::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Show && !loaded_) {
        loaded_ = true;
        try {
            OnLoad();
        } catch (...) {
            ExceptionReporter::ReportCurrent();
        }
    }
    return handled;
}

// --- CommandViewContainer -----------------------------------------------

CommandViewContainer::CommandViewContainer(QWidget* parent) : ViewContainer(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &ViewContainer::ViewControlChanged, this, [this] {
        if (watched_ != nullptr)
            watched_->removeEventFilter(this);
        watched_ = ViewControl();
        if (watched_ != nullptr)
            watched_->installEventFilter(this);
        FitHeight();
    });
}

void CommandViewContainer::SetOwner(QWidget* owner) {
    owner_ = owner;
    UpdateOwner(ViewControl());
}

void CommandViewContainer::UpdateOwner(QWidget* view) {
    if (auto* merging = qobject_cast<MergingSubView*>(view))
        merging->SetMergeTarget(owner_);
}

QWidget* CommandViewContainer::GetViewControl(QObject* viewModel) {
    try {
        return CreateCommandView(viewModel);
    } catch (...) {
        ExceptionReporter::ReportCurrent();
        return nullptr;
    }
}

QWidget* CommandViewContainer::CreateCommandView(QObject* viewModel) {
    QWidget* view = qobject_cast<QWidget*>(viewModel);
    if (view == nullptr && ViewControlType != nullptr) {
        QObject* made = ViewControlType->newInstance();
        view = MadeHere(qobject_cast<QWidget*>(made));
        if (view == nullptr) {
            delete made;
            throw std::runtime_error(std::string("The command view ") + ViewControlType->className() +
                                     " cannot be made as a control");
        }
    }
    if (view == nullptr)
        view = MadeHere(ViewSupport::CreateView(viewModel, ViewSupportKind::CommandView));
    if (view == nullptr) {
        auto* bar = new CommandBarView();
        bar->SetContextTarget(parentWidget());
        view = MadeHere(bar);
    }
    if (view != viewModel)
        if (auto* shows = dynamic_cast<karvolin::windows::IViewModelView*>(view))
            shows->SetViewModel(viewModel);
    UpdateOwner(view);
    return view;
}

void CommandViewContainer::OnLoad() {
    if (!ShowDeclaredViewModel() && !IsViewModelBound())
        if (karvolin::windows::BindingSource* source = ViewModelWindow::FindViewModelBindingSource(this))
            DataBindings::Add(this, QStringLiteral("ViewModel"), source, QString(), true);
    SetAutoSize(true);
}

void CommandViewContainer::SetAutoSize(bool on) {
    autoSize_ = on;
    FitHeight();
}

QSize CommandViewContainer::sizeHint() const {
    QWidget* view = ViewControl();
    if (!autoSize_)
        return QSize(view != nullptr ? view->sizeHint().width() : 0, 35);
    if (view == nullptr || !view->isVisibleTo(this))
        return QSize(0, 0);
    return view->sizeHint();
}

void CommandViewContainer::FitHeight() {
    if (!autoSize_)
        return;
    updateGeometry();
    if (parentWidget() == nullptr || parentWidget()->layout() == nullptr)
        resize(width(), sizeHint().height());
}

bool CommandViewContainer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watched_ &&
        (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::LayoutRequest))
        FitHeight();
    return ViewContainer::eventFilter(watched, e);
}

// --- PaneViewContainer --------------------------------------------------

PaneViewContainer::PaneViewContainer(QWidget* parent) : ViewContainer(parent) {}

void PaneViewContainer::OnLoad() {
    // A ground behind the view, and behind nothing while there is none.
    auto* ground = new QWidget(this);
    ground->setObjectName(QStringLiteral("paneGround"));
    layout_->AddDocked(ground, DockStyle::Fill);
    ground->lower();
    ground->show();
    ShowDeclaredViewModel();
}

}  // namespace karvolin::windows::forms
