#include "toolkit/controls/input/text_boxes.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include "toolkit/controls/utilities/control_helpers.h"

namespace karvolin::windows::forms {

bool EnterKeyHandling::HandleEnter(QWidget* box, QKeyEvent* e) {
    if (!handleEnterKey_ || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter))
        return false;
    e->accept();
    if (EnterAction)
        EnterAction();
    else
        ControlHelpers::SelectNextControlOrParent(box);
    return true;
}

EnterKeyTextBox::EnterKeyTextBox(QWidget* parent) : QLineEdit(parent) {}

void EnterKeyTextBox::keyPressEvent(QKeyEvent* e) {
    if (!HandleEnter(this, e))
        QLineEdit::keyPressEvent(e);
}

PasswordTextBox::PasswordTextBox(QWidget* parent) : EnterKeyTextBox(parent) { UpdateEcho(); }

void PasswordTextBox::SetShowPasswordCheckBox(QAbstractButton* box) {
    if (box == checkBox_)
        return;
    disconnect(subscription_);
    checkBox_ = box;
    if (box)
        subscription_ = connect(box, &QAbstractButton::toggled, this, [this] { UpdateEcho(); });
    UpdateEcho();
}

void PasswordTextBox::UpdateEcho() {
    const bool reveal = checkBox_ && checkBox_->isChecked();
    setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
}

MultilineTextBox::MultilineTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void MultilineTextBox::keyPressEvent(QKeyEvent* e) {
    if (!HandleEnter(this, e))
        QPlainTextEdit::keyPressEvent(e);
}

// ---- cue overlay

CueTextOverlay::CueTextOverlay(QObject* parent) : QObject(parent) {
    label_ = new QLabel;
    label_->setAutoFillBackground(true);
    label_->setCursor(Qt::IBeamCursor);
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setItalic(true);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label_->setFrameShape(QFrame::NoFrame);
    label_->installEventFilter(this);
    label_->hide();
}

CueTextOverlay::~CueTextOverlay() {
    SetControl(nullptr);
    if (label_) {
        label_->removeEventFilter(this);
        delete label_.data();
    }
}

QString CueTextOverlay::CueText() const { return label_ ? label_->text() : QString(); }

void CueTextOverlay::SetCueText(const QString& text) {
    if (label_)
        label_->setText(text);
}

void CueTextOverlay::SetCueImage(const QImage& image) {
    image_ = image;
    if (label_)
        label_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void CueTextOverlay::SetControl(QWidget* control) {
    if (control_ == control)
        return;
    if (control_) {
        control_->removeEventFilter(this);
        disconnect(textConnection_);
        if (label_ && label_->parentWidget() == control_)
            label_->setParent(nullptr);
    }
    control_ = control;
    if (!control || !label_)
        return;
    control->installEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        textConnection_ = connect(line, &QLineEdit::textChanged, this, &CueTextOverlay::OnTextChanged);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        textConnection_ = connect(plain, &QPlainTextEdit::textChanged, this, &CueTextOverlay::OnTextChanged);
    label_->setParent(control);
    label_->setCursor(control->cursor());
    QPalette pal = label_->palette();
    pal.setColor(QPalette::Window, control->palette().color(QPalette::Base));
    pal.setColor(QPalette::WindowText, control->palette().color(QPalette::Disabled, QPalette::Text));
    label_->setPalette(pal);
    PlaceLabel();
    label_->setVisible(ControlText().isEmpty() && !(hideOnFocus_ && control->hasFocus()));
}

QString CueTextOverlay::ControlText() const {
    if (auto* line = qobject_cast<QLineEdit*>(control_.data()))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control_.data()))
        return plain->toPlainText();
    return control_ ? control_->property("text").toString() : QString();
}

void CueTextOverlay::OnTextChanged() {
    if (label_)
        label_->setVisible(ControlText().isEmpty());
}

void CueTextOverlay::PlaceLabel() {
    if (control_ && label_)
        label_->setGeometry(control_->rect().adjusted(3, 2, -3, -2));
}

