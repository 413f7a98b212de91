/*
 * Lays out, draws and drives a scroll bar whose state is one integer value and the pixel positions
 * derived from it. SetupScrollBar turns size and range into rectangles and thumb limits, and
 * GetThumbPosition and ValueOfThumbPosition use them to convert between value and pixels, so a new
 * size or range must pass through the layout before the thumb is placed. A press sets one of the
 * clicked flags; ProgressThumb reads them, steps the value and keeps the repeat timer going until
 * a release or ResetScrollStatus stops it. Raise and OnScroll carry the reports to both the Scroll
 * and the ValueChanged event.
 */
#include "toolkit/controls/scrollbars/custom_scroll_bar.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/timer_factory.h"
#include "toolkit/controls/scrollbars/custom_scroll_bar_renderer.h"

namespace karvolin::windows::forms {

using S = ScrollBarArrowButtonState;

CustomScrollBar::CustomScrollBar(QWidget* parent) : PaintOnControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and the hot looks set in
    // mouseMoveEvent would not appear on hover.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The commands must exist before a derived constructor calls SetOrientation, which rewrites
    // their texts.
    BuildMenu();
    resize(19, 200);
    SetupScrollBar();
    timer_ = TimerFactory::UITimer();
    // A starting value only: EnableTimer sets 600 before it starts the timer.
    timer_->SetInterval(20);
    connect(timer_.get(), &framework::ITimer::Tick, this, [this] { ProgressThumb(true); });
}

CustomScrollBar::~CustomScrollBar() {
    if (timer_)
        timer_->Stop();
}

// The base constructor leaves a vertical bar of 19 by 200, and SetOrientation does not swap the
// sides, so the resize and a second layout follow it.
HorizontalCustomScrollBar::HorizontalCustomScrollBar(QWidget* parent) : CustomScrollBar(parent) {
    SetOrientation(ScrollBarOrientation::Horizontal);
    resize(200, 19);
    SetupScrollBar();
}

VerticalCustomScrollBar::VerticalCustomScrollBar(QWidget* parent) : CustomScrollBar(parent) {
    SetOrientation(ScrollBarOrientation::Vertical);
}

// ---- properties ----

void CustomScrollBar::SetOrientation(ScrollBarOrientation o) {
    if (o == orientation_)
        return;
    orientation_ = o;
    UpdateMenuTexts();
    SetupScrollBar();
}

// Refuses, without a report, a negative minimum or one that reaches the maximum. A value below the
// new minimum is lifted to it silently; no scroll event is raised here, unlike in SetMaximum.
void CustomScrollBar::SetMinimum(int v) {
    if (v == minimum_ || v < 0 || v >= maximum_)
        return;
    minimum_ = v;
    if (value_ < v)
        value_ = v;
    // Keeps the page no longer than the range, so that MaximumValue() never falls below the
    // minimum.
    largeChange_ = std::min(largeChange_, maximum_ - minimum_);
    SetupScrollBar();
}

// To move both limits upwards, set the maximum first: SetMinimum refuses a value at or above the
// current maximum, and this method refuses one at or below the current minimum.
void CustomScrollBar::SetMaximum(int v) {
    if (v == maximum_ || v < 1 || v <= minimum_)
        return;
    maximum_ = v;
    largeChange_ = std::min(largeChange_, maximum_ - minimum_);
    // The layout comes before SetValue, which places the thumb with the new thumb length and
    // limits.
    SetupScrollBar();
    if (value_ > MaximumValue())
        SetValue(MaximumValue());
}

// A step must stay below the page. With the default page of 10, a step of 20 is ignored unless
// SetLargeChange has raised the page first.
void CustomScrollBar::SetSmallChange(int v) {
    if (v == smallChange_ || v < 1 || v >= largeChange_)
        return;
    smallChange_ = v;
    SetupScrollBar();
}

void CustomScrollBar::SetLargeChange(int v) {
    if (v == largeChange_ || v < smallChange_ || v < 2)
        return;
    // The page is cut to the range at this moment and does not grow back later: with 0 to 100, a
    // page of 150 is stored as 100, and a later maximum of 500 leaves it at 100.
    largeChange_ = std::min(v, maximum_ - minimum_);
    SetupScrollBar();
    // A longer page lowers the reachable maximum; the value follows it.
    if (value_ > MaximumValue())
        SetValue(MaximumValue());
}

