// A label that shortens its text with "..." to its width and shows the full
// text as its tool tip. The shortening is Qt's eliding by end, start or
// middle: a small stand-in until the toolkit's own compaction (with path
// and word modes) is available to labels.
#pragma once

#include <QLabel>

namespace karvolin::windows::forms {

class EllipsisLabel : public QLabel {
    Q_OBJECT
public:
    explicit EllipsisLabel(QWidget* parent = nullptr);

    // Define ellipsis format and alignment when text exceeds the width of the control.
    Qt::TextElideMode AutoEllipsis() const { return mode_; }
    void SetAutoEllipsis(Qt::TextElideMode mode);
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
    Qt::TextElideMode mode_ = Qt::ElideNone;
};

}  // namespace karvolin::windows::forms
