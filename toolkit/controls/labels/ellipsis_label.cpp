#include "toolkit/controls/labels/ellipsis_label.h"

namespace karvolin::windows::forms {

EllipsisLabel::EllipsisLabel(QWidget* parent) : QLabel(parent) {}

void EllipsisLabel::SetAutoEllipsis(EllipsisFormat mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    Apply();
    emit AutoEllipsisChanged();
}

void EllipsisLabel::SetText(const QString& text) {
    fullText_ = text;
    setToolTip(text);
    Apply();
}

void EllipsisLabel::Apply() {
    setText(mode_ == EllipsisFormat::None ? fullText_ : Ellipsis::Compact(fullText_, this, mode_));
}

QSize EllipsisLabel::minimumSizeHint() const {
    // A shortened text asks for no width of its own: the label may shrink.
    return mode_ == EllipsisFormat::None ? QLabel::minimumSizeHint() : QSize(0, QLabel::minimumSizeHint().height());
}

void EllipsisLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    Apply();
}

}  // namespace karvolin::windows::forms
