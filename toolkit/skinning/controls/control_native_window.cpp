#include "toolkit/skinning/controls/control_native_window.h"

#include <QStyleFactory>
#include <QWidget>

namespace karvolin::windows::forms {

ControlNativeWindow::ControlNativeWindow(QObject* parent) : QObject(parent) {}

ControlNativeWindow::~ControlNativeWindow() {
    // Derived parts are gone by now: only the hooks and styles remain.
    RestoreStyles();
    for (const auto& w : watched_)
        if (w)
            w->removeEventFilter(this);
    if (control_)
        control_->removeEventFilter(this);
}

void ControlNativeWindow::SetControl(QWidget* control) {
    if (control_ == control)
        return;
    if (control_) {
        control_->removeEventFilter(this);
        disconnect(destroyed_);
    }
    control_ = control;
    if (control == nullptr)
        return;
    control->installEventFilter(this);
    destroyed_ = connect(control, &QObject::destroyed, this, [this] {
        // The widget went first: nothing of it is left to restore.
        controlDestroyed_ = true;
        styles_.clear();
        watched_.clear();
        control_.clear();
        Dispose();
    });
}

void ControlNativeWindow::Watch(QWidget* part) {
    if (part == nullptr)
        return;
    part->installEventFilter(this);
    watched_.emplace_back(part);
}

void ControlNativeWindow::ApplyStyle(QWidget* widget, QStyle* style) {
    if (widget == nullptr || style == nullptr)
        return;
    QStyle* previous = widget->testAttribute(Qt::WA_SetStyle) ? widget->style() : nullptr;
    if (previous == style)
        return;
    styles_.push_back({widget, previous, style});
    widget->setStyle(style);
    widget->update();
}

void ControlNativeWindow::RestoreStyles() {
    // Last applied first, so a widget styled twice gets its own style back.
    for (auto it = styles_.rbegin(); it != styles_.rend(); ++it) {
        if (it->widget && it->widget->style() == it->applied) {
            it->widget->setStyle(it->previous.data());
            it->widget->update();
        }
    }
    styles_.clear();
}

void ControlNativeWindow::Release(QWidget* widget) {
    for (auto it = styles_.rbegin(); it != styles_.rend(); ++it) {
        if (it->widget == widget && widget->style() == it->applied) {
            widget->setStyle(it->previous.data());
            widget->update();
        }
    }
    std::erase_if(styles_, [widget](const Held& h) { return h.widget == widget || !h.widget; });
    std::erase_if(watched_, [widget](const QPointer<QWidget>& w) { return w == widget || !w; });
    if (widget != nullptr && widget != control_)
        widget->removeEventFilter(this);
}

void ControlNativeWindow::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    RestoreStyles();
    for (const auto& w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
    if (control_) {
        control_->removeEventFilter(this);
        disconnect(destroyed_);
        control_->update();
    }
    control_.clear();
    emit Disposed();
}

bool ControlNativeWindow::WndProc(QObject*, QEvent*) { return false; }

bool ControlNativeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (disposed_)
        return false;
    return WndProc(watched, event);
}

SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

}  // namespace karvolin::windows::forms
