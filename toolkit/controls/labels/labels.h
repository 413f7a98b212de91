// Labels with one extra behaviour each: see-through, a character counter of
// another control, font size following the height, font fitted to the
// size, height following the wrapped text, and outlined text.
#pragma once

#include <QLabel>
#include <QMetaObject>
#include <QPointer>

namespace karvolin::windows::forms {

class TransparentLabel : public QLabel {
    Q_OBJECT
public:
    explicit TransparentLabel(QWidget* parent = nullptr);
    explicit TransparentLabel(const QString& text, QWidget* parent = nullptr);
};

// Shows the number of characters of the watched control's text (its "text"
// or "plainText" property), or nothing for none.
class ControlLabel : public TransparentLabel {
    Q_OBJECT
public:
    explicit ControlLabel(QWidget* parent = nullptr) : TransparentLabel(parent) {}
    QWidget* Control() const { return control_.data(); }
    void SetControl(QWidget* control);

private slots:
    void Recount() { Count(); }

private:
    void Count();
    QPointer<QWidget> control_;
    QMetaObject::Connection connection_;
};

// The text is cut with an ellipsis when too long; the font's pixel size is
// the client height less the vertical padding.
class PaddedLabel : public TransparentLabel {
    Q_OBJECT
public:
    explicit PaddedLabel(QWidget* parent = nullptr);
    void SetPadding(const QMargins& padding);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void FitFont();
};

// Draws its text in the largest font between the minimum and maximum sizes
// that fits the client area, or at a fixed size.
class AutoFitLabel : public TransparentLabel {
    Q_OBJECT
public:
    explicit AutoFitLabel(QWidget* parent = nullptr) : TransparentLabel(parent) {}
    float MaxFontSize() const { return maxSize_; }
    void SetMaxFontSize(float s);
    float MinFontSize() const { return minSize_; }
    void SetMinFontSize(float s);
    // 0: fit automatically.
    float FixedFontSize() const { return fixedSize_; }
    void SetFixedFontSize(float s);
    void SetText(const QString& text);
    void SetPadding(const QMargins& padding);

    // The largest point size in [minimum, maximum] (steps of 0.5) at which the
    // text fits the area; the minimum when none does.
    static float FitFontSize(const QFont& font, const QString& text, const QSize& area, float minimum, float maximum);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void MarkFont();
    float maxSize_ = 50;
    float minSize_ = 6;
    float fixedSize_ = 0;
    bool fontDirty_ = true;
};

// Wraps its text; its height follows the wrapped text at the current width.
class AutoHeightLabel : public TransparentLabel {
    Q_OBJECT
public:
    explicit AutoHeightLabel(QWidget* parent = nullptr);
    void SetText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void FollowText();
};

// Text filled with the fore colour and outlined with a pen of its own.
class OutlineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OutlineLabel(QWidget* parent = nullptr);
    // The border's thickness; 0 draws no outline.
    float BorderThickness() const { return borderThickness_; }
    void SetBorderThickness(float t);
    // The border color of this component.
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Paints onto another surface.
    void PaintTo(QPainter& p);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    float borderThickness_ = 1.0f;
    QColor borderColor_{255, 255, 255};
    bool autoSize_ = false;
};

}  // namespace karvolin::windows::forms
