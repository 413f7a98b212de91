// Animated images (QMovie) of a control's elements: each frame change
// repaints the control on its own thread. Elements showing the same movie
// share one invoker.
#pragma once

#include <QMovie>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "foundation/framework/event.h"

namespace karvolin::windows::forms {

struct CancelEventArgs {
    bool Cancel = false;
};

class AnimationInvoker : public QObject {
    Q_OBJECT
public:
    AnimationInvoker(QWidget* control, std::shared_ptr<QMovie> image, QObject* parent = nullptr);
    ~AnimationInvoker() override;

    QWidget* Control() const { return control_.data(); }
    void SetControl(QWidget* c) { control_ = c; }
    const std::shared_ptr<QMovie>& Image() const { return image_; }
    // A movie with more than one frame, on a control that is shown, has a
    // parent and is enabled.
    bool CanAnimate() const;
    // Starts the movie when it can animate.
    void Animate();
    void StopAnimate();

    // Raised before the control is repainted for a frame; a handler may cancel.
    framework::Event<AnimationInvoker*, CancelEventArgs&> Invalidating;

    // One frame change; from another thread it is always queued to the
    // control's thread.
    void OnFrameChanged(int frame);

private:
    QPointer<QWidget> control_;
    std::shared_ptr<QMovie> image_;
    QMetaObject::Connection frameConnection_;
};

template <class TKey>
class ControlImageManager {
public:
    explicit ControlImageManager(QWidget* control = nullptr) : control_(control) {}

    QWidget* Control() const { return control_; }
    void SetControl(QWidget* c) { control_ = c; }
    const std::map<TKey, std::shared_ptr<AnimationInvoker>>& Elements() const { return elements_; }

    // The element's invoker for the image, shared with other elements showing
    // it; none when the image is none.
    std::shared_ptr<AnimationInvoker> SetImage(const TKey& component, std::shared_ptr<QMovie> image) {
        if (auto it = elements_.find(component); it != elements_.end()) {
            if (it->second->Image() == image)
                return it->second;
            auto old = it->second;
            elements_.erase(it);
            CheckElement(old);
        }
        if (!image)
            return nullptr;
        std::shared_ptr<AnimationInvoker> invoker = GetElementByImage(image);
        if (!invoker) {
            invoker = std::make_shared<AnimationInvoker>(control_, image);
            invoker->Animate();
        }
        elements_[component] = invoker;
        return invoker;
    }

    // Stops and releases an invoker that no element uses any more.
    void CheckElement(const std::shared_ptr<AnimationInvoker>& invoker) {
        for (const auto& [key, inv] : elements_)
            if (inv == invoker)
                return;
        invoker->StopAnimate();
        invoker->SetControl(nullptr);
    }

    std::shared_ptr<AnimationInvoker> GetElementByImage(const std::shared_ptr<QMovie>& image) const {
        for (const auto& [key, inv] : elements_)
            if (inv->Image() == image)
                return inv;
        return nullptr;
    }

private:
    QWidget* control_;
    std::map<TKey, std::shared_ptr<AnimationInvoker>> elements_;
};

}  // namespace karvolin::windows::forms
