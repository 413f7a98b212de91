#include "toolkit/skinning/controls/skin_child_manager.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

#include <stdexcept>

#include "platform/widgets/forms/form.h"
#include "toolkit/skinning/controls/button_painter.h"
#include "toolkit/skinning/controls/control_input_state.h"
#include "toolkit/skinning/controls/control_skinners.h"
#include "toolkit/skinning/controls/scroll_bar_skin.h"
#include "toolkit/skinning/controls/skin_rules.h"
#include "toolkit/skinning/controls/tab_skin.h"
#include "toolkit/skinning/frame/skinning_manager.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;
using ::pellumo::platform::IsSizableStyle;

namespace {

bool IsButtonKind(ControlType k) {
    return k == ControlType::Button || k == ControlType::CheckBox || k == ControlType::RadioButton;
}

void RequireImage(const QImage& image) {
    if (image.isNull())
        throw std::invalid_argument("A skin bitmap for these controls is missing");
}

// The frame drawn from the manager's eight bitmaps: the first half of each
// border stretched along its side, the caption buttons in three states.
class ChildFrameSkin : public SkinBase {
public:
    explicit ChildFrameSkin(SkinChildManager* owner) : owner_(owner) {}

    void SetRegion(Form* form, Size) override { form->clearMask(); }

    bool PaintNonClient(Form*, SkinCaptionBar& caption) override {
        if (!owner_)
            return false;
        const SkinChildManager& m = *owner_;
        QPainter& p = caption.GetGraphics()->painter();
        const Rectangle b = caption.Bounds();
        const int w = b.Width, h = b.Height;
        const int l = m.LeftBorder.width() / 2, r = m.RightBorder.width() / 2;
        const int t = m.TopBorder.height() / 2, bottom = m.BottomBorder.height() / 2;
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        auto strip = [&](const QRect& to, const QImage& image, const QRect& from) {
            if (to.width() > 0 && to.height() > 0 && from.width() > 0 && from.height() > 0)
                p.drawImage(to, image, from);
        };
        strip(QRect(0, 0, l, h), m.LeftBorder, QRect(0, 0, l, m.LeftBorder.height()));
        strip(QRect(w - r, 0, r, h), m.RightBorder, QRect(0, 0, r, m.RightBorder.height()));
        strip(QRect(l, 0, w - l - r, t), m.TopBorder, QRect(0, 0, m.TopBorder.width(), t));
        strip(QRect(l, h - bottom, w - l - r, bottom), m.BottomBorder, QRect(0, 0, m.BottomBorder.width(), bottom));
        for (const SkinCaptionButton& button : caption.Buttons) {
            const QImage* image = button.Code == HitTest::Close       ? &m.CloseButton
                                  : button.Code == HitTest::MinButton ? &m.MinimizeButton
                                  : m.Maximized()                     ? &m.RestoreButton
                                                                      : &m.MaximizeButton;
            const int frame = button.Pressed ? 2 : button.Hovered ? 1 : 0;
            const Rectangle r2 = button.Bounds();
            DrawFrameStretched(p, *image, frame, 3, QRect(r2.X, r2.Y, r2.Width, r2.Height), false);
        }
        p.restore();
        return true;
    }

private:
    QPointer<SkinChildManager> owner_;
};

}  // namespace

SkinChildManager::SkinChildManager(QWidget* control, QObject* parent) : QObject(parent), control_(control) {
    if (control != nullptr) {
        focused_ = control->isActiveWindow();
        connect(control, &QObject::destroyed, this, [this] {
            // The children went first and took their skinners along.
            control_.clear();
            Dispose();
        });
        // A form going away takes its frame along: nothing of it is restored.
        if (auto* form = qobject_cast<Form*>(control))
            connect(form, &Form::Disposed, this, [this] {
                formGone_ = true;
                Dispose();
            });
    }
}

SkinChildManager::~SkinChildManager() { Dispose(); }

std::vector<QWidget*> SkinChildManager::Matching(ControlType kind) const {
    std::vector<QWidget*> out;
    if (!control_)
        return out;
    for (QWidget* w : control_->findChildren<QWidget*>())
        if (KindOf(w) == kind)
            out.push_back(w);
    return out;
}

void SkinChildManager::EnsureButtons() {
    if (!buttons_ && control_)
        buttons_ = std::make_unique<SkinButtonPainter>(control_);
}

void SkinChildManager::Attach(ControlType kind, QWidget* child, std::unique_ptr<QObject> skinner) {
    Drop(kind, child);
    auto& map = skinners_[kind];
    map[child] = std::move(skinner);
    connect(child, &QObject::destroyed, this, [this, kind, child] {
        auto it = skinners_.find(kind);
        if (it != skinners_.end())
            it->second.erase(child);
    });
}

