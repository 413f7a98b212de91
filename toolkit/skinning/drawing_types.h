// The drawing types of the platform layer as the toolkit spells them.
#pragma once

#include "platform/widgets/drawing/drawing_helpers.h"
#include "platform/widgets/drawing/gdi_brushes.h"
#include "platform/widgets/drawing/gdi_colors.h"
#include "platform/widgets/drawing/gdi_geometry.h"
#include "platform/widgets/drawing/graphics.h"
#include "platform/widgets/drawing/graphics_path.h"

namespace karvolin::windows::forms {

namespace drawing = ::pellumo::platform::drawing;
using drawing::AnimatedColor;
using drawing::Brush;
using drawing::ColorBlend;
using drawing::ContentAlignment;
using drawing::Graphics;
using drawing::GraphicsPath;
using drawing::HslColor;
using drawing::ImageSizeMode;
using drawing::LinearGradientBrush;
using drawing::LinearGradientMode;
using drawing::Padding;
using drawing::PathGradientBrush;
using drawing::Pen;
using drawing::Point;
using drawing::PointF;
using drawing::Rectangle;
using drawing::RectangleF;
using drawing::RoundHalfEven;
using drawing::Size;
using drawing::SolidBrush;

// State of button elements and their painters; 0 means no state.
enum class ButtonElementState { None = 0, Normal = 1, Hot = 2, Pressed = 3, Disabled = 4 };

}  // namespace karvolin::windows::forms
