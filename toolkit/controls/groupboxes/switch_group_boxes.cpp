/*
 * Builds group boxes around a caption button and keeps the radio kind mutually exclusive. The
 * caption's toggled signal drives the work: it updates the enabled state of the content, makes a
 * checked radio box uncheck its siblings, and is passed on as CheckedChanged. RadioGroupPanel
 * listens to that signal and to plain radios, then unchecks its other radio children. Unchecking
 * raises toggled again, and the chain ends because an unchecked source clears nothing.
 */
#include "toolkit/controls/groupboxes/switch_group_boxes.h"

#include <QChildEvent>

namespace karvolin::windows::forms {

void UncheckButton(QAbstractButton* button) {
    if (!button || !button->isChecked())
        return;
    // The old flag is put back at the end, so a button that was auto-exclusive still is.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

CaptionRadioButton::CaptionRadioButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

void CaptionRadioButton::nextCheckState() {
    if (!isChecked())
        setChecked(true);
}

SwitchGroupBoxBase::SwitchGroupBoxBase(QAbstractButton* caption, QPoint at, bool disableChildren, QWidget* parent)
    : QGroupBox(parent), caption_(caption), disableChildren_(disableChildren) {
    setTitle(FixedCaption());
    // caption_ is already set here, so childEvent recognises the caption when setParent() adds it
    // and leaves its enabled state alone. Reparenting also hides a widget, hence the show() below.
    caption_->setParent(this);
    caption_->move(at);
    caption_->setFocusPolicy(Qt::StrongFocus);
    caption_->adjustSize();
    caption_->show();
}

void SwitchGroupBoxBase::SetText(const QString& text) {
    setTitle(FixedCaption());
    caption_->setText(text);
    caption_->adjustSize();
}

void SwitchGroupBoxBase::SetChecked(bool checked) {
    if (checked == Checked())
        return;
    if (checked)
        caption_->setChecked(true);
    else
        UncheckButton(caption_);
}

void SwitchGroupBoxBase::ApplyChildrenState() {
    if (!disableChildren_)
        return;
    // Overwrites each child's own enabled flag. The caption is left out, or an unchecked box could
    // not be checked again by a click.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != caption_)
            child->setEnabled(Checked());
    }
}

void SwitchGroupBoxBase::childEvent(QChildEvent* e) {
    QGroupBox::childEvent(e);
    // Content added while the box is unchecked starts disabled, without waiting for the next
    // toggle.
    if (e->type() == QEvent::ChildAdded && e->child()->isWidgetType() && e->child() != caption_ && caption_ &&
        disableChildren_)
        static_cast<QWidget*>(e->child())->setEnabled(Checked());
}

RadioGroupBox::RadioGroupBox(QWidget* parent) : SwitchGroupBoxBase(new CaptionRadioButton, QPoint(10, -2), false, parent) {
    connect(CaptionControl(), &QAbstractButton::toggled, this, &RadioGroupBox::CaptionToggled);
}

RadioGroupBox::RadioGroupBox(const QString& text, QWidget* parent) : RadioGroupBox(parent) { SetText(text); }

void RadioGroupBox::CaptionToggled(bool checked) {
    ApplyChildrenState();
    if (!checked)
        return;
    if (QWidget* parent = parentWidget()) {
        // Each sibling that turns off runs this method with false and returns early, so there is
        // no loop. The signal goes out last, when the siblings are already unchecked.
        for (auto* sibling : parent->findChildren<RadioGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != this)
                sibling->SetChecked(false);
        }
    }
    emit CheckedChanged(CaptionControl());
}

CheckGroupBox::CheckGroupBox(QWidget* parent)
    : SwitchGroupBoxBase(new QCheckBox, QPoint(10, 0), true, parent), checkBox_(static_cast<QCheckBox*>(CaptionControl())) {
    // Checked before the connections exist, so construction emits neither signal.
    checkBox_->setChecked(true);
    connect(checkBox_, &QAbstractButton::toggled, this, [this] {
        ApplyChildrenState();
        emit CheckedChanged(checkBox_);
    });
    // Also reports a move between partially checked and checked, where toggled stays silent.
    connect(checkBox_, &QCheckBox::stateChanged, this, [this] { emit CheckStateChanged(checkBox_); });
}

CheckGroupBox::CheckGroupBox(const QString& text, QWidget* parent) : CheckGroupBox(parent) { SetText(text); }

// Call it once the children are in place: a radio added afterwards can still be unchecked by
// Exclude, which looks the children up anew, but triggers no Exclude itself.
void RadioGroupPanel::RegisterRadios() {
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* box = qobject_cast<RadioGroupBox*>(child)) {
            connect(box, &RadioGroupBox::CheckedChanged, this, [this](QObject* sender) { Exclude(sender); });
        } else if (auto* radio = qobject_cast<QRadioButton*>(child)) {
            connect(radio, &QAbstractButton::toggled, this, [this, radio] { Exclude(radio); });
        }
    }
}

void RadioGroupPanel::Exclude(QObject* control) {
    // A radio box reports its caption as the sender. Going up to the box makes the self-comparison
    // below work, since the panel's children are boxes, not captions.
    if (auto* box = qobject_cast<RadioGroupBox*>(control->parent()))
        control = box;
    bool checked = false;
    if (auto* box = qobject_cast<RadioGroupBox*>(control))
        checked = box->Checked();
    else if (auto* radio = qobject_cast<QAbstractButton*>(control))
        checked = radio->isChecked();
    // The unchecks below can call back in here with an unchecked control, and stop at this point.
    if (!checked)
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == control)
            continue;
        if (auto* box = qobject_cast<RadioGroupBox*>(child))
            box->SetChecked(false);
        else if (auto* radio = qobject_cast<QRadioButton*>(child))
            UncheckButton(radio);
    }
}

}  // namespace karvolin::windows::forms
