#pragma once
// Radio buttons that show one bindable value: each button's value is its
// "Tag" property; the checked button's value is the group's CurrentValue.
// Buttons run with auto-exclusion off (Qt will not let code uncheck an
// auto-exclusive button), so the group checks and unchecks them itself.
//
//   auto* group = new RadioGroupControl(panel);     // its parent is the container
//   DataBindings::Add(group, "CurrentValue", vm, "Priority", false,
//                     DataSourceUpdateMode::OnPropertyChanged);
#include <QPointer>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

namespace karvolin::windows::forms {

class RadioGroupValue : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant CurrentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
public:
    explicit RadioGroupValue(QObject* parent = nullptr) : QObject(parent) {}

    static QVariant ValueOf(const QAbstractButton* button) { return button->property("Tag"); }

    QWidget* Container() const { return container_.data(); }
    // Its radio buttons among the direct children join (also ones added later).
    void SetContainer(QWidget* container);
    QVariant CurrentValue() const { return current_; }
    // Unchanged only for the same value: the same object for object values
    // (an equal copy still counts as a change).
    void SetCurrentValue(const QVariant& value);

signals:
    void CurrentValueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach(QRadioButton* button);
    void Detach(QRadioButton* button);
    void OnToggled(QRadioButton* button, bool checked);
    void CheckMatching();

    QPointer<QWidget> container_;
    QList<QPointer<QRadioButton>> members_;
    QVariant current_;
    bool updating_ = false;
};

// A radio button that carries its group's value (bindable) and can switch
// another control on and off with its check mark.
class BindableRadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QVariant CurrentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
public:
    explicit BindableRadioButton(const QString& text = {}, QWidget* parent = nullptr);

    QWidget* EnableTarget() const { return enableTarget_.data(); }
    void SetEnableTarget(QWidget* target);
    bool InvertEnable() const { return invertEnable_; }
    void SetInvertEnable(bool v);
    // The target property set to the state; its "enabled" when empty.
    QString TargetProperty() const { return targetProperty_; }
    void SetTargetProperty(const QString& name);

    QWidget* Container() const { return group_->Container(); }
    void SetContainer(QWidget* c) { group_->SetContainer(c); }
    QVariant CurrentValue() const { return group_->CurrentValue(); }
    void SetCurrentValue(const QVariant& v) { group_->SetCurrentValue(v); }
    RadioGroupValue* Group() const { return group_; }

signals:
    void CurrentValueChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void UpdateTarget();
    RadioGroupValue* group_;
    QPointer<QWidget> enableTarget_;
    bool invertEnable_ = false;
    QString targetProperty_;
    bool created_ = false;
};

// An invisible control that groups the radio buttons of its container (its
// parent unless set).
class RadioGroupControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant CurrentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
public:
    explicit RadioGroupControl(QWidget* parent = nullptr);
    QWidget* Container() const { return group_->Container(); }
    void SetContainer(QWidget* c) { group_->SetContainer(c); }
    QVariant CurrentValue() const { return group_->CurrentValue(); }
    void SetCurrentValue(const QVariant& v) { group_->SetCurrentValue(v); }

signals:
    void CurrentValueChanged();

private:
    RadioGroupValue* group_;
};

}  // namespace karvolin::windows::forms
