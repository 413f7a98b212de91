#include "toolkit/skinning/layered/drawing_context.h"

#include <QEvent>
#include <QVariant>

namespace karvolin::windows::forms {

// --- MemoryDC ----------------------------------------------------------

void MemoryDC::SetWidth(int value) {
    if (value == width_)
        return;
    width_ = value;
    Rebuild();
}

void MemoryDC::SetHeight(int value) {
    if (value == height_)
        return;
    height_ = value;
    Rebuild();
}

void MemoryDC::Rebuild() {
    image_.reset();
    if (width_ <= 0 || height_ <= 0)
        return;
    QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;  // too large: stays empty rather than half built
    image_ = std::move(image);
}

void MemoryDC::LoadImage(const QImage& image) {
    if (image_)
        Dispose();
    width_ = height_ = 0;
    SetWidth(image.width());
    SetHeight(image.height());
    if (image_)
        *image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// --- WindowDC ----------------------------------------------------------

namespace {
const char kPictureProperty[] = "karvolinWindowPicture";

// Paints a window's laid-over picture after the window has painted itself.
class PictureOverlay : public QObject {
public:
    explicit PictureOverlay(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    static void Ensure(QWidget* window) {
        if (window->findChild<PictureOverlay*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
            new PictureOverlay(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || busy_)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        busy_ = true;
        static_cast<QObject*>(window)->event(event);
        busy_ = false;
        const QImage picture = WindowDC::PictureOver(window);
        if (!picture.isNull()) {
            QPainter p(window);
            p.drawImage(0, 0, picture);
        }
        return true;
    }

private:
    bool busy_ = false;
};
}  // namespace

WindowDC::WindowDC(QWidget* window) : window_(window) {
    if (window == nullptr || window->width() <= 0 || window->height() <= 0)
        return;
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image_ = std::move(image);
}

void WindowDC::Dispose() {
    if (!image_)
        return;
    if (QWidget* window = window_.data()) {
        PictureOverlay::Ensure(window);
        window->setProperty(kPictureProperty, *image_);
        window->update();
    }
    image_.reset();
    window_.clear();
}

QImage WindowDC::PictureOver(const QWidget* window) {
    return window != nullptr ? window->property(kPictureProperty).value<QImage>() : QImage();
}

// --- scopes and blitters -----------------------------------------------

StretchModeScope::StretchModeScope(QPainter& p, StretchModeEnum mode)
    : p_(p), saved_(p.testRenderHint(QPainter::SmoothPixmapTransform)) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, mode == StretchModeEnum::STRETCH_HALFTONE);
}

std::array<BlitPiece, 5> FivePieces(const Rectangle& s, const Rectangle& d, int b) {
    return {{
        {{d.Left(), d.Top(), b, d.Height}, {s.Left(), s.Top(), b, s.Height}},
        {{d.Right() - b, d.Top(), b, d.Height}, {s.Right() - b, s.Top(), b, s.Height}},
        {{d.Left() + b, d.Top(), d.Width - 2 * b, b}, {s.Left() + b, s.Top(), s.Width - 2 * b, b}},
        {{d.Left() + b, d.Bottom() - b, d.Width - 2 * b, b}, {s.Left() + b, s.Bottom() - b, s.Width - 2 * b, b}},
        {{d.Left() + b, d.Top() + b, d.Width - 2 * b, d.Height - 2 * b},
         {s.Left() + b, s.Top() + b, s.Width - 2 * b, s.Height - 2 * b}},
    }};
}

namespace {
// A piece with no area on either side is left out: a negative size would
// otherwise mirror it.
void DrawPieces(const QImage& source, QPainter& dest, const Rectangle& s, const Rectangle& d, int border) {
    for (const BlitPiece& piece : FivePieces(s, d, border)) {
        if (piece.dest.HasNoArea() || piece.source.HasNoArea())
            continue;
        dest.drawImage(piece.dest.toQRect(), source, piece.source.toQRect());
    }
}
}  // namespace

StretchBlitter::StretchBlitter(const QImage& source, QPainter& dest, const Rectangle& sourceRect,
                               const Rectangle& destRect, int border, StretchModeEnum mode) {
    StretchModeScope scope(dest, mode);
    const QPainter::CompositionMode saved = dest.compositionMode();
    dest.setCompositionMode(QPainter::CompositionMode_Source);
    DrawPieces(source, dest, sourceRect, destRect, border);
    dest.setCompositionMode(saved);
}

AlphaBlitter::AlphaBlitter(const QImage& source, QPainter& dest, const Rectangle& sourceRect,
                           const Rectangle& destRect, int border, std::uint8_t alpha) {
    const qreal saved = dest.opacity();
    dest.setOpacity(alpha / 255.0);
    DrawPieces(source.convertToFormat(QImage::Format_RGB32), dest, sourceRect, destRect, border);
    dest.setOpacity(saved);
}

// --- RectangleHelpers --------------------------------------------------

Rectangle RectangleHelpers::ExtendUp(Rectangle r, int n) {
    r.Y -= n;
    r.Height += n;
    return r;
}

Rectangle RectangleHelpers::TopHalf(Size s) { return {0, 0, s.Width, s.Height / 2}; }
Rectangle RectangleHelpers::LeftHalf(Size s) { return {0, 0, s.Width / 2, s.Height}; }
Rectangle RectangleHelpers::LeftHalf(const Rectangle& r) { return {r.X, r.Y, r.Width / 2, r.Height}; }

Rectangle RectangleHelpers::HorizontalFrame(const Rectangle& r, int index, int count) {
    if (count <= 0)
        return {};
    const int fw = r.Width / count;
    return {index * fw, 0, fw, r.Height};
}

Rectangle RectangleHelpers::HorizontalFrame(Size s, int index, int count) {
    return HorizontalFrame(Rectangle(0, 0, s.Width, s.Height), index, count);
}

Rectangle RectangleHelpers::VerticalFrame(const Rectangle& r, int index, int count) {
    if (count <= 0)
        return {};
    const int fh = r.Height / count;
    return {0, index * fh, r.Width, fh};
}

Rectangle RectangleHelpers::VerticalFrame(Size s, int index, int count) {
    return VerticalFrame(Rectangle(0, 0, s.Width, s.Height), index, count);
}

}  // namespace karvolin::windows::forms