void SkinChildManager::Drop(ControlType kind, QWidget* child) {
    auto it = skinners_.find(kind);
    if (it == skinners_.end())
        return;
    auto found = it->second.find(child);
    if (found == it->second.end())
        return;
    disconnect(child, &QObject::destroyed, this, nullptr);
    // Taken out before it goes, so that its going finds no entry.
    std::unique_ptr<QObject> skinner = std::move(found->second);
    it->second.erase(found);
    skinner.reset();
    child->update();
}

void SkinChildManager::AttachSingle(ControlType kind, QWidget* child, const SkinBitmap& bitmap) {
    switch (kind) {
    case ControlType::Button:
    case ControlType::CheckBox:
    case ControlType::RadioButton:
        EnsureButtons();
        if (kind == ControlType::Button)
            buttons_->SetPushButtonImage(bitmap);
        else if (kind == ControlType::CheckBox)
            buttons_->SetCheckBoxImage(bitmap);
        else
            buttons_->SetRadioButtonImage(bitmap);
        buttons_->Add(child);
        break;
    case ControlType::ComboBox:
        if (auto* combo = qobject_cast<QComboBox*>(child))
            Attach(kind, child, std::make_unique<ComboBoxSkinWindow>(combo, bitmap));
        break;
    case ControlType::ProgressBar:
        if (auto* bar = qobject_cast<QProgressBar*>(child))
            Attach(kind, child, std::make_unique<ProgressBarSkinWindow>(bar, bitmap));
        break;
    case ControlType::NumericUpDown:
        if (auto* box = qobject_cast<QAbstractSpinBox*>(child))
            Attach(kind, child, std::make_unique<UpDownButtonPainter>(box, bitmap));
        break;
    case ControlType::TabControl:
        if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            auto skin = std::make_unique<TabControlSkinWindow>(tabs, bitmap);
            if (ShowTabToolTips)
                skin->AttachToolTips(tabs);
            Attach(kind, child, std::move(skin));
            if (SkinTabPageControls)
                SkinPages(tabs, bitmap);
        }
        break;
    default:
        break;
    }
    child->update();
}

void SkinChildManager::SkinPages(QWidget* tabs, const SkinBitmap& bitmap) {
    // Whatever painter or collection a page control needs is made for it.
    for (QWidget* w : tabs->findChildren<QWidget*>()) {
        const std::optional<ControlType> kind = KindOf(w);
        if (kind && (IsButtonKind(*kind) || *kind == ControlType::ComboBox || *kind == ControlType::ProgressBar ||
                     *kind == ControlType::NumericUpDown))
            AttachSingle(*kind, w, bitmap);
    }
}

void SkinChildManager::Add(ControlType kind, const QImage& skin) {
    RequireImage(skin);
    const SkinBitmap bitmap = ShareBitmap(skin);
    for (QWidget* w : Matching(kind))
        AttachSingle(kind, w, bitmap);
}

void SkinChildManager::Add(ControlType kind, const QImage& thumb, const QImage& track) {
    RequireImage(thumb);
    RequireImage(track);
    const SkinBitmap t = ShareBitmap(thumb), k = ShareBitmap(track);
    for (QWidget* w : Matching(kind)) {
        if (auto* slider = qobject_cast<QSlider*>(w); slider != nullptr && kind == ControlType::TrackBar)
            Attach(kind, w, std::make_unique<TrackBarPainter>(slider, t, k));
        w->update();
    }
}

void SkinChildManager::Add(ControlType kind, const QImage& track, const QImage& arrow, const QImage& thumb,
                           Qt::Orientation orientation) {
    for (const QImage* image : {&track, &arrow, &thumb})
        RequireImage(*image);
    const SkinBitmap k = ShareBitmap(track), a = ShareBitmap(arrow), t = ShareBitmap(thumb);
    for (QWidget* w : Matching(kind)) {
        auto* bar = qobject_cast<QScrollBar*>(w);
        if (bar != nullptr && kind == ControlType::ScrollBar && bar->orientation() == orientation)
            Attach(kind, w, std::make_unique<ScrollBarSkinWindow>(bar, orientation, t, k, a));
        w->update();
    }
}

