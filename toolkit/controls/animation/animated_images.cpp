/*
 * Turns a movie's frame signal into a repaint of its control. A frame reported on another thread
 * is queued to the control's thread, where handlers may cancel it before update() is called.
 */
#include "toolkit/controls/animation/animated_images.h"

#include <QThread>

namespace karvolin::windows::forms {

AnimationInvoker::AnimationInvoker(QWidget* control, std::shared_ptr<QMovie> image, QObject* parent)
    : QObject(parent), control_(control), image_(std::move(image)) {
    // A direct connection runs the handler on the emitting thread, so OnFrameChanged has to switch
    // threads itself.
    if (image_)
        frameConnection_ = connect(image_.get(), &QMovie::frameChanged, this, &AnimationInvoker::OnFrameChanged,
                                   Qt::DirectConnection);
}

AnimationInvoker::~AnimationInvoker() { disconnect(frameConnection_); }

bool AnimationInvoker::CanAnimate() const {
    // QMovie gives 0 for formats that cannot tell their frame count, so only a count of exactly 1
    // is ruled out.
    return image_ && image_->isValid() && image_->frameCount() != 1 && control_ && control_->isVisible() &&
           control_->parentWidget() && control_->isEnabled();
}

void AnimationInvoker::Animate() {
    if (CanAnimate())
        image_->start();
}

void AnimationInvoker::StopAnimate() {
    if (image_)
        image_->stop();
}

void AnimationInvoker::OnFrameChanged(int frame) {
    QWidget* control = control_.data();
    if (!control)
        return;
    if (QThread::currentThread() != control->thread()) {
        // The invoker may be destroyed while the call is queued; the guarded pointer then makes it
        // do nothing.
        QMetaObject::invokeMethod(
            control,
            [self = QPointer<AnimationInvoker>(this), frame] {
                if (self)
                    self->OnFrameChanged(frame);
            },
            Qt::QueuedConnection);
        return;
    }
    CancelEventArgs e;
    Invalidating.Raise(this, e);
    if (!e.Cancel)
        control->update();
}

}  // namespace karvolin::windows::forms
