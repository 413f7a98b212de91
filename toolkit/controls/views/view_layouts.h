#pragma once
// Ready-made view layouts: a command container at the top over one
// content: nothing more (CommandViewControl), two panes (SplitViewControl),
// three panes (ThreePaneView, and NavigationThreePaneView whose panes show
// the view model's NavigationView, ContentView and PreviewView), a list
// (ListCommandView, and ItemsListView over the view model's Items and
// SelectedItem) or tabs (TabbedViewModelControl, one page per item).

#include <QSplitter>
#include <QVBoxLayout>

#include "toolkit/controls/services/small_adapters.h"
#include "toolkit/controls/views/view_containers.h"
#include "toolkit/controls/views/view_model_control.h"

namespace karvolin::windows::forms {

class BindableTabControl;
class NotifyingListBox;

class CommandViewControl : public ViewModelView {
    Q_OBJECT
public:
    explicit CommandViewControl(QWidget* parent = nullptr);
    CommandViewContainer* CommandContainer() const { return commandViewContainer_; }

protected:
    CommandViewContainer* commandViewContainer_;
};

class SplitViewControl : public ViewModelView {
    Q_OBJECT
public:
    explicit SplitViewControl(QWidget* parent = nullptr);
    CommandViewContainer* CommandContainer() const { return commandViewContainer_; }
    QSplitter* SplitContainer() const { return splitContainer_; }
    PaneViewContainer* FirstPane() const { return firstPane_; }
    PaneViewContainer* SecondPane() const { return secondPane_; }

protected:
    CommandViewContainer* commandViewContainer_;
    QSplitter* splitContainer_;
    PaneViewContainer* firstPane_;
    PaneViewContainer* secondPane_;
};

// A navigation pane on the left; content over preview on the right.
class ThreePaneView : public ViewModelView {
    Q_OBJECT
public:
    explicit ThreePaneView(QWidget* parent = nullptr);
    CommandViewContainer* CommandContainer() const { return commandViewContainer_; }
    QSplitter* OuterSplit() const { return outerSplit_; }
    QSplitter* InnerSplit() const { return innerSplit_; }
    PaneViewContainer* NavigationPane() const { return navigationPane_; }
    PaneViewContainer* ContentPane() const { return contentPane_; }
    PaneViewContainer* PreviewPane() const { return previewPane_; }

protected:
    CommandViewContainer* commandViewContainer_;
    QSplitter* outerSplit_;
    QSplitter* innerSplit_;
    PaneViewContainer* navigationPane_;
    PaneViewContainer* contentPane_;
    PaneViewContainer* previewPane_;
};

// For view models offering NavigationView, ContentView and PreviewView
// (INavigationHostView) as properties.
class NavigationThreePaneView : public ThreePaneView {
    Q_OBJECT
public:
    explicit NavigationThreePaneView(QWidget* parent = nullptr);
};

class ListCommandView : public ViewModelView {
    Q_OBJECT
public:
    explicit ListCommandView(QWidget* parent = nullptr);
    CommandViewContainer* CommandContainer() const { return commandViewContainer_; }
    NotifyingListBox* ListBox() const { return listBox_; }

protected:
    CommandViewContainer* commandViewContainer_;
    NotifyingListBox* listBox_;
};

// For view models offering Items (a list source) and SelectedItem.
class ItemsListView : public ListCommandView {
    Q_OBJECT
    Q_PROPERTY(QObject* ItemsSource READ ItemsSource WRITE SetItemsSource)
public:
    explicit ItemsListView(QWidget* parent = nullptr);
    // The list shown: what the view model's Items holds.
    QObject* ItemsSource() const { return itemsSource_.data(); }
    void SetItemsSource(QObject* source);

private:
    QPointer<QObject> itemsSource_;
};

// For view models offering Items (a list source) and SelectedItem: one tab
// page per item.
class TabbedViewModelControl : public ViewModelView {
    Q_OBJECT
public:
    explicit TabbedViewModelControl(QWidget* parent = nullptr);
    BindableTabControl* TabControl() const { return tabControl_; }
    // The view model as an items view model (none when it is not one).
    IItemsViewModel* ViewModel() { return dynamic_cast<IItemsViewModel*>(ViewModelView::ViewModel()); }

protected:
    BindableTabControl* tabControl_;
};

}  // namespace karvolin::windows::forms
