// Shortening a text to the width of a control with a "..." marker.
#pragma once

#include <QString>

class QWidget;

namespace karvolin::windows::forms {

// Where a text is cut. The two low bits choose the place (End keeps the
// start, Start keeps the end, Middle keeps both ends); Path keeps a path's
// root and file name whole; Word moves the cut to word boundaries.
enum class EllipsisFormat : int { None = 0, End = 1, Start = 2, Middle = 3, Path = 4, Word = 8 };

constexpr EllipsisFormat operator|(EllipsisFormat a, EllipsisFormat b) { return EllipsisFormat(int(a) | int(b)); }
constexpr bool HasEllipsisBit(EllipsisFormat f, EllipsisFormat bit) { return (int(f) & int(bit)) != 0; }

class Ellipsis {
public:
    static const QString Marker;  // "..."

    // text shortened to fit control's width (measured with its font). A
    // missing control is an argument error (ArgumentNullError "ctrl").
    static QString Compact(const QString& text, const QWidget* ctrl, EllipsisFormat options);
};

}  // namespace karvolin::windows::forms
