// A command button element with a glass look: a rounded glass body whose
// colour slides between base, hover and pressed colours, an optional image, a
// title above the text, a drop arrow and a split area that opens the context
// menu instead of clicking. Joined into a group, each button rounds only the
// corners on the outside of the group. Works as an element and as a child
// widget.
#pragma once

#include <QImage>
#include <QMenu>
#include <QPointer>

#include "foundation/framework/default_object.h"
#include "toolkit/controls/animation/frame_timers.h"
#include "toolkit/controls/elements/visual_element.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

// The default colours of glass buttons, one set for the process.
class GlassButtonDefaults : public framework::DefaultObject<GlassButtonDefaults> {
public:
    QColor BaseColor{209, 209, 209};
    QColor HoverColor{255, 255, 255};
    QColor PressedColor{255, 255, 255};
    QColor BorderColor{255, 255, 255};
    QColor HoverBorderColor{255, 255, 255};
    QColor PressedBorderColor{255, 255, 255};
    QColor SpareColor{255, 255, 255};
};

// A group shape filled with the first glass blend (the look of Normal).
class GlassBlendShapePainter : public GroupShapePainter {
protected:
    void FillShape(Graphics& g, const GraphicsPath& path, const Rectangle& r) override {
        GlassDrawing::FillGlassPath(g, path, false, glassColor(), r);
    }
};

class ITemplateSource {
public:
    virtual ~ITemplateSource() = default;
    virtual QObject* CreateTemplate() const = 0;
};

class GlassButton : public ButtonElement, public ITemplateSource {
    Q_OBJECT
public:
    using ImageAlignment = forms::ImageAlignment;
    using GroupAlignment = forms::GroupAlignment;
    using ArrowDirection = forms::ArrowDirection;

    explicit GlassButton(QWidget* parent = nullptr);
    ~GlassButton() override;

    QImage Image() const { return image_; }
    void SetImage(const QImage& i) { image_ = i; }
    ImageAlignment GetImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(ImageAlignment a);
    int ImageMargin() const { return imageMargin_; }
    void SetImageMargin(int m) { imageMargin_ = m; }
    // Upper bound of the drawn image; a zero part means no bound.
    Size ImageSize() const { return imageSize_; }
    void SetImageSize(Size s) { imageSize_ = s; }
    bool ShowBackground() const { return showBackground_; }
    void SetShowBackground(bool on);
    int Radius() const { return radius_; }
    // Throws std::invalid_argument for a negative value.
    void SetRadius(int r);
    GroupAlignment GetGroupAlignment() const { return groupAlignment_; }
    void SetGroupAlignment(GroupAlignment a);
    ArrowDirection GetArrowDirection() const { return arrowDirection_; }
    void SetArrowDirection(ArrowDirection a);
    bool ShowSplitArea() const { return showSplitArea_; }
    void SetShowSplitArea(bool on);
    int SplitAreaSize() const { return splitAreaSize_; }
    void SetSplitAreaSize(int s);
    QString Title() const { return title_; }
    void SetTitle(const QString& t);
    int AnimationSpeed() const { return animationSpeed_; }
    // Throws std::invalid_argument for a negative value; 0 switches the
    // colour animation off.
    void SetAnimationSpeed(int s);
    Point MenuOffset() const { return menuOffset_; }
    void SetMenuOffset(Point p) { menuOffset_ = p; }
    QMenu* ContextMenu() const { return menu_.data(); }
    void SetContextMenu(QMenu* m) { menu_ = m; }

    QColor BaseColor() const { return baseColor_; }
    void SetBaseColor(const QColor& c);
    QColor HoverColor() const { return hoverColor_; }
    void SetHoverColor(const QColor& c);
    QColor PressedColor() const { return pressedColor_; }
    void SetPressedColor(const QColor& c);
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c) { borderColor_ = c; }
    QColor HoverBorderColor() const { return hoverBorderColor_; }
    void SetHoverBorderColor(const QColor& c) { hoverBorderColor_ = c; }
    QColor PressedBorderColor() const { return pressedBorderColor_; }
    void SetPressedBorderColor(const QColor& c) { pressedBorderColor_ = c; }

    bool ShouldSerializeBaseColor() const { return baseColor_ != GlassButtonDefaults::Default().BaseColor; }
    bool ShouldSerializeHoverColor() const { return hoverColor_ != GlassButtonDefaults::Default().HoverColor; }
    bool ShouldSerializePressedColor() const { return pressedColor_ != GlassButtonDefaults::Default().PressedColor; }
    bool ShouldSerializeImageSize() const { return !imageSize_.IsEmpty(); }
    bool ShouldSerializeMenuOffset() const { return !(menuOffset_ == Point()); }

    // The colour moved in HSL space by the three deltas.
    static QColor ShiftColor(const QColor& c, int hue, int saturation, int lightness);
    // The body colour offset channel by channel.
    QColor OffsetColor(int a, int r, int g, int b) const { return glass_.Add(a, r, g, b); }

    // A like button without text, image and title (caller owns it).
    QObject* CreateTemplate() const override;
    GlassButton* CreateButtonTemplate() const;

    // The glass body's colour as it is painted now.
    const AnimatedColor& GlassColor() const { return glass_; }
    QColor CurrentBorderColor() const { return currentBorder_; }
    // Where the image was last drawn, and at which size.
    Point ImageLocation() const { return imageLocation_; }
    Size DrawnImageSize() const { return drawnImageSize_; }
    // The drawn size of an image of the given size in the button.
    Size ComputeImageSize(Size image) const;

    // The animator all glass buttons share while their colour slides.
    static ItemsAnimator<GlassButton*>& SharedAnimator();
    static bool HasSharedAnimator();

signals:
    // A release over the split area (with or without a menu to open).
    void SplitClicked();

protected:
    void OnPaint(PaintEventArgs& e) override;
    void OnResize() override;
    void OnMouseEnter(const EventArgs& e) override;
    void OnStateChanged() override;
    void OnCheckedChanged() override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnRadioChecked() override;
    void showEvent(QShowEvent* e) override;

private:
    void GoTo(const QColor& c);
    // One frame of the colour slide; true when the target was reached.
    bool Step(int frameCount);
    bool OpenMenuAt(QPoint local);
    static QColor DerivedBorder(const QColor& c, int amount, int alpha);

    QImage image_;
    ImageAlignment imageAlignment_ = ImageAlignment::Top;
    int imageMargin_ = 0;
    Size imageSize_;
    bool showBackground_ = true;
    int radius_ = 6;
    GroupAlignment groupAlignment_ = GroupAlignment::None;
    ArrowDirection arrowDirection_ = ArrowDirection::None;
    bool showSplitArea_ = false;
    int splitAreaSize_ = 0;
    QString title_;
    int animationSpeed_ = 20;
    Point menuOffset_;
    QPointer<QMenu> menu_;
    QColor baseColor_;
    QColor hoverColor_;
    QColor pressedColor_;
    QColor borderColor_;
    QColor hoverBorderColor_;
    QColor pressedBorderColor_;

    QColor currentBorder_;
    AnimatedColor glass_;
    QColor target_;
    Point imageLocation_;
    Size drawnImageSize_;
    Point lastMouse_;
    GlassBlendShapePainter normalPainter_;
    GlassShapePainter glassPainter_;
};

}  // namespace karvolin::windows::forms
