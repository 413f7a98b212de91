// Text boxes: Enter-key handling, password reveal, multi-line, a cue text
// shown while empty, numbers only, and path compaction when not focused.
// UI thread only.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>
#include <functional>

#include "toolkit/controls/input/ellipsis.h"

class QAbstractButton;
class QLabel;

namespace karvolin::windows::forms {

// The Enter key of a text box, when handled, runs EnterAction or moves the
// focus on to the next control.
class EnterKeyHandling {
public:
    bool HandleEnterKey() const { return handleEnterKey_; }
    void SetHandleEnterKey(bool on) { handleEnterKey_ = on; }
    std::function<void()> EnterAction;

protected:
    // True when e was the Enter key and has been handled.
    bool HandleEnter(QWidget* box, QKeyEvent* e);

private:
    bool handleEnterKey_ = false;
};

class EnterKeyTextBox : public QLineEdit, public EnterKeyHandling {
    Q_OBJECT
public:
    explicit EnterKeyTextBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Shows its text as dots except while its check box (when it has one) is checked.
class PasswordTextBox : public EnterKeyTextBox {
    Q_OBJECT
public:
    explicit PasswordTextBox(QWidget* parent = nullptr);
    QAbstractButton* ShowPasswordCheckBox() const { return checkBox_.data(); }
    void SetShowPasswordCheckBox(QAbstractButton* box);

private:
    void UpdateEcho();
    QPointer<QAbstractButton> checkBox_;
    QMetaObject::Connection subscription_;
};

// The multi-line text box, with the same Enter-key handling.
class MultilineTextBox : public QPlainTextEdit, public EnterKeyHandling {
    Q_OBJECT
public:
    explicit MultilineTextBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A grey italic cue over an empty text control: a label child of the
// control that hides while there is text, on a click and, with HideOnFocus,
// while the control has the focus.
class CueTextOverlay : public QObject {
    Q_OBJECT
public:
    explicit CueTextOverlay(QObject* parent = nullptr);
    ~CueTextOverlay() override;

    QWidget* Control() const { return control_.data(); }
    // Detaches from the previous control first.
    void SetControl(QWidget* control);
    QString CueText() const;
    void SetCueText(const QString& text);
    QImage CueImage() const { return image_; }
    void SetCueImage(const QImage& image);
    bool HideOnFocus() const { return hideOnFocus_; }
    void SetHideOnFocus(bool on) { hideOnFocus_ = on; }
    QLabel* Label() const { return label_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString ControlText() const;
    void OnTextChanged();
    void PlaceLabel();
    QPointer<QWidget> control_;
    QPointer<QLabel> label_;
    QImage image_;
    bool hideOnFocus_ = true;
    QMetaObject::Connection textConnection_;
};

class CueTextBox : public EnterKeyTextBox {
    Q_OBJECT
public:
    explicit CueTextBox(QWidget* parent = nullptr);
    QString CueText() const { return overlay_->CueText(); }
    void SetCueText(const QString& text) { overlay_->SetCueText(text); }
    bool HideCueOnFocus() const { return overlay_->HideOnFocus(); }
    void SetHideCueOnFocus(bool on) { overlay_->SetHideOnFocus(on); }
    QImage CueImage() const { return overlay_->CueImage(); }
    void SetCueImage(const QImage& image) { overlay_->SetCueImage(image); }
    CueTextOverlay* Overlay() const { return overlay_; }

private:
    CueTextOverlay* overlay_;
};

// Whole text check of the number box: digits, the sign only at the start,
// one decimal separator, each only when allowed.
class NumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberValidator(QObject* parent = nullptr) : QValidator(parent) {}
    bool AllowNegative = false;
    bool AllowDecimal = false;
    State validate(QString& input, int& pos) const override;
};

// A line edit that holds a number. Typed characters pass the key filter;
// every change (typing, paste, drop, the middle-click selection) must leave a
// number, else it changes nothing.
class NumericTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericTextBox(QWidget* parent = nullptr);
    bool AllowNegative() const { return validator_->AllowNegative; }
    void SetAllowNegative(bool on) { validator_->AllowNegative = on; }
    bool AllowDecimal() const { return validator_->AllowDecimal; }
    void SetAllowDecimal(bool on) { validator_->AllowDecimal = on; }
    // The text as a number, 0 when it is none.
    int IntValue() const;
    double DecimalValue() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool Passes(QChar c, Qt::KeyboardModifiers modifiers) const;
    NumberValidator* validator_;
};

// Shows its full text while focused and a compacted one otherwise; its
// context menu offers the ellipsis formats.
class PathTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PathTextBox(QWidget* parent = nullptr);

    EllipsisFormat AutoEllipsis() const { return format_; }
    void SetAutoEllipsis(EllipsisFormat format);
    // The text (the full one); setting it compacts the shown one.
    void SetText(const QString& text);
    virtual QString FullText() const { return fullText_; }
    virtual QString DisplayText() const { return displayText_; }
    virtual bool IsEllipsed() const { return fullText_ != displayText_; }

    // The context-menu commands (as their numbers).
    enum Command { SetNone = 0x8001, SetStart, SetEnd, SetMiddle, TogglePath, ToggleWord };
    void RunCommand(int command);
    // The standard menu with the ellipsis submenu appended; caller owns it.
    QMenu* CreateContextMenu();

signals:
    void AutoEllipsisChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Apply();
    QString fullText_;
    QString displayText_;
    EllipsisFormat format_ = EllipsisFormat::None;
};

}  // namespace karvolin::windows::forms
