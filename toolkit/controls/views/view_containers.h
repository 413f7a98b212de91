#pragma once
// Containers that show "the view of a view model" inside a window.
//
//   auto* pane = new ViewContainer(this);
//   pane->SetViewModel(notes);        // notes' own view, or a property grid
//
// A CommandViewContainer shows a command view (a command bar by default)
// of the view model of the nearest view-model control or window above it;
// a PaneViewContainer is one pane of the split layouts. Views declare which
// view models they support, and for what, through ViewSupport.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace pellumo::platform {
class DockAnchorLayout;
}

namespace karvolin::windows::forms {

// What a view is for, for a view model.
enum class ViewSupportKind { View = 0, EditView = 1, CommandView = 2 };

// Views declared for view-model types. The view of a view model is made by
// the declaration for its class or its nearest base class.
class ViewSupport {
public:
    using Factory = std::function<QWidget*()>;
    static void Register(const QMetaObject* viewModelType, ViewSupportKind kind, Factory make);
    // A new view for viewModel of that kind; none without a declaration.
    static QWidget* CreateView(const QObject* viewModel, ViewSupportKind kind);
};

class ViewContainer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QObject* ViewModel READ ViewModel WRITE SetViewModel NOTIFY ViewModelChanged)
public:
    explicit ViewContainer(QWidget* parent = nullptr);
    ~ViewContainer() override;

    QObject* ViewModel() const { return viewModel_.data(); }
    // An unchanged value does nothing; otherwise it is kept, ViewModelChanged
    // is raised and the view control becomes GetViewControl(value) (none for
    // none).
    void SetViewModel(QObject* value);
    QWidget* ViewControl() const { return viewControl_.data(); }
    // The new control fills the container in front; the old one leaves it
    // and, with DisposeOldView, is disposed (one the container made itself
    // always is: nothing else holds it).
    void SetViewControl(QWidget* control);

    // The type made and shown on load when nothing else gives a view model.
    const QMetaObject* ViewModelType = nullptr;
    bool DisposeOldView = false;

    virtual QColor DesignBorderColor() const { return QColor(255, 165, 0); }
    bool IsLoaded() const { return loaded_; }

signals:
    void ViewModelChanged();
    void ViewControlChanging();
    void ViewControlChanged();

protected:
    // The control presenting viewModel; a property grid showing it when it
    // has none.
    virtual QWidget* GetViewControl(QObject* viewModel);
    // The load step (first show).
    virtual void OnLoad() {}
    // With no view model, a ViewModelType and no binding of ViewModel: makes
    // an instance of the type and shows it; false otherwise.
    bool ShowDeclaredViewModel();
    bool IsViewModelBound() const;

    bool event(QEvent* e) override;

    pellumo::platform::DockAnchorLayout* layout_;

private:
    QPointer<QObject> viewModel_;
    QPointer<QWidget> viewControl_;
    bool loaded_ = false;
};

class CommandViewContainer : public ViewContainer {
    Q_OBJECT
public:
    explicit CommandViewContainer(QWidget* parent = nullptr);

    QWidget* Owner() const { return owner_.data(); }
    // Merging command views merge into the owner.
    void SetOwner(QWidget* owner);
    // A view class (with an invokable constructor) made for every view model.
    const QMetaObject* ViewControlType = nullptr;

    QColor DesignBorderColor() const override { return QColor(50, 205, 50); }
    // Its height follows the visible command view's.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    QSize sizeHint() const override;

protected:
    // CreateCommandView; what fails goes to the error sink and gives none.
    QWidget* GetViewControl(QObject* viewModel) override;
    // The view model when it is a control; a new ViewControlType; the view
    // declared for it; a new command bar over the container's parent.
    virtual QWidget* CreateCommandView(QObject* viewModel);
    void UpdateOwner(QWidget* view);
    void OnLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FitHeight();
    QPointer<QWidget> owner_;
    QPointer<QWidget> watched_;
    bool autoSize_ = false;
};

class PaneViewContainer : public ViewContainer {
    Q_OBJECT
public:
    explicit PaneViewContainer(QWidget* parent = nullptr);

protected:
    void OnLoad() override;
};

}  // namespace karvolin::windows::forms
