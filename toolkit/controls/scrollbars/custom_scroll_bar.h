// A self-drawn scroll bar in a soft blue look: arrow buttons, a glossy thumb
// with a grip, a track that darkens where it is pressed, a context menu of
// scroll commands, keys and auto-repeat while an arrow or the track is held.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <memory>

#include "foundation/framework/event.h"
#include "foundation/framework/timer.h"
#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/scrollbars/scroll_types.h"
#include "toolkit/skinning/paint_on_control.h"

namespace karvolin::windows::forms {

// Settings are kept consistent by the setters, which ignore or clamp unfit values without telling
// the caller; read a property back to learn what was taken. Between calls the page is no longer
// than the range, and the value lies between the minimum and MaximumValue().
class CustomScrollBar : public PaintOnControl, public karvolin::windows::IScrollBar {
    Q_OBJECT
public:
    explicit CustomScrollBar(QWidget* parent = nullptr);
    ~CustomScrollBar() override;

    ScrollBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScrollBarOrientation o);
    int Minimum() const override { return minimum_; }
    void SetMinimum(int v) override;
    int Maximum() const override { return maximum_; }
    void SetMaximum(int v) override;
    int SmallChange() const override { return smallChange_; }
    void SetSmallChange(int v) override;
    int LargeChange() const override { return largeChange_; }
    void SetLargeChange(int v) override;
    // Ends at MaximumValue(), not at Maximum(): with the defaults the value runs from 0 to 90.
    int Value() const override { return value_; }
    void SetValue(int v) override;
    // The largest value the bar reaches: Maximum - LargeChange.
    int MaximumValue() const { return maximum_ - largeChange_; }
    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& c);
    QColor DisabledBorderColor() const { return disabledBorderColor_; }
    void SetDisabledBorderColor(const QColor& c);
    double MenuOpacity() const { return menuOpacity_; }
    void SetMenuOpacity(double o);
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool v) override { setVisible(v); }
    QObject* Control() override { return this; }

    // Raised before ValueChanged for the same step, with the kind of step and the old and new
    // values.
    framework::Event<CustomScrollBar*, const ScrollEventArgs&> Scroll;
    framework::Event<QObject*>& ValueChanged() override { return valueChanged_; }

    // Pair with EndUpdate, which redoes the layout once for the changes made in between.
    void BeginUpdate();
    void EndUpdate();
    QString ToString() const;

    // Layout results, for tests and the gallery.
    QRect ThumbRectangle() const { return thumbRect_; }
    QRect TopArrowRectangle() const { return topArrowRect_; }
    QRect BottomArrowRectangle() const { return bottomArrowRect_; }
    QRect ChannelRectangle() const { return channelRect_; }
    int ThumbLength() const;
    ScrollBarState ThumbState() const { return thumbState_; }
    ScrollBarArrowButtonState TopArrowState() const { return topButtonState_; }
    ScrollBarArrowButtonState BottomArrowState() const { return bottomButtonState_; }
    // The bar owns the timer; the pointer is valid only as long as the bar lives.
    framework::ITimer* RepeatTimer() const { return timer_.get(); }
    QMenu* ContextMenu() const { return menu_; }
    // The menu commands in order: scroll here, top, bottom, page up, page
    // down, scroll up, scroll down.
    QList<QAction*> MenuCommands() const { return commands_; }

