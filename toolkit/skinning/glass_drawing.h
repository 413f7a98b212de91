// Rounded shapes, the glass fill and the text and arrow layout of glass
// buttons.
#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <optional>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// Per-corner arc sizes in pixels (each the arc's diameter).
struct CornerRadius {
    int TopLeft = 0;
    int TopRight = 0;
    int BottomLeft = 0;
    int BottomRight = 0;
    constexpr CornerRadius() = default;
    constexpr explicit CornerRadius(int r) : TopLeft(r), TopRight(r), BottomLeft(r), BottomRight(r) {}
    constexpr CornerRadius(int tl, int tr, int bl, int br) : TopLeft(tl), TopRight(tr), BottomLeft(bl), BottomRight(br) {}
    friend constexpr bool operator==(const CornerRadius&, const CornerRadius&) = default;
};

enum class GroupAlignment { None = 0, Left = 1, Center = 2, Right = 3, Top = 4, Bottom = 5 };
enum class ImageAlignment { Top = 0, Bottom = 1, Left = 2, Right = 3, None = 4 };
enum class ArrowDirection { None = 0, ToRight = 1, ToDown = 2 };

class GlassDrawing {
public:
    static AnimatedColor& DefaultGlassColor();

    static Rectangle InnerRectangle(const Rectangle& r);
    static GraphicsPath CreateRoundedRectangle(const Rectangle& r, const CornerRadius& c);
    static void AddRoundedRectangle(const Rectangle& r, GraphicsPath& path, const CornerRadius& c);
    static void AddRoundedRectangle(const Rectangle& r, GraphicsPath& path, int radius) {
        AddRoundedRectangle(r, path, CornerRadius(radius));
    }
    static void DrawOutline(Graphics& g, const QColor& color, const GraphicsPath& path);
    // The four glass colours (positions 0, 0.3, 0.35, 1).
    static std::array<QColor, 4> GlassColors(bool secondSet, const AnimatedColor& color);
    static void FillGlassPath(Graphics& g, const GraphicsPath& path, bool secondSet, const AnimatedColor& color,
                              const Rectangle& r);
    static void FillBlend(Graphics& g, const GraphicsPath& path, const QColor& c1, const QColor& c2, const QColor& c3,
                          const QColor& c4, const Rectangle& r);
    static void DrawGlass(Graphics& g, bool secondSet, const AnimatedColor& color, const Rectangle& r,
                          const CornerRadius& c, const QColor& border);
};

class GlassButtonPainter {
public:
    // The separator between the first and second line of a button text.
    static const QString& LineSeparator();

    static void AddGroupShape(const Rectangle& r, GraphicsPath& path, int radius, GroupAlignment a);
    static void AddGroupShapeOutline(const Rectangle& r, GraphicsPath& path, int radius, GroupAlignment a);
    static CornerRadius GetGroupRadius(int radius, GroupAlignment a);
    static QColor ContrastColor(const AnimatedColor& animated, const QColor& fore);

    // Splits at the first separator; the second line starts right after it.
    static std::pair<QString, QString> SplitLines(const QString& text);

    static void DrawTitleAndText(Graphics& g, const QString& text, const QString& title, const QFont& font,
                                 ImageAlignment alignment, const QColor& fore, const AnimatedColor& animated,
                                 Point imageLocation, Size imageSize, Size buttonSize);
    static void DrawArrow(Graphics& g, ArrowDirection direction, int arrowArea, const AnimatedColor& animated,
                          const QColor& fore, int width, int height, int offset, ImageAlignment alignment);
    static std::optional<std::array<Point, 3>> GetArrowPoints(ArrowDirection direction, int arrowArea,
                                                              const Rectangle& r, int offset,
                                                              ImageAlignment alignment);
};

class RoundedPaths {
public:
    static GraphicsPath CreateRounded(const Rectangle& r, int radius);
    static GraphicsPath CreateTopRounded(const Rectangle& r, int radius);
    static GraphicsPath CreateBottomRounded(const Rectangle& r, int radius);
};

class EtchedLine {
public:
    static void Draw(Graphics& g, const Rectangle& r, const QColor& first, const QColor& second);
};

}  // namespace karvolin::windows::forms
