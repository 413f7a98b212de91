// Application-wide mouse filters. Each is an event filter on the application
// object, so it sees every event before the widget it is meant for (the
// "message's own window", the receiver).
//
// MessageRedirectFilter re-sends an event of its type to a registered control
// under the pointer when the event is meant for a widget outside that control:
// with RedirectFilters::Wheel and a few registered controls, the wheel scrolls
// the registered control under the pointer. MouseWheelMessageFilter reports
// every wheel event with the widget under the pointer; a subscriber may
// swallow it. UI thread only.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "foundation/framework/event.h"
#include "toolkit/controls/elements/visual_element.h"

class QInputEvent;
class QWheelEvent;

namespace karvolin::windows::forms {

// A target that a redirect filter may re-send events to.
class IWindowFilter {
public:
    virtual ~IWindowFilter() = default;
    virtual QWidget* Control() const = 0;
    // Raised when the target is gone.
    virtual framework::Event<IWindowFilter*>& Disposed() = 0;
    // Whether the widget under the pointer belongs to this target.
    virtual bool Accept(QWidget* window) const = 0;
};

// The target of one control: it accepts the control and every widget inside
// it, and raises Disposed when the control is destroyed.
class HandleWindowFilter : public IWindowFilter {
public:
    explicit HandleWindowFilter(QWidget* control = nullptr);
    ~HandleWindowFilter() override;
    HandleWindowFilter(const HandleWindowFilter&) = delete;
    HandleWindowFilter& operator=(const HandleWindowFilter&) = delete;

    QWidget* Control() const override { return control_.data(); }
    void SetControl(QWidget* control);
    framework::Event<IWindowFilter*>& Disposed() override { return disposed_; }
    bool Accept(QWidget* window) const override;

private:
    QPointer<QWidget> control_;
    QMetaObject::Connection destroyed_;
    framework::Event<IWindowFilter*> disposed_;
};

// Tells the later deliveries of one input event up the parent chain (Qt hands
// an ignored pointer event on to the parents, and an application filter sees
// each hand-over) from a new event.
class InputPropagationTracker {
public:
    bool IsPropagation(QObject* receiver, const QInputEvent* event);

private:
    QPointer<QWidget> lastReceiver_;
    QEvent::Type lastType_ = QEvent::None;
    quint64 lastTimestamp_ = 0;
    QPointF lastGlobal_;
};

class MessageRedirectFilter : public QObject {
public:
    using MouseMessageEvent = framework::Event<QObject*, MouseEventArgs&>;

    explicit MessageRedirectFilter(QEvent::Type messageNumber, QObject* parent = nullptr);
    ~MessageRedirectFilter() override;

    // The event type the filter handles.
    QEvent::Type MessageNumber;

    // Registered once; the filter is in the application while it has a
    // target or a MouseMessage subscriber.
    void AddFilter(std::shared_ptr<IWindowFilter> filter);
    void RemoveFilter(IWindowFilter* filter);
    void AddControl(QWidget* control);
    void RemoveControl(QWidget* control);
    // Raised for every event of the filter's type, with the screen point.
    MouseMessageEvent::Token AddMouseMessageHandler(MouseMessageEvent::Handler handler);
    void RemoveMouseMessageHandler(MouseMessageEvent::Token token);
    // The registered targets' controls, in registration order.
    QList<QWidget*> Controls() const;

    void Install();
    void Uninstall();
    bool IsInstalled() const { return installed_; }

    // The event's screen point.
    static QPoint PointFromLParam(const QEvent* message);
    // No button, no clicks, the screen point, the wheel's delta.
    static MouseEventArgs MouseEventArgsFromMessage(const QEvent* message);

    // True: the event was re-sent and is swallowed.
    bool PreFilterMessage(QObject* receiver, QEvent* message);

protected:
    virtual QPoint GetMessagePoint(const QEvent* message) const { return PointFromLParam(message); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::shared_ptr<IWindowFilter> filter;
        framework::Event<IWindowFilter*>::Token disposedToken;
    };
    void UpdateInstallation();
    void Resend(QWidget* target, QEvent* message);

    std::vector<Entry> filters_;
    MouseMessageEvent mouseMessage_;
    bool installed_ = false;
    bool resending_ = false;
    InputPropagationTracker propagation_;
};

class WheelRedirectFilter : public MessageRedirectFilter {
public:
    WheelRedirectFilter() : MessageRedirectFilter(QEvent::Wheel) {}
};

class MouseMoveRedirectFilter : public MessageRedirectFilter {
public:
    MouseMoveRedirectFilter() : MessageRedirectFilter(QEvent::MouseMove) {}
};

// The two process-wide redirect filters, made on first use (UI thread).
class RedirectFilters {
public:
    static WheelRedirectFilter& Wheel();
    static MouseMoveRedirectFilter& MouseMove();
};

struct MouseWheelRoutedEventArgs : MouseEventArgs {
    bool Handled = false;
    bool ControlKey = false;
    // The widget under the pointer, or none.
    QWidget* TargetWindow = nullptr;
};

class MouseWheelMessageFilter : public QObject {
public:
    // The key-state word of a mouse message: its low 16 bits hold the
    // buttons and keys below, a wheel message's high 16 bits its delta.
    class MouseKeyState {
    public:
        static constexpr int MK_LBUTTON = 1;
        static constexpr int MK_RBUTTON = 2;
        static constexpr int MK_SHIFT = 4;
        static constexpr int MK_CONTROL = 8;
        static constexpr int MK_MBUTTON = 16;
        static constexpr int MK_XBUTTON1 = 32;
        static constexpr int MK_XBUTTON2 = 64;

        static unsigned KeyStateOf(int value) { return static_cast<unsigned>(value) & 0xFFFFu; }
        static int HighWordOf(int value) { return value >> 16; }
        static int WheelDelta(int value) { return HighWordOf(value); }
        static bool IsControlDown(qint64 value) { return (value & 0xFFFF & MK_CONTROL) != 0; }
        static bool IsShiftDown(int value) { return (KeyStateOf(value) & MK_SHIFT) != 0; }
        // One button only, the first held of left, right, middle, X1, X2.
        static Qt::MouseButton ButtonsFromKeyState(int value);
        // The word of a Qt wheel event (its delta clamped to 16 bits).
        static int FromWheelEvent(const QWheelEvent& event);
    };

    explicit MouseWheelMessageFilter(QObject* parent = nullptr);
    ~MouseWheelMessageFilter() override;

    framework::Event<QObject*, MouseWheelRoutedEventArgs&> MouseWheel;

    // Installing twice still reports each wheel once.
    void Install();
    void Uninstall();
    bool PreFilterMessage(QObject* receiver, QEvent* message);

protected:
    virtual void OnMouseWheel(MouseWheelRoutedEventArgs& args) { MouseWheel.Raise(this, args); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool installed_ = false;
    InputPropagationTracker propagation_;
};

}  // namespace karvolin::windows::forms
