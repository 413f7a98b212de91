// Frame timers, item animators and value animators. A frame timer reports
// how many frames have passed since its last tick, so an animation keeps its
// speed when ticks arrive late. Everything runs on the UI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/framework/collections.h"
#include "foundation/framework/event.h"
#include "foundation/framework/timer.h"

namespace karvolin::windows::forms {

// Milliseconds of a monotonic clock; tests inject their own.
using FrameClock = std::function<qint64()>;
FrameClock SteadyFrameClock();

// A frame callback, true to go on. Two callbacks are equal when they have the
// same owner and tag, so a bound operation can be removed by a fresh binding.
class AnimationCallback {
public:
    AnimationCallback() = default;
    AnimationCallback(const void* owner, int tag, std::function<bool(int)> call)
        : owner_(owner), tag_(tag), call_(std::move(call)) {}
    bool operator()(int frameCount) const { return call_ && call_(frameCount); }
    explicit operator bool() const { return bool(call_); }
    const void* Owner() const { return owner_; }
    int Tag() const { return tag_; }
    friend bool operator==(const AnimationCallback& a, const AnimationCallback& b) {
        return a.owner_ == b.owner_ && a.tag_ == b.tag_;
    }

private:
    const void* owner_ = nullptr;
    int tag_ = 0;
    std::function<bool(int)> call_;
};

class IFrameAnimated {
public:
    virtual ~IFrameAnimated() = default;
    // True while something changed.
    virtual bool DoAnimation(int frameCount) = 0;
    // The callback bound to DoAnimation of this object.
    AnimationCallback AnimationBinding() {
        return AnimationCallback(this, 1, [this](int n) { return DoAnimation(n); });
    }
};

class IAnimatorTrigger {
public:
    virtual ~IAnimatorTrigger() = default;
    virtual void StartAnimation(const AnimationCallback& callback) = 0;
    virtual void StopAnimation(const AnimationCallback& callback) = 0;
    virtual int Interval() const = 0;
};

class IFrameTimer {
public:
    virtual ~IFrameTimer() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    // Raised on every tick with the number of frames since the last one.
    virtual framework::Event<IFrameTimer*, int>& FrameAnimating() = 0;
    virtual int FramePerSecond() const = 0;
    virtual void SetFramePerSecond(int value) = 0;
    virtual int Interval() const = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Dispose() = 0;
};

// The frame counting shared by the frame timers. An interval must be set
// above 0 before the timer starts: the count divides by it.
class FrameTimerBase : public QObject, public IFrameTimer, public IAnimatorTrigger {
    Q_OBJECT
public:
    explicit FrameTimerBase(QObject* parent = nullptr);

    framework::Event<IFrameTimer*, int>& FrameAnimating() override { return frameAnimating_; }
    int FramePerSecond() const override;
    // Throws std::invalid_argument for a value of 0 or less.
    void SetFramePerSecond(int value) override;
    int Interval() const override { return interval_; }
    // Throws std::invalid_argument for a value of 0 or less.
    void SetInterval(int milliseconds) override;
    void Dispose() override {}

    void StartAnimation(const AnimationCallback& callback) override;
    void StopAnimation(const AnimationCallback& callback) override;

    void SetClock(FrameClock clock) { clock_ = std::move(clock); }
    // One tick: counts the frames, raises FrameAnimating, calls the trigger
    // callback (dropping it and stopping when it answers false).
    void Tick();

protected:
    virtual void OnIntervalChanged(int) {}
    // Throws std::logic_error when no interval was set.
    void RequireInterval() const;
    void StampTime() { lastTick_ = clock_(); }

private:
    framework::Event<IFrameTimer*, int> frameAnimating_;
    AnimationCallback trigger_;
    FrameClock clock_;
    qint64 lastTick_ = 0;
    int interval_ = 0;
};

// A frame timer over a UI timer, made on first start.
class FormsFrameTimer : public FrameTimerBase {
    Q_OBJECT
public:
    explicit FormsFrameTimer(QObject* parent = nullptr) : FrameTimerBase(parent) {}
    bool Enabled() const override { return timer_ && timer_->Enabled(); }
    void SetEnabled(bool on) override { on ? Start() : Stop(); }
    void Start() override;
    void Stop() override;
    void Dispose() override;

protected:
    void OnIntervalChanged(int ms) override;

private:
    std::unique_ptr<framework::ITimer> timer_;
};

// A frame timer that runs its own loop on the UI thread: pump events, sleep
// one interval, tick, pump again, while it is on. Other UI code (also code
// that destroys this timer) runs inside the pumps; the loop ends then.
class LoopFrameTimer : public FrameTimerBase {
    Q_OBJECT
public:
    using Sleep = std::function<void(int milliseconds)>;
    explicit LoopFrameTimer(QObject* parent = nullptr);
    bool Enabled() const override { return running_; }
    void SetEnabled(bool on) override { on ? Start() : Stop(); }
    void Start() override;
    void Stop() override { running_ = false; }
    void SetSleep(Sleep sleep) { sleep_ = std::move(sleep); }
    // The one-shot timer that enters the loop (for tests that drive it).
    framework::ITimer* StartTimer() const { return starter_.get(); }

private:
    void RunLoop();

    std::unique_ptr<framework::ITimer> starter_;
    Sleep sleep_;
    bool running_ = false;
};

template <class T>
struct ItemAnimationEventArgs : framework::ItemEventArgs<T> {
    int FrameCount = 0;
    bool Done = false;
};

// Keeps the items that are animating and asks ItemAnimating, per tick and
// per item, to advance each one until its handler sets Done. The timer runs
// only while items are animating.
template <class T>
class ItemsAnimator : public QObject {
public:
    explicit ItemsAnimator(QObject* parent = nullptr) : QObject(parent) {}
    ~ItemsAnimator() override { Unsubscribe(); }

