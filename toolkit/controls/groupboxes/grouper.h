// A fully painted group box: a rounded body with an optional drop shadow
// and gradient, and a rounded title tab with an optional 16 x 16 image.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// Holds the look of the box as plain values with defaults. Each setter goes through Store, and
// paintEvent reads the fields anew. No outline or brush is cached, so a new property needs only a
// field, a Store call and its use in the painting.
class Grouper : public QWidget {
    Q_OBJECT
public:
    // Fill casts the first four numbers straight to LinearGradientMode, so they must keep matching
    // that enum. None has to be handled before the cast, as Fill does.
    enum class GroupBoxGradientMode { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3, None = 4 };

    explicit Grouper(QWidget* parent = nullptr);
    // Same size as the constructor's resize().
    QSize sizeHint() const override { return {368, 288}; }

    QColor BackColor() const { return backColor_; }
    // Fills the whole rectangle behind the shapes, corners included; an alpha of 0 skips the fill.
    void SetBackColor(const QColor& c) { Store(backColor_, c); }
    QColor CustomGroupBoxColor() const { return customGroupBoxColor_; }
    // Seen only in the title tab, and only while PaintGroupBox is on; the body does not use it.
    void SetCustomGroupBoxColor(const QColor& c) { Store(customGroupBoxColor_, c); }
    bool PaintGroupBox() const { return paintGroupBox_; }
    void SetPaintGroupBox(bool on) { Store(paintGroupBox_, on); }
    QImage GroupImage() const { return groupImage_; }
    void SetGroupImage(const QImage& image) { Store(groupImage_, image); }
    QColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const QColor& c) { Store(shadowColor_, c); }
    // 1..10.
    int ShadowThickness() const { return shadowThickness_; }
    // Out-of-range values are clamped, not refused: 0 becomes 1 and 15 becomes 10.
    void SetShadowThickness(int t);
    QColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& c) { Store(backgroundColor_, c); }
    QColor BackgroundGradientColor() const { return backgroundGradientColor_; }
    // Has no effect while the mode is None, since Fill then returns a solid brush.
    void SetBackgroundGradientColor(const QColor& c) { Store(backgroundGradientColor_, c); }
    GroupBoxGradientMode BackgroundGradientMode() const { return gradientMode_; }
    void SetBackgroundGradientMode(GroupBoxGradientMode m) { Store(gradientMode_, m); }
    // 1..25.
    int RoundCorners() const { return roundCorners_; }
    void SetRoundCorners(int r);
    QString GroupTitle() const { return groupTitle_; }
    // An empty title removes the whole tab, image included.
    void SetGroupTitle(const QString& t) { Store(groupTitle_, t); }
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c) { Store(borderColor_, c); }
    // 1.0..3.0.
    float BorderThickness() const { return borderThickness_; }
    void SetBorderThickness(float t);
    bool ShadowControl() const { return shadowControl_; }
    void SetShadowControl(bool on) { Store(shadowControl_, on); }

    // The measured title, 18 wider with an image (0 without a title); the
    // title tab spans x 20 to this + 33.
    int TitleWidth() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Both arguments share T, so the value's type must match the field's. There is no equality
    // check: storing the same value paints again. repaint() paints a visible box immediately, so
    // several setters in a row cost several paints.
    template <class T>
    void Store(T& field, const T& value) {
        field = value;
        repaint();
    }
    void PaintBody(Graphics& g);
    void PaintTitle(Graphics& g);
    Brush Fill(const QColor& solid) const;

    QColor backColor_ = drawing::Colors::Transparent();
    QColor customGroupBoxColor_ = drawing::Colors::White();
    bool paintGroupBox_ = false;
    QImage groupImage_;
    QColor shadowColor_ = drawing::Colors::DarkGray();
    int shadowThickness_ = 3;
    QColor backgroundColor_ = drawing::Colors::White();
    QColor backgroundGradientColor_ = drawing::Colors::White();
    GroupBoxGradientMode gradientMode_ = GroupBoxGradientMode::None;
    int roundCorners_ = 10;
    QString groupTitle_ = QStringLiteral("Group title");
    QColor borderColor_ = drawing::Colors::Black();
    float borderThickness_ = 1.0f;
    bool shadowControl_ = false;
};

}  // namespace karvolin::windows::forms
