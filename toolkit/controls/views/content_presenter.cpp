#include "toolkit/controls/views/content_presenter.h"

#include <QAbstractItemModel>

#include "foundation/framework/item_containers.h"
#include "toolkit/controls/dialogs/property_grid_panel.h"
#include "toolkit/controls/views/item_content_views.h"

namespace karvolin::windows::forms {

ContentPresenter::ContentPresenter(QObject* parent) : QObject(parent) {}

ContentPresenter::~ContentPresenter() { disconnect(viewConnection_); }

ICurrentItemView* ContentPresenter::ContentView() const { return viewObject_ ? view_ : nullptr; }

void ContentPresenter::SetContentView(ICurrentItemView* view) {
    auto* object = dynamic_cast<QObject*>(view);
    if (object == viewObject_ && (object || !view_))
        return;
    // The old view stops talking to this presenter.
    disconnect(viewConnection_);
    viewConnection_ = {};
    viewObject_ = object;
    view_ = object ? view : nullptr;
    if (view_)
        viewConnection_ = view_->ConnectCurrentItemChanged(this, [this] { emit CurrentItemChanged(); });
    ShowContent();
}

void ContentPresenter::SetContent(QObject* content) {
    if (content == content_)
        return;
    content_ = content;
    ShowContent();
}

void ContentPresenter::ShowContent() {
    ICurrentItemView* view = ContentView();
    if (!view)
        return;
    QObject* content = content_.data();
    view->SetContent(ContentConverter && content ? ContentConverter(content) : content);
}

QVariant ContentPresenter::CurrentItem() const {
    ICurrentItemView* view = ContentView();
    return view ? view->CurrentItem() : QVariant();
}

void ContentPresenter::SetCurrentItem(const QVariant& item) {
    if (ICurrentItemView* view = ContentView())
        view->SetCurrentItem(item);
}

ChildrenPresenter::ChildrenPresenter(QObject* parent) : ContentPresenter(parent) {
    ContentConverter = [](QObject* content) -> QObject* {
        auto* node = dynamic_cast<framework::IHierarchicalNode*>(content);
        return node ? node->Children() : nullptr;
    };
}

ItemsPresenter::ItemsPresenter(QObject* parent) : ContentPresenter(parent) {
    ContentConverter = [](QObject* content) -> QObject* {
        auto* container = dynamic_cast<framework::IItemContainer*>(content);
        return container ? container->Items() : nullptr;
    };
}

namespace {
template <class Presenter>
Presenter* OverNewGrid() {
    auto* grid = new GridItemsView;
    auto* presenter = new Presenter(grid);
    presenter->SetContentView(grid);
    return presenter;
}
}  // namespace

ChildrenPresenter* ContentViewFactory::CreateChildrenView() { return OverNewGrid<ChildrenPresenter>(); }
ItemsPresenter* ContentViewFactory::CreateItemsView() { return OverNewGrid<ItemsPresenter>(); }
PropertyGridPanel* ContentViewFactory::CreatePropertyView() { return new PropertyGridPanel; }
GridItemsView* ContentViewFactory::CreateGridView() { return new GridItemsView; }

}  // namespace karvolin::windows::forms
