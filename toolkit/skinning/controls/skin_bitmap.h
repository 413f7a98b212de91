#pragma once
// Skin bitmaps as the control skinners hold them: one image shared by every
// skinner made in one Add, alive until the last of them lets go, and the
// few ways a frame of it is drawn.
#include <QImage>
#include <QRect>

#include <memory>

class QPainter;

namespace karvolin::windows::forms {

using SkinBitmap = std::shared_ptr<const QImage>;

// A shared copy of the image; none for a null image.
SkinBitmap ShareBitmap(const QImage& image);

// Frame `index` of `count` side by side, stretched over dest; nothing when
// the image has no such frame.
void DrawFrameStretched(QPainter& p, const QImage& image, int index, int count, const QRect& dest, bool smooth = true);
// The same frame in five pieces with a border kept (sides, top and bottom
// rows, centre); pieces without area are left out.
void DrawFrameBordered(QPainter& p, const QImage& image, int index, int count, const QRect& dest, int border);
// Nine-slice: corners copied, edges and centre stretched.
void DrawFrameNineSlice(QPainter& p, const QImage& image, int index, int count, const QRect& dest, int margin);
// The image with the key colour (255, 0, 255) made transparent.
QImage KeyedImage(const QImage& image);

}  // namespace karvolin::windows::forms
