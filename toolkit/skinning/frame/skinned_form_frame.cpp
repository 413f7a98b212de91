/*
 * Paints and operates a custom window frame inside the content margins of a form. An event filter
 * on the form draws a buffered picture of the frame after the form's own painting, and turns mouse
 * input into button presses, moves, resizes and cursor shapes. Apply takes the frame over and
 * Unapply gives it back; the applied flag they set gates painting, layout of the region and event
 * handling. When the layout changes, margins and button bounds are settled before the picture is
 * redrawn, because the picture is built from those bounds.
 */
#include "toolkit/skinning/frame/skinned_form_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/widgets/system/system_metrics.h"
#include "foundation/framework/trace_log.h"
#include "toolkit/skinning/frame/skinning_manager.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::FormWindowState;
using ::pellumo::platform::IsSizableStyle;
using ::pellumo::platform::IsToolWindowStyle;
using ::pellumo::platform::SystemMetrics;

namespace {
// How far from a corner the side borders grip two edges at once.
constexpr int kCornerGrip = 16;
}  // namespace

SkinnedFormFrame::SkinnedFormFrame(Form* form, SkinningManager* manager)
    : QObject(form), form_(form), manager_(manager) {
    active_ = Form::ActiveForm() == form;
    form->installEventFilter(this);
    // Clearing the guarded pointer makes later calls stop at their null tests once the form is
    // disposed.
    connect(form, &Form::Disposed, this, [this] {
        if (form_)
            form_->removeEventFilter(this);
        form_.clear();
    });
    connect(form, &Form::StyleChanged, this, [this] {
        if (!applied_ || form_ == nullptr || !form_->HasCustomFrame())
            return;
        form_->setContentsMargins(FrameMargins());
        LayoutButtons();
        ApplyRegion();
        RepaintFrame(false);
    });
    Apply();
    // A form already shown maximized fills its screen's working area.
    if (applied_ && form->isVisible() && form->WindowState() == FormWindowState::Maximized)
        Maximize();
}

SkinnedFormFrame::~SkinnedFormFrame() = default;

// Skin() goes on returning the last skin it fetched, so the frame can still be painted after the
// manager is released.
void SkinnedFormFrame::ReleaseManager() { manager_.clear(); }

std::shared_ptr<SkinBase> SkinnedFormFrame::Skin() {
    // While there is a manager the skin is fetched anew on each call, so a switched skin takes
    // effect at the next redraw. The result may be null, and callers test for it.
    if (manager_)
        lastSkin_ = manager_->CurrentSkin();
    return lastSkin_;
}

bool SkinnedFormFrame::SkinningActive() const { return Enabled && form_ != nullptr && applied_; }

void SkinnedFormFrame::Refresh() {
    if (form_ == nullptr)
        return;
    if (Enabled && Skin()) {
        Apply();
        if (applied_) {
            form_->setContentsMargins(FrameMargins());
            LayoutButtons();
            ApplyRegion();
        }
    } else {
        // The RepaintFrame that follows does nothing after this, since skinning is no longer
        // active; Unapply asks for its own update.
        Unapply();
    }
    RepaintFrame(false);
}

void SkinnedFormFrame::Apply() {
    if (form_ == nullptr || !Enabled)
        return;
    // Runs once per takeover. The form's own margins must be saved before FrameMargins replaces
    // them: saving them again on a later Apply would store the skin's margins, and Unapply would
    // then restore the wrong ones.
    if (!applied_) {
        // A skin that cannot be loaded leaves the window manager's frame.
        if (!Skin())
            return;
        savedMargins_ = form_->contentsMargins();
        applied_ = true;
        form_->SetCustomFrame(true);
        // Without tracking, Qt sends mouse moves only while a button is held, and neither hover
        // states nor sizing cursors would work.
        form_->setMouseTracking(true);
    }
    form_->setContentsMargins(FrameMargins());
    CreateButtons();
    LayoutButtons();
    ApplyRegion();
    RepaintFrame(false);
}

void SkinnedFormFrame::Unapply() {
    if (!applied_ || form_ == nullptr)
        return;
    // Cleared first, so events raised by the steps below pass the filter untouched. The button
    // models stay and are used again by the next Apply.
    applied_ = false;
    form_->setContentsMargins(savedMargins_);
    form_->clearMask();
    form_->SetCustomFrame(false);
    buffer_ = QImage();
    form_->update();
}

