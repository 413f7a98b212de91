#include "toolkit/controls/labels/ellipsis_label.h"

#include <QFontMetrics>

namespace karvolin::windows::forms {

EllipsisLabel::EllipsisLabel(QWidget* parent) : QLabel(parent) {}

void EllipsisLabel::SetAutoEllipsis(Qt::TextElideMode mode) {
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
    const int room = contentsRect().width();
    setText(mode_ == Qt::ElideNone ? fullText_ : QFontMetrics(font()).elidedText(fullText_, mode_, std::max(0, room)));
}

QSize EllipsisLabel::minimumSizeHint() const {
    // A shortened text asks for no width of its own: the label may shrink.
    return mode_ == Qt::ElideNone ? QLabel::minimumSizeHint() : QSize(0, QLabel::minimumSizeHint().height());
}

void EllipsisLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    Apply();
}

}  // namespace karvolin::windows::forms
