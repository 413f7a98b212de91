/*
 * Sees mouse events ahead of the widgets and may re-send, report or swallow them. An event enters
 * through eventFilter, which hands widget events of the wanted type to PreFilterMessage; there the
 * propagation tracker drops repeats before subscribers are called. The redirecting filter then
 * looks up the widget under the pointer, tries its targets in registration order and sends a copy
 * to the first that fits. Adding or removing targets and handlers also installs or uninstalls that
 * filter, whereas the wheel reporter waits for an explicit Install.
 */
#include "toolkit/controls/utilities/mouse_message_filters.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

#include "toolkit/controls/utilities/control_helpers.h"

namespace karvolin::windows::forms {

namespace {

// The wheel's turn in eighths of a degree; a sideways wheel when it only
// turns that way.
int WheelTurn(const QWheelEvent& e) {
    const QPoint a = e.angleDelta();
    // The vertical turn wins when both axes moved: (30, -120) gives -120, and (30, 0) gives 30.
    return a.y() != 0 ? a.y() : a.x();
}

// A usable target: alive, enabled and on screen.
bool CanReceive(QWidget* control) {
    return ControlHelpers::IsAlive(control) && control->isEnabled() && control->isVisible();
}

}  // namespace

// --- HandleWindowFilter ------------------------------------------------------

HandleWindowFilter::HandleWindowFilter(QWidget* control) { SetControl(control); }

HandleWindowFilter::~HandleWindowFilter() { QObject::disconnect(destroyed_); }

void HandleWindowFilter::SetControl(QWidget* control) {
    if (control == control_)
        return;
    QObject::disconnect(destroyed_);
    control_ = control;
    // QPointer is already cleared when destroyed is emitted, so Control() is null in a Disposed
    // handler; listeners must identify the target by the filter passed to them.
    if (control)
        destroyed_ = QObject::connect(control, &QObject::destroyed, [this] { disposed_.Raise(this); });
}

bool HandleWindowFilter::Accept(QWidget* window) const {
    return control_ && ControlHelpers::IsSelfOrAncestorOf(control_, window);
}

// --- InputPropagationTracker --------------------------------------------------

bool InputPropagationTracker::IsPropagation(QObject* receiver, const QInputEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    const auto* point = dynamic_cast<const QSinglePointEvent*>(event);
    if (!widget || !point)
        return false;
    // Compares with the previous delivery only and requires this receiver to be its direct parent.
    // For a widget C inside B inside A, one ignored event arrives at C, B and A and gives false,
    // true, true, because the last receiver moves up on each pass.
    const bool same = lastReceiver_ && event->type() == lastType_ && event->timestamp() == lastTimestamp_ &&
                      point->globalPosition() == lastGlobal_ && lastReceiver_->parentWidget() == widget;
    lastReceiver_ = widget;
    lastType_ = event->type();
    lastTimestamp_ = event->timestamp();
    lastGlobal_ = point->globalPosition();
    return same;
}

// --- MessageRedirectFilter ----------------------------------------------------

MessageRedirectFilter::MessageRedirectFilter(QEvent::Type messageNumber, QObject* parent)
    : QObject(parent), MessageNumber(messageNumber) {}

// Targets are shared and may outlive this object, so their Disposed handlers, which hold this, are
// taken off here.
MessageRedirectFilter::~MessageRedirectFilter() {
    Uninstall();
    for (Entry& e : filters_)
        e.filter->Disposed().Remove(e.disposedToken);
}

void MessageRedirectFilter::AddFilter(std::shared_ptr<IWindowFilter> filter) {
    if (!filter)
        return;
    for (const Entry& e : filters_)
        if (e.filter == filter)
            return;
    IWindowFilter* raw = filter.get();
    // The handler holds a raw pointer, since a shared one stored in the target's own event would
    // keep the target alive from within itself.
    const auto token = filter->Disposed().Add([this, raw](IWindowFilter*) { RemoveFilter(raw); });
    filters_.push_back({std::move(filter), token});
    UpdateInstallation();
}

void MessageRedirectFilter::RemoveFilter(IWindowFilter* filter) {
    const auto it = std::find_if(filters_.begin(), filters_.end(),
                                 [filter](const Entry& e) { return e.filter.get() == filter; });
    if (it == filters_.end())
        return;
    // Kept until the end: the filter may be the one raising Disposed.
    const std::shared_ptr<IWindowFilter> keep = it->filter;
    keep->Disposed().Remove(it->disposedToken);
    filters_.erase(it);
    UpdateInstallation();
}

// AddFilter compares filter objects and a new one is made here, so a repeated control has to be
// caught first. Only HandleWindowFilter targets count as repeats.
void MessageRedirectFilter::AddControl(QWidget* control) {
    if (!control)
        return;
    for (const Entry& e : filters_)
        if (dynamic_cast<HandleWindowFilter*>(e.filter.get()) && e.filter->Control() == control)
            return;
    AddFilter(std::make_shared<HandleWindowFilter>(control));
}

void MessageRedirectFilter::RemoveControl(QWidget* control) {
    for (const Entry& e : filters_) {
        if (dynamic_cast<HandleWindowFilter*>(e.filter.get()) && e.filter->Control() == control) {
            // RemoveFilter erases from the vector being walked, so the loop must end right after
            // it.
            RemoveFilter(e.filter.get());
            return;
        }
    }
}

MessageRedirectFilter::MouseMessageEvent::Token MessageRedirectFilter::AddMouseMessageHandler(
    MouseMessageEvent::Handler handler) {
    const auto token = mouseMessage_.Add(std::move(handler));
    UpdateInstallation();
    return token;
}

void MessageRedirectFilter::RemoveMouseMessageHandler(MouseMessageEvent::Token token) {
    mouseMessage_.Remove(token);
    UpdateInstallation();
}

QList<QWidget*> MessageRedirectFilter::Controls() const {
    QList<QWidget*> out;
    for (const Entry& e : filters_)
        if (QWidget* c = e.filter->Control())
            out << c;
    return out;
}

void MessageRedirectFilter::UpdateInstallation() {
    if (!filters_.empty() || !mouseMessage_.Empty())
        Install();
    else
        Uninstall();
}

void MessageRedirectFilter::Install() {
    // Without an application object this does nothing and leaves installed_ false, so the next
    // change of targets or handlers tries again.
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void MessageRedirectFilter::Uninstall() {
    if (!installed_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

QPoint MessageRedirectFilter::PointFromLParam(const QEvent* message) {
    // Rounds to whole pixels, (10.6, 4.2) becoming (11, 4); an event without a single point gives
    // (0, 0).
    if (const auto* p = dynamic_cast<const QSinglePointEvent*>(message))
        return p->globalPosition().toPoint();
    return {};
}

MouseEventArgs MessageRedirectFilter::MouseEventArgsFromMessage(const QEvent* message) {
    MouseEventArgs args;
    const QPoint p = PointFromLParam(message);
    args.X = p.x();
    args.Y = p.y();
    if (message->type() == QEvent::Wheel)
        args.Delta = WheelTurn(*static_cast<const QWheelEvent*>(message));
    return args;
}

bool MessageRedirectFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != MessageNumber || !watched->isWidgetType())
        return false;
    return PreFilterMessage(watched, event);
}

bool MessageRedirectFilter::PreFilterMessage(QObject* receiver, QEvent* message) {
    if (message->type() != MessageNumber || resending_)
        return false;
    // An ignored event handed on to the parents was judged at its first widget.
    if (propagation_.IsPropagation(receiver, static_cast<QInputEvent*>(message)))
        return false;
    // GetMessagePoint is virtual, so its answer replaces the point that MouseEventArgsFromMessage
    // read from the event.
    const QPoint point = GetMessagePoint(message);
    MouseEventArgs args = MouseEventArgsFromMessage(message);
    args.X = point.x();
    args.Y = point.y();
    mouseMessage_.Raise(this, args);

    auto* own = qobject_cast<QWidget*>(receiver);
    QWidget* under = QApplication::widgetAt(point);
    if (!under || under == own)
        return false;
    // A copy: a target's Disposed may change the list while it is tried.
    const std::vector<Entry> snapshot = filters_;
    // The first target that accepts and can receive wins, so with nested registered controls the
    // earlier registration takes the event. Say registered panel P holds list L, and text box T
    // lies outside P: a wheel meant for T with the pointer over L goes to P itself, not to L. A
    // disabled or hidden target is passed over and the next one tried.
    for (const Entry& e : snapshot) {
        QWidget* control = e.filter->Control();
        if (!e.filter->Accept(under) || !CanReceive(control))
            continue;
        // Meant for the control (or a widget inside it) already: it gets there.
        if (ControlHelpers::IsSelfOrAncestorOf(control, own))
            return false;
        Resend(control, message);
        return true;
    }
    return false;
}

void MessageRedirectFilter::Resend(QWidget* target, QEvent* message) {
    // The copy carries a local position in the target's coordinates, mapped from the unchanged
    // global one. sendEvent does not take ownership, so this pointer deletes the copy.
    std::unique_ptr<QEvent> copy;
    if (message->type() == QEvent::Wheel) {
        const auto* w = static_cast<const QWheelEvent*>(message);
        copy = std::make_unique<QWheelEvent>(target->mapFromGlobal(w->globalPosition()), w->globalPosition(),
                                             w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(),
                                             w->phase(), w->inverted(), w->source(), w->pointingDevice());
    } else if (const auto* m = dynamic_cast<const QMouseEvent*>(message)) {
        copy = std::make_unique<QMouseEvent>(m->type(), target->mapFromGlobal(m->globalPosition()),
                                             m->globalPosition(), m->button(), m->buttons(), m->modifiers(),
                                             m->pointingDevice());
    } else {
        return;
    }
    // The re-sent event passes this filter again; it must not be redirected.
    resending_ = true;
    // Delivery is synchronous, so the flag covers the whole call: events of this type sent by the
    // target's own handlers also pass without redirection or a MouseMessage.
    QCoreApplication::sendEvent(target, copy.get());
    resending_ = false;
}

// --- RedirectFilters -----------------------------------------------------------

WheelRedirectFilter& RedirectFilters::Wheel() {
    // Never deleted, so no destructor runs at exit, when the application object may already be
    // gone.
    static auto* const filter = new WheelRedirectFilter();
    return *filter;
}

MouseMoveRedirectFilter& RedirectFilters::MouseMove() {
    static auto* const filter = new MouseMoveRedirectFilter();
    return *filter;
}

// --- MouseWheelMessageFilter ----------------------------------------------------

Qt::MouseButton MouseWheelMessageFilter::MouseKeyState::ButtonsFromKeyState(int value) {
    // Dropping the high half keeps a wheel delta out of the button test: 0x00780002 is delta 120
    // with the right button and gives right, while 3 (left and right) gives left.
    const unsigned s = KeyStateOf(value);
    if (s & MK_LBUTTON)
        return Qt::LeftButton;
    if (s & MK_RBUTTON)
        return Qt::RightButton;
    if (s & MK_MBUTTON)
        return Qt::MiddleButton;
    if (s & MK_XBUTTON1)
        return Qt::XButton1;
    if (s & MK_XBUTTON2)
        return Qt::XButton2;
    return Qt::NoButton;
}

int MouseWheelMessageFilter::MouseKeyState::FromWheelEvent(const QWheelEvent& e) {
    int state = 0;
    const Qt::MouseButtons b = e.buttons();
    state |= b.testFlag(Qt::LeftButton) ? MK_LBUTTON : 0;
    state |= b.testFlag(Qt::RightButton) ? MK_RBUTTON : 0;
    state |= b.testFlag(Qt::MiddleButton) ? MK_MBUTTON : 0;
    state |= b.testFlag(Qt::XButton1) ? MK_XBUTTON1 : 0;
    state |= b.testFlag(Qt::XButton2) ? MK_XBUTTON2 : 0;
    state |= e.modifiers().testFlag(Qt::ShiftModifier) ? MK_SHIFT : 0;
    state |= e.modifiers().testFlag(Qt::ControlModifier) ? MK_CONTROL : 0;
    // Without the clamp a large turn could change sign in 16 bits: 40000 would read back as
    // -25536, but is held at 32767.
    const int delta = std::clamp(WheelTurn(e), -32768, 32767);
    // Shifted as unsigned so that a negative delta keeps its bits: -120 with Control held gives
    // 0xFF880008, and the signed shift in HighWordOf brings back -120.
    return static_cast<int>((static_cast<unsigned>(delta) << 16) | static_cast<unsigned>(state));
}

MouseWheelMessageFilter::MouseWheelMessageFilter(QObject* parent) : QObject(parent) {}

MouseWheelMessageFilter::~MouseWheelMessageFilter() { Uninstall(); }

void MouseWheelMessageFilter::Install() {
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

void MouseWheelMessageFilter::Uninstall() {
    if (!installed_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
}

bool MouseWheelMessageFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    return PreFilterMessage(watched, event);
}

bool MouseWheelMessageFilter::PreFilterMessage(QObject* receiver, QEvent* message) {
    if (message->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<const QWheelEvent*>(message);
    if (propagation_.IsPropagation(receiver, wheel))
        return false;
    const int word = MouseKeyState::FromWheelEvent(*wheel);
    MouseWheelRoutedEventArgs args;
    const QPoint point = MessageRedirectFilter::PointFromLParam(message);
    args.X = point.x();
    args.Y = point.y();
    args.Delta = MouseKeyState::WheelDelta(word);
    args.ControlKey = MouseKeyState::IsControlDown(word);
    args.TargetWindow = QApplication::widgetAt(point);
    OnMouseWheel(args);
    // Handled starts out false, so unless a handler sets it the wheel goes on to the receiver,
    // which may be a different widget from TargetWindow.
    return args.Handled;
}

}  // namespace karvolin::windows::forms
