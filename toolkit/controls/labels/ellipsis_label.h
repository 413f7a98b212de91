// A label that shortens its text with "..." to its width and shows the full
// text as its tool tip.
#pragma once

#include "toolkit/controls/input/ellipsis.h"

#include <QLabel>

namespace karvolin::windows::forms {

class EllipsisLabel : public QLabel {
    Q_OBJECT
public:
    explicit EllipsisLabel(QWidget* parent = nullptr);

    // Define ellipsis format and alignment when text exceeds the width of the control.
    EllipsisFormat AutoEllipsis() const { return mode_; }
    void SetAutoEllipsis(EllipsisFormat mode);
    QString FullText() const { return fullText_; }
    void SetText(const QString& text);
    QString DisplayText() const { return text(); }
    bool IsEllipsed() const { return text() != fullText_; }
    QSize minimumSizeHint() const override;

signals:
    void AutoEllipsisChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Apply();
    QString fullText_;
    EllipsisFormat mode_ = EllipsisFormat::None;
};

}  // namespace karvolin::windows::forms