// Clamps first and compares afterwards, so a request beyond a limit the bar already stands at
// raises nothing. Keys and most menu commands come through here and are therefore reported as
// ThumbPosition, with -1 in place of the old value.
void CustomScrollBar::SetValue(int v) {
    v = framework::Clamp(v, minimum_, MaximumValue());
    if (v == value_)
        return;
    value_ = v;
    ChangeThumbPosition(GetThumbPosition());
    Raise(ScrollEventType::ThumbPosition, -1, value_);
    update();
}

void CustomScrollBar::SetBorderColor(const QColor& c) {
    borderColor_ = c;
    update();
}

void CustomScrollBar::SetDisabledBorderColor(const QColor& c) {
    disabledBorderColor_ = c;
    update();
}

void CustomScrollBar::SetMenuOpacity(double o) {
    if (o == menuOpacity_)
        return;
    menuOpacity_ = o;
    menu_->setAttribute(Qt::WA_TranslucentBackground, o != 1.0);
    menu_->setWindowOpacity(o);
}

// Holds back layout and painting while several properties change. The flag is not a counter, so
// the first EndUpdate ends the batch however often BeginUpdate was called. Scroll events are not
// held back.
void CustomScrollBar::BeginUpdate() {
    setUpdatesEnabled(false);
    inUpdate_ = true;
}

void CustomScrollBar::EndUpdate() {
    setUpdatesEnabled(true);
    // Must be cleared before the layout, since SetupScrollBar returns at once while it is set.
    inUpdate_ = false;
    SetupScrollBar();
    update();
}

QString CustomScrollBar::ToString() const {
    return QStringLiteral("Max = %1; Min = %2; Value = %3; Large = %4; Small = %5")
        .arg(maximum_)
        .arg(minimum_)
        .arg(value_)
        .arg(largeChange_)
        .arg(smallChange_);
}

// Both events go out for each report, so ValueChanged also arrives with EndScroll, where the value
// stays as it was. An override that does not call this method silences both.
void CustomScrollBar::OnScroll(const ScrollEventArgs& e) {
    Scroll.Raise(this, e);
    valueChanged_.Raise(this);
}

// ---- geometry ----

int CustomScrollBar::ThumbLength() const { return ThumbExtent(); }

// The thumb takes the page's share of the space between the arrows, with 10 pixels as the least. A
// 19 by 200 vertical bar has arrows of 18, so 164 pixels remain; a page of 10 in a range of 100
// gives 16.4, rounded to 16. Needs the arrow sizes of the current layout.
int CustomScrollBar::GetThumbLength() const {
    const int whole = Vertical() ? height() : width();
    const int arrow = ArrowExtent();
    const int l = whole - 2 * arrow;
    // The thumb runs between the lowest start and the last position; it never
    // gets longer than that span, nor negative.
    const int track = std::max(0, (whole - arrow - 2) - (arrow + 1));
    const int range = maximum_ - minimum_;
    double length = l;
    if (range != 0 && largeChange_ != 0) {
        length = float(largeChange_) * float(l) / float(range);
        length = std::max(length, 10.0);
    }
    // The cap wins over the 10 pixel minimum in a short bar. With a page as long as the range, the
    // 164 pixels above are cut to 161, which makes the lowest and highest start equal, so the
    // thumb cannot move.
    return std::clamp(drawing::RoundHalfEven(length), 0, track);
}

// Maps the value onto the free travel of the thumb. In the default bar the travel is 200 - 36 - 16
// = 148 and the reachable values run from 0 to 90, so value 45 gives 0.5 * 148 + 18 = 92.
int CustomScrollBar::GetThumbPosition() const {
    const int whole = Vertical() ? height() : width();
    const int a = ArrowExtent();
    const int p = whole - 2 * a - ThumbExtent();
    const int r = MaximumValue() - minimum_;
    // The reachable range is empty when the page equals the whole range; the ratio is then 0
    // instead of a division by zero.
    const double ratio = r != 0 ? double(value_ - minimum_) / r : 0.0;
    const int pos = drawing::RoundHalfEven(ratio * p + a);
    // The lowest start wins if the limits cross, as in a 30 pixel bar with a highest start of 10
    // and a lowest of 19. std::clamp does not allow crossed limits.
    return std::max(lowestStart_, std::min(pos, highestStart_));
}

