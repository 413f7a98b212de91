// Small helpers of the tool strip tests: a sentinel image, a graphics over
// it, and strip and item records.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

#include "toolkit/skinning/toolstrips/tool_strip_render_args.h"

namespace striptest {

using namespace karvolin::windows::forms;

inline const QColor kSentinel(255, 0, 255);

inline QImage Sentinel(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(kSentinel);
    return img;
}

// Runs a drawing on the image through a graphics, as a strip step runs.
inline void Paint(QImage& img, const std::function<void(Graphics&)>& draw) {
    QPainter p(&img);
    Graphics g(p);
    draw(g);
}

inline QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

inline ToolStripInfo Strip(ToolStripKind kind, int w, int h) {
    ToolStripInfo s;
    s.Kind = kind;
    s.StripSize = Size(w, h);
    return s;
}

inline ToolStripItemInfo Item(ToolStripItemKind kind, int w, int h) {
    ToolStripItemInfo i;
    i.Kind = kind;
    i.ItemSize = Size(w, h);
    i.ForeColor = Qt::black;
    return i;
}

}  // namespace striptest
