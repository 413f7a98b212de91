#include "toolkit/skinning/controls/button_painter.h"

#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <stdexcept>

#include "toolkit/skinning/controls/control_input_state.h"

namespace karvolin::windows::forms {

ButtonInput InputOf(const QWidget* control) {
    const ControlInputState& input = ControlInputState::Current();
    ButtonInput in;
    in.enabled = control->isEnabled();
    in.focused = control->hasFocus();
    in.over = control->isVisible() && control->rect().contains(control->mapFromGlobal(input.CursorPosition()));
    in.buttonDown = input.PrimaryButtonDown();
    return in;
}

class SkinButtonPainter::Style : public SkinStyle {
public:
    explicit Style(SkinButtonPainter* owner) : owner_(owner) {}

    int IndicatorSize(const QImage& image, PixelMetric fallback, const QStyleOption* opt, const QWidget* w) const {
        return image.isNull() ? QProxyStyle::pixelMetric(fallback, opt, w) : image.height();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* opt, const QWidget* w) const override {
        const ButtonPart part = PartOf(w);
        if (part == ButtonPart::CheckBox && (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight))
            return IndicatorSize(owner_->checkKeyed_, metric, opt, w);
        if (part == ButtonPart::RadioButton &&
            (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight))
            return IndicatorSize(owner_->radioKeyed_, metric, opt, w);
        return QProxyStyle::pixelMetric(metric, opt, w);
    }

