// Visual elements: window-less pieces of a host control's surface with
// bounds, enabled and visible flags and a tag. A host forwards mouse input to
// them and lets them paint onto its own painter; a controller does the hot
// tracking and dispatch.
//
// Controls used as elements are never-shown widgets without a Qt parent
// (their collection owns them); their mouse invokers call the handlers
// directly, so a disabled element still follows the mouse. The same classes
// also work as ordinary child widgets.
#pragma once

#include <QMimeData>
#include <QVariant>
#include <QWidget>

#include "foundation/framework/checkable.h"
#include "foundation/framework/event.h"
#include "toolkit/skinning/drawing_types.h"
#include "toolkit/skinning/paint_on_control.h"

namespace karvolin::windows::forms {

struct EventArgs {};

struct MouseEventArgs {
    // For a move, the buttons held; for a press or release, the button.
    Qt::MouseButtons Button = Qt::NoButton;
    int Clicks = 0;
    int X = 0;
    int Y = 0;
    int Delta = 0;
    Point Location() const { return {X, Y}; }
    static MouseEventArgs FromQt(const QMouseEvent& e, bool move);
};

struct GiveFeedbackEventArgs {
    Qt::DropAction Effect = Qt::IgnoreAction;
    bool UseDefaultCursors = true;
};

class IVisualElement;

class IVisualElementContainer {
public:
    virtual ~IVisualElementContainer() = default;
    virtual Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) = 0;
    virtual void Invalidate(IVisualElement* element) = 0;
};

class IVisualElement {
public:
    virtual ~IVisualElement() = default;
    virtual int Bottom() const = 0;
    virtual Rectangle Bounds() const = 0;
    virtual void SetBounds(const Rectangle& r) = 0;
    virtual IVisualElementContainer* ElementContainer() const = 0;
    virtual void SetElementContainer(IVisualElementContainer* c) = 0;
    virtual Rectangle DisplayRectangle() const = 0;
    virtual void Dispose() = 0;
    virtual framework::Event<IVisualElement*>& Disposed() = 0;
    virtual Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual void GiveFeedback(GiveFeedbackEventArgs& e) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int h) = 0;
    virtual void Invalidate() = 0;
    virtual void InvokeMouseDown(const MouseEventArgs& e) = 0;
    virtual void InvokeMouseEnter(const EventArgs& e) = 0;
    virtual void InvokeMouseHover(const EventArgs& e) = 0;
    virtual void InvokeMouseLeave(const EventArgs& e) = 0;
    virtual void InvokeMouseMove(const MouseEventArgs& e) = 0;
    virtual void InvokeMouseUp(const MouseEventArgs& e) = 0;
    virtual void InvokeMouseWheel(const MouseEventArgs& e) = 0;
    virtual int Left() const = 0;
    virtual void SetLeft(int x) = 0;
    virtual Point Location() const = 0;
    virtual void SetLocation(Point p) = 0;
    virtual void PerformLayout() = 0;
    virtual void ResumeLayout() = 0;
    virtual int Right() const = 0;
    virtual Size GetSize() const = 0;
    virtual void SetSize(Size s) = 0;
    virtual void SuspendLayout() = 0;
    virtual int Top() const = 0;
    virtual void SetTop(int y) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int w) = 0;
    // Paints onto the host's painter, in host coordinates.
    virtual void PaintElement(QPainter& painter) = 0;
    // A point in host coordinates.
    virtual bool HitTest(int x, int y) const = 0;
    virtual QVariant Tag() const = 0;
    virtual void SetTag(const QVariant& tag) = 0;
};

// The hot tracking, mouse dispatch and painting of a host's elements.
class VisualElementController {
public:
    virtual ~VisualElementController() = default;

    QList<IVisualElement*> Elements;

