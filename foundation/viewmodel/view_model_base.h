#pragma once
// View-model base classes and commands.
//
//   class JobViewModel : public CommandViewModelBase {
//       Q_OBJECT
//       Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandStart READ CommandStart CONSTANT)
//   public:
//       ViewModelCommand* CommandStart() {
//           if (!start_)
//               start_ = CreateCommand(tr("Start"), [this] { Start(); },
//                                      [this] { return state_ != Running; });
//           return start_;
//       }
//   };
//
// Commands are found by member name (the Q_PROPERTY above, or a Q_INVOKABLE
// method without arguments returning the command) by ComponentCommandManager.
// Execute runs the action at once on the calling thread; the availability
// test is for the bound components (they are enabled by it and a click on
// an unavailable command does nothing). Availability is re-evaluated at every
// PropertyChanged of the view model and at RaiseCanExecuteChanged.
#include "foundation/framework/observable_object.h"

#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>

namespace karvolin::windows {

class ViewModelBase : public framework::ObservableObject {
    Q_OBJECT
public:
    explicit ViewModelBase(QObject* parent = nullptr);
    ~ViewModelBase() override;

    // The view (window or control) showing this view model; may be empty.
    QObject* View() const { return view_.data(); }
    void SetView(QObject* view);
    // Makes a new view for this view model and sets it as View: the window
    // factory's default view, shown over this view model. None without a
    // window factory. The caller owns the new view.
    virtual QObject* CreateView();
    // The view as a T (dynamic_cast, so plain interfaces work too).
    template <class T>
    T* ViewAs() const {
        return dynamic_cast<T*>(View());
    }

    // Whether the caller is on another thread than the view's UI thread.
    bool InvokeRequired() const;
    // Runs op on the view's UI thread and returns after it has run (at once
    // when already there); rethrows what op threw. False when the call was
    // abandoned because the application is quitting.
    bool Invoke(const std::function<void()>& op) const;
    // The same for an operation with a result; empty when abandoned.
    template <class F, class R = std::invoke_result_t<F>>
        requires(!std::is_void_v<R>)
    std::optional<R> InvokeResult(F&& f) const {
        std::optional<R> out;
        Invoke([&] { out.emplace(f()); });
        return out;
    }
    // Posts op to the view's UI thread.
    void BeginInvoke(std::function<void()> op) const;

    // Asks the view to close (CloseRequested); with a result, the window
    // factory closes the view's window with that dialog result.
    void Close();
    void Close(std::optional<bool> result);

    // Handlers the view binders call for the view's life events.
    virtual void OnViewLoaded(QObject* sender);
    virtual void OnViewShown(QObject* sender);
    virtual void OnViewClosing(QObject* sender, bool& cancel);
    virtual void OnViewClosed(QObject* sender);
    virtual void OnViewDisposed(QObject* sender);

    // The view model of a view: the view's own (IViewModelView) or the one
    // whose View it is.
    static ViewModelBase* FromView(QObject* view);

signals:
    void ViewChanged();
    // The view should close itself (the form binder closes the form).
    void CloseRequested();

private:
    QPointer<QObject> view_;
};

enum class CommandDispatchMode { Default = 0 };
enum class CommandStateUpdateMode { Default = 0 };

class ViewModelCommand : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(const QVariant& parameter)>;
    using Availability = std::function<bool()>;

    ViewModelCommand(QString name, Action action, Availability canExecute = {}, int shortcutKey = 0,
                     QObject* parent = nullptr);

    QString Name() const { return name_; }
    // Qt key code with modifier bits (QKeyCombination::toCombined()), 0 for none.
    int ShortcutKey() const { return shortcutKey_; }
    bool HasAvailabilityTest() const { return static_cast<bool>(canExecute_); }
    // true without an availability test; a throwing test counts as false.
    bool CanExecute() const;

    void Execute() { Execute(QVariant()); }
    void Execute(const QVariant& parameter);

    void RaiseCanExecuteChanged() { emit CanExecuteChanged(); }

    CommandDispatchMode DispatchMode = CommandDispatchMode::Default;
    CommandStateUpdateMode StateUpdateMode = CommandStateUpdateMode::Default;

signals:
    void CanExecuteChanged();

private:
    QString name_;
    Action action_;
    Availability canExecute_;
    int shortcutKey_;
};

class CommandViewModelBase : public ViewModelBase {
    Q_OBJECT
public:
    explicit CommandViewModelBase(QObject* parent = nullptr) : ViewModelBase(parent) {}

    // Every command made through the factories, in creation order.
    QList<ViewModelCommand*> Commands() const;

protected:
    ViewModelCommand* CreateCommand(const QString& name, std::function<void()> action,
                                    CommandDispatchMode dispatch = CommandDispatchMode::Default,
                                    CommandStateUpdateMode update = CommandStateUpdateMode::Default);
    ViewModelCommand* CreateCommand(const QString& name, std::function<void()> action,
                                    ViewModelCommand::Availability canExecute,
                                    CommandDispatchMode dispatch = CommandDispatchMode::Default,
                                    CommandStateUpdateMode update = CommandStateUpdateMode::Default);
    ViewModelCommand* CreateCommand(const QString& name, std::function<void()> action, QKeyCombination key);
    ViewModelCommand* CreateCommand(const QString& name, ViewModelCommand::Action actionWithParameter);

    void OnPropertyChanged(const QString& propertyName) override;

private:
    ViewModelCommand* Adopt(ViewModelCommand* command);
    QList<QPointer<ViewModelCommand>> commands_;
};

}  // namespace karvolin::windows
