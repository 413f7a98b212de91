// Group boxes whose caption is a radio button or a check box that can
// switch the contents on and off, a panel that makes its radio buttons and
// radio group boxes mutually exclusive, and a plain group box.
//
// Qt refuses to uncheck a checked auto-exclusive radio button, so every
// radio this code unchecks has auto-exclusion off while it does so.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace karvolin::windows::forms {

// Unchecks a radio or check button even when it is auto-exclusive.
void UncheckButton(QAbstractButton* button);

// A radio caption: a click checks it, never unchecks it; auto-exclusion
// stays off so that the box's content radios are not tied to it.
class CaptionRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit CaptionRadioButton(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};

class SwitchGroupBoxBase : public QGroupBox {
    Q_OBJECT
public:
    // The fixed caption text the box itself carries (covered by the caption control).
    static QString FixedCaption() { return QStringLiteral(" "); }

    QAbstractButton* CaptionControl() const { return caption_; }
    // The group box's own caption (the fixed text); the caption control
    // carries the text set.
    QString Text() const { return title(); }
    void SetText(const QString& text);
    bool Checked() const { return caption_->isChecked(); }
    void SetChecked(bool checked);
    bool DisableChildrenIfUnchecked() const { return disableChildren_; }
    void SetDisableChildrenIfUnchecked(bool on) { disableChildren_ = on; }

protected:
    SwitchGroupBoxBase(QAbstractButton* caption, QPoint at, bool disableChildren, QWidget* parent);
    void childEvent(QChildEvent* e) override;
    // Enables the content for a checked box when the box asks for it.
    void ApplyChildrenState();

private:
    QAbstractButton* caption_;
    bool disableChildren_;
};

class RadioGroupBox : public SwitchGroupBoxBase {
    Q_OBJECT
public:
    explicit RadioGroupBox(QWidget* parent = nullptr);
    RadioGroupBox(const QString& text, QWidget* parent = nullptr);

signals:
    // Only when the box becomes checked; the sender is the caption radio.
    void CheckedChanged(QObject* sender);

protected:
    virtual void OnCheckedChanged() {}

private:
    void CaptionToggled(bool checked);
};

class CheckGroupBox : public SwitchGroupBoxBase {
    Q_OBJECT
public:
    explicit CheckGroupBox(QWidget* parent = nullptr);
    CheckGroupBox(const QString& text, QWidget* parent = nullptr);
    Qt::CheckState CheckState() const { return checkBox_->checkState(); }
    void SetCheckState(Qt::CheckState s) { checkBox_->setCheckState(s); }

signals:
    void CheckedChanged(QObject* sender);
    void CheckStateChanged(QObject* sender);

protected:
    virtual void OnCheckedChanged() {}
    virtual void OnCheckStateChanged() {}

private:
    QCheckBox* checkBox_;
};

// Makes the radio buttons and radio group boxes among its direct children
// (at the time RegisterRadios runs) mutually exclusive.
class RadioGroupPanel : public QWidget {
    Q_OBJECT
public:
    explicit RadioGroupPanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void RegisterRadios();

private:
    void Exclude(QObject* control);
};

class PlainGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
};

}  // namespace karvolin::windows::forms
