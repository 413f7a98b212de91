// The toolkit's resource table: preset button texts, the table-size caption,
// drag cursors and the small bitmaps of several controls. The images are
// painted here on first use and kept.
#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

namespace karvolin::windows::forms {

class Resources {
public:
    static QString OK();
    static QString Cancel();
    static QString Close();
    static QString TableSizeFormat();  // "{0} x {1} Table"

    static const QCursor& Copy();
    static const QCursor& Move();
    static const QCursor& No();

    static const QImage& palette();
    static const QImage& TableSizeDropDown_16();
    static const QImage& ZoomTrackBar_Minus();
    static const QImage& ZoomTrackBar_Minus_Hot();
    static const QImage& ZoomTrackBar_Plus();
    static const QImage& ZoomTrackBar_Plus_Hot();
    static const QImage& ZoomTrackBar_Thumb();
    static const QImage& ZoomTrackBar_Thumb_Hot();
};

}  // namespace karvolin::windows::forms
