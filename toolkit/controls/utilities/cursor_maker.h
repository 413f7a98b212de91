#pragma once
// Cursors made from bitmaps.

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <optional>

namespace karvolin::windows::forms {

class CursorMaker {
public:
    // The canvas is 2*max(w-x, x) by 2*max(h-y, y) for the hot point (x, y),
    // transparent, with the bitmap placed so that the hot point is its centre;
    // the cursor's hot spot is that centre.
    static QCursor Generate(const QImage& bitmap, const QPoint& hotPoint);
    static QCursor Generate(const QImage& bitmap) { return Generate(bitmap, QPoint(0, 0)); }
    static QCursor Generate(const QImage& bitmap, Qt::Alignment alignment);
    // The canvas Generate uses (exposed for callers that draw on it).
    static QImage Canvas(const QImage& bitmap, const QPoint& hotPoint);
    // A cursor from an image file; none when it cannot be read.
    static std::optional<QCursor> LoadFromFile(const QString& path);
};

}  // namespace karvolin::windows::forms
