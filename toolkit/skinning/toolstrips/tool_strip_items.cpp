#include "toolkit/skinning/toolstrips/tool_strip_items.h"

#include <QIcon>
#include <QPixmap>
#include <QProgressBar>

namespace karvolin::windows::forms {

ToolStripItem::ToolStripItem(ToolStripItemKind kind, const QString& text, QObject* parent)
    : QAction(text, parent), kind_(kind) {}

void ToolStripItem::SetImage(const QImage& image) {
    if (image == image_)
        return;
    image_ = image;
    setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    emit ImageChanged();
}

void ToolStripItem::SetForeColor(const QColor& color) {
    if (color == foreColor_)
        return;
    foreColor_ = color;
    emit ForeColorChanged();
    emit changed();
}

void ToolStripItem::SetPadding(const QMargins& padding) {
    if (padding == padding_)
        return;
    padding_ = padding;
    emit PaddingChanged();
    emit changed();
}

void ToolStripItem::SetItemHeight(int height) {
    height = std::max(0, height);
    if (height == height_)
        return;
    height_ = height;
    emit ItemHeightChanged();
    emit changed();
}

void ToolStripItem::SetTag(const QVariant& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    emit TagChanged();
}

ToolStripButton::ToolStripButton(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::Button, text, parent) {}

void ToolStripButton::SetCheckOnClick(bool on) {
    if (on == isCheckable())
        return;
    setCheckable(on);
    emit CheckOnClickChanged();
}

ToolStripMenuItem::ToolStripMenuItem(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::MenuItem, text, parent) {
    // A checked state changed from outside (a click, setChecked) is never
    // indeterminate.
    connect(this, &QAction::toggled, this, [this](bool) {
        if (settingState_)
            return;
        indeterminate_ = false;
        emit CheckStateChanged();
    });
}

ToolStripMenuItem::State ToolStripMenuItem::GetCheckState() const {
    if (!isChecked())
        return State::Unchecked;
    return indeterminate_ ? State::Indeterminate : State::Checked;
}

void ToolStripMenuItem::SetCheckState(State state) {
    if (state == GetCheckState())
        return;
    if (state != State::Unchecked)
        setCheckable(true);
    settingState_ = true;
    setChecked(state != State::Unchecked);
    settingState_ = false;
    indeterminate_ = state == State::Indeterminate;
    emit CheckStateChanged();
    emit changed();
}

ToolStripDropDownButton::ToolStripDropDownButton(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::DropDownButton, text, parent) {}

void ToolStripDropDownButton::SetShowDropDownArrow(bool on) {
    if (on == showArrow_)
        return;
    showArrow_ = on;
    emit changed();
}

ToolStripSplitButton::ToolStripSplitButton(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::SplitButton, text, parent) {}

void ToolStripSplitButton::SetDropDownButtonWidth(int width) {
    width = std::max(0, width);
    if (width == dropDownWidth_)
        return;
    dropDownWidth_ = width;
    emit changed();
}

ToolStripLabel::ToolStripLabel(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::Label, text, parent) {}

ToolStripStatusLabel::ToolStripStatusLabel(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::StatusLabel, text, parent) {}

ToolStripSeparator::ToolStripSeparator(QObject* parent) : ToolStripItem(ToolStripItemKind::Separator, {}, parent) {
    setSeparator(true);
}

ToolStripControlHost::ToolStripControlHost(QWidget* control, QObject* parent)
    : QWidgetAction(parent), control_(control) {
    if (control != nullptr)
        setDefaultWidget(control);
}

void ToolStripControlHost::SetTag(const QVariant& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    emit TagChanged();
}

ToolStripProgressBar::ToolStripProgressBar(QObject* parent) : ToolStripControlHost(new QProgressBar, parent) {
    ProgressBar()->setTextVisible(false);
    ProgressBar()->setFixedSize(100, 16);
    connect(ProgressBar(), &QProgressBar::valueChanged, this, &ToolStripProgressBar::ValueChanged);
}

QProgressBar* ToolStripProgressBar::ProgressBar() const { return static_cast<QProgressBar*>(Control()); }
int ToolStripProgressBar::Value() const { return ProgressBar()->value(); }
void ToolStripProgressBar::SetValue(int value) { ProgressBar()->setValue(value); }
int ToolStripProgressBar::Minimum() const { return ProgressBar()->minimum(); }
void ToolStripProgressBar::SetMinimum(int value) { ProgressBar()->setMinimum(value); }
int ToolStripProgressBar::Maximum() const { return ProgressBar()->maximum(); }
void ToolStripProgressBar::SetMaximum(int value) { ProgressBar()->setMaximum(value); }

}  // namespace karvolin::windows::forms
