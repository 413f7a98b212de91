#include "platform/widgets/drawing/drawing_helpers.h"

#include <algorithm>
#include <cmath>

namespace pellumo::platform::drawing {

bool EmptyRectangleTest(const Rectangle& r) { return r.HasNoArea(); }

Rectangle PlaceBySizeMode(Size size, const Rectangle& r, ImageSizeMode mode) {
    auto centred = [&r](int w, int h) { return Rectangle(r.X + (r.Width - w) / 2, r.Y + (r.Height - h) / 2, w, h); };
    auto zoomed = [&]() {
        if (size.Width <= 0 || size.Height <= 0 || r.Width <= 0 || r.Height <= 0)
            return Rectangle(r.X, r.Y, 0, 0);
        // Compare aspects in 64-bit integers to avoid both overflow and division by zero.
        const long long lw = r.Width, lh = r.Height;
        int w, h;
        if (lw * size.Height <= lh * size.Width) {
            w = r.Width;
            h = int(lw * size.Height / size.Width);
        } else {
            h = r.Height;
            w = int(lh * size.Width / size.Height);
        }
        return centred(w, h);
    };
    switch (mode) {
    case ImageSizeMode::Normal:
        return Rectangle(r.Location(), size);
    case ImageSizeMode::Stretch:
        return r;
    case ImageSizeMode::Center:
        return centred(size.Width, size.Height);
    case ImageSizeMode::Zoom:
        return zoomed();
    case ImageSizeMode::ScaleDown:
        if (size.Width <= r.Width && size.Height <= r.Height)
            return centred(size.Width, size.Height);
        return zoomed();
    }
    return r;
}

Rectangle AlignRectangle(Size size, const Rectangle& r, ContentAlignment a) {
    int x = r.X, y = r.Y;
    switch (HorizontalOf(a)) {
    case HorizontalAlignment::Left:
        break;
    case HorizontalAlignment::Center:
        x = r.X + (r.Width - size.Width) / 2;
        break;
    case HorizontalAlignment::Right:
        x = r.Right() - size.Width;
        break;
    }
    switch (VerticalOf(a)) {
    case VerticalAlignment::Top:
        break;
    case VerticalAlignment::Center:
        y = r.Y + (r.Height - size.Height) / 2;
        break;
    case VerticalAlignment::Bottom:
        y = r.Bottom() - size.Height;
        break;
    }
    return Rectangle(x, y, size.Width, size.Height);
}

int VerticalCentre(const Rectangle& r) { return r.Y + r.Height / 2; }

StringFormat ToStringFormat(ContentAlignment a) {
    StringFormat f;
    f.Alignment = HorizontalOf(a) == HorizontalAlignment::Left     ? StringAlignment::Near
                  : HorizontalOf(a) == HorizontalAlignment::Center ? StringAlignment::Center
                                                                   : StringAlignment::Far;
    f.LineAlignment = VerticalOf(a) == VerticalAlignment::Top      ? StringAlignment::Near
                      : VerticalOf(a) == VerticalAlignment::Center ? StringAlignment::Center
                                                                   : StringAlignment::Far;
    return f;
}

HslColor::HslColor(const QColor& c) : rgb_(Paintable(c)) { fromRgb(); }

void HslColor::fromRgb() {
    const double r = rgb_.red() / 255.0, g = rgb_.green() / 255.0, b = rgb_.blue() / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    const double d = mx - mn;
    if (d > 0) {
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = std::fmod((g - b) / d + 6, 6);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
    }
    h_ = h;
    s_ = s * 100;
    l_ = l * 100;
}

void HslColor::toRgb() {
    const double s = std::clamp(s_, 0.0, 100.0) / 100, l = std::clamp(l_, 0.0, 100.0) / 100;
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double hp = std::fmod(std::fmod(h_, 360) + 360, 360) / 60;
    const double x = c * (1 - std::abs(std::fmod(hp, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const double m = l - c / 2;
    auto k = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    rgb_ = QColor(k(r), k(g), k(b), rgb_.alpha());
}

void HslColor::SetHue(double h) { h_ = h; toRgb(); }
void HslColor::SetSaturation(double s) { s_ = std::clamp(s, 0.0, 100.0); toRgb(); }
void HslColor::SetLightness(double l) { l_ = std::clamp(l, 0.0, 100.0); toRgb(); }
void HslColor::SetBlue(int b) {
    rgb_.setBlue(std::clamp(b, 0, 255));
    fromRgb();
}
void HslColor::Adjust(int amount) { SetLightness(IsDark() ? l_ + amount : l_ - amount); }

bool AnimatedColor::StepTowards(const QColor& target, int amount) {
    const QColor t = Paintable(target);
    const int step = std::max(1, amount);
    auto move = [step](int from, int to) {
        if (from < to)
            return std::min(to, from + step);
        return std::max(to, from - step);
    };
    current_ = QColor(move(current_.red(), t.red()), move(current_.green(), t.green()),
                      move(current_.blue(), t.blue()), move(current_.alpha(), t.alpha()));
    return current_ == t;
}

QColor AnimatedColor::Add(const QColor& c, int a, int r, int g, int b) {
    const QColor p = Paintable(c);
    return FromArgbClamped(p.alpha() + a, p.red() + r, p.green() + g, p.blue() + b);
}

void DrawText(Graphics& g, const QString& text, const QFont& font, const Rectangle& r, const QColor& fore,
              const QColor& back, int flags) {
    if (r.HasNoArea())
        return;
    if (!IsEmpty(back) && back.alpha() > 0)
        g.FillRectangle(back, r);
    if (text.isEmpty())
        return;
    StringFormat f;
    f.Alignment = (flags & HorizontalCenter) ? StringAlignment::Center
                  : (flags & Right)          ? StringAlignment::Far
                                             : StringAlignment::Near;
    f.LineAlignment = (flags & VerticalCenter) ? StringAlignment::Center
                      : (flags & Bottom)       ? StringAlignment::Far
                                               : StringAlignment::Near;
    f.NoWrap = !(flags & WordBreak);
    QString shown = text;
    if (flags & EndEllipsis)
        shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, r.Width);
    if (!(flags & NoPrefix))
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    g.DrawString(shown, font, fore, r, f);
}

}  // namespace pellumo::platform::drawing
