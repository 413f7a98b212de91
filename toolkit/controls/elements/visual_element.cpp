#include "toolkit/controls/elements/visual_element.h"

#include <QDrag>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace karvolin::windows::forms {

MouseEventArgs MouseEventArgs::FromQt(const QMouseEvent& e, bool move) {
    MouseEventArgs a;
    a.Button = move ? e.buttons() : Qt::MouseButtons(e.button());
    a.Clicks = e.type() == QEvent::MouseButtonDblClick ? 2 : (move ? 0 : 1);
    const QPoint p = e.position().toPoint();
    a.X = p.x();
    a.Y = p.y();
    return a;
}

// --- controller -----------------------------------------------------------

IVisualElement* VisualElementController::HitTest(Point p) const {
    for (IVisualElement* e : ActiveElements())
        if (e->HitTest(p.X, p.Y))
            return e;
    return nullptr;
}

void VisualElementController::SetHotElement(IVisualElement* element) {
    if (element == hot_)
        return;
    if (hot_)
        hot_->InvokeMouseLeave(EventArgs{});
    hot_ = element;
    if (hot_)
        hot_->InvokeMouseEnter(EventArgs{});
    Invalidate();
}

bool VisualElementController::OnMouseMove(const MouseEventArgs& e) {
    // A pressed element keeps the mouse while the button is held.
    if ((e.Button & Qt::LeftButton) && hot_) {
        hot_->InvokeMouseMove(e);
        return false;
    }
    IVisualElement* under = HitTest(e.Location());
    if (under && under == hot_) {
        hot_->InvokeMouseMove(e);
        return false;
    }
    SetHotElement(under);
    return true;
}

IVisualElement* VisualElementController::OnMouseDown(const MouseEventArgs& e) {
    if (!hot_)
        return nullptr;
    IVisualElement* hot = hot_;
    hot->InvokeMouseDown(e);
    return hot;
}

void VisualElementController::OnMouseUp(const MouseEventArgs& e) {
    if (hot_)
        hot_->InvokeMouseUp(e);
}

void VisualElementController::OnMouseLeave(const EventArgs& e) {
    for (IVisualElement* el : ActiveElements())
        el->InvokeMouseLeave(e);
    SetHotElement(nullptr);
    Invalidate();
}

void VisualElementController::Paint(QPainter& painter) {
    for (IVisualElement* e : ActiveElements())
        e->PaintElement(painter);
}

void VisualElementController::Forget(IVisualElement* element) {
    Elements.removeAll(element);
    if (hot_ == element)
        hot_ = nullptr;
}

void VisualElementController::ForgetAll() {
    Elements.clear();
    hot_ = nullptr;
}

// --- control elements -----------------------------------------------------

VisualElementControl::VisualElementControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

VisualElementControl::~VisualElementControl() { Dispose(); }

void VisualElementControl::Dispose() {
    if (disposedOnce_)
        return;
    disposedOnce_ = true;
    disposed_.Raise(this);
}

void VisualElementControl::SetBounds(const Rectangle& r) {
    const QSize before = size();
    setGeometry(r.toQRect());
    // A widget that is never shown gets no resize event.
    if (!isVisible() && size() != before)
        OnResize();
}

void VisualElementControl::SetVisible(bool on) {
    elementVisible_ = on;
    if (parentWidget())
        setVisible(on);
}

void VisualElementControl::SetText(const QString& t) {
    if (t == text_)
        return;
    text_ = t;
    InvalidateElement();
}

void VisualElementControl::SetForeColor(const QColor& c) {
    foreColor_ = c;
    InvalidateElement();
}

void VisualElementControl::SetBackColor(const QColor& c) {
    backColor_ = c;
    InvalidateElement();
}

QPoint VisualElementControl::MapToScreen(QPoint local) const {
    if (!parentWidget())
        if (auto* host = dynamic_cast<QWidget*>(container_))
            return host->mapToGlobal(local + pos());
    return mapToGlobal(local);
}

void VisualElementControl::InvalidateElement() {
    if (container_)
        container_->Invalidate(this);
    else
        update();
}

Qt::DropActions VisualElementControl::DoDragDrop(QMimeData* data, Qt::DropActions allowed) {
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction a) {
        GiveFeedbackEventArgs e{a, true};
        OnGiveFeedback(e);
    });
    return drag->exec(allowed);
}

void VisualElementControl::PaintElement(QPainter& painter) {
    painter.save();
    painter.translate(Left(), Top());
    painter.setClipRect(QRect(0, 0, width(), height()), Qt::IntersectClip);
    PaintEventArgs e{painter, Rectangle(0, 0, width(), height())};
    OnPaint(e);
    painter.restore();
}

void VisualElementControl::OnPaint(PaintEventArgs&) {}

void VisualElementControl::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    PaintEventArgs e{p, Rectangle::FromQRect(event->rect())};
    OnPaint(e);
}

void VisualElementControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    OnResize();
}

void VisualElementControl::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        OnEnabledChanged();
}

void VisualElementControl::enterEvent(QEnterEvent*) { OnMouseEnter(EventArgs{}); }
void VisualElementControl::leaveEvent(QEvent*) { OnMouseLeave(EventArgs{}); }

void VisualElementControl::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button();
    OnMouseDown(MouseEventArgs::FromQt(*e, false));
}

void VisualElementControl::mouseMoveEvent(QMouseEvent* e) { OnMouseMove(MouseEventArgs::FromQt(*e, true)); }

