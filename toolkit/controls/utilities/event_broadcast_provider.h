// Makes one named signal of every widget in a tree travel up the parent chain
// to the tree's root: when a descendant emits it, each ancestor up to the
// root raises it in turn (through its "On<Name>" method when it has one,
// else by emitting its own signal of that name), and Relayed reports the
// widgets the firing passed, with the signal's arguments. The root's own
// firing starts no relay. Widgets added to or removed from the tree join or
// leave it. Every widget in the tree is expected to have the signal, with the
// root's parameter types; one that lacks it is passed over. UI thread only.
#pragma once

#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/framework/event.h"

namespace karvolin::windows::forms {

struct RelayedEventArgs {
    QList<QWidget*> Chain;
    // The relayed signal's arguments.
    QVariantList SourceEventArgs;
};

class EventBroadcastProvider {
public:
    static constexpr const char* EventMethodTemplate = "On%1";
    using RelayedEventHandler = framework::Event<EventBroadcastProvider*, RelayedEventArgs&>;

    // Fails with std::invalid_argument when the control has no signal of
    // that name.
    static std::unique_ptr<EventBroadcastProvider> CreateProvider(QWidget* control, const QString& eventName);

    virtual ~EventBroadcastProvider();
    EventBroadcastProvider(const EventBroadcastProvider&) = delete;
    EventBroadcastProvider& operator=(const EventBroadcastProvider&) = delete;

    QString EventName() const { return eventName_; }
    QWidget* Control() const { return control_.data(); }
    RelayedEventHandler Relayed;
    // Unhooks the whole tree; the provider relays nothing more.
    void Dispose();

protected:
    EventBroadcastProvider(QWidget* control, const QMetaMethod& signal);
    // One firing of the signal by sender, with the signal's argument array.
    void Relay(QObject* sender, void** arguments);
    virtual void OnRelayed(RelayedEventArgs& e) { Relayed.Raise(this, e); }

private:
    class Receiver;
    class TreeWatcher;
    struct Hooked {
        QPointer<QWidget> control;
        QMetaObject::Connection connection;
    };

    void Hook(QWidget* control);
    void Unhook(QWidget* control);
    bool IsHooked(const QWidget* control) const;
    // The signal of the event's name with the root's parameters; -1 without.
    int SignalIndexOf(const QWidget* control) const;
    // The method that raises the event on an ancestor; -1 without.
    int RaiseIndexOf(const QWidget* control) const;
    bool Matches(const QMetaMethod& m, const QByteArray& name) const;

    QPointer<QWidget> control_;
    QString eventName_;
    QByteArray signalName_;
    QList<QByteArray> parameterTypes_;
    QList<QMetaType> parameterMetaTypes_;
    std::unique_ptr<Receiver> receiver_;
    std::unique_ptr<TreeWatcher> watcher_;
    std::vector<Hooked> hooked_;
    std::optional<QList<QWidget*>> chain_;
    bool noReentry_ = false;
};

}  // namespace karvolin::windows::forms
