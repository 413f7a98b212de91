#include "toolkit/controls/input/up_down_pickers.h"

#include <cmath>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

IntegerUpDown::IntegerUpDown(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(0);
    setValue(0);
}

NumericTrackBar::NumericTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    connect(this, &QSlider::valueChanged, this, [this](int v) {
        if (upDown_)
            upDown_->setValue(framework::Clamp(double(v), upDown_->minimum(), upDown_->maximum()));
    });
}

void NumericTrackBar::SetUpDown(QDoubleSpinBox* upDown) {
    if (upDown == upDown_)
        return;
    disconnect(subscription_);
    upDown_ = upDown;
    if (upDown)
        subscription_ = connect(upDown, &QDoubleSpinBox::valueChanged, this, [this](double v) {
            setValue(framework::Clamp(int(std::lround(v)), minimum(), maximum()));
        });
}

const QString TimeOfDayPicker::Format = QStringLiteral("HH:mm:ss");

namespace {
// A time of day to the second.
QTime Seconds(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }
}  // namespace

TimeOfDayPicker::TimeOfDayPicker(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(Format);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

void TimeOfDayPicker::SetMinTime(const QTime& t) {
    if (t == minTime_)
        return;
    minTime_ = t;
    setMinimumTime(Seconds(t));
}

void TimeOfDayPicker::SetMaxTime(const QTime& t) {
    if (t == maxTime_)
        return;
    maxTime_ = t;
    setMaximumTime(Seconds(t));
}

QTime TimeOfDayPicker::Time() const { return Seconds(time()); }

void TimeOfDayPicker::SetTime(const QTime& t) { setTime(Seconds(t)); }

}  // namespace karvolin::windows::forms
