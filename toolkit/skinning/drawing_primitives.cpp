#include "toolkit/skinning/drawing_primitives.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace karvolin::windows::forms {

using drawing::HorizontalAlignment;
using drawing::StringAlignment;
using drawing::VerticalAlignment;

GraphicsPath GradientColorTable::RoundedOutlinePath(float x, float y, float w, float h, float d) {
    const float e = float(RoundHalfEven(d / 2.0));
    GraphicsPath p;
    p.AddArc(x, y, d, d, 180, 90);
    p.StartFigure();
    p.AddArc(x + w - d, y, d, d, 270, 90);
    p.StartFigure();
    p.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    p.StartFigure();
    p.AddArc(x, y + h - d, d, d, 90, 90);
    p.StartFigure();
    p.AddLine(x + e, y, x + w - e, y);
    p.StartFigure();
    p.AddLine(x + w, y + e, x + w, y + h - e);
    p.StartFigure();
    p.AddLine(x + e, y + h, x + w - e, y + h);
    p.StartFigure();
    p.AddLine(x, y + e, x, y + h - e);
    return p;
}

void GradientColorTable::DrawRoundedOutline(Graphics& g, float x, float y, float w, float h, float d,
                                            const QColor& color) {
    g.DrawPath(Pen(color), RoundedOutlinePath(x, y, w, h, d));
}

TextEffect::TextEffect()
    : Text(QStringLiteral("Shadow text")),
      Font(QStringLiteral("Arial"), 10, QFont::Bold),
      textColor_(drawing::Colors::Blue()),
      textBrush_(drawing::Colors::Blue()),
      shadowColor_(drawing::Colors::Black()),
      shadowBrush_(drawing::Colors::Black()) {
    SetTextAlign(ContentAlignment::MiddleCenter);
}

void TextEffect::SetTextColor(const QColor& c) {
    textColor_ = c;
    textBrush_ = c;
}

void TextEffect::SetShadowColor(const QColor& c) {
    shadowColor_ = c;
    shadowBrush_ = drawing::FromArgb(shadowAlpha_, c);
}

void TextEffect::SetShadowAlpha(int a) {
    shadowAlpha_ = a;
    shadowBrush_ = drawing::FromArgb(a, shadowColor_);
}

void TextEffect::SetTextAlign(ContentAlignment a) {
    textAlign_ = a;
    format_ = drawing::ToStringFormat(a);
}

std::optional<Size> TextEffect::ShadowBitmapSize(const Rectangle& r, float blur) {
    // A blur that is not a positive divisor has no shadow bitmap.
    if (!(blur > 0) || !std::isfinite(blur))
        return std::nullopt;
    const int w = RoundHalfEven(r.Width / double(blur));
    const int h = RoundHalfEven(r.Height / double(blur));
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return Size(w, h);
}