void SkinnedFormFrame::UpdateFrame() { RepaintFrame(false); }

Size SkinnedFormFrame::FrameBorderSize() const {
    if (form_ == nullptr)
        return {};
    // The override replaces only a border that exists; a form with style None keeps a border of 0.
    if (BorderSizeOverride)
        return form_->GetFormBorderStyle() == FormBorderStyle::None ? Size{0, 0} : *BorderSizeOverride;
    return FormMetrics::GetBorderSize(*form_);
}

Size SkinnedFormFrame::EffectiveBorderSize() const {
    const Size b = FrameBorderSize();
    if (form_ != nullptr && form_->WindowState() == FormWindowState::Maximized)
        return {0, b.Height};
    return b;
}

// With an 8x8 border and a caption of 30, a normal window gets the margins 8, 38, 8, 8 (left, top,
// right, bottom) and a maximized one 0, 38, 0, 0.
QMargins SkinnedFormFrame::FrameMargins() const {
    if (form_ == nullptr)
        return {};
    const Size b = EffectiveBorderSize();
    const int caption = ShowCaption ? CaptionHeight() : 0;
    const bool maximized = form_->WindowState() == FormWindowState::Maximized;
    return {b.Width, b.Height + caption, b.Width, maximized ? 0 : b.Height};
}

// The area between the form's edge and its contents, used both to limit repaints and to clip the
// frame picture so that it does not cover the contents.
QRegion SkinnedFormFrame::FrameRegion() const {
    if (form_ == nullptr)
        return {};
    return QRegion(form_->rect()) - QRegion(form_->contentsRect());
}

// --- caption buttons ---------------------------------------------------

void SkinnedFormFrame::CreateButtons() {
    // The flag below is set only past this test, so a call made while the caption or its buttons
    // are hidden leaves creation open for a later Apply.
    if (buttonsCreated_ || !SkinningActive() || !ShowCaption || !ShowCaptionButtons)
        return;
    // Made once: a caption box switched later adds or removes nothing.
    buttonsCreated_ = true;
    // The order matters: LayoutButtons places the list from right to left, so Close ends up
    // outermost, then maximize, then minimize.
    std::vector<HitTest> codes{HitTest::Close};
    if (FormMetrics::HasMaximizeButton(*form_))
        codes.push_back(HitTest::MaxButton);
    if (FormMetrics::HasMinimizeButton(*form_))
        codes.push_back(HitTest::MinButton);
    for (HitTest code : codes) {
        auto* button = new CaptionButtonModel(code, this);
        // Changes of Bounds and Enabled are not repainted from here. Bounds come from
        // LayoutButtons, and its callers redraw the frame themselves afterwards.
        connect(button, &CaptionButtonModel::PropertyChanged, this, [this](const QString& name) {
            if (name == QLatin1String("Pressed") || name == QLatin1String("Hovered"))
                RepaintFrame(false);
        });
        buttons_.push_back(button);
    }
}

void SkinnedFormFrame::LayoutButtons() {
    if (form_ == nullptr)
        return;
    const Size b = EffectiveBorderSize();
    const Size s = FormMetrics::GetCaptionButtonSize(*form_);
    // With a form 300 wide, a border of 8 and buttons 30 wide, the first button lies at 262, the
    // next at 232 and the third at 202. A ButtonPlacement callback replaces these positions
    // altogether.
    int x = form_->width() - b.Width - s.Width;
    for (CaptionButtonModel* button : buttons_) {
        if (ButtonPlacement)
            button->SetBounds(ButtonPlacement(button->Code(), Size::FromQSize(form_->size())));
        else
            button->SetBounds({x, b.Height, s.Width, s.Height});
        x -= s.Width;
    }
}

int SkinnedFormFrame::CaptionHeight() const {
    if (CaptionHeightOverride)
        return *CaptionHeightOverride;
    return form_ != nullptr ? FormMetrics::GetCaptionHeight(*form_) : 0;
}

CaptionButtonModel* SkinnedFormFrame::ButtonWith(HitTest code) const {
    for (CaptionButtonModel* b : buttons_)
        if (b->Code() == code)
            return b;
    return nullptr;
}

// --- shape, picture, painting ------------------------------------------

