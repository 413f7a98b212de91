#pragma once
// The timer contract. A timer made by the UI timer factory (TimerFactory)
// ticks on the UI thread while it runs; tests use a hand-driven one.
//
//   std::unique_ptr<ITimer> t = TimerFactory::UITimer();
//   QObject::connect(t.get(), &ITimer::Tick, [] { ... });
//   t->SetInterval(120 * 1000);
//   t->Start();
//
// An interval of 0 or less is taken as 1 ms (a trace line says so): the
// settings allow 0 for some periods and a zero-period timer would spin.
#include <QObject>
#include <QTimer>

namespace karvolin::framework {

class ITimer : public QObject {
    Q_OBJECT
public:
    explicit ITimer(QObject* parent = nullptr) : QObject(parent) {}

    // Milliseconds between ticks (default 100).
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

    // The interval actually used for a requested one.
    static int ClampInterval(int milliseconds);

signals:
    void Tick();

protected:
    // Called with the clamped interval after it changed.
    virtual void OnIntervalChanged(int milliseconds) = 0;

private:
    int interval_ = 100;
};

// ITimer over QTimer; ticks on the thread the object lives in.
class QtTimer : public ITimer {
    Q_OBJECT
public:
    explicit QtTimer(QObject* parent = nullptr);
    bool Enabled() const override { return timer_.isActive(); }
    void SetEnabled(bool enabled) override;

protected:
    void OnIntervalChanged(int milliseconds) override;

private:
    QTimer timer_;
};

}  // namespace karvolin::framework
