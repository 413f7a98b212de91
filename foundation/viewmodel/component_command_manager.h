#pragma once
// Binds components (QActions, buttons, anything with a clicked or triggered
// signal), found as QObjects, to view-model commands named by member.
//
//   commandManager->SetCommandSource(viewModelBindingSource);
//   commandManager->SetInputKeySource(this);                 // the window
//   commandManager->SetCommandBinding(actionStart, "CommandStart");
//   commandManager->AddInputBinding("CommandSave");
//
// A member is a Q_PROPERTY of the source object holding a ViewModelCommand*
// (or a Q_INVOKABLE method without arguments returning one); "A.B" walks
// object properties. The source may be a BindingSource: its current object
// is used, and the bindings follow when its data source changes. A click
// executes the command when it is available; commands with an availability
// test also enable and disable their components. Component kinds without
// such signals get a binder registered in CommandBinders. Keys from the input-key
// source execute the bound command whose shortcut matches. An exception from
// a command goes to ExceptionReporter, never back into the event loop.
#include "foundation/viewmodel/view_contracts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace karvolin::windows {

class ViewModelCommand;
class ICommandBinder;

struct MemberBinding {
    QPointer<QObject> Source;
    QString Member;
};

class ComponentCommandManager : public QObject {
    Q_OBJECT
public:
    explicit ComponentCommandManager(QObject* parent = nullptr);
    ~ComponentCommandManager() override;

    QObject* CommandSource() const { return source_.data(); }
    void SetCommandSource(QObject* source);
    void SetInputKeySource(IInputKeySource* source);

    void BeginInit() { ++initializing_; }
    void EndInit();

    // Enabling components by availability (default on).
    bool AvailabilityDrivesEnabled() const { return drivesEnabled_; }
    void SetAvailabilityDrivesEnabled(bool on);

    // Binds (or re-binds) a component; an empty member removes its binding.
    void SetCommandBinding(QObject* component, const QString& member);
    void SetCommandBinding(QObject* component, const MemberBinding& binding);
    void RemoveCommandBinding(QObject* component);
    void AddInputBinding(const QString& member);
    void AddInputBinding(const MemberBinding& binding);

    // The command a component is bound to now (none when unresolved).
    ViewModelCommand* CommandOf(QObject* component) const;
    // Looks a command up by member; none when the member holds no command.
    static ViewModelCommand* ResolveCommand(const MemberBinding& binding);

    // What a click does: executes the component's command when available.
    // The parameter is the component's "commandParameter" property.
    bool ExecuteComponent(QObject* component);
    bool ExecuteComponent(QObject* component, const QVariant& parameter);
    // Executes the available bound command with this shortcut (Qt key code
    // with modifier bits); true when one ran.
    bool ProcessKey(int key);

    // Resolves every binding again.
    void Refresh();

private:
    struct Entry {
        QPointer<QObject> component;  // empty for input bindings
        MemberBinding binding;
        QPointer<ViewModelCommand> command;
        QMetaObject::Connection availability;
        QObject* clickRelay = nullptr;
        std::shared_ptr<ICommandBinder> binder;
    };
    void Resolve(Entry& e);
    void UpdateEnabled(Entry& e);
    void HookSource(QObject* source);
    void Clear(Entry& e);

    QPointer<QObject> source_;
    std::vector<Entry> entries_;
    std::vector<QMetaObject::Connection> sourceConnections_;
    IInputKeySource* keySource_ = nullptr;
    framework::Event<QObject*, InputKeyEventArgs&>::Token keyToken_ = 0;
    int initializing_ = 0;
    bool drivesEnabled_ = true;
};

}  // namespace karvolin::windows
