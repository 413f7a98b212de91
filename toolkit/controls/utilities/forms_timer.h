#pragma once
// The UI timer behind ITimer: ticks on the GUI thread. Starting or stopping
// it from another thread is handed over to the GUI thread (a QTimer can only
// be driven from its own thread).

#include "foundation/framework/timer.h"

namespace karvolin::windows::forms {

class FormsTimer : public karvolin::framework::QtTimer {
    Q_OBJECT
public:
    // Made on any thread; lives on the GUI thread. A container (a parent)
    // owns it; without one the caller does.
    explicit FormsTimer(QObject* container = nullptr);
    void SetEnabled(bool enabled) override;

protected:
    void OnIntervalChanged(int milliseconds) override;
};

}  // namespace karvolin::windows::forms