// The inverse of GetThumbPosition: start 92 in the default bar gives (92 - 18) / 148 * 90 = 45.
// Near the ends it is not exact, because the thumb's limits lie slightly inside the span used
// here: start 19 gives 0.6, rounded to 1.
int CustomScrollBar::ValueOfThumbPosition(int start) const {
    const int whole = Vertical() ? height() : width();
    const int a = ArrowExtent();
    const int p = whole - 2 * a - ThumbExtent();
    const double ratio = p > 0 ? double(start - a) / p : 0.0;
    const int v = drawing::RoundHalfEven(ratio * (MaximumValue() - minimum_) + minimum_);
    return framework::Clamp(v, minimum_, MaximumValue());
}

void CustomScrollBar::SetThumbStart(int pos) {
    if (Vertical())
        thumbRect_.moveTop(pos);
    else
        thumbRect_.moveLeft(pos);
}

void CustomScrollBar::ChangeThumbPosition(int pos) { SetThumbStart(pos); }

// Computes the parts in a fixed order: arrow sizes first, since GetThumbLength reads them, then
// the thumb length, then the limits of its start, which the final GetThumbPosition call needs. The
// two branches mirror each other with the axes exchanged.
void CustomScrollBar::SetupScrollBar() {
    if (inUpdate_)
        return;
    const QRect c = rect();
    // Taken as position plus size because QRect::right() and bottom() lie one pixel lower.
    const int right = c.x() + c.width();
    const int bottom = c.y() + c.height();
    if (Vertical()) {
        const int t = c.width();
        arrowHeight_ = t - 1;
        arrowWidth_ = t - 3;
        thumbWidth_ = t - 3;
        thumbHeight_ = GetThumbLength();
        channelRect_ = QRect(c.x() + 1, c.y() + 1 + arrowHeight_, c.width() - 2, c.height() - 2 - 2 * arrowHeight_);
        thumbRect_ = QRect(c.x() + 2, c.y() + arrowHeight_ + 1, thumbWidth_ - 1, thumbHeight_);
        topArrowRect_ = QRect(c.x() + 2, c.y() + 1, arrowWidth_, arrowHeight_);
        bottomArrowRect_ = QRect(c.x() + 2, bottom - arrowHeight_ - 1, arrowWidth_, arrowHeight_);
        grabOffset_ = thumbHeight_ / 2;
        lastPosition_ = bottom - arrowHeight_ - 2;
        // In the default bar the last position is 180 and the thumb 16 long, so its start runs
        // from 19 to 164.
        highestStart_ = lastPosition_ - thumbHeight_;
        lowestStart_ = c.y() + arrowHeight_ + 1;
    } else {
        const int t = c.height();
        arrowHeight_ = t - 3;
        arrowWidth_ = t - 1;
        thumbHeight_ = t - 3;
        thumbWidth_ = GetThumbLength();
        channelRect_ = QRect(c.x() + 1 + arrowWidth_, c.y() + 1, c.width() - 2 - 2 * arrowWidth_, c.height() - 2);
        thumbRect_ = QRect(c.x() + arrowWidth_ + 1, c.y() + 2, thumbWidth_, thumbHeight_ - 1);
        topArrowRect_ = QRect(c.x() + 1, c.y() + 2, arrowWidth_, arrowHeight_);
        bottomArrowRect_ = QRect(right - arrowWidth_ - 1, c.y() + 2, arrowWidth_, arrowHeight_);
        grabOffset_ = thumbWidth_ / 2;
        lastPosition_ = right - arrowWidth_ - 2;
        highestStart_ = lastPosition_ - thumbWidth_;
        lowestStart_ = c.x() + arrowWidth_ + 1;
    }
    ChangeThumbPosition(GetThumbPosition());
    update();
}

// ---- stepping ----

