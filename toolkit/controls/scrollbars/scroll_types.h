// Event data and states of the toolkit's scroll bars. The scroll event types
// and orientations keep the platform's numbering.
#pragma once

#include <QColor>

namespace karvolin::windows::forms {

enum class ScrollEventType {
    SmallDecrement = 0,
    SmallIncrement = 1,
    LargeDecrement = 2,
    LargeIncrement = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    First = 6,
    Last = 7,
    EndScroll = 8,
};

enum class ScrollOrientation { HorizontalScroll = 0, VerticalScroll = 1 };

struct ScrollEventArgs {
    ScrollEventType Type = ScrollEventType::First;
    int OldValue = -1;
    int NewValue = 0;
    ScrollOrientation Orientation = ScrollOrientation::HorizontalScroll;
    friend bool operator==(const ScrollEventArgs&, const ScrollEventArgs&) = default;
};

enum class ScrollBarOrientation { Horizontal = 0, Vertical = 1 };

// The thumb's state; Active: the pointer is over the bar but not the thumb.
enum class ScrollBarState { Normal = 0, Hot = 1, Active = 2, Pressed = 3, Disabled = 4 };

// The up states belong to the top or left button, the down states to the
// bottom or right one.
enum class ScrollBarArrowButtonState {
    UpNormal = 0,
    UpHot = 1,
    UpActive = 2,
    UpPressed = 3,
    UpDisabled = 4,
    DownNormal = 5,
    DownHot = 6,
    DownActive = 7,
    DownPressed = 8,
    DownDisabled = 9,
};

// What moved the simple scroll bar's value.
enum class SimpleScrollSource {
    ValueChange = 0,
    Button1Clicked = 1,
    Button2Clicked = 2,
    LargeClicked = 3,
    ThumbMove = 4,
    ThumbUp = 5,
};

class SimpleScrollEventArgs {
public:
    SimpleScrollEventArgs(SimpleScrollSource source, int oldValue, int newValue)
        : m_source(source), m_oldValue(oldValue), m_newValue(newValue) {}
    SimpleScrollSource Source() const { return m_source; }
    int OldValue() const { return m_oldValue; }
    int NewValue() const { return m_newValue; }

private:
    SimpleScrollSource m_source;
    int m_oldValue;
    int m_newValue;
};

enum class SimpleScrollBarMouseState {
    None = 0,
    Thumb = 1,
    Button1 = 2,
    Button2 = 4,
    MouseDown = 8,
    MouseMove = 16,
};

struct OfficeBoxColors {
    QColor Background;
    QColor Border;
    QColor NormalBegin;
    QColor NormalEnd;
    QColor ActiveBegin;
    QColor ActiveEnd;
    QColor ArrowBorder;
};

}  // namespace karvolin::windows::forms