    virtual QList<IVisualElement*> ActiveElements() const { return Elements; }
    virtual void Invalidate() {}
    // True when the hot element changed.
    virtual bool OnMouseMove(const MouseEventArgs& e);
    virtual IVisualElement* OnMouseDown(const MouseEventArgs& e);
    virtual void OnMouseUp(const MouseEventArgs& e);
    virtual void OnMouseLeave(const EventArgs& e);
    virtual void Paint(QPainter& painter);

    IVisualElement* HitTest(Point p) const;
    IVisualElement* HotElement() const { return hot_; }
    void SetHotElement(IVisualElement* element);
    // Drops an element that is going away, without telling it anything.
    void Forget(IVisualElement* element);
    // Drops every element and the hot one, without telling them anything.
    void ForgetAll();

    template <class Seq>
    static QList<IVisualElement*> AsElements(const Seq& items) {
        QList<IVisualElement*> out;
        for (const auto& i : items)
            if (auto* e = dynamic_cast<IVisualElement*>(&*i))
                out << e;
        return out;
    }

private:
    IVisualElement* hot_ = nullptr;
};

template <class TOwner>
class ControlVisualElementController : public VisualElementController {
public:
    ControlVisualElementController() = default;
    explicit ControlVisualElementController(TOwner* owner) : Owner(owner) {}
    TOwner* Owner = nullptr;
    void Invalidate() override {
        VisualElementController::Invalidate();
        if (Owner)
            Owner->update();
    }
};

// A plain control used as an element. Its paint step OnPaint serves both its
// own paint events and PaintElement.
class VisualElementControl : public QWidget, public IVisualElement {
    Q_OBJECT
public:
    explicit VisualElementControl(QWidget* parent = nullptr);
    ~VisualElementControl() override;

    int Bottom() const override { return Top() + Height(); }
    Rectangle Bounds() const override { return Rectangle::FromQRect(geometry()); }
    void SetBounds(const Rectangle& r) override;
    IVisualElementContainer* ElementContainer() const override { return container_; }
    void SetElementContainer(IVisualElementContainer* c) override { container_ = c; }
    Rectangle DisplayRectangle() const override { return Rectangle(0, 0, width(), height()); }
    void Dispose() override;
    framework::Event<IVisualElement*>& Disposed() override { return disposed_; }
    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed) override;
    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool on) override { setEnabled(on); }
    void GiveFeedback(GiveFeedbackEventArgs& e) override { OnGiveFeedback(e); }
    int Height() const override { return height(); }
    void SetHeight(int h) override { SetBounds(Rectangle(x(), y(), width(), h)); }
    void Invalidate() override { InvalidateElement(); }
    void InvokeMouseDown(const MouseEventArgs& e) override { OnMouseDown(e); }
    void InvokeMouseEnter(const EventArgs& e) override { OnMouseEnter(e); }
    void InvokeMouseHover(const EventArgs& e) override { OnMouseHover(e); }
    void InvokeMouseLeave(const EventArgs& e) override { OnMouseLeave(e); }
    void InvokeMouseMove(const MouseEventArgs& e) override { OnMouseMove(e); }
    void InvokeMouseUp(const MouseEventArgs& e) override { OnMouseUp(e); }
    void InvokeMouseWheel(const MouseEventArgs& e) override { OnMouseWheel(e); }
    int Left() const override { return x(); }
    void SetLeft(int v) override { SetBounds(Rectangle(v, y(), width(), height())); }
    Point Location() const override { return {x(), y()}; }
    void SetLocation(Point p) override { SetBounds(Rectangle(p.X, p.Y, width(), height())); }
    void PerformLayout() override { OnLayout(); }
    void ResumeLayout() override {}
    int Right() const override { return Left() + Width(); }
    Size GetSize() const override { return {width(), height()}; }
    void SetSize(Size s) override { SetBounds(Rectangle(x(), y(), s.Width, s.Height)); }
    void SuspendLayout() override {}
    int Top() const override { return y(); }
    void SetTop(int v) override { SetBounds(Rectangle(x(), v, width(), height())); }
    // A child widget answers its own visibility; an element its flag.
    bool Visible() const override { return parentWidget() ? !isHidden() : elementVisible_; }
    void SetVisible(bool on) override;
    int Width() const override { return width(); }
    void SetWidth(int w) override { SetBounds(Rectangle(x(), y(), w, height())); }
    void PaintElement(QPainter& painter) override;
    bool HitTest(int px, int py) const override { return Bounds().Contains(px, py); }
    QVariant Tag() const override { return tag_; }
    void SetTag(const QVariant& t) override { tag_ = t; }

    void InvokeClick(const EventArgs& e) { OnClick(e); }
    void InvalidateElement();
    // A point of the element on the screen: through the host for an element,
    // directly for a child widget.
    QPoint MapToScreen(QPoint local) const;
    // The element's own text, font and colours (what a Forms control keeps).
    QString Text() const { return text_; }
    void SetText(const QString& t);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);