void SkinnedFormFrame::ApplyRegion() {
    if (!SkinningActive())
        return;
    // A maximized window fills a plain rectangle, so a shape left from its normal state has to be
    // removed.
    if (form_->WindowState() == FormWindowState::Maximized) {
        form_->clearMask();
        return;
    }
    if (auto skin = Skin()) {
        // This runs during event handling, so an exception from the skin is reported here and goes
        // no further.
        try {
            skin->SetRegion(form_, Size::FromQSize(form_->size()));
        } catch (...) {
            ::karvolin::framework::ExceptionReporter::ReportCurrent();
        }
    }
}

FrameLayout SkinnedFormFrame::Layout() const {
    FrameLayout l;
    if (form_ == nullptr)
        return l;
    l.screenBounds = FormMetrics::GetScreenBounds(*form_);
    // The effective border has no width when maximized, so points at the left and right screen
    // edges count as caption or client and not as sizing border.
    l.border = EffectiveBorderSize();
    l.captionHeight = CaptionHeight();
    l.showCaption = ShowCaption;
    l.showIcon = ShowIcon;
    l.hasIcon = FormMetrics::HasIcon(*form_);
    l.showButtons = ShowCaptionButtons;
    l.smallIcon = SystemMetrics::SmallIconSize();
    for (CaptionButtonModel* b : buttons_)
        l.buttons.emplace_back(b->Bounds(), b->Code());
    return l;
}

std::optional<HitTest> SkinnedFormFrame::HitTestAt(Point screenPoint) const {
    return FrameHitTest(Layout(), screenPoint);
}

bool SkinnedFormFrame::RedrawBuffer() {
    // Reset first, so that every early return leaves the frame undrawn and the Paint handler does
    // not show an outdated picture.
    painted_ = false;
    if (!SkinningActive())
        return false;
    const std::shared_ptr<SkinBase> skin = Skin();
    const QSize size = form_->size();
    if (!skin || size.isEmpty())
        return false;
    // The image is allocated again only when the size changes. The fill is needed in both cases:
    // it removes the previous picture, and a new QImage starts with undefined pixels.
    if (buffer_.size() != size)
        buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    buffer_.fill(Qt::transparent);
    ++redraws_;
    QPainter painter(&buffer_);
    // A maximized window is drawn as if its side and bottom borders lay
    // beyond the screen, so its corners are square and the caption reaches
    // the screen's edges.
    const Size border = FrameBorderSize();
    const bool maximized = form_->WindowState() == FormWindowState::Maximized;
    const int dx = maximized ? border.Width : 0;
    painter.translate(-dx, 0);
    Graphics g(painter);
    g.SetInterpolationMode(drawing::InterpolationMode::NearestNeighbor);
    // For a maximized window of 1000x700 with an 8x8 border, the bar is 1016x708 and starts 8
    // pixels left of the image.
    SkinCaptionBar bar(&g, Rectangle(0, 0, size.width() + 2 * dx, size.height() + (maximized ? border.Height : 0)));
    bar.BorderSize = border;
    bar.CaptionHeight = CaptionHeight();
    bar.IsActive = active_;
    bar.ShowIcon = ShowCaption && ShowIcon && FormMetrics::HasIcon(*form_);
    bar.IconSize = SystemMetrics::SmallIconSize();
    // Tool windows take the small caption set.
    bar.IsSmallCaption = IsToolWindowStyle(form_->GetFormBorderStyle());
    bar.Text = form_->windowTitle();
    if (ShowCaption && ShowCaptionButtons) {
        for (CaptionButtonModel* b : buttons_) {
            Rectangle bounds = b->Bounds();
            // Button bounds are in window coordinates. Adding dx cancels the painter's shift, so a
            // button at 970 is passed on as 978 and painted at 970, where hit testing expects it.
            bounds.Offset(dx, 0);
            SkinCaptionButton button(&g, bounds);
            button.Pressed = b->Pressed();
            button.Hovered = b->Hovered();
            button.Enabled = b->Enabled();
            button.Code = b->Code();
            bar.Buttons.push_back(button);
        }
    }
    try {
        painted_ = skin->PaintNonClient(form_, bar);
    } catch (...) {
        // A skin that throws counts as one that painted nothing.
        painted_ = false;
    }
    return painted_;
}

void SkinnedFormFrame::RepaintFrame(bool now) {
    if (!SkinningActive())
        return;
    // The buffer is redrawn at once in either case; the argument decides only whether the form
    // paints it immediately or with its next paint event.
    RedrawBuffer();
    if (now)
        form_->repaint(FrameRegion());
    else
        form_->update(FrameRegion());
}

