#pragma once
// Waits on the UI thread for a window to be hidden or minimised. Each pumps
// the pending events while the condition does not hold, but only up to a
// bound: without a window manager a window may never report minimised, and
// the caller must not hang on that. UI thread only.

class QWidget;

namespace pellumo::platform {

constexpr int kWindowWaitBoundMs = 2000;
constexpr int kWindowSettleMs = 300;

// Answers whether the condition came true within boundMs. After the loop the
// thread pauses settleMs (the time a desktop takes to repaint what was under
// the window).
bool WaitUntilHidden(QWidget* widget, int boundMs = kWindowWaitBoundMs, int settleMs = kWindowSettleMs);
bool MinimizeAndWait(QWidget* window, int boundMs = kWindowWaitBoundMs, int settleMs = kWindowSettleMs);
// A top-level window is minimised first; then the widget is hidden and
// WaitUntilHidden runs.
bool HideAndWait(QWidget* widget, int boundMs = kWindowWaitBoundMs, int settleMs = kWindowSettleMs);

}  // namespace pellumo::platform
