#include "toolkit/controls/tooltips/super_tool_tip_provider.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QStatusBar>
#include <QToolBar>
#include <stdexcept>

#include "foundation/viewmodel/timer_factory.h"
#include "platform/widgets/forms/form.h"
#include "toolkit/controls/tooltips/super_tool_tip_drop_down.h"

namespace karvolin::windows::forms {

namespace {

// The bar that holds a tool bar item's button, or none.
QWidget* StripOf(QWidget* button) {
    return button != nullptr ? button->parentWidget() : nullptr;
}

bool OnStatusStrip(QWidget* strip) {
    for (QWidget* w = strip; w != nullptr; w = w->parentWidget())
        if (qobject_cast<QStatusBar*>(w) != nullptr)
            return true;
    return false;
}

}  // namespace

SuperToolTipProvider::SuperToolTipProvider() { Init(); }

SuperToolTipProvider::SuperToolTipProvider(QObject* container) : QObject(container) { Init(); }

void SuperToolTipProvider::Init() {
    delay_ = karvolin::windows::TimerFactory::UITimer();
    delay_->SetInterval(ShowDelay);
    connect(delay_.get(), &framework::ITimer::Tick, this, [this] {
        delay_->Stop();  // one shot per start
        DelayElapsed();
    });
    fade_ = karvolin::windows::TimerFactory::UITimer();
    fade_->SetInterval(fadeInterval_);
    connect(fade_.get(), &framework::ITimer::Tick, this, [this] { FadeTick(); });
}

SuperToolTipProvider::~SuperToolTipProvider() {
    // Only what is the provider's own goes: its window, content and timers.
    for (auto& [component, entry] : registry_) {
        Unwatch(entry);
        disconnect(entry.destroyed);
    }
    registry_.clear();
    window_.reset();
    timedCloses_.clear();
    fade_.reset();
    delay_.reset();
}

SuperToolTipProvider& SuperToolTipProvider::Default() {
    static QPointer<SuperToolTipProvider> shared;
    if (shared == nullptr)
        shared = new SuperToolTipProvider(QCoreApplication::instance());
    return *shared;
}

void SuperToolTipProvider::SetFadeInterval(int milliseconds) {
    if (milliseconds <= 0)
        throw std::invalid_argument("The interval must be positive.");
    fadeInterval_ = milliseconds;
    fade_->SetInterval(milliseconds);
}

bool SuperToolTipProvider::CanExtend(QObject* object) {
    return object != nullptr && qobject_cast<SuperToolTipProvider*>(object) == nullptr &&
           qobject_cast<::pellumo::platform::Form*>(object) == nullptr;
}

ISuperToolTipWindow& SuperToolTipProvider::Window() {
    if (!window_)
        window_ = maker_ ? maker_() : std::make_unique<SuperToolTipDropDown>();
    return *window_;
}

void SuperToolTipProvider::SetSuperToolTip(QObject* component, std::shared_ptr<SuperToolTipInfo> info) {
    if (component == nullptr)
        return;
    if (!info) {
        RemoveSuperToolTip(component);
        return;
    }
    auto it = registry_.find(component);
    if (it != registry_.end()) {
        it->second.info = std::move(info);
        return;
    }
    Entry entry;
    entry.info = std::move(info);
    // The mouse is followed on the control itself, or on the buttons that
    // show a tool bar item.
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        entry.watched.emplace_back(widget);
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        for (QObject* o : action->associatedObjects())
            if (auto* bar = qobject_cast<QToolBar*>(o))
                if (QWidget* button = bar->widgetForAction(action))
                    entry.watched.emplace_back(button);
    }
    for (const auto& w : entry.watched) {
        w->installEventFilter(this);
        watchedToComponent_[w.data()] = component;
    }
    entry.destroyed = connect(component, &QObject::destroyed, this, [this, component] {
        // Gone while registered: its entry goes too.
        auto found = registry_.find(component);
        if (found == registry_.end())
            return;
        Unwatch(found->second);
        registry_.erase(found);
    });
    registry_.emplace(component, std::move(entry));
}

void SuperToolTipProvider::Unwatch(Entry& entry) {
    for (const auto& w : entry.watched) {
        if (w)
            w->removeEventFilter(this);
        watchedToComponent_.erase(w.data());
    }
    entry.watched.clear();
}

std::shared_ptr<SuperToolTipInfo> SuperToolTipProvider::GetSuperToolTip(QObject* component) const {
    auto it = registry_.find(component);
    return it == registry_.end() ? nullptr : it->second.info;
}