void SkinChildManager::Add(ControlType kind, const QImage& hzTrack, const QImage& hzArrow, const QImage& hzThumb,
                           const QImage& vtTrack, const QImage& vtArrow, const QImage& vtThumb) {
    for (const QImage* image : {&hzTrack, &hzArrow, &hzThumb, &vtTrack, &vtArrow, &vtThumb})
        RequireImage(*image);
    const SkinBitmap ht = ShareBitmap(hzTrack), ha = ShareBitmap(hzArrow), hb = ShareBitmap(hzThumb);
    const SkinBitmap vt = ShareBitmap(vtTrack), va = ShareBitmap(vtArrow), vb = ShareBitmap(vtThumb);
    for (QWidget* w : Matching(kind)) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (area != nullptr && kind == ControlType::TreeView)
            Attach(kind, w, std::make_unique<ScrollBarAttachment>(area, ht, ha, hb, vt, va, vb));
        else if (area != nullptr && kind == ControlType::ListBox)
            Attach(kind, w, std::make_unique<ScrollBarSkinAttachment>(area, ht, ha, hb, vt, va, vb));
        w->update();
    }
}

void SkinChildManager::Add(ControlType kind, const QImage& header, const QImage& hzTrack, const QImage& hzArrow,
                           const QImage& hzThumb, const QImage& vtTrack, const QImage& vtArrow, const QImage& vtThumb) {
    for (const QImage* image : {&header, &hzTrack, &hzArrow, &hzThumb, &vtTrack, &vtArrow, &vtThumb})
        RequireImage(*image);
    const SkinBitmap hd = ShareBitmap(header);
    const SkinBitmap ht = ShareBitmap(hzTrack), ha = ShareBitmap(hzArrow), hb = ShareBitmap(hzThumb);
    const SkinBitmap vt = ShareBitmap(vtTrack), va = ShareBitmap(vtArrow), vb = ShareBitmap(vtThumb);
    for (QWidget* w : Matching(kind)) {
        auto* view = qobject_cast<QTreeView*>(w);
        if (view != nullptr && kind == ControlType::ListView)
            Attach(kind, w, std::make_unique<ListViewSkin>(view, hd, ht, ha, hb, vt, va, vb));
        w->update();
    }
}

void SkinChildManager::Remove(ControlType kind) {
    if (IsButtonKind(kind)) {
        for (QWidget* w : Matching(kind))
            if (buttons_)
                buttons_->Remove(w);
        return;
    }
    // Scroll-bar skinners are let go only by Dispose.
    if (kind == ControlType::ScrollBar)
        return;
    auto it = skinners_.find(kind);
    if (it == skinners_.end())
        return;
    std::vector<QWidget*> children;
    for (const auto& [child, skinner] : it->second)
        children.push_back(child);
    for (QWidget* child : children)
        Drop(kind, child);
}

void SkinChildManager::Remove(QWidget* control) {
    if (control == nullptr)
        return;
    // A control skinned as a tab page's control is found under its own kind.
    for (auto& [kind, map] : skinners_)
        if (map.count(control) != 0) {
            Drop(kind, control);
            return;
        }
    if (buttons_ && buttons_->Holds(control))
        buttons_->Remove(control);
    control->update();
}

QObject* SkinChildManager::SkinnerOf(const QWidget* control) const {
    for (const auto& [kind, map] : skinners_) {
        auto found = map.find(const_cast<QWidget*>(control));
        if (found != map.end())
            return found->second.get();
    }
    if (buttons_ && buttons_->Holds(control))
        return buttons_.get();
    return nullptr;
}

int SkinChildManager::SkinnerCount(ControlType kind) const {
    if (IsButtonKind(kind)) {
        int n = 0;
        for (QWidget* w : Matching(kind))
            n += buttons_ && buttons_->Holds(w) ? 1 : 0;
        return n;
    }
    auto it = skinners_.find(kind);
    return it == skinners_.end() ? 0 : static_cast<int>(it->second.size());
}

// --- frame ---------------------------------------------------------------

QRect SkinChildManager::CloseRect(int width) const {
    const int fw = CloseButton.width() / 3;
    return QRect(width - RightBorder.width() / 2 - fw - 2, 5, fw, CloseButton.height());
}

QRect SkinChildManager::MaximizeRect(int width) const {
    const QRect close = CloseRect(width);
    return QRect(close.left() - MaximizeButton.width() / 3, 5, MaximizeButton.width() / 3, MaximizeButton.height());
}

QRect SkinChildManager::MinimizeRect(int width) const {
    const QRect max = MaximizeRect(width);
    return QRect(max.left() - MinimizeButton.width() / 3, 5, MinimizeButton.width() / 3, MinimizeButton.height());
}

