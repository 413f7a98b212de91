// A rounded gradient panel with a soft drop shadow, a picture box that
// nine-slices its image, a borderless form with rounded corners and a
// layout container that follows its control's client area.
#pragma once

#include <QImage>
#include <QObject>
#include <QWidget>

#include "toolkit/controls/utilities/layout_adapters.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

class ShadowPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShadowPanel(QWidget* parent = nullptr);

    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    // Stored as its absolute value.
    int ShadowSize() const { return shadowSize_; }
    void SetShadowSize(int s);
    // Stored as its absolute value.
    int Radius() const { return radius_; }
    void SetRadius(int r);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    QPoint ImageLocation() const { return imageLocation_; }
    void SetImageLocation(QPoint p);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c);
    QColor BackColorBegin() const { return begin_; }
    void SetBackColorBegin(const QColor& c);
    QColor BackColorEnd() const { return end_; }
    void SetBackColorEnd(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int borderWidth_ = 1;
    int shadowSize_ = 5;
    int radius_ = 4;
    QImage image_;
    QPoint imageLocation_{4, 4};
    QColor borderColor_ = drawing::Colors::Gray();
    QColor begin_ = drawing::Colors::White();
    QColor end_ = drawing::Colors::Gray();
};

class PaddedPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PaddedPictureBox(QWidget* parent = nullptr);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    drawing::Padding ImagePadding() const { return Painter.Padding; }
    void SetImagePadding(const drawing::Padding& p);
    bool ShouldSerializeImagePadding() const { return !(Painter.Padding == drawing::Padding()); }

    ImagePainter Painter;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
};

// Frameless, with an 8-pixel corner diameter cut by its mask.
class RoundedForm : public QWidget {
    Q_OBJECT
public:
    explicit RoundedForm(QWidget* parent = nullptr);
    static constexpr int CornerDiameter = 8;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ApplyMask();
};

class ClientLayoutContainer : public FixedRectLayoutContainer {
public:
    explicit ClientLayoutContainer(QWidget* control);
    ClientLayoutContainer(QWidget* control, const QRect& rectangle);
    ClientLayoutContainer(QWidget* control, const QRect& rectangle, std::shared_ptr<ILayoutContainer> parent);
    ~ClientLayoutContainer() override;

private:
    void Follow(QWidget* control);
    QPointer<QObject> follower_;
};

}  // namespace karvolin::windows::forms
