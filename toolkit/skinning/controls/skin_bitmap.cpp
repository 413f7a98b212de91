#include "toolkit/skinning/controls/skin_bitmap.h"

#include <QPainter>

#include "toolkit/skinning/controls/skin_rules.h"
#include "toolkit/skinning/layered/drawing_context.h"

namespace karvolin::windows::forms {

SkinBitmap ShareBitmap(const QImage& image) {
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(image);
}

void DrawFrameStretched(QPainter& p, const QImage& image, int index, int count, const QRect& dest, bool smooth) {
    const QRect source = FrameOf(image.size(), index, count);
    if (source.isEmpty() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const bool saved = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p.drawImage(dest, image, source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, saved);
}

void DrawFrameBordered(QPainter& p, const QImage& image, int index, int count, const QRect& dest, int border) {
    const QRect s = FrameOf(image.size(), index, count);
    if (s.isEmpty() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const int b = std::min({border, s.width() / 2, s.height() / 2});
    StretchBlitter(image, p, Rectangle(s.x(), s.y(), s.width(), s.height()),
                   Rectangle(dest.x(), dest.y(), dest.width(), dest.height()), b, StretchModeEnum::STRETCH_HALFTONE);
}

void DrawFrameNineSlice(QPainter& p, const QImage& image, int index, int count, const QRect& dest, int margin) {
    const QRect s = FrameOf(image.size(), index, count);
    if (s.isEmpty() || dest.width() <= 0 || dest.height() <= 0)
        return;
    const int m = std::min({margin, s.width() / 2, s.height() / 2, dest.width() / 2, dest.height() / 2});
    const int sx[4] = {s.left(), s.left() + m, s.left() + s.width() - m, s.left() + s.width()};
    const int sy[4] = {s.top(), s.top() + m, s.top() + s.height() - m, s.top() + s.height()};
    const int dx[4] = {dest.left(), dest.left() + m, dest.left() + dest.width() - m, dest.left() + dest.width()};
    const int dy[4] = {dest.top(), dest.top() + m, dest.top() + dest.height() - m, dest.top() + dest.height()};
    StretchModeScope scope(p, StretchModeEnum::STRETCH_HALFTONE);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect from(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const QRect to(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            if (from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0)
                p.drawImage(to, image, from);
        }
    }
}

QImage KeyedImage(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(255, 0, 255);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[x] = 0;
    }
    return out;
}

}  // namespace karvolin::windows::forms