    QList<T> AnimatingItems;
    framework::Event<ItemsAnimator*, ItemAnimationEventArgs<T>&> ItemAnimating;

    // A frame timer at the platform timer's default interval is made on
    // first read when none was given.
    IFrameTimer* Timer() {
        if (!timer_) {
            auto made = std::make_shared<FormsFrameTimer>();
            made->SetInterval(100);
            SetTimer(made);
        }
        return timer_.get();
    }
    void SetTimer(std::shared_ptr<IFrameTimer> timer) {
        if (timer == timer_)
            return;
        Unsubscribe();
        timer_ = std::move(timer);
        if (timer_)
            token_ = timer_->FrameAnimating().Add([this](IFrameTimer*, int n) { DoAnimation(n); });
    }
    bool HasTimer() const { return bool(timer_); }

    void AddItemAnimation(const T& item) {
        if (AnimatingItems.contains(item))
            return;
        AnimatingItems.append(item);
        if (!Timer()->Enabled())
            Timer()->Start();
    }
    void RemoveItemAnimation(const T& item) {
        AnimatingItems.removeAll(item);
        if (AnimatingItems.isEmpty() && timer_)
            timer_->SetEnabled(false);
    }
    void Stop() {
        if (timer_)
            timer_->Stop();
    }
    void Dispose() {
        if (timer_)
            timer_->Dispose();
    }

    // Visits the items from the last to the first, so handlers may finish
    // items (also other ones) during the pass.
    virtual void DoAnimation(int frameCount) {
        if (ItemAnimating.Empty())
            return;
        ItemAnimationEventArgs<T> e;
        e.FrameCount = frameCount;
        for (qsizetype i = AnimatingItems.size() - 1; i >= 0; --i) {
            if (i >= AnimatingItems.size()) {
                i = AnimatingItems.size();
                continue;
            }
            e.Item = AnimatingItems.at(i);
            e.Done = false;
            ItemAnimating.Raise(this, e);
            if (e.Done)
                RemoveItemAnimation(e.Item);
        }
    }

private:
    void Unsubscribe() {
        if (timer_ && token_)
            timer_->FrameAnimating().Remove(token_);
        token_ = 0;
    }
    std::shared_ptr<IFrameTimer> timer_;
    framework::Event<>::Token token_ = 0;
};

// An animator of plain callbacks; also a trigger for value animators.
class CallbackAnimator : public ItemsAnimator<AnimationCallback>, public IAnimatorTrigger {
public:
    using ItemsAnimator::ItemsAnimator;
    void StartAnimation(const AnimationCallback& cb) override { AddItemAnimation(cb); }
    void StopAnimation(const AnimationCallback& cb) override { RemoveItemAnimation(cb); }
    void AddAnimation(IFrameAnimated* x) { AddItemAnimation(x->AnimationBinding()); }
    void RemoveAnimation(IFrameAnimated* x) { RemoveItemAnimation(x->AnimationBinding()); }
    int Interval() const override { return const_cast<CallbackAnimator*>(this)->Timer()->Interval(); }
    void DoAnimation(int frameCount) override;
};

class IValueAnimator : public IFrameAnimated {
public:
    virtual framework::Event<IValueAnimator*>& AnimationStarted() = 0;
    virtual framework::Event<IValueAnimator*>& ValueChanged() = 0;
    virtual QVariant Value() const = 0;
};

// Moves an integer towards a bound by a step per frame.
class IntValueAnimator : public IValueAnimator {
public:
    IntValueAnimator() = default;
    explicit IntValueAnimator(int step) : CurrentStep(step), step_(step) {}

    int Minimum = 0;
    int Maximum = 100;
    int CurrentStep = 0;
    int Step() const { return step_; }
    int IntValue() const { return value_; }
    void SetValue(int v);
    QVariant Value() const override { return value_; }
    // (Value - Minimum) / (Maximum - Minimum); 0 for an empty range.
    float Progress() const;

    bool DoAnimation(int frameCount) override;
    virtual bool AnimateToMinimum();
    virtual bool AnimateToMaximum();
    framework::Event<IValueAnimator*>& AnimationStarted() override { return started_; }
    framework::Event<IValueAnimator*>& ValueChanged() override { return changed_; }

private:
    framework::Event<IValueAnimator*> started_;
    framework::Event<IValueAnimator*> changed_;
    int step_ = 10;
    int value_ = 0;
};

// Moves a floating-point value towards a bound at Speed per frame, driven by
// its trigger when it has one.
class DoubleValueAnimator : public IValueAnimator {
public:
    double Minimum = 0;
    double Maximum = 100;
    double CurrentStep = 0;
    bool Increasing = true;
    IAnimatorTrigger* Trigger = nullptr;

    double DoubleValue() const { return value_; }
    void SetValue(double v);
    QVariant Value() const override { return value_; }
    double Speed() const { return speed_; }
    void SetSpeed(double s);
    float Progress() const;

    bool DoAnimation(int frameCount) override;
    virtual bool AnimateToMinimum();
    virtual bool AnimateToMaximum();
    bool AnimateBetween(double from, double to);
    framework::Event<IValueAnimator*>& AnimationStarted() override { return started_; }
    framework::Event<IValueAnimator*>& ValueChanged() override { return changed_; }

private:
    void RecomputeStep() { CurrentStep = Increasing ? speed_ : -speed_; }
    void Begin();

    framework::Event<IValueAnimator*> started_;
    framework::Event<IValueAnimator*> changed_;
    double value_ = 0;
    double speed_ = 0;
};

}  // namespace karvolin::windows::forms