void SuperToolTipProvider::RemoveSuperToolTip(QObject* component) {
    auto it = registry_.find(component);
    if (it == registry_.end())
        return;
    Unwatch(it->second);
    disconnect(it->second.destroyed);
    registry_.erase(it);
}

bool SuperToolTipProvider::HasSuperToolTip(QObject* component) const { return registry_.count(component) != 0; }

bool SuperToolTipProvider::eventFilter(QObject* watched, QEvent* e) {
    auto it = watchedToComponent_.find(watched);
    if (it != watchedToComponent_.end()) {
        switch (e->type()) {
        case QEvent::Enter: Show(it->second); break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Close(it->second); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, e);
}

void SuperToolTipProvider::Show(QObject* owner) {
    const auto info = GetSuperToolTip(owner);
    if (!info || !info->Enabled || owner == current_)
        return;
    current_ = owner;
    if (fading_) {
        fade_->Stop();
        fading_ = false;
        if (window_)
            window_->CloseWindow();
    }
    delay_->Stop();
    delay_->Start();
}

void SuperToolTipProvider::Close(QObject* item) {
    if (item == nullptr || item != current_)
        return;
    current_ = nullptr;
    delay_->Stop();
    if (!window_ || !window_->IsShown())
        return;
    if (Fade) {
        fading_ = true;
        window_->SetOpacity(1.0);
        direction_ = -1;
        fade_->Start();
    } else {
        window_->CloseWindow();
    }
}

void SuperToolTipProvider::ShowFor(QObject* owner, int milliseconds) {
    Show(owner);
    auto timer = karvolin::windows::TimerFactory::UITimer();
    timer->SetInterval(milliseconds);
    framework::ITimer* raw = timer.get();
    QPointer<QObject> target(owner);
    connect(raw, &framework::ITimer::Tick, this, [this, raw, target] {
        raw->Stop();
        if (target)
            Close(target);
        // Done: the timer goes once its tick has returned.
        for (auto it = timedCloses_.begin(); it != timedCloses_.end(); ++it)
            if (it->get() == raw) {
                it->release()->deleteLater();
                timedCloses_.erase(it);
                break;
            }
    });
    timedCloses_.push_back(std::move(timer));
    raw->Start();
}

void SuperToolTipProvider::DelayElapsed() {
    QObject* owner = current_;
    const auto info = GetSuperToolTip(owner);
    if (owner == nullptr || !info || !info->Enabled)
        return;
    ISuperToolTipWindow& window = Window();
    window.SetInfo(info);
    if (Fade) {
        fading_ = true;
        window.SetOpacity(0.0);
        direction_ = 1;
        fade_->Start();
    } else {
        window.SetOpacity(1.0);
    }
    ShowWindowFor(owner);
}

void SuperToolTipProvider::ShowWindowFor(QObject* owner) {
    ISuperToolTipWindow& window = Window();
    const auto info = GetSuperToolTip(owner);
    if (auto* control = qobject_cast<QWidget*>(owner)) {
        const auto direction = info->DropDownDirection.value_or(SuperToolTipDirection::BelowRight);
        const QPoint at = direction == SuperToolTipDirection::BelowRight ? QPoint(0, control->height()) : QPoint(0, 0);
        window.ShowRelative(control, at, direction);
        return;
    }
    auto found = registry_.find(owner);
    if (found == registry_.end() || found->second.watched.empty() || !found->second.watched.front())
        return;  // no target: never shown by the mouse
    auto* button = qobject_cast<QWidget*>(found->second.watched.front().data());
    if (button == nullptr)
        return;
    QWidget* strip = StripOf(button);
    const QRect bounds = button->geometry();
    if (OnStatusStrip(strip)) {
        const auto direction = info->DropDownDirection.value_or(SuperToolTipDirection::AboveRight);
        window.ShowRelative(strip, QPoint(bounds.x(), std::min(bounds.y(), 0)), direction);
    } else {
        const auto direction = info->DropDownDirection.value_or(SuperToolTipDirection::BelowRight);
        window.ShowRelative(strip, QPoint(bounds.x(), bounds.y() + bounds.height()), direction);
    }
}

void SuperToolTipProvider::FadeTick() {
    if (!window_) {
        fade_->Stop();
        fading_ = false;
        return;
    }
    const double opacity = window_->Opacity();
    if (direction_ > 0 && opacity >= 1.0) {
        fade_->Stop();
        fading_ = false;
        return;
    }
    if (direction_ < 0 && opacity <= 0.0) {
        fade_->Stop();
        fading_ = false;
        window_->CloseWindow();
        return;
    }
    fading_ = true;
    window_->SetOpacity(opacity + 0.1 * direction_);
}

}  // namespace karvolin::windows::forms
