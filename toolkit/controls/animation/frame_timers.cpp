/*
 * Drives animations by frames. A timer works out how many intervals have passed since its last
 * tick and hands that number to a callback; an animator turns it into a step of its value, and a
 * callback that returns false ends the animation. One timer follows the ticks of a UI timer, the
 * other runs a loop of its own that pumps events, sleeps and ticks. Both need an interval before
 * they can start.
 */
#include "toolkit/controls/animation/frame_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <stdexcept>

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/timer_factory.h"

namespace karvolin::windows::forms {

FrameClock SteadyFrameClock() {
    return [] {
        // Shared by all clocks made here and started at the first reading, so their milliseconds
        // count from one common zero.
        static QElapsedTimer clock = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return clock.elapsed();
    };
}

FrameTimerBase::FrameTimerBase(QObject* parent) : QObject(parent), clock_(SteadyFrameClock()) {}

// Whole-number division both ways, so a rate may not read back as it was set: 60 gives an interval
// of 16 ms, which reads as 62.
int FrameTimerBase::FramePerSecond() const { return interval_ > 0 ? 1000 / interval_ : 0; }

void FrameTimerBase::SetFramePerSecond(int value) {
    if (value <= 0)
        throw std::invalid_argument("frames per second must be above 0");
    // Above 1000 frames the division gives 0, which SetInterval refuses, so the interval is kept
    // at 1 ms or more.
    SetInterval(std::max(1, 1000 / value));
}

void FrameTimerBase::SetInterval(int milliseconds) {
    if (milliseconds <= 0)
        throw std::invalid_argument("frame interval must be above 0");
    interval_ = milliseconds;
    OnIntervalChanged(milliseconds);
}

void FrameTimerBase::RequireInterval() const {
    if (interval_ <= 0)
        throw std::logic_error("frame timer started without an interval");
}

// One callback is held at a time; starting with another replaces it.
void FrameTimerBase::StartAnimation(const AnimationCallback& callback) {
    trigger_ = callback;
    Start();
}

void FrameTimerBase::StopAnimation(const AnimationCallback&) {
    trigger_ = {};
    Stop();
}

void FrameTimerBase::Tick() {
    // Read once on entry and stored as lastTick_ on leaving, so time spent in handlers counts
    // toward the next tick.
    const qint64 now = clock_();
    struct Stamp {
        FrameTimerBase* self;
        qint64 now;
        ~Stamp() { self->lastTick_ = now; }
    } stamp{this, now};
    // A late tick makes up for lost frames: 50 ms at an interval of 16 gives 3. An early one still
    // counts as 1.
    int frames = interval_ > 0 ? int((now - lastTick_) / interval_) : 0;
    if (frames <= 0)
        frames = 1;
    frameAnimating_.Raise(this, frames);
    // A copy: the callback may stop this trigger, which drops the held one.
    if (const AnimationCallback cb = trigger_; cb && !cb(frames)) {
        trigger_ = {};
        Stop();
    }
}

void FormsFrameTimer::Start() {
    if (Enabled())
        return;
    RequireInterval();
    // Built and connected once, then kept for later starts; connecting again would give two ticks
    // per interval.
    if (!timer_) {
        timer_ = TimerFactory::UITimer();
        timer_->SetInterval(Interval());
        connect(timer_.get(), &framework::ITimer::Tick, this, &FormsFrameTimer::Tick);
    }
    StampTime();
    timer_->Start();
}

void FormsFrameTimer::Stop() {
    if (timer_)
        timer_->Stop();
}

void FormsFrameTimer::Dispose() {
    Stop();
    timer_.reset();
}

void FormsFrameTimer::OnIntervalChanged(int ms) {
    // Before the first start there is no timer to tell; Start passes the current interval on when
    // it builds one.
    if (timer_)
        timer_->SetInterval(ms);
}

LoopFrameTimer::LoopFrameTimer(QObject* parent)
    : FrameTimerBase(parent), sleep_([](int ms) { QThread::msleep(ulong(ms)); }) {}

void LoopFrameTimer::Start() {
    if (running_)
        return;
    RequireInterval();
    // RunLoop does not return until the animation stops, so it is entered from a UI tick and Start
    // can return to its caller at once.
    if (!starter_) {
        starter_ = TimerFactory::UITimer();
        starter_->SetInterval(1);
        connect(starter_.get(), &framework::ITimer::Tick, this, [this] {
            // Stopped before the loop, which pumps events: a further tick would enter RunLoop
            // again.
            starter_->Stop();
            RunLoop();
        });
    }
    running_ = true;
    StampTime();
    starter_->Start();
}

void LoopFrameTimer::RunLoop() {
    // Pumping may run code that destroys this timer: nothing of it is touched
    // once the guard is empty.
    QPointer<LoopFrameTimer> self(this);
    while (self && running_) {
        QCoreApplication::processEvents();
        if (!self || !running_)
            return;
        sleep_(Interval());
        Tick();
        if (!self)
            return;
        QCoreApplication::processEvents();
    }
}

void CallbackAnimator::DoAnimation(int frameCount) {
    for (qsizetype i = AnimatingItems.size() - 1; i >= 0; --i) {
        // Callbacks may remove several entries, leaving i past the end. With i = 4 and 2 entries
        // left, i becomes 2 and the loop's own step takes it to 1, the last entry.
        if (i >= AnimatingItems.size()) {
            i = AnimatingItems.size();
            continue;
        }
        // A copy, since the callback may remove its own entry while it runs.
        const AnimationCallback cb = AnimatingItems.at(i);
        if (!cb(frameCount))
            RemoveItemAnimation(cb);
    }
}

void IntValueAnimator::SetValue(int v) {
    if (v == value_)
        return;
    value_ = v;
    changed_.Raise(this);
}

float IntValueAnimator::Progress() const {
    const int range = Maximum - Minimum;
    return range == 0 ? 0.0f : float(value_ - Minimum) / float(range);
}

bool IntValueAnimator::DoAnimation(int frameCount) {
    // From 95 with a step of 4, 3 frames give 107, held at a Maximum of 100. The next call finds
    // no change and returns false, so the end is reported one call after it is reached.
    const int next = framework::Clamp(value_ + frameCount * CurrentStep, Minimum, Maximum);
    if (next == value_)
        return false;
    SetValue(next);
    return true;
}

// False means the value is already there and nothing is raised. Otherwise only the direction is
// set; later DoAnimation calls do the moving.
bool IntValueAnimator::AnimateToMinimum() {
    if (value_ == Minimum)
        return false;
    CurrentStep = -step_;
    started_.Raise(this);
    return true;
}

bool IntValueAnimator::AnimateToMaximum() {
    if (value_ == Maximum)
        return false;
    CurrentStep = step_;
    started_.Raise(this);
    return true;
}

void DoubleValueAnimator::SetValue(double v) {
    if (v == value_)
        return;
    value_ = v;
    changed_.Raise(this);
}

void DoubleValueAnimator::SetSpeed(double s) {
    if (s == speed_)
        return;
    speed_ = s;
    RecomputeStep();
}

float DoubleValueAnimator::Progress() const {
    const double range = Maximum - Minimum;
    return range == 0 ? 0.0f : float((value_ - Minimum) / range);
}

bool DoubleValueAnimator::DoAnimation(int frameCount) {
    const double next = framework::Clamp(value_ + frameCount * CurrentStep, Minimum, Maximum);
    // At the limit the animator also stops its trigger; without one, the false result alone
    // reports the end.
    if (next == value_) {
        if (Trigger)
            Trigger->StopAnimation(AnimationBinding());
        return false;
    }
    SetValue(next);
    return true;
}

void DoubleValueAnimator::Begin() {
    if (Trigger)
        Trigger->StartAnimation(AnimationBinding());
    started_.Raise(this);
}

bool DoubleValueAnimator::AnimateToMinimum() {
    if (value_ == Minimum)
        return false;
    Increasing = false;
    RecomputeStep();
    Begin();
    return true;
}

bool DoubleValueAnimator::AnimateToMaximum() {
    if (value_ == Maximum)
        return false;
    Increasing = true;
    RecomputeStep();
    Begin();
    return true;
}

bool DoubleValueAnimator::AnimateBetween(double from, double to) {
    if (from == to)
        return false;
    // The bounds must stay in order, so going from 10 to 2 sets the range 2 to 10 and runs to the
    // minimum. The result is false if the value already equals the target.
    if (from < to) {
        Minimum = from;
        Maximum = to;
        return AnimateToMaximum();
    }
    Minimum = to;
    Maximum = from;
    return AnimateToMinimum();
}

}  // namespace karvolin::windows::forms
