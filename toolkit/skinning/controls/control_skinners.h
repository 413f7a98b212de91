#pragma once
// The skinners of single controls: track bar, up-down box, combo box,
// progress bar and column header, each a hook on its control with a style
// that draws the control's parts from skin bitmaps, and the hover-glow
// window that fades a bitmap in over what lies beneath it.
#include <QImage>
#include <QWidget>

#include "toolkit/skinning/controls/control_native_window.h"
#include "toolkit/skinning/controls/skin_bitmap.h"

class QComboBox;
class QHeaderView;
class QProgressBar;
class QSlider;
class QAbstractSpinBox;

namespace karvolin::windows::forms {

// A hook with one style of its own, set on the control on construction.
class StyledSkinner : public ControlNativeWindow {
    Q_OBJECT
public:
    ~StyledSkinner() override;
    QStyle* SkinStyleObject() const { return style_.get(); }

protected:
    StyledSkinner() = default;
    void Attach(QWidget* control, std::unique_ptr<QStyle> style);
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QStyle> style_;
};

// Thumb bitmap of 4 frames (normal, disabled, pressed or focused, hot),
// track bitmap stretched over the channel.
class TrackBarPainter : public StyledSkinner {
    Q_OBJECT
public:
    TrackBarPainter(QSlider* slider, SkinBitmap thumb, SkinBitmap track);
    ~TrackBarPainter() override;
    int ThumbFrame() const;
    const SkinBitmap& Thumb() const { return thumb_; }
    const SkinBitmap& Track() const { return track_; }
    void Dispose() override;

private:
    class Style;
    QSlider* slider_;
    SkinBitmap thumb_, track_;
};

// 2 x 2 frames: left column normal, right pressed; up above, down below.
class UpDownButtonPainter : public StyledSkinner {
    Q_OBJECT
public:
    UpDownButtonPainter(QAbstractSpinBox* box, SkinBitmap bitmap);
    ~UpDownButtonPainter() override;
    void Dispose() override;

private:
    class Style;
    QAbstractSpinBox* box_;
    SkinBitmap bitmap_;
};

// 4 button frames: normal, dropped down, hot or focused, disabled.
class ComboBoxSkinWindow : public StyledSkinner {
    Q_OBJECT
public:
    ComboBoxSkinWindow(QComboBox* combo, SkinBitmap bitmap);
    ~ComboBoxSkinWindow() override;
    bool Hot() const { return hot_; }
    int ButtonFrame() const;
    void Dispose() override;

protected:
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    class Style;
    QComboBox* combo_;
    SkinBitmap bitmap_;
    bool hot_ = false;
};

// A bar bitmap stretched over the filled part of a pre-rendered track.
class ProgressBarSkinWindow : public StyledSkinner {
    Q_OBJECT
public:
    ProgressBarSkinWindow(QProgressBar* bar, SkinBitmap bitmap);
    ~ProgressBarSkinWindow() override;
    // The track for the bar's present size (rendered again after a resize).
    const QImage& Track();
    int TrackRenders() const { return trackRenders_; }
    void Dispose() override;

private:
    class Style;
    void RenderTrack();
    QProgressBar* bar_;
    SkinBitmap bitmap_;
    QImage track_;
    int trackRenders_ = 0;
};

// 3 frames: normal, hot, pressed.
class ColumnHeaderPainter : public StyledSkinner {
    Q_OBJECT
public:
    ColumnHeaderPainter(QHeaderView* header, SkinBitmap bitmap);
    ~ColumnHeaderPainter() override;
    // Frame of a section by the pointer and the button.
    int SectionFrame(int logicalIndex) const;
    void Dispose() override;

private:
    class Style;
    QHeaderView* header_;
    SkinBitmap bitmap_;
};

// Fades a bitmap in over a picture of what lies beneath it while the
// pointer moves over it (steps of 9 every 300 ms), out when it leaves.
class HotTrackWindow : public QWidget {
    Q_OBJECT
public:
    explicit HotTrackWindow(QImage bitmap, QWidget* parent = nullptr);
    int Fade() const { return fade_; }
    // One step of the fade timer.
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Capture();
    QImage bitmap_;
    QPixmap beneath_;
    int fade_ = 0;
    bool in_ = false;
    int timer_ = 0;
};

}  // namespace karvolin::windows::forms
