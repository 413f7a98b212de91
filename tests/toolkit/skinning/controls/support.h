#pragma once
// Colour-coded skin bitmaps and pixel probes for the control skinner tests.
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace skin_test {

// A button class of its own, as the toolkit's dialog buttons are.
class OwnButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

// Frames side by side, each one solid colour.
inline QImage Coded(const std::vector<QColor>& frames, int frameWidth, int height) {
    QImage image(frameWidth * int(frames.size()), height, QImage::Format_ARGB32);
    for (int i = 0; i < int(frames.size()); ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                image.setPixelColor(i * frameWidth + x, y, frames[i]);
    return image;
}

// n clearly different colours.
inline std::vector<QColor> Palette(int n) {
    std::vector<QColor> out;
    for (int i = 0; i < n; ++i)
        out.push_back(QColor::fromHsv((i * 360 / n) % 360, 255, 120 + (i % 3) * 60));
    return out;
}

inline QImage Shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Whether two colours are the same within a little rounding.
inline bool Near(const QColor& a, const QColor& b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace skin_test
