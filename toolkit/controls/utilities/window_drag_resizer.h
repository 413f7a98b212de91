// Moving and resizing a borderless control or window with the mouse, the way
// a window frame does: a border of configurable width acts as resize
// handles, the rest moves the control, the cursor shows what a press would
// do. Also the nine-part frame arithmetic and the cursor of each part.
#pragma once

#include <QCursor>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "foundation/framework/event.h"

class QMouseEvent;

namespace karvolin::windows::forms {

// Frame widths in fractional pixels, as the border is configured.
struct PaddingF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    static PaddingF All(float v) { return {v, v, v, v}; }
    // Rounded to whole pixels (halves to even) for the frame arithmetic.
    QMargins ToMargins() const;
};

// The frame parts, numbered as the window hit-test codes.
enum class CornerDirectionPart {
    Nowhere = 0,
    Client = 1,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17
};

class ResizeFrameMath {
public:
    ResizeFrameMath() = delete;
    static QRect Deflate(const QRect& r, const QMargins& padding);
    static QRect Inflate(const QRect& r, const QMargins& padding);
    static QRect Deflate(const QRect& r, int width) { return Deflate(r, QMargins(width, width, width, width)); }
    static QSize Shrink(const QSize& s, const QMargins& padding);
    static QSize Grow(const QSize& s, const QMargins& padding);
    // The rectangle of one part of the frame around r; empty for Nowhere.
    static QRect PartBounds(const QRect& r, const QMargins& padding, CornerDirectionPart part);
};

class CornerCursors {
public:
    CornerCursors() = delete;
    static Qt::CursorShape CursorFor(CornerDirectionPart part);
    // The first part, in the enumeration's order, containing the point.
    static CornerDirectionPart HitTest(const QRect& r, const QMargins& padding, const QPoint& point);
};

struct RectangleChangedEventArgs {
    QRect Rectangle;
};

class WindowDragResizer : public QObject {
    Q_OBJECT
public:
    // The window hit-test codes.
    enum HT {
        HTERROR = -2,
        HTTRANSPARENT = -1,
        HTNOWHERE = 0,
        HTCLIENT = 1,
        HTCAPTION = 2,
        HTSYSMENU = 3,
        HTGROWBOX = 4,
        HTSIZE = 4,
        HTMENU = 5,
        HTHSCROLL = 6,
        HTVSCROLL = 7,
        HTMINBUTTON = 8,
        HTREDUCE = 8,
        HTMAXBUTTON = 9,
        HTZOOM = 9,
        HTLEFT = 10,
        HTSIZEFIRST = 10,
        HTRIGHT = 11,
        HTTOP = 12,
        HTTOPLEFT = 13,
        HTTOPRIGHT = 14,
        HTBOTTOM = 15,
        HTBOTTOMLEFT = 16,
        HTBOTTOMRIGHT = 17,
        HTSIZELAST = 17,
        HTBORDER = 18,
        HTOBJECT = 19,
        HTCLOSE = 20,
        HTHELP = 21
    };

    explicit WindowDragResizer(QWidget* control);
    ~WindowDragResizer() override;

    QWidget* Control() const { return control_.data(); }
    PaddingF ResizeBorder;
    // Kept for callers that describe a frame by them; not used here.
    PaddingF InnerPadding;
    PaddingF OuterPadding;
    bool AllowResize = true;
    // While false, presses are ignored.
    bool Enabled = true;
    bool DoubleClickMaximize = false;

    bool IsMoving() const { return moving_; }
    bool IsResizing() const { return resizing_; }

    framework::Event<WindowDragResizer*> MoveStarted;
    framework::Event<WindowDragResizer*> MoveEnded;
    framework::Event<WindowDragResizer*> ResizeStarted;
    framework::Event<WindowDragResizer*> ResizeEnded;
    // Offered the new bounds while moving; a handler may change them.
    framework::Event<WindowDragResizer*, RectangleChangedEventArgs&> BoundsChanging;

    // A point of the control's own coordinates.
    virtual HT HitTest(const QPoint& point) const;
    // Handles a press in the control's coordinates; true when it started a
    // move or a resize.
    bool ProcessMouseDown(QMouseEvent* e);

protected:
    virtual void OnDoubleClickCaption() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint InParent(const QPoint& global) const;
    QRect CurrentBounds() const;
    void Apply(const QRect& bounds);
    void MouseMove(QMouseEvent* e);
    void MouseUp();
    bool StartSystemDrag(HT ht);

    QPointer<QWidget> control_;
    bool moving_ = false;
    bool resizing_ = false;
    bool left_ = false, right_ = false, top_ = false, bottom_ = false;
    bool topLeft_ = false, topRight_ = false, bottomLeft_ = false, bottomRight_ = false;
    QPoint pressScreen_;
    QPoint pressInControl_;
    QPoint grab_;
    QRect startBounds_;
};

// For top-level windows: a window that is not in the normal state is only
// moved, and a double-click toggles maximised and normal.
class FormDragResizer : public WindowDragResizer {
    Q_OBJECT
public:
    explicit FormDragResizer(QWidget* form) : WindowDragResizer(form) {}
    HT HitTest(const QPoint& point) const override;

protected:
    void OnDoubleClickCaption() override;
};

}  // namespace karvolin::windows::forms
