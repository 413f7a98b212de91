// Rectangles, points, sizes and paddings with the edge rules of the
// GDI+-style drawing code: Right and Bottom are exclusive (X + Width),
// unlike QRect::right(), and fractional coordinates round half to even.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace pellumo::platform::drawing {

// Round half to even, the rule for every fractional-to-pixel conversion.
int RoundHalfEven(double value);

// A pixel position. Nothing here ties it to a surface or limits its range, so negative coordinates
// are valid.
struct Point {
    int X = 0;
    int Y = 0;
    constexpr Point() = default;
    constexpr Point(int x, int y) : X(x), Y(y) {}
    QPoint toQPoint() const { return {X, Y}; }
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A position in fractional coordinates. Equality compares the floats exactly, with no tolerance,
// so two points reached by different arithmetic may differ in the last bit.
struct PointF {
    float X = 0;
    float Y = 0;
    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}
    QPointF toQPointF() const { return {X, Y}; }
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    constexpr Size() = default;
    constexpr Size(int w, int h) : Width(w), Height(h) {}
    // Both sides must be zero: a size of 0 by 5 is not empty here, although it covers no pixels.
    // Rectangle::HasNoArea() is the test that looks at either side.
    constexpr bool IsEmpty() const { return Width == 0 && Height == 0; }
    QSize toQSize() const { return {Width, Height}; }
    static Size FromQSize(const QSize& s) { return {s.width(), s.height()}; }
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Padding {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr Padding() = default;
    // Explicit, so that a bare int is not taken for a padding by accident.
    constexpr explicit Padding(int all) : Left(all), Top(all), Right(all), Bottom(all) {}
    constexpr Padding(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    // The total that the left and right edges take from a width: a padding of (3, 0, 5, 0) uses 8.
    constexpr int Horizontal() const { return Left + Right; }
    constexpr int Vertical() const { return Top + Bottom; }
    QMargins toQMargins() const { return {Left, Top, Right, Bottom}; }
    friend constexpr bool operator==(const Padding&, const Padding&) = default;
};

struct Rectangle {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    constexpr Rectangle() = default;
    constexpr Rectangle(int x, int y, int w, int h) : X(x), Y(y), Width(w), Height(h) {}
    constexpr Rectangle(Point p, Size s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}

    constexpr int Left() const { return X; }
    constexpr int Top() const { return Y; }
    // The first column past the rectangle: X = 2 and Width = 3 give 5, while the last column
    // inside is 4.
    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    constexpr Point Location() const { return {X, Y}; }
    constexpr Size GetSize() const { return {Width, Height}; }
    // All four fields zero, as the platform defines an empty rectangle.
    constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }
    // Nothing to paint: no positive area.
    constexpr bool HasNoArea() const { return Width <= 0 || Height <= 0; }
    // Moves every edge outwards by dx or dy, so the size grows by twice the amount: (10, 10, 20,
    // 20) inflated by (3, 3) becomes (7, 7, 26, 26). Negative amounts shrink. The size is not
    // clamped: shrinking a width of 20 by 15 on each side leaves -10, which HasNoArea() reports.
    constexpr void Inflate(int dx, int dy) {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    constexpr Rectangle Inflated(int dx, int dy) const {
        Rectangle r = *this;
        r.Inflate(dx, dy);
        return r;
    }
    constexpr void Offset(int dx, int dy) {
        X += dx;
        Y += dy;
    }
    // Half-open on both axes, so of two rectangles that share an edge just one holds a point on
    // it. A zero or negative size contains nothing.
    constexpr bool Contains(int x, int y) const {
        return x >= X && x < Right() && y >= Y && y < Bottom();
    }
    // QRect is built from position and size, so the pixels stay the same although its right() then
    // reads X + Width - 1.
    QRect toQRect() const { return {X, Y, Width, Height}; }
    QRectF toQRectF() const { return QRectF(X, Y, Width, Height); }
    // Reads width() and height(), not right() and bottom(), whose inclusive values would lose one
    // pixel per axis.
    static Rectangle FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
    // The r and b edges are exclusive: (2, 3, 10, 8) gives a width of 8 and a height of 5. Swapped
    // edges are not reordered and give a negative size.
    static constexpr Rectangle FromLTRB(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct RectangleF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    constexpr RectangleF() = default;
    constexpr RectangleF(float x, float y, float w, float h) : X(x), Y(y), Width(w), Height(h) {}
    // Implicit on purpose of use: a Rectangle can be passed wherever a RectangleF is expected.
    // Whole numbers beyond 2^24 may lose their last digits in a float.
    constexpr RectangleF(const Rectangle& r)  // NOLINT: widening like the platform's
        : X(float(r.X)), Y(float(r.Y)), Width(float(r.Width)), Height(float(r.Height)) {}
    constexpr float Left() const { return X; }
    constexpr float Top() const { return Y; }
    constexpr float Right() const { return X + Width; }
    constexpr float Bottom() const { return Y + Height; }
    constexpr bool HasNoArea() const { return Width <= 0 || Height <= 0; }
    constexpr void Inflate(float dx, float dy) {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    constexpr void Offset(float dx, float dy) {
        X += dx;
        Y += dy;
    }
    // Rounds position and size separately, so the right edge is not Right() rounded: X = 0.5 and
    // Width = 1 give X = 0 and Width = 1, hence a right edge of 1, while 1.5 itself would round to
    // 2.
    Rectangle Round() const {
        return {RoundHalfEven(X), RoundHalfEven(Y), RoundHalfEven(Width), RoundHalfEven(Height)};
    }
    QRectF toQRectF() const { return QRectF(X, Y, Width, Height); }
    friend constexpr bool operator==(const RectangleF&, const RectangleF&) = default;
};

// One bit per value: the hexadecimal digit's place gives the row and the bit within it the column,
// so 0x40 is the middle row, right column.
enum class ContentAlignment {
    TopLeft = 0x1,
    TopCenter = 0x2,
    TopRight = 0x4,
    MiddleLeft = 0x10,
    MiddleCenter = 0x20,
    MiddleRight = 0x40,
    BottomLeft = 0x100,
    BottomCenter = 0x200,
    BottomRight = 0x400,
};

// Center is 2 here but 1 in VerticalAlignment, so the two must not be converted into each other by
// number.
enum class HorizontalAlignment { Left = 0, Right = 1, Center = 2 };
enum class VerticalAlignment { Top = 0, Center = 1, Bottom = 2 };

HorizontalAlignment HorizontalOf(ContentAlignment a);
VerticalAlignment VerticalOf(ContentAlignment a);
bool IsContentAlignment(ContentAlignment a);

}  // namespace pellumo::platform::drawing
