#pragma once
// Command binders for component kinds that have no clicked/triggered signal
// (painted elements, item generators, list views). A binder is registered for
// a QObject class and serves it and its subclasses; ComponentCommandManager
// asks it to attach a component, and to enable it by the command's
// availability.
//
//   class ElementCommandBinder : public GenericVisualCommandBinderBase<VisualElementBase> {
//   protected:
//       void Attach(VisualElementBase* e) override { connect click -> Execute(e, e->Tag()); }
//       void Detach(VisualElementBase* e) override { ... }
//       void SetEnabled(VisualElementBase* e, bool on) override { e->SetEnabled(on); }
//   };
//   CommandBinders::Register(&VisualElementBase::staticMetaObject, std::make_shared<ElementCommandBinder>());
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace karvolin::windows {

class ICommandBinder {
public:
    using Execute = std::function<void(const QVariant& parameter)>;
    virtual ~ICommandBinder() = default;
    // Starts forwarding the component's activation to execute.
    virtual void AttachComponent(QObject* component, Execute execute) = 0;
    virtual void DetachComponent(QObject* component) = 0;
    virtual void EnableComponent(QObject* component, bool enabled) = 0;
};

template <class T>
class GenericVisualCommandBinderBase : public ICommandBinder {
public:
    void AttachComponent(QObject* component, Execute execute) override {
        if (T* t = qobject_cast<T*>(component)) {
            executes_.insert(component, std::move(execute));
            Attach(t);
        }
    }
    void DetachComponent(QObject* component) override {
        if (T* t = qobject_cast<T*>(component)) {
            Detach(t);
            executes_.remove(component);
        }
    }
    void EnableComponent(QObject* component, bool enabled) override {
        if (T* t = qobject_cast<T*>(component))
            SetEnabled(t, enabled);
    }

protected:
    virtual void Attach(T* component) = 0;
    virtual void Detach(T* component) = 0;
    virtual void SetEnabled(T* component, bool enabled) = 0;
    // The execute step: runs the command bound to sender with the parameter.
    void Execute(QObject* sender, const QVariant& parameter) {
        auto it = executes_.find(sender);
        if (it != executes_.end() && it.value())
            it.value()(parameter);
    }

private:
    QHash<QObject*, ICommandBinder::Execute> executes_;
};

class CommandBinders {
public:
    static void Register(const QMetaObject* componentType, std::shared_ptr<ICommandBinder> binder);
    // The binder of the component's class or nearest base; none when none.
    static std::shared_ptr<ICommandBinder> For(const QObject* component);
};

}  // namespace karvolin::windows
