#include "toolkit/controls/utilities/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <limits>

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::CloseReason;
using ::pellumo::platform::FormClosingEventArgs;

WindowSettings::WindowSettings(const QString& settingsKey) : ApplicationSettingsBaseCommon(settingsKey) {
    DeclareSetting(QStringLiteral("Bounds"), QRect(0, 0, 0, 0));
    DeclareSetting(QStringLiteral("WindowState"), StateName(FormWindowState::Maximized));
}

WindowSettings& WindowSettings::Default() {
    static WindowSettings* settings = new WindowSettings();
    return *settings;
}

QString WindowSettings::StateName(FormWindowState state) {
    switch (state) {
    case FormWindowState::Minimized:
        return QStringLiteral("Minimized");
    case FormWindowState::Maximized:
        return QStringLiteral("Maximized");
    default:
        return QStringLiteral("Normal");
    }
}

FormWindowState WindowSettings::WindowState() const {
    const QString name = Get<QString>(QStringLiteral("WindowState"));
    if (name == StateName(FormWindowState::Minimized))
        return FormWindowState::Minimized;
    if (name == StateName(FormWindowState::Normal))
        return FormWindowState::Normal;
    return FormWindowState::Maximized;
}

void WindowSettings::SetWindowState(FormWindowState state) { SetValue(QStringLiteral("WindowState"), StateName(state)); }

WindowSettings& FormSettingsAccessor::Settings() {
    if (settings_ == nullptr) {
        if (Key.isEmpty()) {
            settings_ = &WindowSettings::Default();
        } else {
            own_ = std::make_unique<WindowSettings>(Key);
            settings_ = own_.get();
        }
        ::karvolin::windows::SettingsManager::Add(settings_, false, true);
    }
    return *settings_;
}

QRect FormSettingsAccessor::OntoScreen(const QRect& bounds) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty() || bounds.isEmpty())
        return bounds;
    QRect nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* s : screens) {
        const QRect area = s->availableGeometry();
        if (area.intersects(bounds))
            return bounds;
        // Distance from the bounds' centre to the area.
        const QPoint c = bounds.center();
        const qint64 dx = c.x() < area.left() ? area.left() - c.x() : (c.x() > area.right() ? c.x() - area.right() : 0);
        const qint64 dy = c.y() < area.top() ? area.top() - c.y() : (c.y() > area.bottom() ? c.y() - area.bottom() : 0);
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = area;
        }
    }
    QRect moved = bounds;
    moved.moveLeft(std::max(nearest.left(), std::min(bounds.left(), nearest.right() + 1 - bounds.width())));
    moved.moveTop(std::max(nearest.top(), std::min(bounds.top(), nearest.bottom() + 1 - bounds.height())));
    return moved;
}

void FormSettingsAccessor::Restore() {
    try {
        if (!Form)
            return;
        WindowSettings& s = Settings();
        const FormWindowState state = s.WindowState();
        if (state == FormWindowState::Minimized)
            return;
        if (state == FormWindowState::Maximized) {
            Form->SetWindowState(FormWindowState::Maximized);
            return;
        }
        const QRect bounds = s.Bounds();
        if (!bounds.isEmpty()) {
            const QRect placed = OntoScreen(bounds);
            Form->move(placed.topLeft());
            Form->resize(placed.size());
        }
        Form->SetWindowState(state);
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
    }
}

void FormSettingsAccessor::Store() {
    if (!Form)
        return;
    WindowSettings& s = Settings();
    // pos() and size() are what move() and resize() take back.
    s.SetBounds(QRect(Form->pos(), Form->size()));
    s.SetWindowState(Form->WindowState());
}

void FormSettingsAccessor::Attach() {
    if (!Form)
        return;
    QObject::connect(Form.data(), &::pellumo::platform::Form::Load, Form.data(), [this] { Restore(); });
    QObject::connect(Form.data(), &::pellumo::platform::Form::FormClosing, Form.data(), [this](FormClosingEventArgs*) { Store(); });
    if (Form->isVisible())
        Restore();
}

FormStateTracker::~FormStateTracker() { SetForm(nullptr); }

void FormStateTracker::SetForm(Form* form) {
    if (form_.data() == form)
        return;
    if (form_) {
        form_->removeEventFilter(this);
        QObject::disconnect(closing_);
    }
    form_ = form;
    if (form == nullptr)
        return;
    form->installEventFilter(this);
    closing_ = connect(form, &Form::FormClosing, this, [this](FormClosingEventArgs* e) { OnClosing(e); });
    TrackState();
}

bool FormStateTracker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.data() && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize))
        TrackState();
    return false;
}

void FormStateTracker::TrackState() {
    if (!form_)
        return;
    const FormWindowState state = form_->WindowState();
    if (state != FormWindowState::Minimized) {
        LastState = state;
        wasMinimized_ = false;
        return;
    }
    if (wasMinimized_)
        return;
    wasMinimized_ = true;
    if (HideWhenMinimized)
        form_->hide();
    Minimized.Raise(this);
}

void FormStateTracker::OnClosing(FormClosingEventArgs* e) {
    if (!form_ || e->closeReason != CloseReason::UserClosing)
        return;
    if (MinimizeOnClose) {
        form_->SetWindowState(FormWindowState::Minimized);
        e->Cancel = true;
        return;
    }
    const bool hides = HideOnClose || (CloseHides && CloseHides());
    if (hides && !(ExitScope && ExitScope->IsActive())) {
        form_->SetWindowState(FormWindowState::Minimized);
        form_->hide();
        e->Cancel = true;
    }
}

void FormStateTracker::RestoreWindow() {
    if (!form_)
        return;
    form_->Show();
    if (form_->WindowState() == FormWindowState::Minimized)
        form_->SetWindowState(LastState);
    form_->raise();
    form_->activateWindow();
}

void FormStateTracker::UseSettings(const QString& key, bool attach) {
    Settings = std::make_unique<FormSettingsAccessor>(form_.data(), key);
    if (attach)
        Settings->Attach();
}

}  // namespace karvolin::windows::forms
