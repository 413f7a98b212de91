#pragma once
// Connects any signal, found through the meta-object system, to a callback.
// Used where the signal is known only by name (a control's NOTIFY signal, a
// component's clicked/triggered).
#include <QMetaMethod>
#include <QObject>
#include <functional>

namespace karvolin::windows {

class SignalRelay : public QObject {
    Q_OBJECT
public:
    // The relay is a child of owner; deleting it drops the connection.
    static SignalRelay* Connect(QObject* sender, const QMetaMethod& signal, QObject* owner,
                                std::function<void()> callback);
    // By normalized signature, e.g. "clicked(bool)"; none when sender lacks it.
    static SignalRelay* Connect(QObject* sender, const char* signature, QObject* owner,
                                std::function<void()> callback);

public slots:
    void Fire();

private:
    SignalRelay(QObject* owner, std::function<void()> callback);
    std::function<void()> callback_;
};

}  // namespace karvolin::windows
