#include "platform/widgets/drawing/gdi_geometry.h"

#include <cmath>

namespace pellumo::platform::drawing {

int RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return 0;
    return int(std::nearbyint(value));  // default rounding mode is to nearest, ties to even
}

HorizontalAlignment HorizontalOf(ContentAlignment a) {
    switch (a) {
    case ContentAlignment::TopCenter:
    case ContentAlignment::MiddleCenter:
    case ContentAlignment::BottomCenter:
        return HorizontalAlignment::Center;
    case ContentAlignment::TopRight:
    case ContentAlignment::MiddleRight:
    case ContentAlignment::BottomRight:
        return HorizontalAlignment::Right;
    default:
        return HorizontalAlignment::Left;
    }
}

VerticalAlignment VerticalOf(ContentAlignment a) {
    switch (a) {
    case ContentAlignment::MiddleLeft:
    case ContentAlignment::MiddleCenter:
    case ContentAlignment::MiddleRight:
        return VerticalAlignment::Center;
    case ContentAlignment::BottomLeft:
    case ContentAlignment::BottomCenter:
    case ContentAlignment::BottomRight:
        return VerticalAlignment::Bottom;
    default:
        return VerticalAlignment::Top;
    }
}

bool IsContentAlignment(ContentAlignment a) {
    switch (a) {
    case ContentAlignment::TopLeft:
    case ContentAlignment::TopCenter:
    case ContentAlignment::TopRight:
    case ContentAlignment::MiddleLeft:
    case ContentAlignment::MiddleCenter:
    case ContentAlignment::MiddleRight:
    case ContentAlignment::BottomLeft:
    case ContentAlignment::BottomCenter:
    case ContentAlignment::BottomRight:
        return true;
    }
    return false;
}

}  // namespace pellumo::platform::drawing
