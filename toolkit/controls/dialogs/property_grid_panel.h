// The default view of a view model: a property grid filling the panel. The
// content and the view model are the grid's selected object.
#pragma once

#include <QWidget>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/dialogs/property_grid.h"

namespace karvolin::windows::forms {

class PropertyGridPanel : public QWidget, public IContentView, public IViewModelView {
    Q_OBJECT
public:
    explicit PropertyGridPanel(QWidget* parent = nullptr);

    QObject* Content() const override { return grid_->SelectedObject(); }
    void SetContent(QObject* content) override { grid_->SetSelectedObject(content); }
    QObject* ViewModel() const override { return Content(); }
    void SetViewModel(QObject* viewModel) override { SetContent(viewModel); }
    PropertyGrid* Grid() const { return grid_; }

private:
    PropertyGrid* grid_;
};

// A view made of a navigation part, a content part and a preview part.
class INavigationHostView {
public:
    virtual ~INavigationHostView() = default;
    virtual QObject* NavigationView() const = 0;
    virtual QObject* ContentView() const = 0;
    virtual QObject* PreviewView() const = 0;
};

}  // namespace karvolin::windows::forms