void CustomScrollBar::ProgressThumb(bool enableTimer) {
    const int old = value_;
    ScrollEventType type = ScrollEventType::First;
    const int start = ThumbStart();
    const int length = ThumbExtent();
    // A held track pages only until the thumb reaches the pressed point. With the default bar at 0
    // and a press at 100, the value goes 10, 20, 30, 40; the thumb then spans 84 to 100, the test
    // fails, and the last branch clears the flags and stops the timer.
    if (bottomArrowClicked_ || (bottomBarClicked_ && start + length < trackPosition_)) {
        type = bottomArrowClicked_ ? ScrollEventType::SmallIncrement : ScrollEventType::LargeIncrement;
        value_ = std::min(value_ + (bottomArrowClicked_ ? smallChange_ : largeChange_), MaximumValue());
        // A step that lands on the limit is reported as Last instead of an increment; the other
        // direction reports First in the same way.
        if (value_ == MaximumValue()) {
            SetThumbStart(highestStart_);
            type = ScrollEventType::Last;
        } else {
            SetThumbStart(std::min(highestStart_, GetThumbPosition()));
        }
    } else if (topArrowClicked_ || (topBarClicked_ && start > trackPosition_)) {
        type = topArrowClicked_ ? ScrollEventType::SmallDecrement : ScrollEventType::LargeDecrement;
        value_ = std::max(value_ - (topArrowClicked_ ? smallChange_ : largeChange_), minimum_);
        if (value_ == minimum_) {
            SetThumbStart(lowestStart_);
            type = ScrollEventType::First;
        } else {
            SetThumbStart(std::max(lowestStart_, GetThumbPosition()));
        }
    } else {
        ResetScrollStatus();
        return;
    }
    if (old != value_) {
        Raise(type, old, value_);
        update(channelRect_);
        if (enableTimer)
            EnableTimer();
    } else {
        if (topArrowClicked_)
            type = ScrollEventType::SmallDecrement;
        else if (bottomArrowClicked_)
            type = ScrollEventType::SmallIncrement;
        // At a limit: the value did not move; the event keeps this bar's
        // orientation.
        Raise(type, -1, value_);
    }
}

// The first step starts the timer with a long wait of 600; the first tick finds it running and
// shortens the interval to 10. Stopping it on release brings the long wait back for the next
// press.
void CustomScrollBar::EnableTimer() {
    if (!timer_->Enabled()) {
        timer_->SetInterval(600);
        timer_->Start();
    } else {
        timer_->SetInterval(10);
    }
}

// Ends arrow and track stepping and sets the looks from the real cursor position, since a timer
// tick brings no mouse event to read it from. thumbClicked_ is left alone, so a thumb drag is not
// ended here.
void CustomScrollBar::ResetScrollStatus() {
    const QPoint p = mapFromGlobal(QCursor::pos());
    // A disabled bar keeps the disabled looks that changeEvent gave it.
    if (isEnabled()) {
        const bool inside = rect().contains(p);
        bottomButtonState_ = inside ? S::DownActive : S::DownNormal;
        topButtonState_ = inside ? S::UpActive : S::UpNormal;
        thumbState_ = thumbRect_.contains(p) ? ScrollBarState::Hot : ScrollBarState::Normal;
    }
    bottomArrowClicked_ = bottomBarClicked_ = topArrowClicked_ = topBarClicked_ = false;
    timer_->Stop();
    update();
}

// ---- input ----

void CustomScrollBar::mousePressEvent(QMouseEvent* e) {
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        // Keeps the context menu closed while the left button is held; the release clears it.
        menuSuppressed_ = true;
        if (thumbRect_.contains(p)) {
            thumbClicked_ = true;
            // Remembers where the thumb was gripped, so that it does not jump to the pointer on
            // the first move.
            grabOffset_ = Along(p) - ThumbStart();
            thumbState_ = ScrollBarState::Pressed;
            update(thumbRect_);
        } else if (topArrowRect_.contains(p)) {
            topArrowClicked_ = true;
            topButtonState_ = S::UpPressed;
            update(topArrowRect_);
            ProgressThumb(true);
        } else if (bottomArrowRect_.contains(p)) {
            bottomArrowClicked_ = true;
            bottomButtonState_ = S::DownPressed;
            update(bottomArrowRect_);
            ProgressThumb(true);
        } else {
            trackPosition_ = Along(p);
            if (trackPosition_ < ThumbStart())
                topBarClicked_ = true;
            else
                bottomBarClicked_ = true;
            ProgressThumb(true);
        }
    } else if (e->button() == Qt::RightButton) {
        // Stored for the "Scroll Here" command, which runs after the pointer has moved on to the
        // menu.
        trackPosition_ = Along(p);
    }
    e->accept();
}

