#pragma once
// Skins the standard controls inside one window and, when started, the
// window's own frame. Add finds every child of a kind and hooks a skinner
// to it (a second Add replaces the first skinner); the bitmaps of one Add
// are shared by its skinners and live until the last of them lets go.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>

#include "toolkit/skinning/controls/control_type.h"
#include "toolkit/skinning/frame/skinning_manager.h"

class QWidget;

namespace pellumo::platform {
class Form;
}

namespace karvolin::windows::forms {

class SkinButtonPainter;
class SkinningManager;

class SkinChildManager : public QObject {
    Q_OBJECT
public:
    explicit SkinChildManager(QWidget* control, QObject* parent = nullptr);
    ~SkinChildManager() override;

    QWidget* Control() const { return control_.data(); }
    bool Focused() const { return focused_; }

    // Window-frame bitmaps: borders (the first half of each is drawn) and
    // caption buttons of three frames (normal, hot, pressed).
    QImage TopBorder, LeftBorder, RightBorder, BottomBorder;
    QImage MinimizeButton, MaximizeButton, RestoreButton, CloseButton;

    bool ShowTabToolTips = false;
    // A tab control's bitmap goes to the buttons, combo, progress and
    // up-down boxes on its pages as well.
    bool SkinTabPageControls = false;

    // Button kinds, combo box, progress bar, up-down, tab control.
    void Add(ControlType kind, const QImage& skin);
    // Track bar.
    void Add(ControlType kind, const QImage& thumb, const QImage& track);
    // Stand-alone scroll bars of one orientation.
    void Add(ControlType kind, const QImage& track, const QImage& arrow, const QImage& thumb, Qt::Orientation orientation);
    // Tree views and list boxes.
    void Add(ControlType kind, const QImage& hzTrack, const QImage& hzArrow, const QImage& hzThumb, const QImage& vtTrack,
             const QImage& vtArrow, const QImage& vtThumb);
    // List views.
    void Add(ControlType kind, const QImage& header, const QImage& hzTrack, const QImage& hzArrow, const QImage& hzThumb,
             const QImage& vtTrack, const QImage& vtArrow, const QImage& vtThumb);

    // Every skinner of the kind (scroll bars stay until Dispose).
    void Remove(ControlType kind);
    // The skinner of one control.
    void Remove(QWidget* control);

    // Checks the frame bitmaps and lays out the frame.
    void BuildFrame();
    // Draws the window's frame from the frame bitmaps.
    void Start();
    bool Started() const { return frameManager_ != nullptr; }
    bool Maximized() const { return maximized_; }
    // Maximizes onto the work area of the window's screen, or back.
    void ToggleMaximize();
    // The caption buttons (window coordinates) for a window width.
    QRect CloseRect(int width) const;
    QRect MaximizeRect(int width) const;
    QRect MinimizeRect(int width) const;

    // The skinner hooked to a control (a QObject of the kind's class), or none.
    QObject* SkinnerOf(const QWidget* control) const;
    SkinButtonPainter* ButtonPainter() const { return buttons_.get(); }
    int SkinnerCount(ControlType kind) const;

    void Dispose();
    bool IsDisposed() const { return disposed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QWidget*> Matching(ControlType kind) const;
    void Attach(ControlType kind, QWidget* child, std::unique_ptr<QObject> skinner);
    void AttachSingle(ControlType kind, QWidget* child, const std::shared_ptr<const QImage>& bitmap);
    void SkinPages(QWidget* tabs, const std::shared_ptr<const QImage>& bitmap);
    void Drop(ControlType kind, QWidget* child);
    void EnsureButtons();

    QPointer<QWidget> control_;
    bool focused_ = false;
    bool disposed_ = false;
    bool built_ = false;
    bool maximized_ = false;
    bool formGone_ = false;
    QRect restore_;
    std::unique_ptr<SkinButtonPainter> buttons_;
    std::map<ControlType, std::map<QWidget*, std::unique_ptr<QObject>>> skinners_;
    QPointer<SkinningManager> frameManager_;
};

}  // namespace karvolin::windows::forms
