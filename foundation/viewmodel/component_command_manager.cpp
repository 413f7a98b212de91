#include "foundation/viewmodel/component_command_manager.h"

#include "foundation/framework/observable_object.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/command_binders.h"
#include "foundation/viewmodel/signal_relay.h"
#include "foundation/viewmodel/view_model_base.h"

#include <QMetaMethod>

namespace karvolin::windows {

namespace {

QObject* currentOf(QObject* source) {
    if (auto* bs = qobject_cast<BindingSource*>(source))
        return bs->Current();
    return source;
}

ViewModelCommand* memberCommand(QObject* o, const QString& name) {
    const QByteArray n = name.toUtf8();
    const QMetaObject* mo = o->metaObject();
    if (mo->indexOfProperty(n.constData()) >= 0 || o->dynamicPropertyNames().contains(n))
        return qobject_cast<ViewModelCommand*>(o->property(n.constData()).value<QObject*>());
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        QMetaMethod m = mo->method(i);
        if (m.name() != n || m.parameterCount() != 0 || m.methodType() == QMetaMethod::Signal)
            continue;
        if (!(m.returnMetaType().flags() & QMetaType::PointerToQObject))
            continue;
        QObject* result = nullptr;
        if (m.invoke(o, Qt::DirectConnection, QGenericReturnArgument(m.typeName(), &result)))
            return qobject_cast<ViewModelCommand*>(result);
    }
    return nullptr;
}

}  // namespace

ComponentCommandManager::ComponentCommandManager(QObject* parent) : QObject(parent) {}

ComponentCommandManager::~ComponentCommandManager() {
    SetInputKeySource(nullptr);
    for (auto& e : entries_)
        Clear(e);
}

void ComponentCommandManager::SetCommandSource(QObject* source) {
    if (source_ == source)
        return;
    source_ = source;
    HookSource(source);
    for (auto& e : entries_)
        if (!e.binding.Source)
            Resolve(e);
}

void ComponentCommandManager::HookSource(QObject* source) {
    for (auto& c : sourceConnections_)
        disconnect(c);
    sourceConnections_.clear();
    if (!source)
        return;
    if (auto* bs = qobject_cast<BindingSource*>(source))
        sourceConnections_.push_back(connect(bs, &BindingSource::DataSourceChanged, this, [this] { Refresh(); }));
    sourceConnections_.push_back(connect(source, &QObject::destroyed, this, [this] { Refresh(); }));
}

void ComponentCommandManager::SetInputKeySource(IInputKeySource* source) {
    if (keySource_ && keyToken_)
        keySource_->InputKeyPressed().Remove(keyToken_);
    keySource_ = source;
    keyToken_ = 0;
    if (source)
        keyToken_ = source->InputKeyPressed().Add([this](QObject*, InputKeyEventArgs& args) {
            if (!args.Handled && ProcessKey(args.Key))
                args.Handled = true;
        });
}

void ComponentCommandManager::EndInit() {
    if (initializing_ > 0 && --initializing_ == 0)
        Refresh();
}

void ComponentCommandManager::SetAvailabilityDrivesEnabled(bool on) {
    drivesEnabled_ = on;
    for (auto& e : entries_)
        UpdateEnabled(e);
}

void ComponentCommandManager::SetCommandBinding(QObject* component, const QString& member) {
    SetCommandBinding(component, MemberBinding{nullptr, member});
}

void ComponentCommandManager::SetCommandBinding(QObject* component, const MemberBinding& binding) {
    if (!component)
        return;
    RemoveCommandBinding(component);
    if (binding.Member.isEmpty())
        return;  // an empty member only removes the binding
    Entry e;
    e.component = component;
    e.binding = binding;
    // Clicks: a registered binder for the component's kind; else a QAction
    // triggers, a button clicks, found by name so that no widget type is
    // needed here.
    if (auto binder = CommandBinders::For(component)) {
        QPointer<QObject> target(component);
        binder->AttachComponent(component, [this, target](const QVariant& parameter) {
            if (target)
                ExecuteComponent(target, parameter);
        });
        e.binder = binder;
    }
    for (const char* sig : {"triggered(bool)", "clicked(bool)", "triggered()", "clicked()"}) {
        if (e.binder)
            break;
        QPointer<QObject> target(component);
        if (auto* relay = SignalRelay::Connect(component, sig, this, [this, target] {
                if (target)
                    ExecuteComponent(target);
            })) {
            e.clickRelay = relay;
            break;
        }
    }
    if (!e.clickRelay && !e.binder)
        framework::TraceLog::Write(QStringLiteral("component {0} has no clicked or triggered signal"),
                                   {QString::fromLatin1(component->metaObject()->className())});
    connect(component, &QObject::destroyed, this, [this, component] {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->component.isNull() || it->component == component) {
                Clear(*it);
                entries_.erase(it);
                break;
            }
    });
    entries_.push_back(std::move(e));
    if (initializing_ == 0)
        Resolve(entries_.back());
}

