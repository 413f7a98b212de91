// Small builders for the settings dialogs' controls, which are placed at
// fixed positions like the rest of the application's dialogs.
#pragma once

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QSpinBox>

#include "application/mailing/campaign/class_settings.h"

namespace karvolin::pellumo::settings::layout {

QLabel* Label(QWidget* parent, const QString& text, int x, int y);
QLineEdit* TextBox(QWidget* parent, const char* name, int x, int y, int width);
QSpinBox* Number(QWidget* parent, const char* name, int x, int y, int width, int minimum, int maximum);
inline QSpinBox* Number(QWidget* parent, const char* name, int x, int y, int width, SettingRange range)
{
    return Number(parent, name, x, y, width, range.Minimum, range.Maximum);
}
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                    int height = 24);
QRadioButton* Option(QWidget* parent, const char* name, const QString& text, int x, int y, int width, int height);
QGroupBox* Group(QWidget* parent, const char* name, const QRect& place);
// A group whose frame runs through the middle of `edge` (a check box or
// option on the group's top edge, owned by the group's parent, so that it
// keeps its own enabled state). `place` is where the group would stand
// with its frame at its top.
QGroupBox* EdgeGroup(QWidget* parent, const char* name, QWidget* edge, const QRect& place);
// How far EdgeGroup moved the group down from `placeY`; the group's own
// controls subtract it from their positions.
int EdgeShift(QGroupBox* group, int placeY);

// Shows a value in a number field whose range is [minimum, maximum]; a
// value outside it widens the range for this value, so that it is shown
// and kept as stored rather than changed without the user's doing.
void ShowNumber(QSpinBox* box, int value, int minimum, int maximum);
inline void ShowNumber(QSpinBox* box, int value, SettingRange range)
{
    ShowNumber(box, value, range.Minimum, range.Maximum);
}

void WhiteBackground(QWidget* w);
// Selected rows keep their highlight when the list loses the focus.
void KeepSelectionVisible(QAbstractItemView* view);

}  // namespace karvolin::pellumo::settings::layout
