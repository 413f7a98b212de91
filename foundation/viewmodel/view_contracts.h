#pragma once
// Contracts between view models and the views the toolkit makes. Views are
// QObjects (widgets, actions); view models are QObjects too (ViewModelBase).
// These are plain interfaces: a toolkit class adds them next to its Qt base
// and finds them again with dynamic_cast.
#include "foundation/framework/event.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace karvolin::windows {

class ViewModelBase;
using framework::Event;

// A view that carries a view model.
class IViewModelView {
public:
    virtual ~IViewModelView() = default;
    virtual QObject* ViewModel() const = 0;
    virtual void SetViewModel(QObject* viewModel) = 0;
};

// Marker of views (no members).
class IView {
public:
    virtual ~IView() = default;
};

// Something that stands for a view it holds (a view adapter, a presenter).
class IViewHolder {
public:
    virtual ~IViewHolder() = default;
    virtual QObject* View() const = 0;
};

// A view that shows one content object.
class IContentView {
public:
    virtual ~IContentView() = default;
    virtual QObject* Content() const = 0;
    virtual void SetContent(QObject* content) = 0;
};

// A content view with a current item (a row, a selected entry); the item
// is usually a QObject* in the variant, none without a current item.
// Implementers are QObjects with a CurrentItemChanged signal;
// ConnectCurrentItemChanged hooks it, and disconnecting the answer unhooks.
class ICurrentItemView : public IContentView {
public:
    virtual QVariant CurrentItem() const = 0;
    virtual void SetCurrentItem(const QVariant& item) = 0;
    virtual QMetaObject::Connection ConnectCurrentItemChanged(QObject* context, std::function<void()> handler) = 0;
};

class IWindow {
public:
    virtual ~IWindow() = default;
    // Runs the event loop with this window as main window until it closes.
    virtual void RunApp() = 0;
    // Raised after the window has closed; the argument is the sender.
    virtual Event<QObject*>& Closed() = 0;
};

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual void Show() = 0;
    virtual void Show(QObject* owner) = 0;
    // true for OK/Yes, false for Cancel/No, empty for Ignore.
    virtual std::optional<bool> ShowDialog(QObject* owner) = 0;
};

// Connects a view's life events to its view model (loaded, shown, closing,
// closed, disposed) and lets the view model close its view.
class IViewBinder {
public:
    virtual ~IViewBinder() = default;
    virtual bool Support(QObject* view) = 0;
    virtual void Bind(ViewModelBase* viewModel, QObject* view) = 0;
    virtual void Unbind(ViewModelBase* viewModel, QObject* view) = 0;
};

// Makes and closes windows around views (the toolkit's ViewWindowFactory).
class IWindowFactory {
public:
    virtual ~IWindowFactory() = default;
    virtual IWindow* CreateWindowByView(QObject* view) = 0;
    // Closes the window of view with a dialog result; false when view has none.
    virtual bool Close(QObject* view, std::optional<bool> result) = 0;
    virtual QObject* CreateDefaultView() = 0;
    virtual IViewModelView* CreateDefaultEditView() = 0;
    virtual bool DisposeView(QObject* view) = 0;
    virtual bool EnsureVisible(QObject* view) = 0;
    virtual QObject* GetWindowOwner(QObject* view) = 0;
};

// Uniform handling of a view whatever its kind (a plain control, a window).
class IViewAdapter : public IViewHolder {
public:
    virtual void Focus() = 0;
    virtual void BringToFront() = 0;
    virtual void Update() = 0;
    virtual void Hide() = 0;
    virtual void Activate() = 0;
    virtual QRect Bounds() const = 0;
    virtual void SetBounds(const QRect& bounds) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::optional<bool> DialogResult() const = 0;
    virtual void SetDialogResult(std::optional<bool> result) = 0;
    // A Qt::CursorShape value.
    virtual int Cursor() const = 0;
    virtual void SetCursor(int cursorShape) = 0;
    // The object that owns the view's thread (the control itself).
    virtual QObject* SynchronizeInvoke() const = 0;
    virtual Event<QObject*>& Closed() = 0;
};

class IViewAdapterFactory {
public:
    virtual ~IViewAdapterFactory() = default;
    // An adapter for view, or none when this factory does not know the kind.
    virtual std::unique_ptr<IViewAdapter> CreateAdapter(QObject* view) = 0;
};