signals:
    void Click();
    void MouseDown(const karvolin::windows::forms::MouseEventArgs& e);
    void MouseUp(const karvolin::windows::forms::MouseEventArgs& e);
    void MouseMove(const karvolin::windows::forms::MouseEventArgs& e);
    void MouseEnter();
    void MouseLeave();

protected:
    virtual void OnPaint(PaintEventArgs& e);
    virtual void OnMouseDown(const MouseEventArgs& e) { emit MouseDown(e); }
    virtual void OnMouseEnter(const EventArgs&) { emit MouseEnter(); }
    virtual void OnMouseHover(const EventArgs&) {}
    virtual void OnMouseLeave(const EventArgs&) { emit MouseLeave(); }
    virtual void OnMouseMove(const MouseEventArgs& e) { emit MouseMove(e); }
    virtual void OnMouseUp(const MouseEventArgs& e) { emit MouseUp(e); }
    virtual void OnMouseWheel(const MouseEventArgs&) {}
    virtual void OnMouseClick(const MouseEventArgs&) {}
    virtual void OnClick(const EventArgs&) { emit Click(); }
    virtual void OnGiveFeedback(GiveFeedbackEventArgs&) {}
    virtual void OnEnabledChanged() {}
    virtual void OnLayout() {}
    // After every change of size, also while the element is never shown.
    virtual void OnResize() {}
    // Called from OnMouseUp: the release raises no click.
    void CancelClick() { clickPending_ = false; }

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    IVisualElementContainer* container_ = nullptr;
    framework::Event<IVisualElement*> disposed_;
    QVariant tag_;
    QString text_;
    QColor foreColor_ = QColor(0, 0, 0);
    QColor backColor_ = QColor(0, 0, 0, 0);
    bool elementVisible_ = true;
    bool disposedOnce_ = false;
    Qt::MouseButton pressed_ = Qt::NoButton;
    bool clickPending_ = false;
};

enum class ButtonBehaviorMode { Normal = 0, Radio = 1, Check = 2 };

// A control used as a button element: the mouse makes its MouseState, and
// State (what is painted) is Disabled while the control is disabled.
class ButtonElement : public VisualElementControl, public framework::ICheckable {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY CheckedChanged)
public:
    explicit ButtonElement(QWidget* parent = nullptr);

    bool Checked() const override { return checked_; }
    void SetChecked(bool value) override;
    ButtonElementState State() const { return state_; }
    ButtonElementState MouseState() const { return mouseState_; }
    void SetMouseState(ButtonElementState s);
    ButtonBehaviorMode BehaviorMode() const { return behaviorMode_; }
    void SetBehaviorMode(ButtonBehaviorMode m) { behaviorMode_ = m; }
    bool CheckOnClick() const { return behaviorMode_ == ButtonBehaviorMode::Check; }
    void SetCheckOnClick(bool on);
    bool MouseInside() const { return mouseInside_; }

    void PerformClick() { InvokeClick(EventArgs{}); }

