#include "foundation/framework/timer.h"

#include "foundation/framework/trace_log.h"

namespace karvolin::framework {

int ITimer::ClampInterval(int milliseconds) { return milliseconds <= 0 ? 1 : milliseconds; }

void ITimer::SetInterval(int milliseconds) {
    const int used = ClampInterval(milliseconds);
    if (used != milliseconds)
        TraceLog::Write(QStringLiteral("timer interval {0} ms is not positive; using {1} ms"),
                        {milliseconds, used});
    if (used == interval_)
        return;
    interval_ = used;
    OnIntervalChanged(used);
}

QtTimer::QtTimer(QObject* parent) : ITimer(parent), timer_(this) {
    timer_.setInterval(Interval());
    connect(&timer_, &QTimer::timeout, this, &ITimer::Tick);
}

void QtTimer::SetEnabled(bool enabled) {
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void QtTimer::OnIntervalChanged(int milliseconds) { timer_.setInterval(milliseconds); }

}  // namespace karvolin::framework
