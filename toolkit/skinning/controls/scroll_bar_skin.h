#pragma once
// Skinned scroll bars. The bars keep their behaviour: a skin style on each
// QScrollBar draws track, arrows and thumb from skin images and answers the
// part rectangles, so what is drawn is what is clicked. A scroll area's two
// bars share one style; the corner box between them is the area's corner
// widget, present only while both bars show.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "toolkit/skinning/controls/control_native_window.h"
#include "toolkit/skinning/controls/skin_bitmap.h"
#include "toolkit/skinning/controls/skin_rules.h"

class QAbstractScrollArea;
class QScrollBar;
class QStyleOptionSlider;
class QTreeView;

namespace karvolin::windows::forms {

class ColumnHeaderPainter;

// The images of one orientation: track (1 frame), arrows (7 frames
// horizontal: left, right and the corner box; 6 vertical), thumb (3).
struct ScrollBarImages {
    SkinBitmap track, arrow, thumb;
};

// Arrow length and bar thickness (the desktop's default, at 96 dpi).
inline constexpr int kScrollArrow = 17;

class ScrollBarSkinStyle : public SkinStyle {
    Q_OBJECT
public:
    // minThumb: the shortest thumb (0: as the range gives).
    ScrollBarSkinStyle(ScrollBarImages horizontal, ScrollBarImages vertical, int minThumb);
    // The thumb span of a bar along its length.
    ThumbSpan Span(const QStyleOptionSlider& opt) const;
    // Where the pointer is on that bar.
    ScrollBarHit HitOf(const QScrollBar* bar) const;
    void Release();

    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override;

private:
    const ScrollBarImages& ImagesOf(Qt::Orientation o) const { return o == Qt::Horizontal ? h_ : v_; }
    ScrollBarImages h_, v_;
    int minThumb_;
};

// The box between a scroll area's bars: frame 6 of the horizontal arrows.
class ScrollCornerBox : public QWidget {
    Q_OBJECT
public:
    ScrollCornerBox(SkinBitmap arrows, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SkinBitmap arrows_;
};

// Skins the two bars of a scroll area (tree views, list boxes, list views).
class SkinScrollBarWindow : public ControlNativeWindow {
    Q_OBJECT
public:
    // Throws std::invalid_argument for a missing area or image.
    SkinScrollBarWindow(QAbstractScrollArea* area, SkinBitmap hztrack, SkinBitmap hzarrow, SkinBitmap hzthumb,
                        SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb);
    ~SkinScrollBarWindow() override;
    ScrollBarSkinStyle* Style() const { return style_.get(); }
    ScrollCornerBox* Corner() const { return corner_.data(); }
    bool Hover() const { return hover_; }
    int BarRepaints() const { return barRepaints_; }
    // Shows the corner box when both bars show.
    void SyncCorner();
    void Dispose() override;

protected:
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    void RepaintBars();
    QPointer<QAbstractScrollArea> area_;
    std::unique_ptr<ScrollBarSkinStyle> style_;
    QPointer<ScrollCornerBox> corner_;
    QPointer<QWidget> previousCorner_;
    bool cornerSet_ = false;
    bool hover_ = false;
    int barRepaints_ = 0;
};

// Skins one stand-alone bar with one track, arrow and thumb image.
class ScrollBarSkinWindow : public ControlNativeWindow {
    Q_OBJECT
public:
    ScrollBarSkinWindow(QScrollBar* bar, Qt::Orientation orientation, SkinBitmap thumb, SkinBitmap track,
                        SkinBitmap arrow);
    ~ScrollBarSkinWindow() override;
    ScrollBarSkinStyle* Style() const { return style_.get(); }
    Qt::Orientation Orientation() const { return orientation_; }
    void Dispose() override;

protected:
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    Qt::Orientation orientation_;
    std::unique_ptr<ScrollBarSkinStyle> style_;
};

// Tree views: the scroll-bar skinner over the six images.
class ScrollBarAttachment : public QObject {
    Q_OBJECT
public:
    ScrollBarAttachment(QAbstractScrollArea* tree, SkinBitmap hztrack, SkinBitmap hzarrow, SkinBitmap hzthumb,
                        SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb);
    ~ScrollBarAttachment() override;
    SkinScrollBarWindow* Bars() const { return bars_.get(); }
    void Dispose();

protected:
    std::unique_ptr<SkinScrollBarWindow> bars_;
};

// List boxes: the same.
class ScrollBarSkinAttachment : public ScrollBarAttachment {
    Q_OBJECT
public:
    using ScrollBarAttachment::ScrollBarAttachment;
};

// List views: the header painter (when the view shows a header) and the bars.
class ListViewSkin : public QObject {
    Q_OBJECT
public:
    ListViewSkin(QTreeView* view, SkinBitmap header, SkinBitmap hztrack, SkinBitmap hzarrow, SkinBitmap hzthumb,
                 SkinBitmap vttrack, SkinBitmap vtarrow, SkinBitmap vtthumb);
    ~ListViewSkin() override;
    ColumnHeaderPainter* Header() const { return header_.get(); }
    SkinScrollBarWindow* Bars() const { return bars_.get(); }
    void Dispose();

private:
    std::unique_ptr<ColumnHeaderPainter> header_;
    std::unique_ptr<SkinScrollBarWindow> bars_;
};

}  // namespace karvolin::windows::forms