void TextEffect::Draw(Graphics& g, const Rectangle& rect) {
    Rectangle r = rect;
    const float B = ShadowBlur;
    const PointF O = Offset;
    const drawing::Padding P = Padding;
    if (auto bitmapSize = ShadowBitmapSize(r, B)) {
        QImage bitmap(bitmapSize->toQSize(), QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        {
            QPainter bp(&bitmap);
            Graphics bg(bp);
            bg.SetTextRenderingHint(drawing::TextRenderingHint::AntiAliasGridFit);
            bp.setWorldTransform(QTransform(1.0 / B, 0, 0, 1.0 / B, O.X, O.Y));
            const RectangleF textRect(0, 0, float(RoundHalfEven(r.Width - O.X * B - P.Horizontal())),
                                      float(RoundHalfEven(r.Height - O.Y * B) - P.Vertical()));
            bg.DrawString(Text, Font, shadowBrush_, textRect, format_);
        }
        r.Offset(P.Left, P.Top);
        const auto savedInterpolation = g.GetInterpolationMode();
        g.SetInterpolationMode(drawing::InterpolationMode::HighQualityBicubic);
        g.SetTextRenderingHint(drawing::TextRenderingHint::AntiAliasGridFit);
        g.DrawImage(bitmap, r);
        g.SetInterpolationMode(savedInterpolation);
    } else {
        // Without a shadow the text still sits where it would have.
        r.Offset(P.Left, P.Top);
    }
    const float b = B > 0 && std::isfinite(B) ? B : 0;
    r.Width = RoundHalfEven(r.Width - O.X * b - P.Horizontal());
    r.Height = RoundHalfEven(r.Height - O.Y * b - P.Vertical());
    g.DrawString(Text, Font, textBrush_, r, format_);
}

void TextEffect::Draw(Graphics& g, const Rectangle& r, const QString& text) {
    Text = text;
    Draw(g, r);
}

void TextEffect::Draw(Graphics& g, const Rectangle& r, const QString& text, float blur, PointF offset) {
    Text = text;
    ShadowBlur = blur;
    Offset = offset;
    Draw(g, r);
}

Padding ImageLayout::FitPadding(const RectangleF& r, const Padding& in) {
    Padding p(std::max(0, in.Left), std::max(0, in.Top), std::max(0, in.Right), std::max(0, in.Bottom));
    auto fit = [](int& a, int& b, float extent) {
        const int room = std::max(0, int(std::floor(extent)));
        const long long sum = (long long)a + b;
        if (sum <= room)
            return;
        a = int((long long)room * a / sum);
        b = room - a;
    };
    fit(p.Left, p.Right, r.Width);
    fit(p.Top, p.Bottom, r.Height);
    return p;
}

RectangleF ImageLayout::GetSlice(const RectangleF& r, const Padding& padding, ContentAlignment a) {
    const Padding P = FitPadding(r, padding);
    const float L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom();
    const float cw = r.Width - P.Horizontal(), ch = r.Height - P.Vertical();
    switch (a) {
    case ContentAlignment::TopLeft:
        return {L, T, float(P.Left), float(P.Top)};
    case ContentAlignment::TopCenter:
        return {L + P.Left, T, cw, float(P.Top)};
    case ContentAlignment::TopRight:
        return {R - P.Right, T, float(P.Right), float(P.Top)};
    case ContentAlignment::MiddleLeft:
        return {L, T + P.Top, float(P.Left), ch};
    case ContentAlignment::MiddleCenter:
        return {L + P.Left, T + P.Top, cw, ch};
    case ContentAlignment::MiddleRight:
        return {R - P.Right, T + P.Top, float(P.Right), ch};
    case ContentAlignment::BottomLeft:
        return {L, B - P.Bottom, float(P.Left), float(P.Bottom)};
    case ContentAlignment::BottomCenter:
        return {L + P.Left, B - P.Bottom, cw, float(P.Bottom)};
    case ContentAlignment::BottomRight:
        return {R - P.Right, B - P.Bottom, float(P.Right), float(P.Bottom)};
    }
    throw std::invalid_argument("not a content alignment");
}

void ImageLayout::DrawSlice(Graphics& g, const QImage& image, const RectangleF& dest, const RectangleF& src,
                            const Padding& p, ContentAlignment a) {
    g.DrawImage(image, GetSlice(dest, p, a), GetSlice(src, p, a));
}

void ImageLayout::DrawNineSlice(Graphics& g, const QImage& image, Size destination, const Padding& p) {
    DrawNineSlice(g, image, RectangleF(0, 0, float(destination.Width), float(destination.Height)), p);
}

void ImageLayout::DrawNineSlice(Graphics& g, const QImage& image, const RectangleF& dest, const Padding& p,
                                std::optional<float> opacity) {
    DrawNineSlice(g, image, dest, RectangleF(0, 0, float(image.width()), float(image.height())), p, opacity);
}

void ImageLayout::DrawNineSlice(Graphics& g, const QImage& image, const RectangleF& dest, const RectangleF& src,
                                const Padding& p, std::optional<float> opacity) {
    if (image.isNull() || dest.HasNoArea() || src.HasNoArea())
        return;
    static constexpr ContentAlignment order[] = {
        ContentAlignment::TopLeft,  ContentAlignment::MiddleLeft,   ContentAlignment::BottomLeft,
        ContentAlignment::TopCenter, ContentAlignment::MiddleCenter, ContentAlignment::BottomCenter,
        ContentAlignment::TopRight, ContentAlignment::MiddleRight,  ContentAlignment::BottomRight,
    };
    for (ContentAlignment a : order) {
        const RectangleF d = GetSlice(dest, p, a);
        const RectangleF s = GetSlice(src, p, a);
        if (d.HasNoArea() || s.HasNoArea())
            continue;
        if (opacity)
            g.DrawImage(image, d.Round(), s, *opacity);
        else
            g.DrawImage(image, d, s);
    }
}

int ImageLayout::AlignX(HorizontalAlignment a, const Rectangle& r, int size) {
    switch (a) {
    case HorizontalAlignment::Left:
        return r.Left();
    case HorizontalAlignment::Right:
        return r.Right() - size;
    default:
        return r.Left() + (r.Width - size) / 2;
    }
}

int ImageLayout::AlignY(VerticalAlignment a, const Rectangle& r, int size) {
    switch (a) {
    case VerticalAlignment::Top:
        return r.Top();
    case VerticalAlignment::Bottom:
        return r.Bottom() - size;
    default:
        return r.Top() + (r.Height - size) / 2;
    }
}

int TextFormatHelper::GetHorizontalFlags(ContentAlignment a) {
    if (!drawing::IsContentAlignment(a))
        return drawing::TextFormatDefault;
    switch (drawing::HorizontalOf(a)) {
    case HorizontalAlignment::Center:
        return drawing::HorizontalCenter;
    case HorizontalAlignment::Right:
        return drawing::Right;
    default:
        return drawing::TextFormatDefault;
    }
}

int TextFormatHelper::GetVerticalFlags(ContentAlignment a) {
    if (!drawing::IsContentAlignment(a))
        return drawing::TextFormatDefault;
    switch (drawing::VerticalOf(a)) {
    case VerticalAlignment::Center:
        return drawing::VerticalCenter;
    case VerticalAlignment::Bottom:
        return drawing::Bottom;
    default:
        return drawing::TextFormatDefault;
    }
}

int TextFormatHelper::GetFormatFlags(ContentAlignment a) { return GetHorizontalFlags(a) | GetVerticalFlags(a); }

ClipScope::ClipScope(Graphics& g, const GraphicsPath& path) : g_(g), hadClip_(g.HasClip()), saved_(g.ClipPath()) {
    g.SetClip(path, drawing::CombineMode::Intersect);
}

ClipScope::ClipScope(Graphics& g, const QRegion& region) : g_(g), hadClip_(g.HasClip()), saved_(g.ClipPath()) {
    g.SetClip(region, drawing::CombineMode::Intersect);
}

ClipScope::~ClipScope() { g_.SetClipPath(saved_, hadClip_); }

void VisualStyleRenderer::DrawBackground(Graphics& g, const Rectangle& r) const {
    if (r.HasNoArea())
        return;
    QStyle* style = QApplication::style();
    if (!style)
        return;
    QStyleOption opt;
    opt.rect = r.toQRect();
    opt.state = QStyle::State_Enabled;
    switch (element_.kind) {
    case VisualStyleElement::Kind::CheckBoxMixed:
        opt.state |= QStyle::State_NoChange;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &g.painter());
        break;
    case VisualStyleElement::Kind::CheckBoxChecked:
        opt.state |= QStyle::State_On;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &g.painter());
        break;
    case VisualStyleElement::Kind::CheckBoxUnchecked:
        opt.state |= QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &g.painter());
        break;
    case VisualStyleElement::Kind::GlyphOpened:
        opt.state |= QStyle::State_Children | QStyle::State_Open;
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, &g.painter());
        break;
    case VisualStyleElement::Kind::GlyphClosed:
        opt.state |= QStyle::State_Children;
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, &g.painter());
        break;
    }
}

VisualStyleElement VisualStyleElements::GetCheckBoxElement(std::optional<bool> value) {
    if (!value)
        return {VisualStyleElement::Kind::CheckBoxMixed};
    return {*value ? VisualStyleElement::Kind::CheckBoxChecked : VisualStyleElement::Kind::CheckBoxUnchecked};
}

std::shared_ptr<VisualStyleRenderer> VisualStyleElements::GetCheckBoxRenderer(std::optional<bool> value) {
    return std::make_shared<VisualStyleRenderer>(GetCheckBoxElement(value));
}

VisualStyleElement VisualStyleElements::GetGlyphElement(bool open) {
    return {open ? VisualStyleElement::Kind::GlyphOpened : VisualStyleElement::Kind::GlyphClosed};
}

}  // namespace karvolin::windows::forms
