#include "toolkit/skinning/controls/skin_rules.h"

#include <algorithm>
#include <cmath>

namespace karvolin::windows::forms {

int PushButtonState(const ButtonInput& in) {
    if (!in.enabled)
        return 4;
    if (in.buttonDown && in.focused)
        return 3;
    if (in.focused)
        return 5;
    if (in.over)
        return 2;
    return 1;
}

namespace {
// One group of four: normal, hot, pressed, disabled.
int GroupState(int base, const ButtonInput& in) {
    if (!in.enabled)
        return base + 3;
    if (in.buttonDown && in.over)
        return base + 2;
    if (in.focused || in.over)
        return base + 1;
    return base;
}
}  // namespace

int CheckBoxState(CheckValue value, const ButtonInput& in) {
    switch (value) {
    case CheckValue::Checked:
        return GroupState(5, in);
    case CheckValue::Indeterminate:
        return GroupState(9, in);
    case CheckValue::Unchecked:
    default:
        return GroupState(1, in);
    }
}

int RadioButtonState(bool checked, const ButtonInput& in) {
    if (checked)
        return GroupState(5, in);
    if (!in.enabled)
        return 4;
    // Held down it already shows the checked, pressed look.
    if (in.buttonDown && in.over)
        return 7;
    if (in.focused || in.over)
        return 2;
    return 1;
}

int TrackThumbFrame(bool enabled, bool overThumb, bool buttonDown, bool focused) {
    if (!enabled)
        return 1;
    if (overThumb && buttonDown)
        return 2;
    if (overThumb)
        return 3;
    if (focused)
        return 2;
    return 0;
}

int ComboButtonFrame(bool enabled, bool droppedDown, bool focused, bool hot) {
    if (!enabled)
        return 3;
    if (droppedDown)
        return 1;
    if (focused || hot)
        return 2;
    return 0;
}

UpDownFrames UpDownFrame(bool overSpin, bool buttonDown, bool upperHalf) {
    if (!overSpin || !buttonDown)
        return {};
    return {upperHalf ? 1 : 0, upperHalf ? 0 : 1, false};
}

int ScrollPartFrame(ScrollBarHit part, ScrollBarHit hit, bool buttonDown) {
    const int normal = part == ScrollBarHit::rightArrow || part == ScrollBarHit::bottomArrow ? 3 : 0;
    if (hit != part)
        return normal;
    return buttonDown ? normal + 2 : normal + 1;
}

ScrollBarHit ScrollBarHitTest(Qt::Orientation orientation, const QRect& bar, int arrowLength, int thumbStart,
                              int thumbEnd, QPoint p) {
    if (!bar.contains(p))
        return ScrollBarHit::offControl;
    const bool horizontal = orientation == Qt::Horizontal;
    const int along = horizontal ? p.x() - bar.left() : p.y() - bar.top();
    const int length = horizontal ? bar.width() : bar.height();
    if (along < arrowLength)
        return horizontal ? ScrollBarHit::leftArrow : ScrollBarHit::topArrow;
    if (along >= length - arrowLength)
        return horizontal ? ScrollBarHit::rightArrow : ScrollBarHit::bottomArrow;
    if (along >= thumbStart && along < thumbEnd)
        return ScrollBarHit::button;
    return ScrollBarHit::track;
}

ThumbSpan ScrollThumbSpan(int length, int arrowLength, int minimum, int maximum, int value, int largeChange,
                          int minThumb) {
    const int track = std::max(0, length - 2 * arrowLength);
    const int first = std::min(arrowLength, std::max(0, length / 2));
    const long long range = static_cast<long long>(maximum) - minimum;
    if (range <= 0 || largeChange > range)
        return {first, first + track};
    const double scale = double(track) / double(range);
    // The last value a page can start at.
    const long long last = std::max<long long>(0, range - std::max(0, largeChange) + 1);
    const long long offset = std::clamp<long long>(static_cast<long long>(value) - minimum, 0, last);
    int thumb = static_cast<int>(scale * std::max(0, largeChange));
    int start = first + static_cast<int>(scale * double(offset));
    if (thumb < minThumb && track >= minThumb) {
        // Too thin to grab: a fixed thumb moving over what is left.
        thumb = minThumb;
        start = first + (last > 0 ? static_cast<int>(double(track - thumb) * double(offset) / double(last)) : 0);
    }
    const int end = std::min(first + track, start + thumb);
    start = std::min(start, end);
    return {start, end};
}

int ProgressFillWidth(int width, int minimum, int maximum, int value) {
    if (width <= 0 || maximum <= minimum)
        return 0;
    const double range = double(maximum) - double(minimum);
    const double done = std::clamp(double(value) - double(minimum), 0.0, range);
    return static_cast<int>(double(width) * done / range);
}

QRect ComboButtonRect(const QRect& queried, QSize client, int frameWidth) {
    if (queried.isValid() && QRect(QPoint(0, 0), client).contains(queried))
        return queried;
    return QRect(client.width() - frameWidth, 1, frameWidth, client.height() - 2);
}

QRect FrameOf(QSize imageSize, int index, int count) {
    if (count <= 0 || index < 0 || index >= count)
        return {};
    const int w = imageSize.width() / count;
    if (w <= 0 || imageSize.height() <= 0)
        return {};
    return QRect(index * w, 0, w, imageSize.height());
}

QRect MaximizedBounds(const QRect& a) { return QRect(a.left() - 4, a.top() - 4, a.width() + 12, a.height() + 12); }

}  // namespace karvolin::windows::forms