    QRect subElementRect(SubElement element, const QStyleOption* opt, const QWidget* w) const override {
        const ButtonPart part = PartOf(w);
        const QImage* frames = part == ButtonPart::CheckBox      ? &owner_->checkKeyed_
                               : part == ButtonPart::RadioButton ? &owner_->radioKeyed_
                                                                 : nullptr;
        if (frames != nullptr && !frames->isNull() &&
            (element == SE_CheckBoxIndicator || element == SE_RadioButtonIndicator)) {
            // At (1, y), as tall as the strip, centred on the client height.
            const int h = frames->height();
            return QRect(1, (opt->rect.height() - h) / 2, h, h);
        }
        if (frames != nullptr && !frames->isNull() &&
            (element == SE_CheckBoxContents || element == SE_RadioButtonContents)) {
            const int x = 1 + frames->height() + QProxyStyle::pixelMetric(PM_CheckBoxLabelSpacing, opt, w);
            return QRect(x, 0, std::max(0, opt->rect.width() - x), opt->rect.height());
        }
        return QProxyStyle::subElementRect(element, opt, w);
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const ButtonPart part = PartOf(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if (button != nullptr && pe == PE_IndicatorCheckBox && part == ButtonPart::CheckBox &&
            !owner_->checkKeyed_.isNull()) {
            DrawIndicator(p, owner_->checkKeyed_, 12, StateOf(button) - 1, opt->rect);
            return;
        }
        if (button != nullptr && pe == PE_IndicatorRadioButton && part == ButtonPart::RadioButton &&
            !owner_->radioKeyed_.isNull()) {
            DrawIndicator(p, owner_->radioKeyed_, 8, StateOf(button) - 1, opt->rect);
            return;
        }
        if (button != nullptr && pe == PE_FrameFocusRect && part != ButtonPart::None)
            return;  // the frames show focus themselves
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const auto* option = qstyleoption_cast<const QStyleOptionButton*>(opt);
        const bool check = ce == CE_CheckBox && PartOf(w) == ButtonPart::CheckBox && !owner_->checkKeyed_.isNull();
        const bool radio = ce == CE_RadioButton && PartOf(w) == ButtonPart::RadioButton && !owner_->radioKeyed_.isNull();
        if ((check || radio) && option != nullptr) {
            // Indicator and label where this style places them.
            QStyleOptionButton sub(*option);
            sub.rect = subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, option, w);
            drawPrimitive(check ? PE_IndicatorCheckBox : PE_IndicatorRadioButton, &sub, p, w);
            sub.rect = subElementRect(check ? SE_CheckBoxContents : SE_RadioButtonContents, option, w);
            drawControl(check ? CE_CheckBoxLabel : CE_RadioButtonLabel, &sub, p, w);
            return;
        }
        if (ce == CE_PushButtonBevel && button != nullptr && PartOf(w) == ButtonPart::PushButton && owner_->push_) {
            DrawFrameNineSlice(*p, *owner_->push_, StateOf(button) - 1, 5, opt->rect, 4);
            return;
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

private:
    static void DrawIndicator(QPainter* p, const QImage& frames, int count, int frame, const QRect& r) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        DrawFrameStretched(*p, frames, frame, count, r, true);
        p->restore();
    }
    SkinButtonPainter* owner_;
};

SkinButtonPainter::SkinButtonPainter(QWidget* parentWindow) {
    if (parentWindow == nullptr)
        throw std::invalid_argument("The button painter needs a window");
    style_ = std::make_unique<Style>(this);
    SetControl(parentWindow);
}

SkinButtonPainter::~SkinButtonPainter() { Dispose(); }

void SkinButtonPainter::SetCheckBoxImage(SkinBitmap image) {
    check_ = std::move(image);
    checkKeyed_ = check_ ? KeyedImage(*check_) : QImage();
}

void SkinButtonPainter::SetRadioButtonImage(SkinBitmap image) {
    radio_ = std::move(image);
    radioKeyed_ = radio_ ? KeyedImage(*radio_) : QImage();
}

ButtonPart SkinButtonPainter::PartOf(const QWidget* control) {
    return control != nullptr ? static_cast<ButtonPart>(control->property(kButtonPartProperty).toInt())
                              : ButtonPart::None;
}

bool SkinButtonPainter::Holds(const QWidget* control) const {
    for (const auto& c : controls_)
        if (c == control)
            return PartOf(control) != ButtonPart::None;
    return false;
}

void SkinButtonPainter::Add(QWidget* control) {
    if (control == nullptr || IsDisposed())
        return;
    ButtonPart part = ButtonPart::None;
    if (qobject_cast<QRadioButton*>(control) != nullptr)
        part = ButtonPart::RadioButton;
    else if (qobject_cast<QCheckBox*>(control) != nullptr)
        part = ButtonPart::CheckBox;
    else if (qobject_cast<QPushButton*>(control) != nullptr)
        part = ButtonPart::PushButton;
    control->setProperty(kButtonPartProperty, static_cast<int>(part));
    if (part == ButtonPart::None)
        return;
    if (!Holds(control) || control->style() != style_.get()) {
        Release(control);
        std::erase(controls_, QPointer<QWidget>(control));
        controls_.emplace_back(control);
        Watch(control);
        ApplyStyle(control, style_.get());
    }
    control->update();
}

void SkinButtonPainter::Remove(QWidget* control) {
    if (control == nullptr)
        return;
    control->setProperty(kButtonPartProperty, 0);
    Release(control);
    std::erase(controls_, QPointer<QWidget>(control));
    control->update();
}

void SkinButtonPainter::Dispose() {
    for (const auto& c : controls_)
        if (c)
            c->setProperty(kButtonPartProperty, 0);
    controls_.clear();
    ControlNativeWindow::Dispose();
    push_.reset();
    check_.reset();
    radio_.reset();
}

int SkinButtonPainter::StateOf(const QAbstractButton* button) {
    const ButtonInput in = InputOf(button);
    switch (PartOf(button)) {
    case ButtonPart::CheckBox: {
        const auto* box = qobject_cast<const QCheckBox*>(button);
        const Qt::CheckState s = box != nullptr ? box->checkState() : Qt::Unchecked;
        return CheckBoxState(s == Qt::Checked           ? CheckValue::Checked
                             : s == Qt::PartiallyChecked ? CheckValue::Indeterminate
                                                         : CheckValue::Unchecked,
                             in);
    }
    case ButtonPart::RadioButton:
        return RadioButtonState(button->isChecked(), in);
    case ButtonPart::PushButton:
        return PushButtonState(in);
    case ButtonPart::None:
    default:
        return 1;
    }
}

bool SkinButtonPainter::WndProc(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w == Control())
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        w->update();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace karvolin::windows::forms
