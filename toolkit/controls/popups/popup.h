// Popup: any widget shown as a floating drop-down below an anchor area. It is
// a top-level Qt::Popup window (an outside click closes it; the owner window
// stays active), flips to stay on the working area, opens and closes with an
// emulated window animation, and can be resized by the mouse from the edges
// and the corner that face away from the anchor, where a size grip is drawn.
// Popups opened from inside a popup nest. UI thread only.
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QVariantAnimation;

namespace karvolin::windows::forms {

// Values of the native window-animation flags where they exist.
enum class PopupAnimations : int {
    None = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    TopToBottom = 4,
    BottomToTop = 8,
    Center = 16,
    Slide = 262144,
    Blend = 524288,
    Roll = 1048576,
    SystemDefault = 2097152,
};

constexpr PopupAnimations operator|(PopupAnimations a, PopupAnimations b) {
    return PopupAnimations(int(a) | int(b));
}

// The native window-animation flag set the animation step works in.
enum class AnimationFlags : int {
    Roll = 0,
    HorizontalPositive = 1,
    HorizontalNegative = 2,
    VerticalPositive = 4,
    VerticalNegative = 8,
    Center = 16,
    Hide = 65536,
    Activate = 131072,
    Slide = 262144,
    Blend = 524288,
    Mask = 1048575,
};

// The answers of a resize hit test (the native hit-test codes).
enum class ResizeHit : int {
    None = 0,
    Transparent = -1,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
};

// The resize zones over one rectangle, in its coordinates.
class GripBounds {
public:
    static constexpr int EdgeDepth = 6;
    static constexpr int CornerSize = 12;
    explicit GripBounds(const QRect& r) : r_(r) {}
    QRect ClientRectangle() const { return r_; }
    QRect Top() const { return {r_.x(), r_.y(), r_.width(), EdgeDepth}; }
    QRect Bottom() const { return {r_.x(), Bottom_() - EdgeDepth + 1, r_.width(), EdgeDepth}; }
    QRect Left() const { return {r_.x(), r_.y(), EdgeDepth, r_.height()}; }
    QRect Right() const { return {Right_() - EdgeDepth + 1, r_.y(), EdgeDepth, r_.height()}; }
    QRect TopLeft() const { return {r_.x(), r_.y(), CornerSize, CornerSize}; }
    QRect TopRight() const { return {r_.width() - CornerSize + 1, r_.y(), CornerSize, CornerSize}; }
    QRect BottomLeft() const { return {r_.x(), r_.height() - CornerSize + 1, CornerSize, CornerSize}; }
    QRect BottomRight() const {
        return {r_.width() - CornerSize + 1, Bottom_() - CornerSize + 1, CornerSize, CornerSize};
    }

private:
    int Right_() const { return r_.x() + r_.width(); }
    int Bottom_() const { return r_.y() + r_.height(); }
    QRect r_;
};

// Where a popup opens: below the anchor area, moved left or above it when it
// would leave the working area.
struct PopupPlacement {
    QPoint TopLeft;
    bool FlipHorizontal = false;
    bool FlipVertical = false;
};

// A drop-down takes the mouse and keyboard while open (an outside click
// closes it); a tool tip takes neither, never becomes active and gets no
// focus.
enum class PopupMode { DropDown, ToolTip };

class Popup : public QWidget {
    Q_OBJECT
public:
    // Takes content out of its parent; a missing content is an argument error.
    explicit Popup(QWidget* content);
    Popup(QWidget* content, PopupMode mode);

    PopupMode Mode() const { return mode_; }
    ~Popup() override;

    QWidget* Content() const { return content_.data(); }

