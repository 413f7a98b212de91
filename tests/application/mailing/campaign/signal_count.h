#pragma once
#include <QObject>

// Counts the emissions of one signal while alive.
class SignalCount {
public:
    template <class Sender, class Signal>
    SignalCount(Sender* sender, Signal signal)
    {
        connection_ = QObject::connect(sender, signal, [this](auto&&...) { ++count_; });
    }
    ~SignalCount() { QObject::disconnect(connection_); }
    int count() const { return count_; }

private:
    QMetaObject::Connection connection_;
    int count_ = 0;
};
