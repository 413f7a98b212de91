// A status-bar zoom slider with minus and plus buttons. Its scale is split
// at MiddleValue (the 100 per cent point) at the centre of the track; each
// half is linear on its own. UI thread only.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

namespace karvolin::windows::forms {

class ZoomSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY ValueChanged)
public:
    explicit ZoomSlider(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Clamped to Minimum..Maximum.
    void SetValue(int value);
    int Minimum() const { return minimum_; }
    void SetMinimum(int v) { minimum_ = v; }
    int Maximum() const { return maximum_; }
    void SetMaximum(int v) { maximum_ = v; }
    int MiddleValue() const { return middle_; }
    void SetMiddleValue(int v) { middle_ = v; }
    bool TransparentBackground() const { return transparent_; }
    // True also makes the back colour transparent.
    void SetTransparentBackground(bool on);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    QString MinusToolTip, PlusToolTip;
    bool DrawVector = false;
    QColor GradientStartColor, GradientEndColor, OutlineColor, HotFillColor;

    static constexpr int StepsPerHalf = 10;
    static constexpr int CoarseStepDivisor = 20;
    int LowerStep() const { return int(double(middle_ - minimum_) / StepsPerHalf); }
    int UpperStep() const { return int(double(maximum_ - middle_) / StepsPerHalf); }
    int CoarseStep() const { return int(double(maximum_ - minimum_) / CoarseStepDivisor); }

    // The layout, in client coordinates.
    QRect ThumbRectangle() const { return thumb_; }
    QRect MinusRectangle() const { return minus_; }
    QRect PlusRectangle() const { return plus_; }
    int TrackLeft() const { return minus_.x() + minus_.width() - 3; }
    int TrackRight() const { return plus_.x() - 9; }
    int TrackWidth() const { return TrackRight() - TrackLeft(); }
    // From the minus button's right edge - 3 to the plus button's left - 2.
    QRect SliderArea() const;
    // Where the thumb's left edge sits for a value.
    int ThumbXFor(int value) const;

    // What a button click does.
    void ClickMinus();
    void ClickPlus();

signals:
    void MinusClick();
    void PlusClick();
    void ValueChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Layout();
    void DragTo(int mouseX);
    void SetHot(bool minus, bool plus, bool thumb);
    void PaintButton(QPainter& p, const QRect& r, bool hot, bool plus) const;
    void PaintThumb(QPainter& p) const;

    int value_ = 50;
    int minimum_ = 0;
    int maximum_ = 100;
    int middle_ = 50;
    bool transparent_ = false;
    QColor backColor_;
    QRect thumb_, minus_, plus_;
    bool minusHot_ = false, plusHot_ = false, thumbHot_ = false;
    bool dragging_ = false;
};

}  // namespace karvolin::windows::forms