void VisualElementControl::mouseReleaseEvent(QMouseEvent* e) {
    QPointer<VisualElementControl> self(this);
    const MouseEventArgs a = MouseEventArgs::FromQt(*e, false);
    clickPending_ = e->button() == pressed_ && rect().contains(e->position().toPoint());
    pressed_ = Qt::NoButton;
    OnMouseUp(a);
    // A release that opened a menu or closed the window may have ended us.
    if (self && clickPending_) {
        clickPending_ = false;
        OnClick(EventArgs{});
        if (self)
            OnMouseClick(a);
    }
}

void VisualElementControl::wheelEvent(QWheelEvent* e) {
    MouseEventArgs a;
    a.Delta = e->angleDelta().y();
    a.X = int(e->position().x());
    a.Y = int(e->position().y());
    OnMouseWheel(a);
}

// --- button element -------------------------------------------------------

ButtonElement::ButtonElement(QWidget* parent) : VisualElementControl(parent) {}

void ButtonElement::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    OnCheckedChanged();
    if (checked_ && behaviorMode_ == ButtonBehaviorMode::Radio)
        OnRadioChecked();
}

void ButtonElement::OnCheckedChanged() {
    InvalidateElement();
    emit CheckedChanged();
}

void ButtonElement::SetCheckOnClick(bool on) {
    if (on == CheckOnClick())
        return;
    behaviorMode_ = on ? ButtonBehaviorMode::Check : ButtonBehaviorMode::Normal;
}

void ButtonElement::SetMouseState(ButtonElementState s) {
    if (s == mouseState_)
        return;
    mouseState_ = s;
    UpdateState();
}

void ButtonElement::UpdateState() { SetState(isEnabled() ? mouseState_ : ButtonElementState::Disabled); }

void ButtonElement::SetState(ButtonElementState s) {
    if (s == state_)
        return;
    state_ = s;
    OnStateChanged();
}

void ButtonElement::OnStateChanged() {
    InvalidateElement();
    emit StateChanged();
}

void ButtonElement::OnEnabledChanged() {
    VisualElementControl::OnEnabledChanged();
    UpdateState();
}

void ButtonElement::OnMouseEnter(const EventArgs& e) {
    VisualElementControl::OnMouseEnter(e);
    SetMouseState(ButtonElementState::Hot);
    mouseInside_ = true;
}

void ButtonElement::OnMouseLeave(const EventArgs& e) {
    VisualElementControl::OnMouseLeave(e);
    SetMouseState(ButtonElementState::Normal);
    mouseInside_ = false;
}

void ButtonElement::OnMouseDown(const MouseEventArgs& e) {
    VisualElementControl::OnMouseDown(e);
    SetMouseState(ButtonElementState::Pressed);
}

void ButtonElement::OnMouseMove(const MouseEventArgs& e) {
    VisualElementControl::OnMouseMove(e);
    if (mouseState_ != ButtonElementState::Pressed)
        SetMouseState(ButtonElementState::Hot);
    mouseInside_ = true;
}

void ButtonElement::OnMouseUp(const MouseEventArgs& e) {
    VisualElementControl::OnMouseUp(e);
    SetMouseState(ButtonElementState::Hot);
}

void ButtonElement::OnMouseClick(const MouseEventArgs& e) {
    VisualElementControl::OnMouseClick(e);
    if (e.Button & Qt::LeftButton)
        ApplyBehaviorMode();
}

void ButtonElement::ApplyBehaviorMode() {
    switch (behaviorMode_) {
    case ButtonBehaviorMode::Radio:
        SetChecked(true);
        break;
    case ButtonBehaviorMode::Check:
        SetChecked(!checked_);
        break;
    case ButtonBehaviorMode::Normal:
        break;
    }
}

// --- plain elements -------------------------------------------------------

Qt::DropActions VisualElementBase::DoDragDrop(QMimeData* data, Qt::DropActions allowed) {
    if (!container_) {
        delete data;
        return allowed;
    }
    return container_->DoDragDrop(data, allowed, this);
}

void VisualElementBase::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    OnEnabledChanged();
}

void VisualElementBase::SetVisible(bool on) {
    if (on == visible_)
        return;
    visible_ = on;
    OnVisibleChanged();
}

void VisualElementBase::Invalidate() {
    if (container_)
        container_->Invalidate(this);
}

Qt::DropActions RunElementDrag(QWidget* host, QMimeData* data, Qt::DropActions allowed, IVisualElement* source,
                              IVisualElement** dragSource) {
    *dragSource = source;
    auto* drag = new QDrag(host);
    drag->setMimeData(data);
    QObject::connect(drag, &QDrag::actionChanged, host, [dragSource](Qt::DropAction a) {
        GiveFeedbackEventArgs e{a, true};
        if (*dragSource)
            (*dragSource)->GiveFeedback(e);
    });
    const Qt::DropActions result = drag->exec(allowed);
    *dragSource = nullptr;
    return result;
}

IVisualElement* RouteStripMouse(QWidget* host, VisualElementController& controller, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        controller.OnMouseMove(MouseEventArgs::FromQt(*static_cast<QMouseEvent*>(event), true));
        IVisualElement* hot = controller.HotElement();
        if (hot && hot->Enabled())
            host->setCursor(Qt::PointingHandCursor);
        return nullptr;
    }
    case QEvent::Leave:
        controller.OnMouseLeave(EventArgs{});
        host->unsetCursor();
        return nullptr;
    case QEvent::MouseButtonRelease:
        controller.OnMouseUp(MouseEventArgs::FromQt(*static_cast<QMouseEvent*>(event), false));
        return nullptr;
    case QEvent::MouseButtonPress:
        return controller.OnMouseDown(MouseEventArgs::FromQt(*static_cast<QMouseEvent*>(event), false));
    default:
        return nullptr;
    }
}

}  // namespace karvolin::windows::forms
