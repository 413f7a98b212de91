/*
 * Paints the bitmaps of the built-in window skins in code: caption, border, button backgrounds and
 * button glyphs. PaintSkinBitmap takes the style's palette and hands it to the painter that
 * matches the entry name. Each painter starts from a transparent image and lays fills over one
 * another; a fill replaces what was there, so the order of the calls is part of the picture.
 * Caption, border and button frames lie side by side while glyph frames are stacked, and whoever
 * cuts the frames out must use the same sizes and direction.
 */
#include "toolkit/skinning/skins/skin_artwork.h"

#include <QPainter>

#include <algorithm>

namespace karvolin::windows::forms {

namespace {

struct Pair {
    QColor top, bottom;
};

// PaletteOf fills this by position, so the fields and its braces must change together. Swapping
// two neighbours of the same type, such as light and inner, would still compile. In the
// two-element arrays the index is also the frame number used by Caption and Border.
struct Palette {
    Pair caption[2];    // active, inactive
    QColor outline[2];  // outermost line
    QColor light[2];    // highlight inside the outline
    QColor inner[2];    // line along the client area
    QColor border[2];   // border fill
    Pair hot, pressed;
    QColor hotLine, pressedLine;
    QColor glyph[5];  // normal, hot, pressed, inactive window, disabled
};

Palette PaletteOf(Office2007Style style) {
    const Pair hot{{255, 248, 215}, {255, 213, 105}};
    const Pair pressed{{252, 196, 128}, {246, 146, 62}};
    const QColor hotLine(221, 179, 86), pressedLine(176, 116, 56);
    switch (style) {
    case Office2007Style::ObsidianBlack:
        return {{{{104, 104, 104}, {48, 48, 48}}, {{124, 124, 124}, {84, 84, 84}}},
                {{18, 18, 18}, {52, 52, 52}},
                {{146, 146, 146}, {150, 150, 150}},
                {{36, 36, 36}, {66, 66, 66}},
                {{66, 66, 66}, {94, 94, 94}},
                hot, pressed, hotLine, pressedLine,
                {{232, 232, 232}, {24, 24, 24}, {12, 12, 12}, {168, 168, 168}, {112, 112, 112}}};
    case Office2007Style::Silver:
        return {{{{246, 247, 249}, {204, 209, 219}}, {{247, 247, 247}, {226, 226, 229}}},
                {{104, 110, 122}, {160, 160, 166}},
                {{255, 255, 255}, {255, 255, 255}},
                {{158, 164, 176}, {196, 196, 200}},
                {{206, 211, 220}, {228, 228, 231}},
                hot, pressed, hotLine, pressedLine,
                {{58, 60, 70}, {30, 30, 40}, {20, 20, 26}, {150, 150, 156}, {196, 196, 202}}};
    case Office2007Style::Office2010Blue:
        return {{{{224, 234, 247}, {206, 220, 238}}, {{240, 244, 249}, {227, 234, 243}}},
                {{128, 158, 198}, {170, 184, 204}},
                {{246, 250, 255}, {252, 253, 255}},
                {{168, 192, 222}, {204, 214, 228}},
                {{206, 220, 238}, {227, 234, 243}},
                hot, pressed, hotLine, pressedLine,
                {{58, 80, 112}, {30, 45, 70}, {20, 30, 50}, {150, 160, 176}, {196, 206, 222}}};
    // Shares the default branch, so a style value without a case of its own is painted in these
    // blues.
    case Office2007Style::LunaBlue:
    default:
        return {{{{228, 240, 255}, {186, 214, 250}}, {{236, 241, 247}, {214, 223, 235}}},
                {{58, 90, 132}, {146, 160, 182}},
                {{246, 251, 255}, {252, 253, 255}},
                {{138, 176, 226}, {190, 202, 220}},
                {{191, 219, 255}, {215, 224, 236}},
                hot, pressed, hotLine, pressedLine,
                {{48, 70, 102}, {30, 45, 70}, {20, 30, 50}, {140, 150, 166}, {190, 200, 216}}};
    }
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Fill(QImage& image, int x, int y, int w, int h, const QColor& c) {
    // Clips to the whole image, not to one frame. A box that is too wide would run into the
    // neighbouring frame, so callers keep x and w inside their own frame.
    for (int yy = std::max(0, y); yy < std::min(image.height(), y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(image.width(), x + w); ++xx)
            image.setPixelColor(xx, yy, c);
}

// Rows from top to bottom colour in the box, a lighter upper half.
void Gloss(QImage& image, int x, int y, int w, int h, const Pair& p) {
    const QColor mid = Mix(p.top, p.bottom, 0.45);
    for (int row = 0; row < h; ++row) {
        // A single row would divide by zero, so it takes the top colour.
        const double t = h > 1 ? double(row) / (h - 1) : 0;
        // The two halves do not meet, which makes the glossy edge. With 28 rows, row 13 (t = 0.48)
        // is about 43% of the way from top to bottom colour, and row 14 (t = 0.52) jumps to about
        // 73%.
        const QColor c = t < 0.5 ? Mix(p.top, mid, t * 2) : Mix(Mix(mid, p.bottom, 0.5), p.bottom, (t - 0.5) * 2);
        Fill(image, x, y + row, w, 1, c);
    }
}

// Rounds the corners of a frame picture to the window's shape: rows from
// the outer edge lose their cut pixels and the outline follows the curve.
void RoundCorners(QImage& image, int x0, int w, bool top, bool bottom, const QColor& outline) {
    for (int row = 0; row < 5; ++row) {
        const int cut = BuiltInSkin::CornerCut(row);
        if (cut <= 0)
            continue;
        const int next = BuiltInSkin::CornerCut(row + 1);
        // -1 stands for an edge that is not rounded and is skipped below; the bottom edge counts
        // its rows upwards from the last one.
        for (int y : {top ? row : -1, bottom ? image.height() - 1 - row : -1}) {
            if (y < 0)
                continue;
            // Writing transparent erases the pixels already painted, so this has to run after the
            // frame's fills and lines. With a cut of 5 and a next cut of 3, columns 0 to 4 are
            // cleared and 5 and 6 get the outline, mirrored on the right. When two rows have the
            // same cut, one outline pixel is still drawn so that the curve has no gap.
            Fill(image, x0, y, cut, 1, Qt::transparent);
            Fill(image, x0 + w - cut, y, cut, 1, Qt::transparent);
            // The outline steps from this row's cut to the next row's.
            Fill(image, x0 + cut, y, std::max(1, cut - next), 1, outline);
            Fill(image, x0 + w - cut - std::max(1, cut - next), y, std::max(1, cut - next), 1, outline);
        }
    }
}

QImage Caption(const Palette& p) {
    QImage image = Blank(30, 30);
    for (int f = 0; f < 2; ++f) {
        const int x0 = f * 15;
        // The gradient ends at row 27, row 28 repeats its bottom colour and row 29 is the line
        // towards the client area. The outline and highlight go over these, and the corners are
        // cut last.
        Gloss(image, x0, 0, 15, 28, p.caption[f]);
        Fill(image, x0, 28, 15, 1, p.caption[f].bottom);
        Fill(image, x0, 29, 15, 1, p.inner[f]);
        Fill(image, x0, 0, 15, 1, p.outline[f]);
        Fill(image, x0 + 1, 1, 13, 1, p.light[f]);
        Fill(image, x0, 0, 1, 30, p.outline[f]);
        Fill(image, x0 + 14, 0, 1, 30, p.outline[f]);
        Fill(image, x0 + 1, 1, 1, 29, p.light[f]);
        Fill(image, x0 + 13, 1, 1, 29, p.light[f]);
        RoundCorners(image, x0, 15, true, false, p.outline[f]);
    }
    return image;
}

QImage Border(const Palette& p) {
    QImage image = Blank(40, 11);
    for (int f = 0; f < 2; ++f) {
        const int x0 = f * 20;
        // From the outside in, a side shows outline, highlight, fill and inner line in columns 0
        // to 3, mirrored in 16 to 19; the bottom does the same in rows 10 up to 7. There is no
        // line along the top, where only the upper corners stay square.
        Fill(image, x0, 0, 20, 11, p.border[f]);
        Fill(image, x0 + 3, 0, 1, 8, p.inner[f]);
        Fill(image, x0 + 16, 0, 1, 8, p.inner[f]);
        Fill(image, x0 + 3, 7, 14, 1, p.inner[f]);
        Fill(image, x0 + 1, 0, 1, 10, p.light[f]);
        Fill(image, x0 + 18, 0, 1, 10, p.light[f]);
        Fill(image, x0 + 1, 9, 18, 1, p.light[f]);
        Fill(image, x0, 0, 1, 11, p.outline[f]);
        Fill(image, x0 + 19, 0, 1, 11, p.outline[f]);
        Fill(image, x0, 10, 20, 1, p.outline[f]);
        RoundCorners(image, x0, 20, false, true, p.outline[f]);
    }
    return image;
}

QImage CaptionButton(const Palette& p) {
    QImage image = Blank(40, 20);
    // Only two frames exist here, 0 for hot and 1 for pressed, unlike the glyphs, where hot is 1
    // and pressed is 2.
    const Pair fills[2] = {p.hot, p.pressed};
    const QColor lines[2] = {p.hotLine, p.pressedLine};
    for (int f = 0; f < 2; ++f) {
        const int x0 = f * 20;
        Gloss(image, x0 + 1, 1, 18, 18, fills[f]);
        // The four lines stop one pixel short of each corner, which leaves the corner pixels
        // transparent and the button slightly rounded.
        Fill(image, x0 + 1, 0, 18, 1, lines[f]);
        Fill(image, x0 + 1, 19, 18, 1, lines[f]);
        Fill(image, x0, 1, 1, 18, lines[f]);
        Fill(image, x0 + 19, 1, 1, 18, lines[f]);
    }
    return image;
}

enum class Glyph { Close, Maximize, Minimize, Restore };

// A window outline whose upper line is `top` pixels thick, like a title bar; the inside is left as
// it was.
void Box(QImage& image, int x, int y, int w, int h, int top, const QColor& c) {
    Fill(image, x, y, w, top, c);
    Fill(image, x, y + h - 1, w, 1, c);
    Fill(image, x, y, 1, h, c);
    Fill(image, x + w - 1, y, 1, h, c);
}

// Five glyphs stacked, one per state tint.
QImage Glyphs(const Palette& p, Glyph glyph, bool small) {
    const int w = small ? 7 : 11, h = small ? 7 : 9;
    QImage image = Blank(w, h * 5);
    for (int s = 0; s < 5; ++s) {
        const QColor c = p.glyph[s];
        const int y = s * h;
        switch (glyph) {
        case Glyph::Close: {
            // Two diagonals across a square, two pixels thick when large.
            const int side = small ? 5 : 7, x0 = small ? 1 : 2, y0 = small ? 1 : 1;
            // Small, the strokes start in columns 1 and 5 of row 1 and cross in column 3 of row 3.
            for (int i = 0; i < side; ++i) {
                Fill(image, x0 + i, y + y0 + i, small ? 1 : 2, 1, c);
                Fill(image, x0 + side - 1 - i - (small ? 0 : 1), y + y0 + i, small ? 1 : 2, 1, c);
            }
            break;
        }
        case Glyph::Maximize:
            if (small)
                Box(image, 0, y, 7, 7, 2, c);
            else
                Box(image, 1, y, 9, 9, 2, c);
            break;
        case Glyph::Minimize:
            if (small)
                Fill(image, 1, y + 5, 5, 2, c);
            else
                Fill(image, 2, y + 6, 7, 2, c);
            break;
        case Glyph::Restore:
            if (small) {
                // The back window's upper line is one pixel here, so row 1 stays free between it
                // and the front window that starts in row 2.
                Box(image, 2, y, 5, 5, 1, c);
                Fill(image, 0, y + 2, 5, 5, Qt::transparent);
                Box(image, 0, y + 2, 5, 5, 2, c);
            } else {
                Box(image, 3, y, 7, 6, 2, c);
                // Clears the front window's area first, or the lines of the back window would show
                // through it.
                Fill(image, 1, y + 3, 7, 6, Qt::transparent);
                Box(image, 1, y + 3, 7, 6, 2, c);
            }
            break;
        }
    }
    return image;
}

}  // namespace

QImage PaintSkinBitmap(Office2007Style style, const QString& name) {
    const Palette p = PaletteOf(style);
    if (name == QLatin1String("FormCaption"))
        return Caption(p);
    if (name == QLatin1String("FormBorder"))
        return Border(p);
    if (name == QLatin1String("FormCaptionButton"))
        return CaptionButton(p);
    // The suffix is five characters long, hence chopped(5). The three frame bitmaps were compared
    // with their full names before, so a name such as FormCaptionSmall matches nothing and gives a
    // null image.
    const bool small = name.endsWith(QLatin1String("Small"));
    const QString base = small ? name.chopped(5) : name;
    if (base == QLatin1String("CloseIcon"))
        return Glyphs(p, Glyph::Close, small);
    if (base == QLatin1String("MaximizeIcon"))
        return Glyphs(p, Glyph::Maximize, small);
    if (base == QLatin1String("MinimizeIcon"))
        return Glyphs(p, Glyph::Minimize, small);
    if (base == QLatin1String("RestoreIcon"))
        return Glyphs(p, Glyph::Restore, small);
    return {};
}

}  // namespace karvolin::windows::forms
