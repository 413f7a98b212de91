#pragma once
// The rules the control skinners paint by, apart from any widget: which
// frame of a skin bitmap a state shows, where a scroll bar's parts lie,
// how much of a progress bar is filled, where a maximized frame goes.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace karvolin::windows::forms {

// What a part of a scroll bar is; the numbers are the desktop's.
enum class ScrollBarHit { offControl = 0, topArrow = 1, bottomArrow = 2, leftArrow = 3, rightArrow = 4, button = 5, track = 6 };

struct ButtonInput {
    bool enabled = true;
    bool focused = false;
    bool over = false;        // the pointer lies on the control
    bool buttonDown = false;  // the primary button is down
};

// Push-button state 1 normal, 2 hot, 3 pressed, 4 disabled, 5 defaulted
// (focused); the frame shown is state - 1.
int PushButtonState(const ButtonInput& in);
enum class CheckValue { Unchecked, Checked, Indeterminate };
// Check-box state 1 to 12 (unchecked 1-4, checked 5-8, indeterminate 9-12).
int CheckBoxState(CheckValue value, const ButtonInput& in);
// Radio-button state 1 to 8; an unchecked button held down shows 7.
int RadioButtonState(bool checked, const ButtonInput& in);

// Track-bar thumb frame 0 to 3.
int TrackThumbFrame(bool enabled, bool overThumb, bool buttonDown, bool focused);
// Combo-box button frame 0 to 3.
int ComboButtonFrame(bool enabled, bool droppedDown, bool focused, bool hot);

// Columns of the up-down bitmap (0 normal, 1 pressed) for each half, or
// the normal column over the whole control.
struct UpDownFrames {
    int upperColumn = 0;
    int lowerColumn = 0;
    bool wholeColumn = true;
};
UpDownFrames UpDownFrame(bool overSpin, bool buttonDown, bool upperHalf);

// The frame of a scroll-bar part (an arrow or the thumb, `button`): its
// normal frame (first arrow and thumb 0, second arrow 3), + 1 when the
// pointer is on it, + 2 when the button is down there as well.
int ScrollPartFrame(ScrollBarHit part, ScrollBarHit hit, bool buttonDown);
// Which part of a bar (screen rectangle) a point is on; the thumb span is
// measured from the bar's start. Left and top inclusive.
ScrollBarHit ScrollBarHitTest(Qt::Orientation orientation, const QRect& bar, int arrowLength, int thumbStart,
                              int thumbEnd, QPoint point);

// Thumb span along a bar of `length` with arrows of `arrowLength` at both
// ends. maximum is the desktop's (the last value plus the page, less one);
// a range of nothing or less fills the track; the thumb never runs past
// the second arrow and is at least minThumb long when the track allows.
struct ThumbSpan {
    int start = 0;
    int end = 0;
};
ThumbSpan ScrollThumbSpan(int length, int arrowLength, int minimum, int maximum, int value, int largeChange,
                          int minThumb = 0);

// The filled width: (value - minimum) / (maximum - minimum) of the width,
// nothing when maximum <= minimum; value clamped to the range.
int ProgressFillWidth(int width, int minimum, int maximum, int value);

// The combo box's button: the queried rectangle when it is a real one
// inside the control, else one frame wide at the right edge.
QRect ComboButtonRect(const QRect& queried, QSize client, int frameWidth);

// Frame `index` of `count` frames side by side; empty when the image is
// narrower than its frame count.
QRect FrameOf(QSize imageSize, int index, int count);

// Where a maximized skinned window goes on a work area: its borders just
// beyond the area's own edges.
QRect MaximizedBounds(const QRect& workArea);

}  // namespace karvolin::windows::forms
