#include "toolkit/controls/utilities/control_helpers.h"

#include <QCursor>
#include <QWidget>

#include "platform/widgets/forms/window_waits.h"
#include "toolkit/controls/utilities/view_helpers.h"

namespace karvolin::windows::forms {

namespace {

QWidget* AsWidget(QObject* item) { return qobject_cast<QWidget*>(item); }

bool IsTabStop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible();
}

// The first tab stop inside scope after control in the window's focus chain
// (which runs in tab order through nested widgets and closes on itself);
// skipping control's own widgets when they were searched already.
QWidget* NextTabStopInside(QWidget* scope, QWidget* control, bool skipInside) {
    QWidget* w = control->nextInFocusChain();
    for (int guard = 0; w && w != control && guard < 100000; ++guard, w = w->nextInFocusChain()) {
        if (scope->isAncestorOf(w) && IsTabStop(w) && !(skipInside && control->isAncestorOf(w)))
            return w;
    }
    return nullptr;
}

}  // namespace

bool ControlHelpers::IsMouseOver(const QWidget* control) { return IsPointOver(control, QCursor::pos()); }

bool ControlHelpers::IsPointOver(const QWidget* control, const QPoint& screenPoint) {
    return control && control->rect().contains(control->mapFromGlobal(screenPoint));
}

void ControlHelpers::Activate(QWidget* control) {
    if (!control)
        return;
    QWidget* form = control->window();
    form->raise();
    form->activateWindow();
}

bool ControlHelpers::IsAlive(const QWidget* control) { return ViewHelpers::IsAlive(control); }

bool ControlHelpers::IsAliveAndVisible(const QWidget* control) { return IsAlive(control) && control->isVisible(); }

QRect ControlHelpers::TranslateRectangle(const QWidget* from, const QWidget* to, const QRect& rectangle) {
    return QRect(TranslatePoint(from, to, rectangle.topLeft()), rectangle.size());
}

QPoint ControlHelpers::TranslatePoint(const QWidget* from, const QWidget* to, const QPoint& point) {
    return to->mapFromGlobal(from->mapToGlobal(point));
}

bool ControlHelpers::IsSelfOrAncestorOf(const QWidget* candidate, const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w == candidate)
            return true;
    return false;
}

bool ControlHelpers::WaitUntilHidden(QWidget* control) { return pellumo::platform::WaitUntilHidden(control); }

bool ControlHelpers::HideAndWait(QWidget* control) { return pellumo::platform::HideAndWait(control); }

bool ControlHelpers::MinimizeAndWait(QWidget* form) { return pellumo::platform::MinimizeAndWait(form); }

void ControlHelpers::SelectNextControlOrParent(QWidget* control) {
    for (QWidget* c = control; c; c = c->parentWidget()) {
        QWidget* scope = c->parentWidget();
        if (!scope)
            return;
        if (QWidget* next = NextTabStopInside(scope, c, c != control)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QSize ControlLayoutAdapter::GetMinimumSize(QObject* item) const {
    QWidget* w = AsWidget(item);
    return w ? w->minimumSize() : QSize();
}

QSize ControlLayoutAdapter::GetMaximumSize(QObject* item) const {
    QWidget* w = AsWidget(item);
    return w ? w->maximumSize() : QSize();
}

QSize ControlLayoutAdapter::GetPreferredSize(QObject* item) const {
    QWidget* w = AsWidget(item);
    return w ? w->sizeHint() : QSize();
}

void ControlLayoutAdapter::SetSize(QObject* item, const QSize& size) {
    if (QWidget* w = AsWidget(item))
        w->resize(size);
}

void ControlLayoutAdapter::SetLocation(QObject* item, const QPoint& location) {
    if (QWidget* w = AsWidget(item))
        w->move(location);
}

}  // namespace karvolin::windows::forms
