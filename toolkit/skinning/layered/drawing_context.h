#pragma once
// Off-screen drawing helpers of the skin code: a memory surface, a picture
// laid over a window, mode scopes, the five-piece stretch and alpha copies,
// and small rectangle and word helpers.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

// An off-screen surface of Width x Height; empty (no Hdc) until both are
// positive and after Dispose.
class MemoryDC {
public:
    MemoryDC() = default;
    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);
    // The surface to draw on, or none.
    QImage* Hdc() { return image_ ? &*image_ : nullptr; }
    const QImage* Hdc() const { return image_ ? &*image_ : nullptr; }
    // Takes the image's size and content.
    void LoadImage(const QImage& image);
    void Dispose() { image_.reset(); }

private:
    void Rebuild();
    int width_ = 0;
    int height_ = 0;
    std::optional<QImage> image_;
};

// A picture of the whole window to draw into; Dispose lays it over the
// window and repaints it (drawing happens in the window's paint events only).
class WindowDC {
public:
    explicit WindowDC(QWidget* window);
    ~WindowDC() { Dispose(); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    QWidget* Window() const { return window_.data(); }
    QImage* Hdc() { return image_ ? &*image_ : nullptr; }
    void Dispose();
    // The picture last laid over the window (null when none).
    static QImage PictureOver(const QWidget* window);

private:
    QPointer<QWidget> window_;
    std::optional<QImage> image_;
};

class SmoothingModeScope {
public:
    SmoothingModeScope(Graphics& g, drawing::SmoothingMode mode) : g_(g), saved_(g.GetSmoothingMode()) {
        g.SetSmoothingMode(mode);
    }
    ~SmoothingModeScope() { g_.SetSmoothingMode(saved_); }
    SmoothingModeScope(const SmoothingModeScope&) = delete;
    SmoothingModeScope& operator=(const SmoothingModeScope&) = delete;

private:
    Graphics& g_;
    drawing::SmoothingMode saved_;
};

enum class StretchModeEnum { STRETCH_ANDSCANS = 1, STRETCH_ORSCANS = 2, STRETCH_DELETESCANS = 3, STRETCH_HALFTONE = 4 };

// Halftone stretching samples smoothly; the other modes take the nearest pixel.
class StretchModeScope {
public:
    StretchModeScope(QPainter& p, StretchModeEnum mode);
    ~StretchModeScope() { p_.setRenderHint(QPainter::SmoothPixmapTransform, saved_); }
    StretchModeScope(const StretchModeScope&) = delete;
    StretchModeScope& operator=(const StretchModeScope&) = delete;

private:
    QPainter& p_;
    bool saved_;
};

// The five pieces that stretch a source rectangle to a destination with
// border b kept: both side columns at full height, top and bottom rows
// between them, the centre.
struct BlitPiece {
    Rectangle dest;
    Rectangle source;
};
std::array<BlitPiece, 5> FivePieces(const Rectangle& source, const Rectangle& dest, int border);

// Copies source onto dest in five pieces; pieces without area are skipped.
class StretchBlitter {
public:
    StretchBlitter(const QImage& source, QPainter& dest, const Rectangle& sourceRect, const Rectangle& destRect,
                   int border, StretchModeEnum mode);
};

// The same pieces blended at a constant alpha; the source's own alpha is not used.
class AlphaBlitter {
public:
    AlphaBlitter(const QImage& source, QPainter& dest, const Rectangle& sourceRect, const Rectangle& destRect,
                 int border, std::uint8_t alpha);
};

struct RectangleHelpers {
    static Rectangle ExtendUp(Rectangle r, int n);
    static Rectangle TopHalf(Size s);
    static Rectangle LeftHalf(Size s);
    static Rectangle LeftHalf(const Rectangle& r);
    // Frame i of n frames side by side (or stacked); empty for n <= 0.
    static Rectangle HorizontalFrame(const Rectangle& r, int index, int count);
    static Rectangle HorizontalFrame(Size s, int index, int count);
    static Rectangle VerticalFrame(const Rectangle& r, int index, int count);
    static Rectangle VerticalFrame(Size s, int index, int count);
};

struct WordHelpers {
    static std::uint32_t HighWord(std::uint32_t value) { return (value >> 16) & 0xFFFF; }
    static std::uint32_t LowWord(std::uint32_t value) { return value & 0xFFFF; }
    static std::uint32_t MakeLong(std::uint32_t low, std::uint32_t high) { return (high << 16) | (low & 0xFFFF); }
    static std::intptr_t MakeLParam(std::uint32_t low, std::uint32_t high) {
        return static_cast<std::intptr_t>(static_cast<std::int32_t>(MakeLong(low, high)));
    }
    static int SignedHighWord(std::uint32_t value) { return static_cast<std::int16_t>(HighWord(value)); }
    static int SignedLowWord(std::uint32_t value) { return static_cast<std::int16_t>(LowWord(value)); }
};

}  // namespace karvolin::windows::forms