protected:
    // The single way out for scroll reports; value_ already holds the new value when it is called.
    virtual void OnScroll(const ScrollEventArgs& e);
    void OnPaint(PaintEventArgs& e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

    // Lays the parts out for the current size (also while hidden, when
    // resize events wait for the show).
    void SetupScrollBar();

private:
    bool Vertical() const { return orientation_ == ScrollBarOrientation::Vertical; }
    ScrollOrientation ScrollOrient() const {
        return Vertical() ? ScrollOrientation::VerticalScroll : ScrollOrientation::HorizontalScroll;
    }
    // Reduces a point to the coordinate along the bar, so that the mouse code needs no branch for
    // the orientation.
    int Along(const QPoint& p) const { return Vertical() ? p.y() : p.x(); }
    int ThumbStart() const { return Vertical() ? thumbRect_.y() : thumbRect_.x(); }
    void SetThumbStart(int pos);
    // The length stored by the last layout, while GetThumbLength computes a fresh one from size
    // and range.
    int ThumbExtent() const { return Vertical() ? thumbHeight_ : thumbWidth_; }
    int ArrowExtent() const { return Vertical() ? arrowHeight_ : arrowWidth_; }
    int GetThumbLength() const;
    int GetThumbPosition() const;
    int ValueOfThumbPosition(int start) const;
    void ChangeThumbPosition(int pos);
    void ProgressThumb(bool enableTimer);
    void EnableTimer();
    void ResetScrollStatus();
    void BuildMenu();
    void UpdateMenuTexts();
    // An old value of -1 means that none is given: SetValue, the end of a drag and a repeated step
    // at a limit pass it. It cannot be mistaken for a real value, since the minimum is never
    // negative.
    void Raise(ScrollEventType type, int oldValue, int newValue) {
        OnScroll(ScrollEventArgs{type, oldValue, newValue, ScrollOrient()});
    }

    ScrollBarOrientation orientation_ = ScrollBarOrientation::Vertical;
    // While set, SetupScrollBar does nothing, so the rectangles and limits below may lag behind
    // the properties.
    bool inUpdate_ = false;
    QRect thumbRect_, topArrowRect_, bottomArrowRect_, channelRect_;
    // At most one of the arrow and track flags is set by a press; ProgressThumb takes its
    // direction and step size from them.
    bool topArrowClicked_ = false, bottomArrowClicked_ = false;
    bool topBarClicked_ = false, bottomBarClicked_ = false, thumbClicked_ = false;
    ScrollBarState thumbState_ = ScrollBarState::Normal;
    ScrollBarArrowButtonState topButtonState_ = ScrollBarArrowButtonState::UpNormal;
    ScrollBarArrowButtonState bottomButtonState_ = ScrollBarArrowButtonState::DownNormal;
    int arrowWidth_ = 15, arrowHeight_ = 17, thumbWidth_ = 15, thumbHeight_ = 0;
    // Limits along the bar's axis, written only by the layout: the range for the thumb's start,
    // and the last pixel of the track, to which the pressed part is drawn.
    int lowestStart_ = 0, highestStart_ = 0, lastPosition_ = 0;
    // Distance from the thumb's start to the gripping pointer; the layout sets it to half the
    // thumb until a press measures it.
    int grabOffset_ = 0;
    // Where the track was last pressed, or where the right button went down; paging stops there,
    // and "Scroll Here" aims at it.
    int trackPosition_ = 0;
    // The defaults meet the setters' rules: the step is below the page, and the page is within the
    // range.
    int minimum_ = 0, maximum_ = 100, smallChange_ = 1, largeChange_ = 10, value_ = 0;
    QColor borderColor_{93, 140, 201};
    QColor disabledBorderColor_{128, 128, 128};
    double menuOpacity_ = 1.0;
    bool menuSuppressed_ = false;
    std::unique_ptr<framework::ITimer> timer_;
    // The menu is a child of the bar, which deletes it; QPointer turns null if the menu is
    // destroyed earlier, and contextMenuEvent checks for that.
    QPointer<QMenu> menu_;
    QList<QAction*> commands_;
    framework::Event<QObject*> valueChanged_;
};

class HorizontalCustomScrollBar : public CustomScrollBar {
    Q_OBJECT
public:
    explicit HorizontalCustomScrollBar(QWidget* parent = nullptr);
};

class VerticalCustomScrollBar : public CustomScrollBar {
    Q_OBJECT
public:
    explicit VerticalCustomScrollBar(QWidget* parent = nullptr);
};

}  // namespace karvolin::windows::forms
