#pragma once
// The frame a skin draws around a form. The form turns frameless and its
// contents margins become the border and caption, so its client is
// contentsRect() and its layouts stay as they are. The frame paints after
// the form from a picture redrawn only when the size or a state changes,
// hit-tests its caption, runs its caption buttons and moves and sizes the
// window (through the window manager, or by itself when there is none).
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/skinning/frame/caption_button_model.h"
#include "toolkit/skinning/frame/form_metrics.h"
#include "toolkit/skinning/frame/frame_hit_test.h"
#include "toolkit/skinning/skins/skin.h"

class QMouseEvent;

namespace karvolin::windows::forms {

class SkinningManager;

class SkinnedFormFrame : public QObject {
    Q_OBJECT
public:
    // Attaches to the form at once; the frame lives as the form's child.
    SkinnedFormFrame(Form* form, SkinningManager* manager);
    ~SkinnedFormFrame() override;

    bool Enabled = true;
    bool ShowCaption = true;
    bool ShowIcon = true;
    bool ShowCaptionButtons = true;
    // Replaces the border size the style gives.
    std::optional<Size> BorderSizeOverride;
    // Replaces the caption height the style gives.
    std::optional<int> CaptionHeightOverride;
    // Places a caption button for a window size instead of the row at the right.
    std::function<Rectangle(HitTest code, Size window)> ButtonPlacement;
    // Runs instead of the frame's own maximize and restore.
    std::function<void()> MaximizeToggle;

    // Redraws the whole frame when skinning is active.
    void UpdateFrame();
    // Applies the switches above after they changed.
    void Refresh();

    bool SkinningActive() const;
    Form* GetForm() const { return form_.data(); }
    SkinningManager* Manager() const { return manager_.data(); }
    // The manager lets go: the frame keeps the skin it last had.
    void ReleaseManager();

    Size FrameBorderSize() const;
    // The border actually kept around the client: none at the sides and
    // bottom while maximized.
    Size EffectiveBorderSize() const;
    QMargins FrameMargins() const;
    const std::vector<CaptionButtonModel*>& Buttons() const { return buttons_; }
    CaptionButtonModel* ButtonWith(HitTest code) const;
    bool IsActive() const { return active_; }
    void SetActive(bool active);
    // The frame's answer for a screen point (none on the sizing border).
    std::optional<HitTest> HitTestAt(Point screenPoint) const;
    // The last drawn frame picture (window coordinates), null when none.
    const QImage& FramePicture() const { return buffer_; }
    int RedrawCount() const { return redraws_; }
    // Draws the frame picture now; false when the skin did not paint.
    bool RedrawBuffer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<SkinBase> Skin();
    void Apply();
    void Unapply();
    void CreateButtons();
    void LayoutButtons();
    void ApplyRegion();
    void RepaintFrame(bool now);
    QRegion FrameRegion() const;
    FrameLayout Layout() const;
    int CaptionHeight() const;

    bool MouseMove(QMouseEvent* e);
    bool MousePress(QMouseEvent* e);
    bool MouseRelease(QMouseEvent* e);
    bool MouseDoubleClick(QMouseEvent* e);
    void Leave();
    void Act(HitTest code);
    void ToggleMaximized();
    void Maximize();
    void Restore();
    void UpdateCursor(const QPoint& local);

    QPointer<Form> form_;
    QPointer<SkinningManager> manager_;
    std::shared_ptr<SkinBase> lastSkin_;
    std::vector<CaptionButtonModel*> buttons_;
    bool buttonsCreated_ = false;
    CaptionButtonModel* pressed_ = nullptr;
    CaptionButtonModel* hovered_ = nullptr;
    bool active_ = false;
    bool applied_ = false;
    bool painted_ = false;
    QMargins savedMargins_;
    QImage buffer_;
    int redraws_ = 0;
    bool repaintQueued_ = false;

    enum class Drag { None, PendingMove, Move, Resize };
    Drag drag_ = Drag::None;
    Qt::Edges dragEdges_;
    QPoint pressGlobal_;
    QRect startGeometry_;
    QRect normalGeometry_;
    bool cursorSet_ = false;
};

}  // namespace karvolin::windows::forms