    PopupAnimations ShowingAnimation() const { return showingAnimation_; }
    void SetShowingAnimation(PopupAnimations a) { showingAnimation_ = a; }
    PopupAnimations HidingAnimation() const { return hidingAnimation_; }
    void SetHidingAnimation(PopupAnimations a) { hidingAnimation_ = a; }
    int AnimationDuration() const { return animationDuration_; }
    void SetAnimationDuration(int ms) { animationDuration_ = ms; }
    bool FocusOnOpen() const { return focusOnOpen_; }
    void SetFocusOnOpen(bool on) { focusOnOpen_ = on; }
    bool AcceptAlt() const { return acceptAlt_; }
    void SetAcceptAlt(bool on) { acceptAlt_ = on; }
    // The stored flag, and no child popup open.
    bool Resizable() const { return resizable_ && noChildOpen_; }
    void SetResizable(bool on);

    // Shows the popup below control's client rectangle, or below area (in
    // control's coordinates). A missing control is an argument error.
    void Show(QWidget* control);
    void Show(QWidget* control, const QRect& area);

    bool FlippedHorizontally() const { return flipH_; }
    bool FlippedVertically() const { return flipV_; }
    Popup* ParentPopup() const { return parentPopup_.data(); }
    Popup* ChildPopup() const { return childPopup_.data(); }
    QSize MinimumResizeSize() const { return minimumLimit_; }
    QSize MaximumResizeSize() const { return maximumLimit_; }
    // The animation running now (showing or hiding), for callers that must
    // finish it at once.
    QVariantAnimation* RunningAnimation() const;

    // The pure steps, for reuse and tests.
    static PopupPlacement Place(const QRect& anchorOnScreen, const QSize& popupSize, const QRect& workingArea);
    // The zone under point (in zones' coordinates) for the given flips.
    static ResizeHit HitTest(const GripBounds& zones, const QPoint& point, bool flipH, bool flipV);
    // The native flags of an animation, 0 when none runs. menuAnimate and
    // menuFade are the system's menu-effect switches.
    static int AnimationFlagsFor(PopupAnimations animation, bool showing, bool flipH, bool flipV, bool menuAnimate,
                                 bool menuFade);
    // The new geometry when dragging zone hit by delta from start, kept within
    // minimum and maximum (a dimension of 0, or Qt's maximum, means none).
    static QRect ResizedGeometry(const QRect& start, const QPoint& delta, ResizeHit hit, const QSize& minimum,
                                 const QSize& maximum);
    // The transform that mirrors the bottom-right grip into the corner
    // facing away from the anchor, over a client area of size.
    static QTransform GripTransform(const QSize& size, bool flipH, bool flipV);

    // The resize step for events of the content (from the content's own
    // event handling): true when the event was a resize action.
    bool ProcessResizing(QEvent* event);

signals:
    void Opened();
    void Closed();

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Grip;
    bool HandleResizeEvent(QEvent* event, bool fromContent);
    ResizeHit HitAt(const QPoint& popupPoint, bool fromContent) const;
    void UpdateRegion();
    void StartAnimation(bool showing);
    void ApplyAnimationFrame(double progress);
    void FinishHide();

    QPointer<QWidget> content_;
    PopupMode mode_ = PopupMode::DropDown;
    Grip* grip_ = nullptr;
    PopupAnimations showingAnimation_ = PopupAnimations::SystemDefault;
    PopupAnimations hidingAnimation_ = PopupAnimations::None;
    int animationDuration_ = 100;
    bool focusOnOpen_ = true;
    bool acceptAlt_ = true;
    bool resizable_ = false;
    bool noChildOpen_ = true;
    bool flipH_ = false;
    bool flipV_ = false;
    QSize minimumLimit_;
    QSize maximumLimit_;
    QPointer<Popup> parentPopup_;
    QPointer<Popup> childPopup_;

    // Mouse resizing in progress.
    ResizeHit dragHit_ = ResizeHit::None;
    QPoint dragStart_;
    QRect dragGeometry_;

    QPointer<QVariantAnimation> animation_;
    int animationFlags_ = 0;
    bool hiding_ = false;  // a hide animation runs; the window hides at its end
};

}  // namespace karvolin::windows::forms
