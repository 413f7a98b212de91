// Shows a content object in a content view with a current item, after an
// optional conversion (a node to its children, a container to its items),
// and stands for that view: its current item is the view's, and the view's
// changes of it are raised again here.
//
//   auto* presenter = ContentViewFactory::CreateItemsView();   // over a grid
//   layout->addWidget(ViewHelpers::AsControl(presenter));      // the grid
//   presenter->SetContent(folder);                             // shows folder->Items()
#pragma once

#include <QPointer>
#include <functional>

#include "foundation/viewmodel/view_contracts.h"

namespace karvolin::windows::forms {

class GridItemsView;
class PropertyGridPanel;

class ContentPresenter : public QObject, public ICurrentItemView, public IViewHolder {
    Q_OBJECT
    Q_PROPERTY(QObject* Content READ Content WRITE SetContent)
    Q_PROPERTY(QVariant CurrentItem READ CurrentItem WRITE SetCurrentItem NOTIFY CurrentItemChanged)
public:
    using Converter = std::function<QObject*(QObject*)>;

    explicit ContentPresenter(QObject* parent = nullptr);
    ~ContentPresenter() override;

    // The view shown (a QObject; none once it is destroyed). Another view
    // takes over: the old one's current-item changes are no longer raised.
    ICurrentItemView* ContentView() const;
    void SetContentView(ICurrentItemView* view);

    QObject* Content() const override { return content_.data(); }
    void SetContent(QObject* content) override;
    // What the view is given for a content; the content itself when empty.
    Converter ContentConverter;

    // The view's; none without a view.
    QVariant CurrentItem() const override;
    void SetCurrentItem(const QVariant& item) override;
    QMetaObject::Connection ConnectCurrentItemChanged(QObject* context, std::function<void()> handler) override {
        return connect(this, &ContentPresenter::CurrentItemChanged, context, std::move(handler));
    }

    // The content view.
    QObject* View() const override { return viewObject_.data(); }

signals:
    void CurrentItemChanged();

protected:
    void ShowContent();

private:
    QPointer<QObject> viewObject_;
    ICurrentItemView* view_ = nullptr;
    QPointer<QObject> content_;
    QMetaObject::Connection viewConnection_;
};

// Shows the children of a hierarchical node (framework::IHierarchicalNode).
class ChildrenPresenter : public ContentPresenter {
    Q_OBJECT
public:
    explicit ChildrenPresenter(QObject* parent = nullptr);
};

// Shows the items of an item container (framework::IItemContainer).
class ItemsPresenter : public ContentPresenter {
    Q_OBJECT
public:
    explicit ItemsPresenter(QObject* parent = nullptr);
};

// Ready-made content views. A presenter belongs to the new view it shows
// (it goes with it); the caller owns the view.
class ContentViewFactory {
public:
    static ChildrenPresenter* CreateChildrenView();
    static ItemsPresenter* CreateItemsView();
    static PropertyGridPanel* CreatePropertyView();
    static GridItemsView* CreateGridView();
};

}  // namespace karvolin::windows::forms
