#include "platform/widgets/drawing/gdi_colors.h"

#include <QString>
#include <algorithm>

namespace pellumo::platform::drawing {

QColor FromArgb(int alpha, const QColor& base) {
    QColor c = Paintable(base);
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QColor FromArgbClamped(int a, int r, int g, int b) {
    auto k = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(k(r), k(g), k(b), k(a));
}

QColor Colors::Named(const char* name) {
    QColor c = QColor::fromString(QString::fromLatin1(name));
    return c.isValid() ? c : QColor();
}

}  // namespace pellumo::platform::drawing