void CustomScrollBar::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->buttons() & Qt::LeftButton) {
        // While an arrow or the track is held, moves change nothing and the timer goes on
        // stepping.
        if (!thumbClicked_)
            return;
        topButtonState_ = S::UpActive;
        bottomButtonState_ = S::DownActive;
        const int x = Along(p);
        const int old = value_;
        // The ends set the value directly, because converting the pixel position would miss them:
        // in the default bar the lowest start converts to 1 and the highest, 164, to 89 instead of
        // 90. A thumb gripped 11 pixels in reaches the minimum at 19 + 11 = 30.
        if (x <= lowestStart_ + grabOffset_) {
            SetThumbStart(lowestStart_);
            value_ = minimum_;
        } else if (x >= highestStart_ + grabOffset_) {
            SetThumbStart(highestStart_);
            value_ = MaximumValue();
        } else {
            SetThumbStart(x - grabOffset_);
            value_ = ValueOfThumbPosition(x - grabOffset_);
        }
        if (old != value_)
            Raise(ScrollEventType::ThumbTrack, old, value_);
        update();
        return;
    }
    if (e->buttons() != Qt::NoButton)
        return;
    if (!rect().contains(p)) {
        ResetScrollStatus();
    } else if (topArrowRect_.contains(p)) {
        topButtonState_ = S::UpHot;
        update(topArrowRect_);
    } else if (bottomArrowRect_.contains(p)) {
        bottomButtonState_ = S::DownHot;
        update(bottomArrowRect_);
    } else if (thumbRect_.contains(p)) {
        thumbState_ = ScrollBarState::Hot;
        update(thumbRect_);
    } else {
        topButtonState_ = S::UpActive;
        bottomButtonState_ = S::DownActive;
        thumbState_ = ScrollBarState::Active;
        update();
    }
}

// A press sets a single flag, so one branch is enough. If paging has already ended at the pressed
// point, no flag is left and only the repaint remains.
void CustomScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    menuSuppressed_ = false;
    if (thumbClicked_) {
        thumbClicked_ = false;
        thumbState_ = ScrollBarState::Normal;
        // Tells listeners that the drag is over; -1 stands for the old value because this report
        // is not a change.
        Raise(ScrollEventType::EndScroll, -1, value_);
    } else if (topArrowClicked_) {
        topArrowClicked_ = false;
        topButtonState_ = S::UpNormal;
        timer_->Stop();
    } else if (bottomArrowClicked_) {
        bottomArrowClicked_ = false;
        bottomButtonState_ = S::DownNormal;
        timer_->Stop();
    } else if (topBarClicked_) {
        topBarClicked_ = false;
        timer_->Stop();
    } else if (bottomBarClicked_) {
        bottomBarClicked_ = false;
        timer_->Stop();
    }
    update();
}

void CustomScrollBar::enterEvent(QEnterEvent*) {
    bottomButtonState_ = S::DownActive;
    topButtonState_ = S::UpActive;
    thumbState_ = ScrollBarState::Active;
    update();
}

void CustomScrollBar::leaveEvent(QEvent*) { ResetScrollStatus(); }

// Steps may run past a limit because SetValue clamps them. Arrow keys of the other axis go to the
// base class, while the page, Home and End keys work in both orientations.
void CustomScrollBar::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool v = Vertical();
    if ((v && key == Qt::Key_Up) || (!v && key == Qt::Key_Left))
        SetValue(value_ - smallChange_);
    else if ((v && key == Qt::Key_Down) || (!v && key == Qt::Key_Right))
        SetValue(value_ + smallChange_);
    else if (key == Qt::Key_PageUp)
        SetValue(std::max(value_ - largeChange_, minimum_));
    else if (key == Qt::Key_PageDown)
        SetValue(std::min(value_ + largeChange_, MaximumValue()));
    else if (key == Qt::Key_Home)
        SetValue(minimum_);
    else if (key == Qt::Key_End)
        SetValue(MaximumValue());
    else
        return PaintOnControl::keyPressEvent(e);
    e->accept();
}

void CustomScrollBar::contextMenuEvent(QContextMenuEvent* e) {
    if (menuSuppressed_ || !menu_)
        return;
    menu_->popup(e->globalPos());
}

void CustomScrollBar::resizeEvent(QResizeEvent* e) {
    PaintOnControl::resizeEvent(e);
    SetupScrollBar();
}

// The parts are painted from their stored states, so a change of the enabled state has to be
// written into them.
void CustomScrollBar::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            thumbState_ = ScrollBarState::Normal;
            topButtonState_ = S::UpNormal;
            bottomButtonState_ = S::DownNormal;
        } else {
            thumbState_ = ScrollBarState::Disabled;
            topButtonState_ = S::UpDisabled;
            bottomButtonState_ = S::DownDisabled;
        }
        update();
    }
    PaintOnControl::changeEvent(e);
}

