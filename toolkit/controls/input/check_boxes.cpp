/*
 * Passes a check state on to another control and, in the derived class, keeps it in step with one
 * flag of a value. A toggle reaches the virtual OnCheckedChanged, which updates the target and
 * then the value's bits. SetValue works the other way, from value to check state, and
 * settingValue_ keeps the two from feeding each other.
 */
#include "toolkit/controls/input/check_boxes.h"

#include <QEvent>

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/binding.h"

namespace karvolin::windows::forms {

ControllingCheckBox::ControllingCheckBox(QWidget* parent) : ControllingCheckBox(QString(), parent) {}

ControllingCheckBox::ControllingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { OnCheckedChanged(checked); });
}

void ControllingCheckBox::SetTargetControl(QWidget* target) {
    if (target == target_)
        return;
    target_ = target;
    ApplyToTarget();
}

void ControllingCheckBox::SetTargetProperty(const QString& name) {
    if (name == targetProperty_)
        return;
    targetProperty_ = name;
    ApplyToTarget();
}

void ControllingCheckBox::SetInvertTarget(bool on) {
    invertTarget_ = on;
    ApplyToTarget();
}

void ControllingCheckBox::OnCheckedChanged(bool) { ApplyToTarget(); }

void ControllingCheckBox::ApplyToTarget() {
    if (!target_)
        return;
    if (targetProperty_.isEmpty())
        target_->setEnabled(EffectiveState());
    else
        framework::SetPropertyByName(target_, targetProperty_.toUtf8().constData(), EffectiveState());
}

void ControllingCheckBox::changeEvent(QEvent* e) {
    QCheckBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && uncheckWhenDisabled_ && !isEnabled())
        setChecked(false);
}

ValueCheckBox::ValueCheckBox(QWidget* parent) : ControllingCheckBox(parent) {}
ValueCheckBox::ValueCheckBox(const QString& text, QWidget* parent) : ControllingCheckBox(text, parent) {}

namespace {
qlonglong Bits(const QVariant& v) { return v.isValid() ? v.toLongLong() : 0; }
}  // namespace

void ValueCheckBox::SetValue(const QVariant& value) {
    QVariant v = BindingUtility::Normalize(value);
    if (v.isValid() && flag_.isValid() && v.metaType() != flag_.metaType()) {
        // Works on a copy, so that a failed conversion leaves the value in its own type.
        QVariant converted = v;
        if (converted.convert(flag_.metaType()))
            v = converted;
    }
    // The types are compared too, because an int 1 and a qlonglong 1 are equal as variants.
    if (v == value_ && v.metaType() == value_.metaType())
        return;
    value_ = v;
    emit ValueChanged();
    const qlonglong flag = Bits(flag_);
    // Setting the check state here must not write a value back: for a flag
    // of several bits, unchecking would remove all of them from the value.
    settingValue_ = true;
    // Every bit of the flag must be present: for flag 6, value 7 checks the box and value 4 does
    // not.
    setChecked(flag_.isValid() && (Bits(value_) & flag) == flag);
    settingValue_ = false;
}

void ValueCheckBox::OnCheckedChanged(bool checked) {
    // Runs before the early return, so the target is updated even when SetValue caused the toggle.
    ControllingCheckBox::OnCheckedChanged(checked);
    if (settingValue_ || !flag_.isValid())
        return;
    const qlonglong flag = Bits(flag_);
    // With value 5 and flag 6, checking gives 7; unchecking then gives 1, which also clears the
    // bit that was set before.
    const qlonglong bits = checked ? (Bits(value_) | flag) : (Bits(value_) & ~flag);
    SetValue(QVariant::fromValue(bits));
}

}  // namespace karvolin::windows::forms