void SkinnedFormFrame::SetActive(bool active) {
    // A request to deactivate is checked against the form that is active now, so a form that still
    // holds activation keeps its active look.
    if (!active)
        active = form_ != nullptr && Form::ActiveForm() == form_;
    active_ = active;
    if (active) {
        RepaintFrame(true);
        return;
    }
    // Deactivation is drawn once the events already queued have run.
    if (repaintQueued_)
        return;
    // Several deactivations before the queue runs lead to one repaint. It draws whatever state is
    // current by then, even if the form has become active again.
    repaintQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintQueued_ = false;
            RepaintFrame(false);
        },
        Qt::QueuedConnection);
}

// --- events ------------------------------------------------------------

bool SkinnedFormFrame::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps an event from the form; false lets it continue there.
    if (watched != form_ || !SkinningActive())
        return false;
    switch (event->type()) {
    // Calling the form's event() directly bypasses event filters, so this does not recurse.
    // Returning true afterwards keeps the form from painting a second time over the frame.
    case QEvent::Paint: {
        // The form paints first; the frame goes over its margins.
        static_cast<QObject*>(form_.data())->event(event);
        if (buffer_.size() != form_->size())
            RedrawBuffer();
        // The form is tested again because its own paint code has just run.
        if (painted_ && form_) {
            QPainter p(form_);
            p.setClipRegion(FrameRegion());
            p.drawImage(0, 0, buffer_);
        }
        return true;
    }
    // Buttons are placed from the right edge and the region follows the size, so both are renewed
    // before the buffer is redrawn.
    case QEvent::Resize:
        LayoutButtons();
        ApplyRegion();
        RedrawBuffer();
        return false;
    case QEvent::Show:
        ApplyRegion();
        return false;
    // Maximizing changes the effective border, and with it the margins, button positions and
    // region.
    case QEvent::WindowStateChange:
        form_->setContentsMargins(FrameMargins());
        LayoutButtons();
        ApplyRegion();
        RepaintFrame(false);
        return false;
    case QEvent::WindowActivate:
        SetActive(true);
        return false;
    case QEvent::WindowDeactivate:
        SetActive(false);
        return false;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        RepaintFrame(false);
        return false;
    case QEvent::MouseMove:
        return MouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonPress:
        return MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        return MouseDoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
        Leave();
        return false;
    default:
        return false;
    }
}

namespace {
Point ScreenPoint(const QMouseEvent* e) {
    const QPoint p = e->globalPosition().toPoint();
    return {p.x(), p.y()};
}
}  // namespace

void SkinnedFormFrame::UpdateCursor(const QPoint& local) {
    Qt::Edges edges;
    // A hit test without an answer means the sizing border. The local point is moved to screen
    // coordinates first, because the hit test expects them, while SizingEdges takes it as it is.
    if (IsSizableStyle(form_->GetFormBorderStyle()) && form_->WindowState() == FormWindowState::Normal &&
        !HitTestAt({form_->x() + local.x(), form_->y() + local.y()}))
        edges = SizingEdges(Size::FromQSize(form_->size()), EffectiveBorderSize(), {local.x(), local.y()}, kCornerGrip);
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;
    // The flag records that the frame set the cursor, so a cursor chosen by the form is not unset
    // when no sizing shape was shown.
    if (shape != Qt::ArrowCursor) {
        form_->setCursor(shape);
        cursorSet_ = true;
    } else if (cursorSet_) {
        form_->unsetCursor();
        cursorSet_ = false;
    }
}