void SkinChildManager::BuildFrame() {
    auto* form = qobject_cast<Form*>(control_.data());
    if (form == nullptr)
        throw std::logic_error("Only a form's frame can be skinned");
    if (TopBorder.isNull() || LeftBorder.isNull() || RightBorder.isNull() || BottomBorder.isNull())
        throw std::invalid_argument("The frame's border bitmaps must be set first");
    built_ = true;
}

void SkinChildManager::Start() {
    auto* form = qobject_cast<Form*>(control_.data());
    if (form == nullptr)
        throw std::invalid_argument("There is no window to skin");
    const bool sizable = IsSizableStyle(form->GetFormBorderStyle());
    if (TopBorder.isNull() || LeftBorder.isNull() || RightBorder.isNull() || BottomBorder.isNull() || CloseButton.isNull() ||
        (sizable && (MinimizeButton.isNull() || MaximizeButton.isNull() || RestoreButton.isNull())))
        throw std::invalid_argument("A bitmap of the window frame has not been given");
    if (!built_)
        throw std::logic_error("The frame must be built before it is started");
    if (frameManager_)
        return;
    maximized_ = false;
    frameManager_ = new SkinningManager(this);
    frameManager_->SetSkin(std::make_shared<ChildFrameSkin>(this));
    frameManager_->SetParentForm(form);
    SkinnedFormFrame* frame = frameManager_->FormFrame();
    if (frame != nullptr) {
        const int bottom = BottomBorder.height() / 2;
        frame->BorderSizeOverride = Size{LeftBorder.width() / 2, bottom};
        frame->CaptionHeightOverride = std::max(0, TopBorder.height() / 2 - bottom);
        frame->ButtonPlacement = [this, form](HitTest code, Size window) {
            // Without a sizing frame only the close button answers.
            if (code != HitTest::Close && !IsSizableStyle(form->GetFormBorderStyle()))
                return Rectangle();
            const QRect r = code == HitTest::Close       ? CloseRect(window.Width)
                            : code == HitTest::MaxButton ? MaximizeRect(window.Width)
                                                         : MinimizeRect(window.Width);
            return Rectangle(r.x(), r.y(), r.width(), r.height());
        };
        frame->MaximizeToggle = [this] { ToggleMaximize(); };
        frame->Refresh();
    }
    form->installEventFilter(this);
}

void SkinChildManager::ToggleMaximize() {
    QWidget* w = control_.data();
    if (w == nullptr)
        return;
    if (maximized_) {
        w->setGeometry(restore_);
        maximized_ = false;
    } else {
        restore_ = w->geometry();
        const QRect area = w->screen() != nullptr ? w->screen()->availableGeometry() : QRect();
        if (area.isEmpty())
            return;
        w->setGeometry(MaximizedBounds(area));
        maximized_ = true;
    }
    if (frameManager_ && frameManager_->FormFrame())
        frameManager_->FormFrame()->UpdateFrame();
}

bool SkinChildManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_ || !frameManager_)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        focused_ = true;
        break;
    case QEvent::WindowDeactivate:
        focused_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const ControlInputState& input = ControlInputState::Current();
        auto* e = static_cast<QMouseEvent*>(event);
        if (!input.SwappedButtons() || control_->contentsRect().contains(e->position().toPoint()))
            break;
        // Swapped buttons: the right button does what the left one does.
        if (e->button() == Qt::RightButton) {
            const Qt::MouseButtons buttons = (e->buttons() & Qt::RightButton) ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent primary(e->type(), e->position(), e->globalPosition(), Qt::LeftButton, buttons, e->modifiers());
            control_->removeEventFilter(this);
            QApplication::sendEvent(control_, &primary);
            if (control_)
                control_->installEventFilter(this);
            return true;
        }
        if (e->button() == Qt::LeftButton)
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

void SkinChildManager::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    if (frameManager_) {
        SkinnedFormFrame* frame = frameManager_->FormFrame();
        if (frame != nullptr && control_ && !formGone_) {
            frame->MaximizeToggle = nullptr;
            frame->ButtonPlacement = nullptr;
            frame->Enabled = false;
            frame->Refresh();
            delete frame;
        }
        frameManager_->Dispose();
        delete frameManager_.data();
    }
    if (control_)
        control_->removeEventFilter(this);
    if (buttons_)
        buttons_->Dispose();
    buttons_.reset();
    for (auto& [kind, map] : skinners_) {
        std::vector<QWidget*> children;
        for (const auto& [child, skinner] : map)
            children.push_back(child);
        for (QWidget* child : children)
            Drop(kind, child);
    }
    skinners_.clear();
}

}  // namespace karvolin::windows::forms
