#include "toolkit/skinning/glass_drawing.h"

#include <QFontMetricsF>
#include <cmath>

namespace karvolin::windows::forms {

AnimatedColor& GlassDrawing::DefaultGlassColor() {
    static AnimatedColor color;
    return color;
}

Rectangle GlassDrawing::InnerRectangle(const Rectangle& r) { return Rectangle(r.X, r.Y, r.Width - 1, r.Height - 1); }

GraphicsPath GlassDrawing::CreateRoundedRectangle(const Rectangle& r, const CornerRadius& c) {
    GraphicsPath path;
    AddRoundedRectangle(r, path, c);
    return path;
}

void GlassDrawing::AddRoundedRectangle(const Rectangle& r, GraphicsPath& path, const CornerRadius& c) {
    path.StartFigure();
    path.AddArc(float(r.X), float(r.Y), float(c.TopLeft), float(c.TopLeft), 180, 90);
    path.AddArc(float(r.Right() - c.TopRight), float(r.Y), float(c.TopRight), float(c.TopRight), 270, 90);
    path.AddArc(float(r.Right() - c.BottomRight), float(r.Bottom() - c.BottomRight), float(c.BottomRight),
                float(c.BottomRight), 0, 90);
    path.AddArc(float(r.X), float(r.Bottom() - c.BottomLeft), float(c.BottomLeft), float(c.BottomLeft), 90, 90);
    path.CloseFigure();
}

void GlassDrawing::DrawOutline(Graphics& g, const QColor& color, const GraphicsPath& path) {
    g.DrawPath(Pen(color, 0.9f), path);
}

std::array<QColor, 4> GlassDrawing::GlassColors(bool second, const AnimatedColor& c) {
    if (second)
        return {c.Add(0, 0, 50, 100), c.Add(0, 0, 0, 30), c.Current(), c.Add(0, 0, 50, 100)};
    return {c.Add(0, 35, 24, 9), c.Add(0, 13, 8, 3), c.Current(), c.Add(0, 28, 29, 14)};
}

void GlassDrawing::FillGlassPath(Graphics& g, const GraphicsPath& path, bool second, const AnimatedColor& color,
                                 const Rectangle& r) {
    const auto c = GlassColors(second, color);
    FillBlend(g, path, c[0], c[1], c[2], c[3], r);
}

void GlassDrawing::FillBlend(Graphics& g, const GraphicsPath& path, const QColor& c1, const QColor& c2,
                             const QColor& c3, const QColor& c4, const Rectangle& r) {
    if (r.HasNoArea())
        return;
    LinearGradientBrush brush(r, drawing::Colors::Transparent(), drawing::Colors::Transparent(),
                              LinearGradientMode::Vertical);
    brush.SetInterpolationColors({{c1, c2, c3, c4}, {0.0f, 0.3f, 0.35f, 1.0f}});
    g.FillPath(brush, path);
}

void GlassDrawing::DrawGlass(Graphics& g, bool second, const AnimatedColor& color, const Rectangle& r,
                             const CornerRadius& c, const QColor& border) {
    const Rectangle i = InnerRectangle(r);
    GraphicsPath path = CreateRoundedRectangle(i, c);
    FillGlassPath(g, path, second, color, i);
    DrawOutline(g, border, path);
}

const QString& GlassButtonPainter::LineSeparator() {
    static const QString sep = QStringLiteral("\r\n");
    return sep;
}

void GlassButtonPainter::AddGroupShape(const Rectangle& r, GraphicsPath& path, int radius, GroupAlignment a) {
    GlassDrawing::AddRoundedRectangle(r, path, GetGroupRadius(radius, a));
}

void GlassButtonPainter::AddGroupShapeOutline(const Rectangle& r, GraphicsPath& path, int radius, GroupAlignment a) {
    GlassDrawing::AddRoundedRectangle(r, path, GetGroupRadius(radius, a));
}

CornerRadius GlassButtonPainter::GetGroupRadius(int radius, GroupAlignment a) {
    CornerRadius c(radius);
    switch (a) {
    case GroupAlignment::Left:
        c.TopRight = c.BottomRight = 1;
        break;
    case GroupAlignment::Center:
        c = CornerRadius(1);
        break;
    case GroupAlignment::Right:
        c.TopLeft = c.BottomLeft = 1;
        break;
    case GroupAlignment::Top:
        c.BottomLeft = c.BottomRight = 1;
        break;
    case GroupAlignment::Bottom:
        c.TopLeft = c.TopRight = 1;
        break;
    case GroupAlignment::None:
        break;
    }
    return c;
}

QColor GlassButtonPainter::ContrastColor(const AnimatedColor& animated, const QColor& fore) {
    HslColor current(animated.Current());
    HslColor f(fore);
    if (current.Lightness() > 50) {
        f.SetBlue(1);
        f.SetSaturation(80);
    } else {
        f.SetBlue(99);
        f.SetSaturation(20);
    }
    return f.ToColor();
}

std::pair<QString, QString> GlassButtonPainter::SplitLines(const QString& text) {
    const int pos = text.indexOf(LineSeparator());
    if (pos < 0)
        return {text, QString()};
    // The second line begins right after the separator (never past the end).
    return {text.left(pos), text.mid(pos + LineSeparator().size())};
}

void GlassButtonPainter::DrawTitleAndText(Graphics& g, const QString& text, const QString& title, const QFont& font,
                                          ImageAlignment alignment, const QColor& fore, const AnimatedColor& animated,
                                          Point imageLocation, Size imageSize, Size buttonSize) {
    if (text.isEmpty())
        return;
    const auto measured = g.MeasureString(text, font);
    const int W = int(measured.Width);
    const int H = int(measured.Height);
    const int s = title.isEmpty() ? 0 : H / 2;
    const auto [first, second] = SplitLines(text);
    const QColor colour = ContrastColor(animated, fore);
    QFont bold = font;
    bold.setBold(true);
    const float F = float(font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75);
    const float x0 = float(imageLocation.X + imageSize.Width + 4);
    switch (alignment) {
    case ImageAlignment::Top:
        g.DrawString(text, font, colour, PointF(float((buttonSize.Width / 2 - W / 2) - 1),
                                                float(imageLocation.Y + imageSize.Height)));
        break;
    case ImageAlignment::Bottom:
        g.DrawString(text, font, colour, PointF(float((buttonSize.Width / 2 - W / 2) - 1),
                                                float(buttonSize.Height - imageSize.Height - H - 1)));
        break;
    case ImageAlignment::Left:
        if (!title.isEmpty()) {
            g.DrawString(title, bold, colour, PointF(x0, F / 2));
            g.DrawString(first, font, colour, PointF(x0, 2 * F + 1));
            g.DrawString(second, font, colour, PointF(x0, 3 * F + 4));
        } else {
            g.DrawString(first, font, colour, PointF(x0, float(buttonSize.Height / 2) - F + 1));
        }
        break;
    case ImageAlignment::Right:
        g.DrawString(title, bold, colour,
                     PointF(float(imageLocation.X), float(buttonSize.Height / 2) - F + 1 - float(s)));
        g.DrawString(text, font, colour,
                     PointF(float(imageLocation.X), float(s + buttonSize.Height / 2) - F + 1));
        break;
    case ImageAlignment::None:
        break;
    }
}

std::optional<std::array<Point, 3>> GlassButtonPainter::GetArrowPoints(ArrowDirection direction, int area,
                                                                       const Rectangle& r, int offset,
                                                                       ImageAlignment alignment) {
    const int w = r.Width, h = r.Height;
    if (direction == ArrowDirection::ToRight && alignment == ImageAlignment::Left) {
        const int x = w - area + 2 * offset;
        return std::array<Point, 3>{Point(x + 4, h / 2 - 4), Point(x + 8, h / 2), Point(x + 4, h / 2 + 4)};
    }
    if (direction == ArrowDirection::ToDown && alignment == ImageAlignment::Top)
        return std::array<Point, 3>{Point(w / 2 + 8 - offset, h - offset - 5), Point(w / 2 + 2 - offset, h - offset - 5),
                                    Point(w / 2 + 5 - offset, h - offset - 2)};
    if (direction == ArrowDirection::ToDown && alignment == ImageAlignment::Left)
        return std::array<Point, 3>{Point(r.Right() - 8 - offset, h / 2), Point(r.Right() - 2 - offset, h / 2),
                                    Point(r.Right() - 5 - offset, h / 2 + 2)};
    return std::nullopt;
}

void GlassButtonPainter::DrawArrow(Graphics& g, ArrowDirection direction, int area, const AnimatedColor& animated,
                                   const QColor& fore, int width, int height, int offset, ImageAlignment alignment) {
    const auto pts = GetArrowPoints(direction, area, Rectangle(0, 0, width, height), offset, alignment);
    if (!pts)
        return;
    std::vector<PointF> poly;
    for (const auto& p : *pts)
        poly.emplace_back(float(p.X), float(p.Y));
    g.FillPolygon(SolidBrush(ContrastColor(animated, fore)), poly);
}

namespace {

// The top-left arc, the top edge and the top-right arc of a rounded path.
void AddRoundedTop(GraphicsPath& p, float L, float T, float W, int k) {
    const float d = 2.0f * k;
    p.AddArc(L, T, d, d, 180, 90);
    p.AddLine(L + k, T, L + W - k, T);
    p.AddArc(L + W - d, T, d, d, 270, 90);
}

// The right side, the two bottom arcs with the bottom edge, and the left side.
void AddRoundedBottom(GraphicsPath& p, float L, float T, float W, float H, int k) {
    const float d = 2.0f * k;
    p.AddLine(L + W, T + k, L + W, T + H - k);
    p.AddArc(L + W - d, T + H - d, d, d, 0, 90);
    p.AddLine(L + W - k, T + H, L + k, T + H);
    p.AddArc(L, T + H - d, d, d, 90, 90);
    p.AddLine(L, T + H - k, L, T + k);
}

}  // namespace

GraphicsPath RoundedPaths::CreateRounded(const Rectangle& r, int k) {
    const float L = float(r.Left()), T = float(r.Top()), W = float(r.Width), H = float(r.Height);
    GraphicsPath p;
    AddRoundedTop(p, L, T, W, k);
    AddRoundedBottom(p, L, T, W, H, k);
    p.CloseFigure();
    return p;
}

GraphicsPath RoundedPaths::CreateTopRounded(const Rectangle& r, int k) {
    const float L = float(r.Left()), T = float(r.Top()), W = float(r.Width), H = float(r.Height);
    GraphicsPath p;
    AddRoundedTop(p, L, T, W, k);
    p.AddLine(L + W, T + k, L + W, T + H);
    p.AddLine(L + W, T + H, L, T + H);
    p.AddLine(L, T + H, L, T + k);
    p.CloseFigure();
    return p;
}

GraphicsPath RoundedPaths::CreateBottomRounded(const Rectangle& r, int k) {
    const float L = float(r.Left()), T = float(r.Top()), W = float(r.Width), H = float(r.Height);
    GraphicsPath p;
    p.AddLine(L + k, T, L + W - k, T);
    AddRoundedBottom(p, L, T, W, H, k);
    p.CloseFigure();
    return p;
}

void EtchedLine::Draw(Graphics& g, const Rectangle& r, const QColor& first, const QColor& second) {
    const float m = float(drawing::VerticalCentre(r));
    g.DrawLine(Pen(first), float(r.X), m, float(r.Right()), m);
    g.DrawLine(Pen(second), float(r.X), m + 1, float(r.Right()), m + 1);
}

}  // namespace karvolin::windows::forms
