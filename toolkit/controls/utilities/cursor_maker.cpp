#include "toolkit/controls/utilities/cursor_maker.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace karvolin::windows::forms {

QImage CursorMaker::Canvas(const QImage& bitmap, const QPoint& hot) {
    const int w = 2 * std::max(bitmap.width() - hot.x(), hot.x());
    const int h = 2 * std::max(bitmap.height() - hot.y(), hot.y());
    QImage canvas(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage(QPoint(w / 2 - hot.x(), h / 2 - hot.y()), bitmap);
    return canvas;
}

QCursor CursorMaker::Generate(const QImage& bitmap, const QPoint& hotPoint) {
    const QImage canvas = Canvas(bitmap, hotPoint);
    return QCursor(QPixmap::fromImage(canvas), canvas.width() / 2, canvas.height() / 2);
}

QCursor CursorMaker::Generate(const QImage& bitmap, Qt::Alignment a) {
    const int w = bitmap.width(), h = bitmap.height();
    int x = 0, y = 0;
    if (a & Qt::AlignRight)
        x = w;
    else if (a & Qt::AlignHCenter)
        x = w / 2;
    if (a & Qt::AlignBottom)
        y = h;
    else if (a & Qt::AlignVCenter)
        y = h / 2;
    return Generate(bitmap, QPoint(x, y));
}

std::optional<QCursor> CursorMaker::LoadFromFile(const QString& path) {
    QPixmap pixmap;
    if (!pixmap.load(path))
        return std::nullopt;
    return QCursor(pixmap);
}

}  // namespace karvolin::windows::forms
