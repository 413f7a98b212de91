#include "toolkit/controls/utilities/event_broadcast_provider.h"

#include <QChildEvent>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "toolkit/controls/utilities/control_helpers.h"

namespace karvolin::windows::forms {

// Receives any signal, whatever its parameters: a receiver method that the
// meta-object system does not know is called through a hand-written
// meta-call, which gets the signal's argument array as it is.
class EventBroadcastProvider::Receiver : public QObject {
public:
    explicit Receiver(EventBroadcastProvider* owner) : owner_(owner) {}
    static int MethodIndex() { return QObject::staticMetaObject.methodCount(); }

    int qt_metacall(QMetaObject::Call call, int id, void** argv) override {
        id = QObject::qt_metacall(call, id, argv);
        if (id < 0)
            return id;
        if (call == QMetaObject::InvokeMetaMethod) {
            if (id == 0)
                owner_->Relay(sender(), argv);
            --id;
        }
        return id;
    }

private:
    EventBroadcastProvider* owner_;
};

// Follows widgets joining and leaving the tree. A child is announced while
// it is still being built, so it is hooked once it is complete: when it is
// polished, or on the next turn of the event loop.
class EventBroadcastProvider::TreeWatcher : public QObject {
public:
    explicit TreeWatcher(EventBroadcastProvider* owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::ChildAdded && t != QEvent::ChildPolished && t != QEvent::ChildRemoved)
            return false;
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (t == QEvent::ChildRemoved) {
            if (child->isWidgetType())
                owner_->Unhook(static_cast<QWidget*>(child));
        } else if (child->isWidgetType()) {
            QPointer<QWidget> w = static_cast<QWidget*>(child);
            if (t == QEvent::ChildPolished)
                owner_->Hook(w);
            else
                QTimer::singleShot(0, this, [this, w] { owner_->Hook(w); });
        }
        return false;
    }

private:
    EventBroadcastProvider* owner_;
};

std::unique_ptr<EventBroadcastProvider> EventBroadcastProvider::CreateProvider(QWidget* control,
                                                                               const QString& eventName) {
    if (!control)
        throw std::invalid_argument("No control to broadcast an event of");
    const QByteArray name = eventName.toUtf8();
    const QMetaObject* mo = control->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == name)
            return std::unique_ptr<EventBroadcastProvider>(new EventBroadcastProvider(control, m));
    }
    throw std::invalid_argument(QStringLiteral("%1 has no event %2")
                                    .arg(QString::fromUtf8(mo->className()), eventName)
                                    .toStdString());
}

EventBroadcastProvider::EventBroadcastProvider(QWidget* control, const QMetaMethod& signal)
    : control_(control),
      eventName_(QString::fromUtf8(signal.name())),
      signalName_(signal.name()),
      parameterTypes_(signal.parameterTypes()),
      receiver_(std::make_unique<Receiver>(this)),
      watcher_(std::make_unique<TreeWatcher>(this)) {
    for (int i = 0; i < signal.parameterCount(); ++i)
        parameterMetaTypes_ << signal.parameterMetaType(i);
    Hook(control);
}

EventBroadcastProvider::~EventBroadcastProvider() { Dispose(); }

void EventBroadcastProvider::Dispose() {
    if (control_)
        Unhook(control_);
    for (Hooked& h : hooked_)
        QObject::disconnect(h.connection);
    hooked_.clear();
    control_.clear();
}

bool EventBroadcastProvider::Matches(const QMetaMethod& m, const QByteArray& name) const {
    return m.name() == name && m.parameterTypes() == parameterTypes_;
}

int EventBroadcastProvider::SignalIndexOf(const QWidget* control) const {
    const QMetaObject* mo = control->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal && Matches(m, signalName_))
            return i;
    }
    return -1;
}

int EventBroadcastProvider::RaiseIndexOf(const QWidget* control) const {
    const QByteArray raiser = QString::fromLatin1(EventMethodTemplate).arg(eventName_).toUtf8();
    const QMetaObject* mo = control->metaObject();
    for (int i = mo->methodCount() - 1; i >= 0; --i)
        if (Matches(mo->method(i), raiser))
            return i;
    return SignalIndexOf(control);
}

bool EventBroadcastProvider::IsHooked(const QWidget* control) const {
    return std::any_of(hooked_.begin(), hooked_.end(), [control](const Hooked& h) { return h.control == control; });
}

void EventBroadcastProvider::Hook(QWidget* control) {
    if (!control || !control_ || IsHooked(control) || !ControlHelpers::IsSelfOrAncestorOf(control_, control))
        return;
    control->installEventFilter(watcher_.get());
    Hooked h{control, {}};
    const int signal = SignalIndexOf(control);
    if (signal >= 0)
        h.connection = QMetaObject::connect(control, signal, receiver_.get(), Receiver::MethodIndex(),
                                            Qt::DirectConnection, nullptr);
    hooked_.push_back(h);
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Hook(child);
}

void EventBroadcastProvider::Unhook(QWidget* control) {
    // A widget being destroyed is already none in the list (its guard is
    // cleared first); its connections go with it.
    auto gone = [control](const Hooked& h) {
        return !h.control || ControlHelpers::IsSelfOrAncestorOf(control, h.control);
    };
    for (Hooked& h : hooked_) {
        if (h.control && gone(h)) {
            QObject::disconnect(h.connection);
            h.control->removeEventFilter(watcher_.get());
        }
    }
    hooked_.erase(std::remove_if(hooked_.begin(), hooked_.end(), gone), hooked_.end());
}

void EventBroadcastProvider::Relay(QObject* sender, void** arguments) {
    auto* widget = qobject_cast<QWidget*>(sender);
    if (!widget || !control_)
        return;
    if (widget == control_) {
        if (chain_)
            chain_->append(widget);
        return;
    }
    if (!chain_)
        chain_.emplace();
    chain_->append(widget);
    if (noReentry_)
        return;

    noReentry_ = true;
    for (QPointer<QWidget> a = widget->parentWidget(); a; a = a->parentWidget()) {
        const int raise = RaiseIndexOf(a);
        if (raise >= 0)
            QMetaObject::metacall(a, QMetaObject::InvokeMetaMethod, raise, arguments);
        if (!a || a == control_)
            break;
    }
    noReentry_ = false;

    RelayedEventArgs e;
    e.Chain = *chain_;
    for (int i = 0; i < parameterMetaTypes_.size(); ++i)
        e.SourceEventArgs << QVariant(parameterMetaTypes_[i], arguments[i + 1]);
    chain_.reset();
    OnRelayed(e);
}

}  // namespace karvolin::windows::forms
