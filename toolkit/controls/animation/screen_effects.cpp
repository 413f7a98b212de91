#include "toolkit/controls/animation/screen_effects.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QWindow>

#include "foundation/viewmodel/timer_factory.h"

namespace karvolin::windows::forms {

void FadeCurtainAnimation::Animate(ScreenCurtain& curtain, int frame, int frameCount) {
    curtain.SetCurtainOpacity(1.0 - double(frame) / double(frameCount));
}

void FadeCurtainAnimation::End(ScreenCurtain& curtain) { curtain.SetCurtainOpacity(0); }

ScreenCurtain::ScreenCurtain(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("screenCurtain"));
    setWindowTitle(QStringLiteral("Screen curtain"));
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(0);
    timer_ = TimerFactory::UITimer();
    timer_->SetInterval(frameInterval_);
    connect(timer_.get(), &framework::ITimer::Tick, this, &ScreenCurtain::OnTick);
}

ScreenCurtain::~ScreenCurtain() { disconnect(destroyedConnection_); }

void ScreenCurtain::SetFrameInterval(int ms) {
    frameInterval_ = ms <= 0 ? 1 : ms;
    timer_->SetInterval(frameInterval_);
    SetDuration(duration_);
}

void ScreenCurtain::SetDuration(int ms) { duration_ = std::max(ms, frameInterval_); }

void ScreenCurtain::SetCurtainOpacity(double value) { setWindowOpacity(std::min(value, 0.999)); }

void ScreenCurtain::Show() {
    Hide();
    ShowCurtain();
}

void ScreenCurtain::Show(QWidget* control) {
    Hide();
    if (control) {
        tracked_ = control;
        trackedWindow_ = control->window();
        trackedWindow_->installEventFilter(this);
        destroyedConnection_ = connect(trackedWindow_, &QObject::destroyed, this, [this] {
            if (CloseOnOwnerDestroyed)
                Close();
            else
                Hide();
        });
        // Without an owner of its own the curtain stays above the control's window.
        winId();
        if (windowHandle() && trackedWindow_->windowHandle() && !windowHandle()->transientParent())
            windowHandle()->setTransientParent(trackedWindow_->windowHandle());
    }
    ShowCurtain();
    if (tracked_)
        raise();
}

void ScreenCurtain::Place() {
    if (!tracked_)
        return;
    placing_ = true;
    QWidget* c = tracked_;
    if (c->isWindow())
        setGeometry(c->frameGeometry());
    else
        setGeometry(QRect(c->mapToGlobal(QPoint(0, 0)), c->size()));
    placing_ = false;
}

void ScreenCurtain::ShowCurtain() {
    placing_ = true;
    Place();
    // The control's own rendering: no screen copy is needed, so hidden or
    // covered controls give their real picture as well.
    picture_ = tracked_ ? tracked_->grab().toImage() : QImage(size(), QImage::Format_ARGB32_Premultiplied);
    if (!tracked_)
        picture_.fill(Qt::transparent);
    setWindowOpacity(0);
    frameIndex_ = 0;
    show();
    placing_ = false;
    update();
}

void ScreenCurtain::paintEvent(QPaintEvent*) {
    if (windowOpacity() == 0 && frameIndex_ == 0 && !fading_)
        SetCurtainOpacity(0.999);
    QPainter p(this);
    p.drawImage(rect(), picture_);
}

void ScreenCurtain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!placing_ && isVisible())
        Hide();
}

bool ScreenCurtain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == trackedWindow_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && isVisible()) {
        Place();
        update();
    }
    return QWidget::eventFilter(watched, e);
}

void ScreenCurtain::Hide(std::shared_ptr<ICurtainAnimation> animation) {
    if (fading_ || !animation)
        return;
    animation_ = std::move(animation);
    animation_->Begin(*this);
    frameIndex_ = 0;
    frameCount_ = duration_ / frameInterval_ + 1;
    fading_ = true;
    SetInputTransparent(transparentToMouse_);
    timer_->Start();
}

void ScreenCurtain::OnTick() {
    if (frameIndex_ >= frameCount_) {
        if (auto a = animation_)
            a->End(*this);
        Hide();
        return;
    }
    if (auto a = animation_)
        a->Animate(*this, frameIndex_, frameCount_);
    ++frameIndex_;
}

void ScreenCurtain::Hide() {
    setWindowOpacity(0);
    timer_->Stop();
    fading_ = false;
    SetInputTransparent(false);
    EndTracking();
    hide();
}

void ScreenCurtain::EndTracking() {
    if (trackedWindow_) {
        trackedWindow_->removeEventFilter(this);
        if (windowHandle() && windowHandle()->transientParent() == trackedWindow_->windowHandle())
            windowHandle()->setTransientParent(nullptr);
    }
    disconnect(destroyedConnection_);
    tracked_.clear();
    trackedWindow_.clear();
}

void ScreenCurtain::SetInputTransparent(bool on) {
    // On the window itself, so a shown curtain is not re-created.
    if (QWindow* w = windowHandle())
        w->setFlag(Qt::WindowTransparentForInput, on);
    else
        setWindowFlag(Qt::WindowTransparentForInput, on);
}

void ScreenCurtain::Close() {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { Close(); }, Qt::BlockingQueuedConnection);
        return;
    }
    Hide();
    close();
}

ScreenCurtain& SmoothUpdate::Curtain() {
    // A top-level window: the application deletes it when it ends.
    static QPointer<ScreenCurtain> curtain;
    if (!curtain) {
        curtain = new ScreenCurtain();
        curtain->CloseOnOwnerDestroyed = false;
        curtain->SetDuration(10);
    }
    return *curtain;
}

void FormShaker::Shake() {
    QWidget* form = form_.data();
    if (!form)
        return;
    const QPoint home = form->pos();
    QRandomGenerator generator(QRandomGenerator::global()->generate());
    const Random pick = random ? random : Random([&generator](int lo, int hi) { return int(generator.bounded(lo, hi + 1)); });
    const Sleep pause = sleep ? sleep : Sleep([](int ms) { QThread::msleep(ulong(ms)); });
    for (int i = 0; i < 26; ++i) {
        form->move(pick(home.x() + 1, home.x() + 14), pick(home.y() + 1, home.y() + 14));
        QCoreApplication::processEvents();
        if (!form_)
            return;
        pause(50);
    }
    form->move(home);
}

}  // namespace karvolin::windows::forms
