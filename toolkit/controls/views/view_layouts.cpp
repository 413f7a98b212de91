#include "toolkit/controls/views/view_layouts.h"

#include "foundation/viewmodel/binding.h"
#include "toolkit/controls/lists/bindable_tab_control.h"
#include "toolkit/controls/lists/list_boxes.h"

namespace karvolin::windows::forms {

using karvolin::windows::DataBindings;
using karvolin::windows::DataSourceUpdateMode;

namespace {

// The layouts' common frame: a command container at the top and the
// content filling the rest.
CommandViewContainer* AddCommandContainer(QWidget* view, QWidget* content, const QSize& designSize) {
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* container = new CommandViewContainer(view);
    container->setObjectName(QStringLiteral("commandViewContainer"));
    container->resize(designSize.width(), 35);
    layout->addWidget(container);
    if (content != nullptr) {
        content->setParent(view);
        layout->addWidget(content, 1);
    } else {
        layout->addStretch(1);
    }
    view->resize(designSize);
    return container;
}

PaneViewContainer* NewPane(const char* name) {
    auto* pane = new PaneViewContainer();
    pane->setObjectName(QString::fromLatin1(name));
    return pane;
}

QSplitter* NewSplit(Qt::Orientation orientation, const char* name) {
    auto* split = new QSplitter(orientation);
    split->setObjectName(QString::fromLatin1(name));
    split->setChildrenCollapsible(false);
    return split;
}

void BindSelection(QObject* control, karvolin::windows::BindingSource* source) {
    DataBindings::Add(control, QStringLiteral("SelectedItem"), source, QStringLiteral("SelectedItem"), true,
                      DataSourceUpdateMode::OnPropertyChanged);
}

}  // namespace

CommandViewControl::CommandViewControl(QWidget* parent) : ViewModelView(parent) {
    setObjectName(QStringLiteral("commandViewControl"));
    commandViewContainer_ = AddCommandContainer(this, nullptr, QSize(661, 375));
}

SplitViewControl::SplitViewControl(QWidget* parent) : ViewModelView(parent) {
    setObjectName(QStringLiteral("splitViewControl"));
    // Panes one above the other, the first 228 pixels high.
    splitContainer_ = NewSplit(Qt::Vertical, "splitContainer");
    firstPane_ = NewPane("firstPane");
    secondPane_ = NewPane("secondPane");
    splitContainer_->addWidget(firstPane_);
    splitContainer_->addWidget(secondPane_);
    commandViewContainer_ = AddCommandContainer(this, splitContainer_, QSize(613, 532));
    splitContainer_->setSizes({228, 532 - 35 - 228});
}

ThreePaneView::ThreePaneView(QWidget* parent) : ViewModelView(parent) {
    setObjectName(QStringLiteral("threePaneView"));
    outerSplit_ = NewSplit(Qt::Horizontal, "outerSplit");
    innerSplit_ = NewSplit(Qt::Vertical, "innerSplit");
    navigationPane_ = NewPane("navigationPane");
    contentPane_ = NewPane("contentPane");
    previewPane_ = NewPane("previewPane");
    innerSplit_->addWidget(contentPane_);
    innerSplit_->addWidget(previewPane_);
    outerSplit_->addWidget(navigationPane_);
    outerSplit_->addWidget(innerSplit_);
    commandViewContainer_ = AddCommandContainer(this, outerSplit_, QSize(613, 532));
    outerSplit_->setSizes({180, 613 - 180});
    innerSplit_->setSizes({280, 532 - 35 - 280});
}

NavigationThreePaneView::NavigationThreePaneView(QWidget* parent) : ThreePaneView(parent) {
    setObjectName(QStringLiteral("navigationThreePaneView"));
    const std::pair<PaneViewContainer*, const char*> panes[] = {
        {navigationPane_, "NavigationView"}, {contentPane_, "ContentView"}, {previewPane_, "PreviewView"}};
    for (const auto& [pane, member] : panes)
        DataBindings::Add(pane, QStringLiteral("ViewModel"), viewModelBindingSource, QString::fromLatin1(member), true,
                          DataSourceUpdateMode::Never);
}

ListCommandView::ListCommandView(QWidget* parent) : ViewModelView(parent) {
    setObjectName(QStringLiteral("listCommandView"));
    listBox_ = new NotifyingListBox();
    listBox_->setObjectName(QStringLiteral("listBox"));
    commandViewContainer_ = AddCommandContainer(this, listBox_, QSize(613, 532));
}

ItemsListView::ItemsListView(QWidget* parent) : ListCommandView(parent) {
    setObjectName(QStringLiteral("itemsListView"));
    // The list first, so that the selection finds its item when both change.
    DataBindings::Add(this, QStringLiteral("ItemsSource"), viewModelBindingSource, QStringLiteral("Items"), true,
                      DataSourceUpdateMode::Never);
    BindSelection(listBox_, viewModelBindingSource);
}

void ItemsListView::SetItemsSource(QObject* source) {
    if (source == itemsSource_)
        return;
    itemsSource_ = source;
    if (!listBox_->SetDataSource(source))
        listBox_->SetDataSource(nullptr);
}

TabbedViewModelControl::TabbedViewModelControl(QWidget* parent) : ViewModelView(parent) {
    setObjectName(QStringLiteral("tabbedViewModelControl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabControl_ = new BindableTabControl(this);
    tabControl_->setObjectName(QStringLiteral("tabControl"));
    layout->addWidget(tabControl_);
    tabControl_->SetDataViewProvider(viewModelBindingSource);
    DataBindings::Add(tabControl_, QStringLiteral("DataSource"), viewModelBindingSource, QStringLiteral("Items"), true,
                      DataSourceUpdateMode::Never);
    BindSelection(tabControl_, viewModelBindingSource);
    resize(613, 532);
}

}  // namespace karvolin::windows::forms
