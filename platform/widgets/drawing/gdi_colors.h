// Colours as the drawing code names them. The platform's named colours are
// the web (SVG) colours, which differ from Qt's enum colours (Qt::gray is
// 160,160,164, the named Gray is 128,128,128), so they are spelled out here.
// An empty colour is an invalid QColor; it paints as fully transparent.
#pragma once

#include <QColor>

namespace pellumo::platform::drawing {

// The empty colour ("no colour set").
inline QColor EmptyColor() { return QColor(); }
inline bool IsEmpty(const QColor& c) { return !c.isValid(); }
// What a colour paints as: empty becomes transparent black.
inline QColor Paintable(const QColor& c) { return c.isValid() ? c : QColor(0, 0, 0, 0); }
inline QColor FromArgb(int a, int r, int g, int b) { return QColor(r, g, b, a); }
// The colour with its alpha replaced (empty counts as transparent black).
QColor FromArgb(int alpha, const QColor& base);
// Channels clamped to 0..255.
QColor FromArgbClamped(int a, int r, int g, int b);

namespace Colors {
inline QColor Transparent() { return QColor(255, 255, 255, 0); }
inline QColor Black() { return QColor(0, 0, 0); }
inline QColor White() { return QColor(255, 255, 255); }
inline QColor WhiteSmoke() { return QColor(245, 245, 245); }
inline QColor Gray() { return QColor(128, 128, 128); }
inline QColor DarkGray() { return QColor(169, 169, 169); }
inline QColor LightGray() { return QColor(211, 211, 211); }
inline QColor Silver() { return QColor(192, 192, 192); }
inline QColor Blue() { return QColor(0, 0, 255); }
inline QColor Red() { return QColor(255, 0, 0); }
inline QColor Green() { return QColor(0, 128, 0); }
inline QColor Yellow() { return QColor(255, 255, 0); }
inline QColor Orange() { return QColor(255, 165, 0); }
inline QColor Navy() { return QColor(0, 0, 128); }
inline QColor SteelBlue() { return QColor(70, 130, 180); }
inline QColor LightBlue() { return QColor(173, 216, 230); }
inline QColor CornflowerBlue() { return QColor(100, 149, 237); }
// Any other web colour by name ("whitesmoke"); empty when unknown.
QColor Named(const char* name);
}  // namespace Colors

}  // namespace pellumo::platform::drawing