bool SkinnedFormFrame::MouseMove(QMouseEvent* e) {
    const QPoint global = e->globalPosition().toPoint();
    // A caption press becomes a move only after the pointer has travelled the drag distance, so
    // clicks and double clicks leave the window in place.
    if (drag_ == Drag::PendingMove && (e->buttons() & Qt::LeftButton)) {
        if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance())
            return true;
        QWindow* window = form_->windowHandle();
        // If the window system takes over the move, the frame stops tracking it. Otherwise the
        // block below moves the form, starting with this same event.
        drag_ = window != nullptr && window->startSystemMove() ? Drag::None : Drag::Move;
    }
    if (drag_ == Drag::Move && (e->buttons() & Qt::LeftButton)) {
        // The position is computed from the press point and the starting geometry, not from the
        // previous step, so errors do not add up.
        form_->move(startGeometry_.topLeft() + (global - pressGlobal_));
        return true;
    }
    if (drag_ == Drag::Resize && (e->buttons() & Qt::LeftButton)) {
        const QPoint d = global - pressGlobal_;
        QRect g = startGeometry_;
        const Size b = EffectiveBorderSize();
        // The minimum leaves room for both borders, the buttons and one more button width of
        // caption: a border of 8 and three buttons of 30 give 16 + 4 * 30 = 136.
        const int minW = std::max(form_->minimumWidth(), 2 * b.Width + int(buttons_.size() + 1) *
                                                                          FormMetrics::GetCaptionButtonSize(*form_).Width);
        const int minH = std::max(form_->minimumHeight(), 2 * b.Height + CaptionHeight());
        const int maxW = form_->maximumWidth(), maxH = form_->maximumHeight();
        // The opposite edge stays fixed. QRect::right() is left + width - 1, hence the added 1:
        // with left 100, width 300 and a minimum of 136, right is 399 and left stops at 400 - 136
        // = 264. The other edges follow the same pattern.
        if (dragEdges_ & Qt::LeftEdge)
            g.setLeft(std::clamp(g.left() + d.x(), g.right() + 1 - maxW, g.right() + 1 - minW));
        if (dragEdges_ & Qt::RightEdge)
            g.setRight(std::clamp(g.right() + d.x(), g.left() + minW - 1, g.left() + maxW - 1));
        if (dragEdges_ & Qt::TopEdge)
            g.setTop(std::clamp(g.top() + d.y(), g.bottom() + 1 - maxH, g.bottom() + 1 - minH));
        if (dragEdges_ & Qt::BottomEdge)
            g.setBottom(std::clamp(g.bottom() + d.y(), g.top() + minH - 1, g.top() + maxH - 1));
        form_->setGeometry(g);
        return true;
    }
    // Ends a drag whose button release never reached the form.
    if (drag_ != Drag::None && !(e->buttons() & Qt::LeftButton))
        drag_ = Drag::None;

    const std::optional<HitTest> hit = HitTestAt(ScreenPoint(e));
    // The sizing border becomes Nowhere, which matches no caption button.
    const HitTest code = hit.value_or(HitTest::Nowhere);
    // A press lasts only while the left button alone is held; pressing a second mouse button
    // cancels it too.
    if (e->buttons() != Qt::LeftButton && pressed_ != nullptr) {
        pressed_->SetPressed(false);
        pressed_ = nullptr;
    }
    CaptionButtonModel* found = ButtonWith(code);
    if (hovered_ != nullptr && hovered_ != found)
        hovered_->SetHovered(false);
    // While a button is held no other one lights up. The held button looks pressed only under the
    // pointer, so dragging off releases it visually and dragging back presses it again.
    if (pressed_ == nullptr) {
        if (found != nullptr)
            found->SetHovered(true);
        hovered_ = found;
    } else {
        pressed_->SetPressed(pressed_ == found);
    }
    if (e->buttons() == Qt::NoButton)
        UpdateCursor(e->position().toPoint());
    return hit.has_value() && code != HitTest::Client ? true : false;
}

bool SkinnedFormFrame::MousePress(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    const std::optional<HitTest> hit = HitTestAt(ScreenPoint(e));
    // Without a window manager nothing else activates a window clicked on.
    if (hit != HitTest::Client && hit != HitTest::Nowhere && !form_->isActiveWindow())
        form_->activateWindow();
    // Every later step of a move or resize is measured from this point and geometry.
    pressGlobal_ = e->globalPosition().toPoint();
    startGeometry_ = form_->geometry();
    // A click on the border of a window that cannot be sized, or is not in its normal state, is
    // swallowed. Otherwise the window system is asked to resize, and the frame does it in
    // MouseMove if that fails.
    if (!hit) {
        // The sizing border.
        if (!IsSizableStyle(form_->GetFormBorderStyle()) || form_->WindowState() != FormWindowState::Normal)
            return true;
        const QPoint local = e->position().toPoint();
        dragEdges_ = SizingEdges(Size::FromQSize(form_->size()), EffectiveBorderSize(), {local.x(), local.y()},
                                 kCornerGrip);
        QWindow* window = form_->windowHandle();
        drag_ = window != nullptr && window->startSystemResize(dragEdges_) ? Drag::None : Drag::Resize;
        return true;
    }
    if (*hit == HitTest::Client || *hit == HitTest::Nowhere)
        return false;
    if (CaptionButtonModel* found = ButtonWith(*hit)) {
        if (pressed_ != nullptr && pressed_ != found)
            pressed_->SetPressed(false);
        found->SetPressed(true);
        pressed_ = found;
        return true;
    }
    // A maximized window is not moved by its caption. For a normal one the move stays pending
    // until MouseMove sees enough travel.
    if (*hit == HitTest::Caption && form_->WindowState() != FormWindowState::Maximized)
        drag_ = Drag::PendingMove;
    return true;
}

