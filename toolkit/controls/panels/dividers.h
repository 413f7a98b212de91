// Horizontal or vertical separator lines. A divider keeps its thickness in
// the cross direction and leaves the long direction to its owner.
#pragma once

#include <QColor>
#include <QPen>
#include <QWidget>
#include <optional>

namespace karvolin::windows::forms {

// A see-through, unfocusable, self-painted control.
class DividerBase : public QWidget {
    Q_OBJECT
public:
    explicit DividerBase(QWidget* parent = nullptr);
};

class Divider : public DividerBase {
    Q_OBJECT
public:
    explicit Divider(QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation o);
    int GradientAngle() const { return gradientAngle_; }
    void SetGradientAngle(int angle);

    QSize sizeHint() const override;

signals:
    void OrientationChanged();

protected:
    // Size across the line; never negative.
    virtual int Thickness() const { return 1; }
    // Sets the cross size to the thickness and repaints.
    void ApplyThickness();
    void resizeEvent(QResizeEvent* e) override;

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
    int gradientAngle_ = 90;
};

class SeparatorLine : public Divider {
    Q_OBJECT
public:
    explicit SeparatorLine(QWidget* parent = nullptr);

    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int w);
    QColor LineColor() const { return lineColor_; }
    void SetLineColor(const QColor& c);
    Qt::PenStyle DashStyle() const { return dashStyle_; }
    void SetDashStyle(Qt::PenStyle s);
    // A pen used instead of the three settings above.
    const std::optional<QPen>& Pen() const { return pen_; }
    void SetPen(std::optional<QPen> pen);

protected:
    int Thickness() const override;
    virtual void DrawLine(QPainter& p, const QPen& pen);
    void paintEvent(QPaintEvent* e) override;

private:
    int lineWidth_ = 1;
    QColor lineColor_;
    Qt::PenStyle dashStyle_ = Qt::SolidLine;
    std::optional<QPen> pen_;
};

class EtchedDivider : public Divider {
    Q_OBJECT
public:
    explicit EtchedDivider(QWidget* parent = nullptr);

    // The width of each line.
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int w);
    QColor DarkColor() const { return dark_; }
    void SetDarkColor(const QColor& c);
    QColor LightColor() const { return light_; }
    void SetLightColor(const QColor& c);
    // If true then the two colors will be blended together.
    bool Blend() const { return blend_; }
    void SetBlend(bool on);

protected:
    int Thickness() const override;
    void paintEvent(QPaintEvent* e) override;

private:
    int lineWidth_ = 1;
    QColor dark_;
    QColor light_;
    bool blend_ = false;
};

// A sky-blue dash-dot line whose colour and style are fixed.
class DashDotSeparatorLine : public SeparatorLine {
    Q_OBJECT
public:
    explicit DashDotSeparatorLine(QWidget* parent = nullptr);

private:
    using SeparatorLine::SetDashStyle;
    using SeparatorLine::SetLineColor;
    using Divider::SetGradientAngle;
};

}  // namespace karvolin::windows::forms