signals:
    void CheckedChanged();
    void StateChanged();

protected:
    virtual void OnCheckedChanged();
    virtual void OnRadioChecked() {}
    virtual void OnStateChanged();
    virtual void UpdateState();
    void SetState(ButtonElementState s);

    void OnEnabledChanged() override;
    void OnMouseEnter(const EventArgs& e) override;
    void OnMouseLeave(const EventArgs& e) override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;
    void OnMouseClick(const MouseEventArgs& e) override;

    bool mouseInside_ = false;

private:
    void ApplyBehaviorMode();

    bool checked_ = false;
    ButtonElementState state_ = ButtonElementState::Normal;
    ButtonElementState mouseState_ = ButtonElementState::Normal;
    ButtonBehaviorMode behaviorMode_ = ButtonBehaviorMode::Normal;
};

// An element that is a plain object: it keeps its own bounds and raises its
// own events, only while enabled.
class VisualElementBase : public QObject, public IVisualElement {
    Q_OBJECT
public:
    explicit VisualElementBase(QObject* parent = nullptr) : QObject(parent) {}

    int Bottom() const override { return Top() + Height(); }
    Rectangle Bounds() const override { return Rectangle(location_, size_); }
    void SetBounds(const Rectangle& r) override {
        SetLocation(r.Location());
        SetSize(r.GetSize());
    }
    IVisualElementContainer* ElementContainer() const override { return container_; }
    void SetElementContainer(IVisualElementContainer* c) override { container_ = c; }
    Rectangle DisplayRectangle() const override { return Rectangle(0, 0, size_.Width, size_.Height); }
    void Dispose() override {}
    framework::Event<IVisualElement*>& Disposed() override { return disposed_; }
    // Through the container; without one the allowed effects come back.
    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override;
    void GiveFeedback(GiveFeedbackEventArgs& e) override { OnGiveFeedback(e); }
    int Height() const override { return size_.Height; }
    void SetHeight(int h) override { size_.Height = h; }
    void Invalidate() override;
    void InvokeMouseDown(const MouseEventArgs& e) override { OnMouseDown(e); }
    void InvokeMouseEnter(const EventArgs& e) override { OnMouseEnter(e); }
    void InvokeMouseHover(const EventArgs& e) override { OnMouseHover(e); }
    void InvokeMouseLeave(const EventArgs& e) override { OnMouseLeave(e); }
    void InvokeMouseMove(const MouseEventArgs& e) override { OnMouseMove(e); }
    void InvokeMouseUp(const MouseEventArgs& e) override { OnMouseUp(e); }
    void InvokeMouseWheel(const MouseEventArgs& e) override { OnMouseWheel(e); }
    int Left() const override { return location_.X; }
    void SetLeft(int v) override { location_.X = v; }
    Point Location() const override { return location_; }
    void SetLocation(Point p) override { location_ = p; }
    bool ShouldSerializeLocation() const { return !(location_ == Point()); }
    void PerformLayout() override { OnLayout(); }
    void ResumeLayout() override {}
    int Right() const override { return Left() + Width(); }
    Size GetSize() const override { return size_; }
    void SetSize(Size s) override { size_ = s; }
    bool ShouldSerializeSize() const { return !size_.IsEmpty(); }
    void SuspendLayout() override {}
    int Top() const override { return location_.Y; }
    void SetTop(int v) override { location_.Y = v; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool on) override;
    int Width() const override { return size_.Width; }
    void SetWidth(int w) override { size_.Width = w; }
    void PaintElement(QPainter&) override {}
    bool HitTest(int x, int y) const override { return Bounds().Contains(x, y); }
    virtual bool ContainsPoint(Point p) const { return visible_ && Bounds().Contains(p.X, p.Y); }
    QVariant Tag() const override { return tag_; }
    void SetTag(const QVariant& t) override { tag_ = t; }

