#include "foundation/viewmodel/signal_relay.h"

namespace karvolin::windows {

SignalRelay::SignalRelay(QObject* owner, std::function<void()> callback)
    : QObject(owner), callback_(std::move(callback)) {}

void SignalRelay::Fire() {
    if (callback_)
        callback_();
}

SignalRelay* SignalRelay::Connect(QObject* sender, const QMetaMethod& signal, QObject* owner,
                                  std::function<void()> callback) {
    if (!sender || !signal.isValid() || signal.methodType() != QMetaMethod::Signal)
        return nullptr;
    auto* relay = new SignalRelay(owner, std::move(callback));
    const QMetaMethod slot = relay->metaObject()->method(relay->metaObject()->indexOfSlot("Fire()"));
    if (!QObject::connect(sender, signal, relay, slot, Qt::AutoConnection)) {
        delete relay;
        return nullptr;
    }
    return relay;
}

SignalRelay* SignalRelay::Connect(QObject* sender, const char* signature, QObject* owner,
                                  std::function<void()> callback) {
    if (!sender)
        return nullptr;
    const int index = sender->metaObject()->indexOfSignal(signature);
    if (index < 0)
        return nullptr;
    return Connect(sender, sender->metaObject()->method(index), owner, std::move(callback));
}

}  // namespace karvolin::windows
