/*
 * Turns the show and hide events of widgets, and the opening and closing signals of menus, into
 * calls of plain functions. A watched widget owns its watcher as a child, and a menu is the
 * context of its own connections, so the hooks end with the object they watch.
 */
#include "toolkit/controls/utilities/open_forms.h"

#include <QEvent>
#include <QMenu>

namespace karvolin::windows::forms {

namespace {

// Runs the actions on Show/Hide events of one widget.
class VisibilityWatcher : public QObject {
public:
    VisibilityWatcher(QWidget* target, std::function<void()> shown, std::function<void()> hidden)
        : QObject(target), shown_(std::move(shown)), hidden_(std::move(hidden)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && shown_)
            shown_();
        else if (e->type() == QEvent::Hide && hidden_)
            hidden_();
        // Only observes; returning true would keep the event from the widget.
        return false;
    }

private:
    std::function<void()> shown_;
    std::function<void()> hidden_;
};

}  // namespace

void OpenForms::WhenVisibleChanged(QWidget* widget, std::function<void()> shown, std::function<void()> hidden) {
    if (widget == nullptr)
        return;
    // Nothing runs for the current state, and a second call on the same widget adds another
    // watcher whose actions run as well.
    new VisibilityWatcher(widget, std::move(shown), std::move(hidden));
    if (Form* form = Form::FormOf(widget)) {
        QObject::connect(form, &Form::FormClosed, widget, [form] { form->setVisible(false); });
    }
}

void OpenForms::ForForms(std::function<void()> shown, std::function<void()> hidden,
                         std::initializer_list<Form*> forms) {
    for (Form* f : forms)
        WhenVisibleChanged(f, shown, hidden);
}

void OpenForms::ForMenus(std::function<void()> opened, std::function<void()> closed,
                         std::initializer_list<QMenu*> menus) {
    for (QMenu* m : menus) {
        if (m == nullptr)
            continue;
        // An empty std::function throws when called, so it is not connected.
        if (opened)
            QObject::connect(m, &QMenu::aboutToShow, m, opened);
        if (closed)
            QObject::connect(m, &QMenu::aboutToHide, m, closed);
    }
}

}  // namespace karvolin::windows::forms