// The process-wide list of view-adapter factories (the toolkit appends its own).
class ViewAdapters {
public:
    static void AddFactory(std::shared_ptr<IViewAdapterFactory> factory);
    static std::vector<std::shared_ptr<IViewAdapterFactory>> Factories();
    // The first factory's adapter for view, or none.
    static std::unique_ptr<IViewAdapter> Create(QObject* view);
    static void ClearForTests();
};

class IScrollBar {
public:
    virtual ~IScrollBar() = default;
    virtual int Minimum() const = 0;
    virtual void SetMinimum(int v) = 0;
    virtual int Maximum() const = 0;
    virtual void SetMaximum(int v) = 0;
    virtual int Value() const = 0;
    virtual void SetValue(int v) = 0;
    virtual int LargeChange() const = 0;
    virtual void SetLargeChange(int v) = 0;
    virtual int SmallChange() const = 0;
    virtual void SetSmallChange(int v) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool v) = 0;
    virtual Event<QObject*>& ValueChanged() = 0;
    virtual QObject* Control() = 0;
};

// A print preview window; the document is the toolkit's print document object.
class IPrintPreviewView : public IDialog {
public:
    virtual QObject* Document() const = 0;
    virtual void SetDocument(QObject* document) = 0;
};

// Where a dragged item would land in a list or tree.
class IDropPositionProvider {
public:
    virtual ~IDropPositionProvider() = default;
    virtual QVariant GetParent() const = 0;
    virtual QVariant GetPositionNode() const = 0;
    virtual QVariant GetOverNode() const = 0;
};

// Key presses that no control handled, offered to command key bindings.
struct InputKeyEventArgs {
    int Key = 0;  // Qt key code combined with Qt::KeyboardModifier bits
    bool Handled = false;
};

class IInputKeySource {
public:
    virtual ~IInputKeySource() = default;
    virtual Event<QObject*, InputKeyEventArgs&>& InputKeyPressed() = 0;
    virtual bool IsDesignMode() const = 0;
};

// What a window hands to its viewer: the object its bindings use.
class IBindingDataSource {
public:
    virtual ~IBindingDataSource() = default;
    virtual QObject* BindingDataSource() const = 0;
};

// A small object a view-model window creates over itself: the view and the
// object its bindings read, for tools that inspect a view.
class Viewer : public IViewHolder {
public:
    explicit Viewer(QObject* view) : view_(view) {}
    QObject* View() const override { return view_; }
    // The view's binding data source when it offers one, else the view.
    QObject* DataSource() const {
        if (auto* b = dynamic_cast<IBindingDataSource*>(view_))
            return b->BindingDataSource();
        return view_;
    }

private:
    QObject* view_;
};

// Reads a picture from a clipboard data object (a QMimeData); installed by
// the platform layer, empty until then.
class ClipboardMetafile {
public:
    using Reader = std::function<QVariant(const QObject* dataObject)>;
    static void SetReader(Reader reader);
    static QVariant Read(const QObject* dataObject);
};

// The application host the toolkit registers.
class IApplicationService {
public:
    virtual ~IApplicationService() = default;
    virtual void Run() = 0;
    virtual void Run(QObject* view) = 0;
    virtual void Shutdown() = 0;
    virtual void DoEvents() = 0;
    virtual QString StartupPath() const = 0;
    virtual QObject* MainView() const = 0;
    virtual QObject* ActiveView() const = 0;
    virtual bool IsUIThread() const = 0;
    virtual Event<QObject*>& Exit() = 0;
    virtual Event<QObject*>& Idle() = 0;
    virtual Event<QObject*, std::exception_ptr>& ThreadException() = 0;
    virtual Event<QObject*>& Startup() = 0;
    virtual Event<QObject*>& Activated() = 0;
    virtual Event<QObject*>& Deactivated() = 0;
};

// A view model (or edit buffer) that can keep or drop its edits.
class ISaveCancel {
public:
    virtual ~ISaveCancel() = default;
    virtual void Save() = 0;
    virtual void Cancel() = 0;
};

// A view model that describes the edit dialog showing it.
class IEditableDialog : public ISaveCancel {
public:
    virtual QString Title() const = 0;
    virtual QVariant Image() const = 0;  // a QImage/QPixmap in a QVariant, or empty
    virtual QString Description() const = 0;
    virtual bool SupportCancel() const = 0;
};

}  // namespace karvolin::windows
