#include "toolkit/controls/views/command_bar_view.h"

#include <QVBoxLayout>

#include "toolkit/controls/dialogs/command_tool_strip.h"
#include "toolkit/controls/toolstrips/data_items.h"
#include "toolkit/controls/views/view_containers.h"
#include "toolkit/controls/views/view_model_window.h"

namespace karvolin::windows::forms {

using karvolin::windows::BindingSource;

namespace {
// Every command view model gets a command bar unless a closer class declares
// its own command view.
const bool kDeclared = [] {
    ViewSupport::Register(&karvolin::windows::CommandViewModelBase::staticMetaObject, ViewSupportKind::CommandView,
                          [] { return new CommandBarView(); });
    return true;
}();
}  // namespace

CommandBarView::CommandBarView(QWidget* parent) : MergingSubView(parent) {
    setObjectName(QStringLiteral("commandBarView"));
    context_ = new CommandContextMenuStrip(this);
    context_->setObjectName(QStringLiteral("commandContextMenu"));
    context_->SetCommandManager(commandManager);
    context_->SetDataSource(viewModelBindingSource);
    toolStrip_ = new CommandToolStrip(commandManager, this);
    toolStrip_->setObjectName(QStringLiteral("commandToolStrip"));
    toolStrip_->resize(273, 25);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolStrip_);
    layout->addStretch(1);
    resize(273, 25);
    connect(viewModelBindingSource, &BindingSource::CurrentItemChanged, this, [this] { FollowSource(); });
    FollowSource();
}

CommandBarView::~CommandBarView() {
    SetContextTarget(nullptr);
    // Moved into a merge target, the strip still lives off this view's commands.
    if (toolStrip_ != nullptr && toolStrip_->parent() != this)
        delete toolStrip_.data();
}

void CommandBarView::FollowSource() {
    if (toolStrip_ != nullptr)
        toolStrip_->SetDataSource(viewModelBindingSource->Current());
}

void CommandBarView::SetContextTarget(QWidget* target) {
    if (target == contextTarget_)
        return;
    if (contextTarget_ != nullptr) {
        disconnect(menuRequest_);
        contextTarget_->setProperty("contextMenuStrip", QVariant());
    }
    contextTarget_ = target;
    if (target == nullptr)
        return;
    target->setProperty("contextMenuStrip", QVariant::fromValue<QMenu*>(context_));
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    menuRequest_ = connect(target, &QWidget::customContextMenuRequested, context_, [this, target](const QPoint& at) {
        if (!context_->actions().isEmpty())
            context_->popup(target->mapToGlobal(at));
    });
}

void CommandBarView::OnLoad() {
    MergingSubView::OnLoad();
    if (!IsDataContextBound())
        if (BindingSource* source = ViewModelWindow::FindViewModelBindingSource(parentWidget()))
            karvolin::windows::DataBindings::Add(this, QStringLiteral("DataContext"), source, QString(), true);
    if (contextTarget_ == nullptr)
        SetContextTarget(parentWidget());
}

}  // namespace karvolin::windows::forms