    void InvokeClick(const EventArgs& e) { OnClick(e); }
    void InvokeDoubleClick(const EventArgs& e) { OnDoubleClick(e); }
    void InvokeMouseClick(const MouseEventArgs& e) { OnMouseClick(e); }

    framework::Event<VisualElementBase*> VisibleChanged;
    framework::Event<VisualElementBase*> Click;
    framework::Event<VisualElementBase*> DoubleClick;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseClick;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseDoubleClick;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseDown;
    framework::Event<VisualElementBase*> MouseEnter;
    framework::Event<VisualElementBase*> MouseHover;
    framework::Event<VisualElementBase*> MouseLeave;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseMove;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseUp;
    framework::Event<VisualElementBase*, const MouseEventArgs&> MouseWheel;

protected:
    virtual void OnEnabledChanged() {}
    virtual void OnVisibleChanged() { VisibleChanged.Raise(this); }
    virtual void OnGiveFeedback(GiveFeedbackEventArgs&) {}
    virtual void OnLayout() {}
    virtual void OnMouseClick(const MouseEventArgs& e) { RaiseIfEnabled(MouseClick, e); }
    virtual void OnMouseDoubleClick(const MouseEventArgs& e) { RaiseIfEnabled(MouseDoubleClick, e); }
    virtual void OnMouseDown(const MouseEventArgs& e) { RaiseIfEnabled(MouseDown, e); }
    virtual void OnMouseEnter(const EventArgs&) { RaiseIfEnabled(MouseEnter); }
    virtual void OnMouseHover(const EventArgs&) { RaiseIfEnabled(MouseHover); }
    virtual void OnMouseLeave(const EventArgs&) { RaiseIfEnabled(MouseLeave); }
    virtual void OnMouseMove(const MouseEventArgs& e) { RaiseIfEnabled(MouseMove, e); }
    virtual void OnMouseUp(const MouseEventArgs& e) { RaiseIfEnabled(MouseUp, e); }
    virtual void OnMouseWheel(const MouseEventArgs& e) { RaiseIfEnabled(MouseWheel, e); }
    virtual void OnClick(const EventArgs&) { RaiseIfEnabled(Click); }
    virtual void OnDoubleClick(const EventArgs&) { RaiseIfEnabled(DoubleClick); }

private:
    template <class Ev, class... A>
    void RaiseIfEnabled(Ev& ev, const A&... a) {
        if (enabled_)
            ev.Raise(this, a...);
    }

    IVisualElementContainer* container_ = nullptr;
    framework::Event<IVisualElement*> disposed_;
    Point location_;
    Size size_;
    QVariant tag_;
    bool enabled_ = true;
    bool visible_ = true;
};

// Drag and drop of a host on behalf of one of its elements: the element is
// the drag source while the drag runs and hears the feedback.
Qt::DropActions RunElementDrag(QWidget* host, QMimeData* data, Qt::DropActions allowed, IVisualElement* source,
                              IVisualElement** dragSource);

// The mouse routing of a strip of elements (a bar, a menu): the controller
// follows the mouse and the hand cursor shows over an enabled hot element
// (it stays over a disabled one); a press gives the element it went to.
IVisualElement* RouteStripMouse(QWidget* host, VisualElementController& controller, QEvent* event);

// A plain control hosting elements for drag and drop only.
class ElementHostControl : public QWidget, public IVisualElementContainer {
    Q_OBJECT
public:
    explicit ElementHostControl(QWidget* parent = nullptr) : QWidget(parent) {}
    Qt::DropActions DoDragDrop(QMimeData* data, Qt::DropActions allowed, IVisualElement* source) override {
        return RunElementDrag(this, data, allowed, source, &dragSource_);
    }
    void Invalidate(IVisualElement* element) override { update(element->Bounds().toQRect()); }
    IVisualElement* DragSource() const { return dragSource_; }

private:
    IVisualElement* dragSource_ = nullptr;
};

}  // namespace karvolin::windows::forms
