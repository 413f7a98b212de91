/*
 * Keeps a set of radio buttons in step with one value. Radio buttons directly under the container
 * become members; checking one makes its value current, and setting the value checks the first
 * member that matches and unchecks the others. Both directions meet in SetCurrentValue, which
 * stops when the value is the same, while updating_ mutes the toggles that CheckMatching causes.
 * The two widget classes at the end each own such a group and pass its value and change signal on.
 */
#include "toolkit/controls/binding/radio_groups.h"

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/binding.h"

#include <QChildEvent>
#include <QEvent>

namespace karvolin::windows::forms {

namespace {
// The strict comparison, used to decide whether the value changed: the number 1 and the text "1"
// differ because their types do, and two unset values are the same.
bool sameObject(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // Object values compare by identity, plain values by value.
    const bool aObject = a.metaType().flags().testFlag(QMetaType::PointerToQObject);
    const bool bObject = b.metaType().flags().testFlag(QMetaType::PointerToQObject);
    if (aObject || bObject)
        return aObject && bObject && a.value<QObject*>() == b.value<QObject*>();
    return a.metaType() == b.metaType() && a == b;
}

// The loose comparison, used to match buttons. The second value is converted to the type of the
// first, so the order of arguments matters: a Tag of 1 matches the current value "01", but a Tag
// of "01" does not match the number 1.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (sameObject(a, b))
        return true;
    if (!a.isValid() || !b.isValid())
        return false;
    QVariant c = b;
    return c.convert(a.metaType()) && a == c;
}
}  // namespace

void RadioGroupValue::SetContainer(QWidget* container) {
    if (container_ == container)
        return;
    if (container_) {
        container_->removeEventFilter(this);
        for (QRadioButton* b : container_->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            Detach(b);
    }
    container_ = container;
    if (container_) {
        container_->installEventFilter(this);
        for (QRadioButton* b : container_->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            Attach(b);
    }
}

bool RadioGroupValue::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (auto* b = qobject_cast<QRadioButton*>(child)) {
            if (event->type() == QEvent::ChildAdded)
                Attach(b);
            else
                Detach(b);
        } else if (event->type() == QEvent::ChildAdded && child->isWidgetType()) {
            // A QRadioButton under construction is not one yet: look again once it is.
            QPointer<QObject> later(child);
            QMetaObject::invokeMethod(
                this,
                [this, later] {
                    // When the queued call runs, the child may be gone, may be another kind of
                    // widget or may have moved elsewhere, so all of this is tested again.
                    if (auto* b = qobject_cast<QRadioButton*>(later.data()); b && b->parent() == container_)
                        Attach(b);
                },
                Qt::QueuedConnection);
        }
    }
    return false;
}

void RadioGroupValue::Attach(QRadioButton* button) {
    // A button can arrive twice, by the scan in SetContainer and by the queued call; a second
    // connection would run OnToggled twice per toggle.
    if (members_.contains(button))
        return;
    members_ << button;
    button->setAutoExclusive(false);
    connect(button, &QAbstractButton::toggled, this, [this, button](bool on) { OnToggled(button, on); });
    // A button that joins checked sets the group's value. If several with different values do,
    // each takes over from the one before and the last one wins.
    if (button->isChecked())
        SetCurrentValue(ValueOf(button));
}

void RadioGroupValue::Detach(QRadioButton* button) {
    if (!members_.removeAll(button))
        return;
    disconnect(button, nullptr, this, nullptr);
}

void RadioGroupValue::OnToggled(QRadioButton* button, bool checked) {
    if (updating_)
        return;
    if (checked) {
        SetCurrentValue(ValueOf(button));
        return;
    }
    // Clicking the checked button again must not leave the group without one.
    if (sameValue(ValueOf(button), current_)) {
        const QSignalBlocker quiet(button);
        button->setChecked(true);
    }
}

void RadioGroupValue::SetCurrentValue(const QVariant& value) {
    const QVariant v = BindingUtility::Normalize(value);
    // Being strict here, setting "1" over the number 1 is announced as a change, even if the same
    // button stays checked.
    if (sameObject(v, current_))
        return;
    current_ = v;
    // The value is stored before the signal, so listeners read the new one. If a listener sets yet
    // another value, that inner call completes first, and CheckMatching below then works from the
    // latest current_.
    emit CurrentValueChanged();
    CheckMatching();
}

void RadioGroupValue::CheckMatching() {
    if (!container_)
        return;
    // Without the flag, checking the button with Tag "2" for the value 2 would come back through
    // OnToggled and could replace the number by the text.
    updating_ = true;
    bool found = false;
    for (QRadioButton* b : container_->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!members_.contains(b))
            continue;
        // With equal Tags only the first button in child order is checked: for Tags 1, 2, 2 and
        // the value 2 that is the second button.
        const bool match = !found && sameValue(ValueOf(b), current_);
        found = found || match;
        b->setChecked(match);
    }
    updating_ = false;
}

// ---------------------------------------------------------------- BindableRadioButton

BindableRadioButton::BindableRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent), group_(new RadioGroupValue(this)) {
    connect(group_, &RadioGroupValue::CurrentValueChanged, this, &BindableRadioButton::CurrentValueChanged);
    connect(this, &QAbstractButton::toggled, this, [this] { UpdateTarget(); });
}

void BindableRadioButton::showEvent(QShowEvent* e) {
    // Runs at the first show only, when parent and bindings set after construction are in place. A
    // container set explicitly is kept; otherwise the parent is taken.
    if (!created_) {
        created_ = true;
        if (Binding* b = BindingUtility::FindBinding(this, QStringLiteral("CurrentValue")))
            b->SetUpdateMode(DataSourceUpdateMode::OnPropertyChanged);
        if (!group_->Container() && parentWidget())
            group_->SetContainer(parentWidget());
        UpdateTarget();
    }
    QRadioButton::showEvent(e);
}

void BindableRadioButton::SetEnableTarget(QWidget* target) {
    enableTarget_ = target;
    UpdateTarget();
}

void BindableRadioButton::SetInvertEnable(bool v) {
    invertEnable_ = v;
    UpdateTarget();
}

void BindableRadioButton::SetTargetProperty(const QString& name) {
    targetProperty_ = name;
    UpdateTarget();
}

void BindableRadioButton::UpdateTarget() {
    if (!enableTarget_)
        return;
    // The comparison acts as an exclusive or: a checked button with InvertEnable on gives false,
    // an unchecked one true.
    const bool state = isChecked() != invertEnable_;
    if (targetProperty_.isEmpty())
        enableTarget_->setEnabled(state);
    else
        framework::SetPropertyByName(enableTarget_, targetProperty_.toUtf8().constData(), state);
}

// ---------------------------------------------------------------- RadioGroupControl

RadioGroupControl::RadioGroupControl(QWidget* parent) : QWidget(parent), group_(new RadioGroupValue(this)) {
    connect(group_, &RadioGroupValue::CurrentValueChanged, this, &RadioGroupControl::CurrentValueChanged);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    // Only the parent given to the constructor is taken as the container; after a later change of
    // parent SetContainer has to be called.
    if (parent)
        group_->SetContainer(parent);
}

}  // namespace karvolin::windows::forms
