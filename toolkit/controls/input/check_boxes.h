// Check boxes that drive another control (its enabled state or a named
// property) or stand for one flag of a flags value.
#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QVariant>

namespace karvolin::windows::forms {

class ControllingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ControllingCheckBox(QWidget* parent = nullptr);
    explicit ControllingCheckBox(const QString& text, QWidget* parent = nullptr);

    bool UncheckWhenDisabled() const { return uncheckWhenDisabled_; }
    void SetUncheckWhenDisabled(bool on) { uncheckWhenDisabled_ = on; }
    QWidget* TargetControl() const { return target_.data(); }
    void SetTargetControl(QWidget* target);
    // Empty: the target's enabled state; else this property of the target.
    QString TargetProperty() const { return targetProperty_; }
    void SetTargetProperty(const QString& name);
    bool InvertTarget() const { return invertTarget_; }
    void SetInvertTarget(bool on);
    // Checked, inverted with InvertTarget.
    bool EffectiveState() const { return isChecked() != invertTarget_; }

protected:
    void changeEvent(QEvent* e) override;
    virtual void OnCheckedChanged(bool checked);

private:
    void ApplyToTarget();
    QPointer<QWidget> target_;
    QString targetProperty_;
    bool invertTarget_ = false;
    bool uncheckWhenDisabled_ = false;
};

// Checked while FlagValue is contained in Value; checking adds the flag to
// Value, unchecking removes it. Value is bindable.
class ValueCheckBox : public ControllingCheckBox {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE SetValue NOTIFY ValueChanged)
public:
    explicit ValueCheckBox(QWidget* parent = nullptr);
    explicit ValueCheckBox(const QString& text, QWidget* parent = nullptr);

    QVariant FlagValue() const { return flag_; }
    void SetFlagValue(const QVariant& flag) { flag_ = flag; }
    QVariant Value() const { return value_; }
    // Stored as the flag's type; the check state follows.
    void SetValue(const QVariant& value);

signals:
    void ValueChanged();

protected:
    void OnCheckedChanged(bool checked) override;

private:
    QVariant flag_;
    QVariant value_;
    bool settingValue_ = false;
};

}  // namespace karvolin::windows::forms
