/*
 * Waits for a widget to be hidden or minimised while Qt events keep running. Each wait hands its
 * condition to one polling loop, and hiding a top-level window goes through a minimise first. The
 * conditions look through a QPointer because a handler run by the loop may delete the widget, and
 * a deleted widget counts as reached.
 */
#include "platform/widgets/forms/window_waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <functional>

namespace pellumo::platform {

namespace {

bool PumpUntil(const std::function<bool()>& done, int boundMs, int settleMs) {
    QDeadlineTimer deadline(boundMs);
    bool reached = done();
    while (!reached && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        reached = done();
        if (!reached)
            QThread::msleep(5);
    }
    if (settleMs > 0)
        QThread::msleep(static_cast<unsigned long>(settleMs));
    return reached;
}

}  // namespace

bool WaitUntilHidden(QWidget* widget, int boundMs, int settleMs) {
    QPointer<QWidget> w(widget);
    return PumpUntil([&] { return w.isNull() || !w->isVisible(); }, boundMs, settleMs);
}

bool MinimizeAndWait(QWidget* window, int boundMs, int settleMs) {
    QPointer<QWidget> w(window);
    if (w.isNull())
        return true;
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    return PumpUntil([&] { return w.isNull() || w->isMinimized(); }, boundMs, settleMs);
}

bool HideAndWait(QWidget* widget, int boundMs, int settleMs) {
    QPointer<QWidget> w(widget);
    if (w.isNull())
        return true;
    // Settle 0 leaves the pause to the final wait. A window that never reports minimised costs
    // boundMs here and is then hidden anyway.
    if (w->isWindow())
        MinimizeAndWait(w, boundMs, 0);
    if (w.isNull())
        return true;
    w->hide();
    return WaitUntilHidden(w, boundMs, settleMs);
}

}  // namespace pellumo::platform
