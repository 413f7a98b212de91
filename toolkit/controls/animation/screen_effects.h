// Screen effects: a curtain that freezes the picture of a control and fades
// it out over the control while it repaints, and a form shaker.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "foundation/framework/timer.h"

namespace karvolin::windows::forms {

class ScreenCurtain;

class ICurtainAnimation {
public:
    virtual ~ICurtainAnimation() = default;
    virtual void Begin(ScreenCurtain& curtain) = 0;
    virtual void Animate(ScreenCurtain& curtain, int frame, int frameCount) = 0;
    virtual void End(ScreenCurtain& curtain) = 0;
};

class FadeCurtainAnimation : public ICurtainAnimation {
public:
    void Begin(ScreenCurtain&) override {}
    void Animate(ScreenCurtain& curtain, int frame, int frameCount) override;
    void End(ScreenCurtain& curtain) override;
};

// A frameless tool window that is shown without activation. Its picture is
// the tracked control's own rendering, so it works on every window system.
class ScreenCurtain : public QWidget {
    Q_OBJECT
public:
    explicit ScreenCurtain(QWidget* parent = nullptr);
    ~ScreenCurtain() override;

    // Close when the tracked control's window is destroyed.
    bool CloseOnOwnerDestroyed = true;

    int FrameInterval() const { return frameInterval_; }
    // 0 or less becomes 1; re-applies Duration.
    void SetFrameInterval(int ms);
    int Duration() const { return duration_; }
    // Never below the frame interval.
    void SetDuration(int ms);
    bool TransparentToMouse() const { return transparentToMouse_; }
    void SetTransparentToMouse(bool on) { transparentToMouse_ = on; }
    double CurtainOpacity() const { return windowOpacity(); }
    // Limited to at most 0.999.
    void SetCurtainOpacity(double value);

    const QImage& Picture() const { return picture_; }
    bool Fading() const { return fading_; }
    int FrameIndex() const { return frameIndex_; }
    int FrameCount() const { return frameCount_; }
    QWidget* Tracked() const { return tracked_.data(); }
    framework::ITimer* Timer() const { return timer_.get(); }

    void Show();
    // Shows over the control, follows its window's moves and (optionally)
    // closes with it.
    void Show(QWidget* control);
    void Hide();
    void Hide(std::shared_ptr<ICurtainAnimation> animation);
    void FadeOut() { Hide(std::make_shared<FadeCurtainAnimation>()); }
    // From another thread it runs on the curtain's thread and waits.
    void Close();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnTick();
    void Place();
    void ShowCurtain();
    void EndTracking();
    void SetInputTransparent(bool on);

    std::unique_ptr<framework::ITimer> timer_;
    QImage picture_;
    std::shared_ptr<ICurtainAnimation> animation_;
    QPointer<QWidget> tracked_;
    QPointer<QWidget> trackedWindow_;
    QMetaObject::Connection destroyedConnection_;
    int frameInterval_ = 50;
    int duration_ = 250;
    int frameIndex_ = 0;
    int frameCount_ = 0;
    bool fading_ = false;
    bool transparentToMouse_ = true;
    bool placing_ = false;
};

// One shared curtain that hides the repainting of a control.
class SmoothUpdate {
public:
    static ScreenCurtain& Curtain();
    static void Update(QWidget* control) {
        ShowOver(control);
        FadeShared();
    }
    static void ShowOver(QWidget* control) { Curtain().Show(control); }
    static void FadeShared() { Curtain().FadeOut(); }
};

// Shakes a form for about 1.3 seconds, blocking the caller; events are pumped
// meanwhile, and a form destroyed by them ends the shake.
class FormShaker {
public:
    using Random = std::function<int(int low, int high)>;  // both inclusive
    using Sleep = std::function<void(int milliseconds)>;

    explicit FormShaker(QWidget* form) : form_(form) {}
    void Shake();
    static void Shake(QWidget* form) { FormShaker(form).Shake(); }

    Random random;  // a fresh generator per shake when empty
    Sleep sleep;    // the thread sleeps when empty

private:
    QPointer<QWidget> form_;
};

}  // namespace karvolin::windows::forms
