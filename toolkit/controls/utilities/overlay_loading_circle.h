// A loading circle that sits centred over another control (its overlay
// target) and shows while a third one (its visibility source) is hidden:
// "busy" in place of content that is not there yet. With AutoActivate it
// spins exactly while it is visible.
#pragma once

#include <QPointer>

#include "toolkit/controls/indicators/loading_circle.h"

namespace karvolin::windows::forms {

class OverlayLoadingCircle : public LoadingCircle {
    Q_OBJECT
public:
    explicit OverlayLoadingCircle(QWidget* parent = nullptr);
    ~OverlayLoadingCircle() override;

    QWidget* OverlayTarget() const { return target_.data(); }
    void SetOverlayTarget(QWidget* target);
    QWidget* VisibilitySource() const { return source_.data(); }
    void SetVisibilitySource(QWidget* source);
    bool AutoActivate() const { return autoActivate_; }
    void SetAutoActivate(bool on);

    // Centres the circle in the target, in the parent's coordinates.
    void PerformOverlayLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;

private:
    void SyncVisibility();
    void SyncActive();

    QPointer<QWidget> target_;
    QPointer<QWidget> source_;
    bool autoActivate_ = true;
};

}  // namespace karvolin::windows::forms
