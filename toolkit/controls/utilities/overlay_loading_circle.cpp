#include "toolkit/controls/utilities/overlay_loading_circle.h"

#include <QEvent>

#include "toolkit/controls/utilities/control_helpers.h"

namespace karvolin::windows::forms {

OverlayLoadingCircle::OverlayLoadingCircle(QWidget* parent) : LoadingCircle(parent) { SyncActive(); }

OverlayLoadingCircle::~OverlayLoadingCircle() {
    if (target_)
        target_->removeEventFilter(this);
    if (source_)
        source_->removeEventFilter(this);
}

void OverlayLoadingCircle::SetOverlayTarget(QWidget* target) {
    if (target_ && target_ != source_)
        target_->removeEventFilter(this);
    target_ = target;
    if (target)
        target->installEventFilter(this);
    PerformOverlayLayout();
}

void OverlayLoadingCircle::SetVisibilitySource(QWidget* source) {
    if (source_ && source_ != target_)
        source_->removeEventFilter(this);
    source_ = source;
    if (source)
        source->installEventFilter(this);
    SyncVisibility();
}

void OverlayLoadingCircle::SetAutoActivate(bool on) {
    autoActivate_ = on;
    SyncActive();
}

void OverlayLoadingCircle::SyncVisibility() { setVisible(source_ && !source_->isVisible()); }

void OverlayLoadingCircle::SyncActive() {
    if (autoActivate_)
        SetActive(isVisible());
}

void OverlayLoadingCircle::PerformOverlayLayout() {
    QWidget* parent = parentWidget();
    if (!parent || !ControlHelpers::IsAlive(target_))
        return;
    const QSize own = size();
    const QRect client = target_->rect();
    const QRect centred(client.x() + (client.width() - own.width()) / 2,
                        client.y() + (client.height() - own.height()) / 2, own.width(), own.height());
    setGeometry(ControlHelpers::TranslateRectangle(target_, parent, centred));
}

bool OverlayLoadingCircle::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == target_ && (t == QEvent::Resize || t == QEvent::Move))
        PerformOverlayLayout();
    if (watched == source_ && (t == QEvent::Show || t == QEvent::Hide))
        SyncVisibility();
    return false;
}

bool OverlayLoadingCircle::event(QEvent* e) {
    const bool handled = LoadingCircle::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        SyncActive();
        break;
    case QEvent::Resize:
    case QEvent::ParentChange:
        PerformOverlayLayout();
        break;
    default:
        break;
    }
    return handled;
}

}  // namespace karvolin::windows::forms