bool CueTextOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonPress) {
        label_->hide();
        if (control_)
            control_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (watched == control_ && label_) {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (hideOnFocus_)
                    label_->hide();
                break;
            case QEvent::FocusOut:
                if (ControlText().isEmpty())
                    label_->show();
                break;
            case QEvent::MouseButtonPress:
                label_->hide();
                break;
            case QEvent::Resize:
                PlaceLabel();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

CueTextBox::CueTextBox(QWidget* parent) : EnterKeyTextBox(parent), overlay_(new CueTextOverlay(this)) {
    overlay_->SetControl(this);
}

// ---- numbers

QValidator::State NumberValidator::validate(QString& input, int&) const {
    const QLocale locale;
    const QString separator = locale.decimalPoint();
    const QString sign = locale.negativeSign();
    bool digits = false, hasSeparator = false;
    for (int i = 0; i < input.size(); ++i) {
        const QString c = input.mid(i, 1);
        if (input.at(i).isDigit()) {
            digits = true;
        } else if (AllowNegative && i == 0 && c == sign) {
        } else if (AllowDecimal && !hasSeparator && c == separator) {
            hasSeparator = true;
        } else {
            return Invalid;
        }
    }
    return digits ? Acceptable : Intermediate;
}

NumericTextBox::NumericTextBox(QWidget* parent) : QLineEdit(parent), validator_(new NumberValidator(this)) {
    setValidator(validator_);
}

bool NumericTextBox::Passes(QChar c, Qt::KeyboardModifiers modifiers) const {
    const QLocale locale;
    if (c.isDigit())
        return true;
    if (validator_->AllowDecimal && QString(c) == locale.decimalPoint() && !text().contains(locale.decimalPoint()))
        return true;
    if (validator_->AllowNegative && QString(c) == locale.negativeSign() && !text().contains(locale.negativeSign()))
        return true;
    return c == QChar(8) || modifiers.testFlag(Qt::ControlModifier);
}

void NumericTextBox::keyPressEvent(QKeyEvent* e) {
    const QString typed = e->text();
    // Only printable characters are filtered; editing keys pass.
    if (typed.size() == 1 && typed.at(0).isPrint() && !Passes(typed.at(0), e->modifiers())) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

int NumericTextBox::IntValue() const {
    bool ok = false;
    const int v = QLocale().toInt(text(), &ok);
    return ok ? v : 0;
}

double NumericTextBox::DecimalValue() const {
    bool ok = false;
    const double v = QLocale().toDouble(text(), &ok);
    return ok ? v : 0.0;
}

// ---- paths

PathTextBox::PathTextBox(QWidget* parent) : QLineEdit(parent) {}

void PathTextBox::SetAutoEllipsis(EllipsisFormat format) {
    if (format == format_)
        return;
    format_ = format;
    Apply();
    emit AutoEllipsisChanged();
}

void PathTextBox::SetText(const QString& text) {
    fullText_ = text;
    Apply();
}

void PathTextBox::Apply() {
    displayText_ = Ellipsis::Compact(fullText_, this, format_);
    setToolTip(fullText_);
    QLineEdit::setText(hasFocus() ? fullText_ : displayText_);
}

void PathTextBox::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    if (!hasFocus())
        Apply();
}

void PathTextBox::focusInEvent(QFocusEvent* e) {
    if (e->reason() != Qt::PopupFocusReason)
        QLineEdit::setText(fullText_);
    QLineEdit::focusInEvent(e);
}

void PathTextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A context menu opening is no end of editing.
    if (e->reason() != Qt::PopupFocusReason)
        SetText(text());
}

void PathTextBox::RunCommand(int command) {
    const int f = int(format_);
    switch (command) {
        case SetNone:
            SetAutoEllipsis(EllipsisFormat::None);
            break;
        case SetStart:
            SetAutoEllipsis(EllipsisFormat((f & ~3) | int(EllipsisFormat::Start)));
            break;
        case SetEnd:
            SetAutoEllipsis(EllipsisFormat((f & ~3) | int(EllipsisFormat::End)));
            break;
        case SetMiddle:
            SetAutoEllipsis(EllipsisFormat(f | int(EllipsisFormat::Middle)));
            break;
        case TogglePath:
            SetAutoEllipsis(EllipsisFormat(f ^ int(EllipsisFormat::Path)));
            break;
        case ToggleWord:
            SetAutoEllipsis(EllipsisFormat(f ^ int(EllipsisFormat::Word)));
            break;
        default:
            break;
    }
}

QMenu* PathTextBox::CreateContextMenu() {
    QMenu* menu = createStandardContextMenu();
    menu->addSeparator();
    QMenu* sub = menu->addMenu(tr("Auto ellipsis"));
    const int f = int(format_);
    struct Entry {
        QString text;
        int command;
        bool checked;
    };
    const Entry entries[] = {
        {tr("None"), SetNone, (f & 3) == 0},
        {tr("Left"), SetStart, (f & 3) == int(EllipsisFormat::Start)},
        {tr("Right"), SetEnd, (f & 3) == int(EllipsisFormat::End)},
        {tr("Center"), SetMiddle, (f & 3) == int(EllipsisFormat::Middle)},
        {QString(), 0, false},
        {tr("Path ellipsis"), TogglePath, (f & int(EllipsisFormat::Path)) != 0},
        {tr("Word ellipsis"), ToggleWord, (f & int(EllipsisFormat::Word)) != 0},
    };
    for (const Entry& e : entries) {
        if (e.command == 0) {
            sub->addSeparator();
            continue;
        }
        QAction* a = sub->addAction(e.text);
        a->setCheckable(true);
        a->setChecked(e.checked);
        a->setData(e.command);
        connect(a, &QAction::triggered, this, [this, command = e.command] { RunCommand(command); });
    }
    return menu;
}

void PathTextBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = CreateContextMenu();
    menu->exec(e->globalPos());
    delete menu;
}

}  // namespace karvolin::windows::forms