void ComponentCommandManager::RemoveCommandBinding(QObject* component) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->component == component) {
            Clear(*it);
            entries_.erase(it);
            return;
        }
}

void ComponentCommandManager::AddInputBinding(const QString& member) {
    AddInputBinding(MemberBinding{nullptr, member});
}

void ComponentCommandManager::AddInputBinding(const MemberBinding& binding) {
    Entry e;
    e.binding = binding;
    entries_.push_back(std::move(e));
    if (initializing_ == 0)
        Resolve(entries_.back());
}

void ComponentCommandManager::Clear(Entry& e) {
    disconnect(e.availability);
    if (e.binder && e.component)
        e.binder->DetachComponent(e.component);
    e.binder.reset();
    delete e.clickRelay;
    e.clickRelay = nullptr;
    e.command = nullptr;
}

ViewModelCommand* ComponentCommandManager::ResolveCommand(const MemberBinding& binding) {
    QObject* o = currentOf(binding.Source.data());
    if (!o)
        return nullptr;
    const QStringList parts = binding.Member.split(u'.');
    for (int i = 0; o && i + 1 < parts.size(); ++i)
        o = o->property(parts[i].toUtf8().constData()).value<QObject*>();
    return o ? memberCommand(o, parts.last()) : nullptr;
}

void ComponentCommandManager::Resolve(Entry& e) {
    MemberBinding b = e.binding;
    if (!b.Source)
        b.Source = source_;
    ViewModelCommand* c = ResolveCommand(b);
    if (c == e.command)
        return UpdateEnabled(e);
    disconnect(e.availability);
    e.command = c;
    if (c) {
        QPointer<QObject> component = e.component;
        e.availability = connect(c, &ViewModelCommand::CanExecuteChanged, this, [this, c] {
            for (auto& x : entries_)
                if (x.command == c)
                    UpdateEnabled(x);
        });
    }
    UpdateEnabled(e);
}

void ComponentCommandManager::UpdateEnabled(Entry& e) {
    if (!drivesEnabled_ || !e.component || !e.command || !e.command->HasAvailabilityTest())
        return;
    const bool on = e.command->CanExecute();
    if (e.binder)
        e.binder->EnableComponent(e.component, on);
    else if (e.component->property("enabled").toBool() != on)
        e.component->setProperty("enabled", on);
}

void ComponentCommandManager::Refresh() {
    if (initializing_ > 0)
        return;
    for (auto& e : entries_)
        Resolve(e);
}

ViewModelCommand* ComponentCommandManager::CommandOf(QObject* component) const {
    for (const auto& e : entries_)
        if (e.component == component)
            return e.command.data();
    return nullptr;
}

bool ComponentCommandManager::ExecuteComponent(QObject* component) {
    return ExecuteComponent(component, component ? component->property("commandParameter") : QVariant());
}

bool ComponentCommandManager::ExecuteComponent(QObject* component, const QVariant& parameter) {
    ViewModelCommand* c = CommandOf(component);
    if (!c) {
        // The source may have got its object since the last look.
        Refresh();
        c = CommandOf(component);
    }
    if (!c || !c->CanExecute())
        return false;
    try {
        c->Execute(parameter);
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
    }
    return true;
}

bool ComponentCommandManager::ProcessKey(int key) {
    if (key == 0)
        return false;
    for (auto& e : entries_) {
        ViewModelCommand* c = e.command.data();
        if (!c || c->ShortcutKey() != key || !c->CanExecute())
            continue;
        try {
            c->Execute();
        } catch (...) {
            framework::ExceptionReporter::ReportCurrent();
        }
        return true;
    }
    return false;
}

}  // namespace karvolin::windows