bool SkinnedFormFrame::MouseRelease(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    const bool dragging = drag_ != Drag::None;
    drag_ = Drag::None;
    // A release that ended a drag is kept from the form; any other one without a pressed button
    // goes on to it.
    if (pressed_ == nullptr)
        return dragging;
    const HitTest code = HitTestAt(ScreenPoint(e)).value_or(HitTest::Nowhere);
    CaptionButtonModel* released = pressed_;
    // The click counts only if the pointer is still on the button that was pressed. This has to be
    // read before SetPressed(false) clears the state below.
    const bool act = ButtonWith(code) == released && released->Pressed();
    pressed_ = nullptr;
    released->SetPressed(false);
    released->SetHovered(false);
    if (hovered_ == released)
        hovered_ = nullptr;
    // Comes last because closing may destroy the form, and this frame is its child; no member is
    // used afterwards.
    if (act)
        Act(code);
    return true;
}

bool SkinnedFormFrame::MouseDoubleClick(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    const std::optional<HitTest> hit = HitTestAt(ScreenPoint(e));
    if (hit == HitTest::Caption) {
        // The first press of the double click may have left a move pending, which would otherwise
        // start dragging the window after the toggle.
        drag_ = Drag::None;
        if (FormMetrics::HasMaximizeButton(*form_))
            ToggleMaximized();
        return true;
    }
    // A second press on a button counts as a press.
    return MousePress(e);
}

void SkinnedFormFrame::Leave() {
    // The pointer to the pressed button is kept, so coming back with the mouse button still held
    // presses it again.
    if (pressed_ != nullptr)
        pressed_->SetPressed(false);
    if (hovered_ != nullptr) {
        hovered_->SetHovered(false);
        hovered_ = nullptr;
    }
    if (cursorSet_) {
        form_->unsetCursor();
        cursorSet_ = false;
    }
    RepaintFrame(false);
}

void SkinnedFormFrame::Act(HitTest code) {
    QPointer<Form> form = form_;
    switch (code) {
    case HitTest::Close:
        form->Close();
        break;
    case HitTest::MaxButton:
        ToggleMaximized();
        break;
    case HitTest::MinButton:
        // The button works both ways: on a form that is already minimized it restores it.
        if (form->WindowState() == FormWindowState::Minimized)
            form->showNormal();
        else
            form->showMinimized();
        break;
    default:
        break;
    }
}

void SkinnedFormFrame::ToggleMaximized() {
    // The callback replaces the built-in behaviour for both the caption button and the double
    // click on the caption.
    if (MaximizeToggle) {
        MaximizeToggle();
        return;
    }
    if (form_->WindowState() == FormWindowState::Maximized)
        Restore();
    else
        Maximize();
}

void SkinnedFormFrame::Maximize() {
    // Saved only from the normal state, so maximizing again does not overwrite it with the
    // maximized geometry.
    if (form_->WindowState() == FormWindowState::Normal)
        normalGeometry_ = form_->geometry();
    // Without a window manager nobody else fills the working area. The
    // geometry goes first: placing a maximized window makes it normal.
    if (!::pellumo::platform::WindowManagerPresent()) {
        if (QScreen* screen = form_->screen()) {
            QRect area = screen->availableGeometry();
            // The working area is capped by the form's maximum size, so such a form may leave part
            // of the screen free.
            area.setWidth(std::min(area.width(), form_->maximumWidth()));
            area.setHeight(std::min(area.height(), form_->maximumHeight()));
            form_->setGeometry(area);
        }
    }
    form_->showMaximized();
}

void SkinnedFormFrame::Restore() {
    form_->showNormal();
    // The saved geometry is invalid if the form was already maximized when the frame was attached
    // and has not been normal since; its place is then left as showNormal gives it.
    if (!::pellumo::platform::WindowManagerPresent() && normalGeometry_.isValid())
        form_->setGeometry(normalGeometry_);
}

}  // namespace karvolin::windows::forms
