// Numeric and time pickers: an integer up-down, a slider coupled to an
// up-down, and a time-of-day picker with limits and an unchecked value.
#pragma once

#include <QDoubleSpinBox>
#include <QPointer>
#include <QSlider>
#include <QTimeEdit>

namespace karvolin::windows::forms {

// An up-down of whole numbers over the decimal value.
class IntegerUpDown : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(int IntValue READ IntValue WRITE SetIntValue)
public:
    explicit IntegerUpDown(QWidget* parent = nullptr);
    int IntValue() const { return int(value()); }
    void SetIntValue(int v) { setValue(v); }
};

// A slider whose value follows its up-down and the other way round, each
// clamped into the receiving control's range.
class NumericTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit NumericTrackBar(QWidget* parent = nullptr);
    QDoubleSpinBox* UpDown() const { return upDown_.data(); }
    void SetUpDown(QDoubleSpinBox* upDown);

private:
    QPointer<QDoubleSpinBox> upDown_;
    QMetaObject::Connection subscription_;
};

// A time of day between MinTime and MaxTime; while unchecked its effective
// time is UncheckedTime.
class TimeOfDayPicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeOfDayPicker(QWidget* parent = nullptr);
    static const QString Format;  // "HH:mm:ss"

    QTime MinTime() const { return minTime_; }
    void SetMinTime(const QTime& t);
    QTime MaxTime() const { return maxTime_; }
    void SetMaxTime(const QTime& t);
    QTime Time() const;
    void SetTime(const QTime& t);
    QTime UncheckedTime() const { return uncheckedTime_; }
    void SetUncheckedTime(const QTime& t) { uncheckedTime_ = t; }
    bool Checked() const { return checked_; }
    void SetChecked(bool on) { checked_ = on; }
    QTime EffectiveTime() const { return checked_ ? Time() : uncheckedTime_; }

private:
    QTime minTime_{0, 0};
    QTime maxTime_{0, 0};
    QTime uncheckedTime_{0, 0};
    bool checked_ = true;
};

}  // namespace karvolin::windows::forms