// ---- painting ----

void CustomScrollBar::OnPaint(PaintEventArgs& e) {
    Graphics g(e.Painter);
    const Rectangle client = Rectangle::FromQRect(rect());
    g.FillRectangle(palette().color(backgroundRole()), RectangleF(client));
    g.SetSmoothingMode(drawing::SmoothingMode::None);
    const auto o = orientation_;
    CustomScrollBarRenderer::DrawBackground(g, client, o);
    const Rectangle thumb = Rectangle::FromQRect(thumbRect_);
    CustomScrollBarRenderer::DrawThumb(g, thumb, thumbState_, o);
    if (isEnabled())
        CustomScrollBarRenderer::DrawThumbGrip(g, thumb, o);
    CustomScrollBarRenderer::DrawArrowButton(g, Rectangle::FromQRect(topArrowRect_), topButtonState_, true, o);
    CustomScrollBarRenderer::DrawArrowButton(g, Rectangle::FromQRect(bottomArrowRect_), bottomButtonState_, false, o);
    const int start = ThumbStart();
    const int end = start + ThumbExtent() - 1;
    // Darkens the track between the thumb and the end on the pressed side, both ends included.
    // With the thumb at 19 to 34, the lower part runs from 35 to 180; with the thumb at its lowest
    // start, the upper part is empty and is skipped.
    auto pressedPart = [&](int from, int to) {
        if (to < from)
            return;
        const Rectangle r = Vertical() ? Rectangle(channelRect_.x(), from, channelRect_.width(), to - from + 1)
                                       : Rectangle(from, channelRect_.y(), to - from + 1, channelRect_.height());
        CustomScrollBarRenderer::DrawTrack(g, r, ScrollBarState::Pressed, o);
    };
    if (topBarClicked_)
        pressedPart(lowestStart_, start - 1);
    else if (bottomBarClicked_)
        pressedPart(end + 1, lastPosition_);
    // Drawn last so that no other part covers the border.
    BorderPainter::DrawRectangle(g, client, Pen(isEnabled() ? borderColor_ : disabledBorderColor_));
}

// ---- context menu ----

void CustomScrollBar::BuildMenu() {
    // The order of the add calls must match the text tables in UpdateMenuTexts. Separators are not
    // put into commands_ and take no index.
    menu_ = new QMenu(this);
    menu_->setMinimumWidth(151);
    auto add = [this](auto handler) {
        QAction* a = menu_->addAction(QString());
        connect(a, &QAction::triggered, this, handler);
        commands_.append(a);
    };
    // Centres the thumb on the stored position: 100 with a 16 pixel thumb gives start 92 and value
    // 45. The thumb stays at that pixel instead of being moved to the rounded value's position.
    add([this] {
        const int half = ThumbExtent() / 2;
        const int start = std::max(lowestStart_, std::min(trackPosition_ - half, highestStart_));
        const int old = value_;
        value_ = ValueOfThumbPosition(start);
        SetThumbStart(start);
        Raise(ScrollEventType::ThumbPosition, old, value_);
        update();
    });
    menu_->addSeparator();
    add([this] { SetValue(minimum_); });
    add([this] { SetValue(MaximumValue()); });
    menu_->addSeparator();
    add([this] { SetValue(std::max(value_ - largeChange_, minimum_)); });
    add([this] { SetValue(std::min(value_ + largeChange_, MaximumValue())); });
    menu_->addSeparator();
    add([this] { SetValue(std::max(value_ - smallChange_, minimum_)); });
    add([this] { SetValue(std::min(value_ + smallChange_, MaximumValue())); });
    UpdateMenuTexts();
}

void CustomScrollBar::UpdateMenuTexts() {
    static const char* vertical[] = {"Scroll Here", "Top", "Bottom", "Page Up", "Page Down", "Scroll Up",
                                     "Scroll Down"};
    static const char* horizontal[] = {"Scroll Here", "Left Edge", "Right Edge", "Page Left", "Page Right",
                                       "Scroll Left", "Scroll Right"};
    const char** texts = Vertical() ? vertical : horizontal;
    // The index links command and text, so a new command needs an entry at the same place in both
    // tables.
    for (int i = 0; i < commands_.size(); ++i)
        commands_[i]->setText(tr(texts[i]));
}

}  // namespace karvolin::windows::forms
