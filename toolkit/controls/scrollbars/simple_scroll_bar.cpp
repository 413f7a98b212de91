/*
 * Keeps a scroll bar's position as value_ alone and derives the thumb's size and place from it at
 * each paint and mouse event. A press notes the hit part in state_, moves map the pointer back to
 * a value while the thumb is held, and a release does the button steps and clears state_. User
 * changes go through the three-argument SetValue, which clamps, stores, raises the events and
 * repaints. Lengths run along the bar, with 16 pixels at each end set aside for the buttons.
 */
#include "toolkit/controls/scrollbars/simple_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "foundation/framework/helpers.h"
#include "toolkit/controls/scrollbars/office_box_painter.h"

namespace karvolin::windows::forms {

using M = SimpleScrollBarMouseState;

SimpleScrollBar::SimpleScrollBar(QWidget* parent)
    : QWidget(parent), renderer_(std::make_shared<ProfessionalToolStripRenderer>()) {
    // A length of 64 leaves a track of 32 between the buttons, so the smallest grip of 16 still
    // has room to travel.
    setMinimumSize(64, 15);
    resize(150, 17);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void SimpleScrollBar::SetHorizontal(bool on) {
    horizontal_ = on;
    // Read before the minimum size changes, because setMinimumSize can enlarge the widget at once.
    // The old long side becomes the new one: 150x17 turns into 17x150.
    const QSize old = size();
    if (on) {
        setMinimumSize(64, 15);
        if (old.height() > 64)
            resize(old.height(), 17);
    } else {
        setMinimumSize(15, 64);
        if (old.width() > 64)
            resize(17, old.width());
    }
    update();
}

namespace {

// A change is at least 1 and, above Maximum, Maximum (or 1).
int CorrectedChange(int v, int maximum) {
    if (v < 1)
        return 1;
    // The inner max matters when Maximum is 0: a change of 10 then becomes 1, not 0.
    return v > maximum ? std::max(maximum, 1) : v;
}

}  // namespace

void SimpleScrollBar::SetSmallChange(int v) { smallChange_ = CorrectedChange(v, maximum_); }

// Corrected against the Maximum of the moment, so set Maximum first: 200 given while Maximum is
// 100 is stored as 100.
void SimpleScrollBar::SetLargeChange(int v) { largeChange_ = CorrectedChange(v, maximum_); }

// Writes value_ directly, so a limit that moves the value raises neither value event.
void SimpleScrollBar::PullValueIntoRange() {
    if (value_ < minimum_)
        value_ = minimum_;
    if (value_ > maximum_)
        value_ = maximum_;
}

void SimpleScrollBar::SetMinimum(int v) {
    if (v == minimum_)
        return;
    minimum_ = std::max(v, 0);
    PullValueIntoRange();
    update();
}

void SimpleScrollBar::SetMaximum(int v) {
    if (v == maximum_)
        return;
    maximum_ = std::max(v, 0);
    PullValueIntoRange();
    // Only shrinks: lowering Maximum to 5 turns a large change of 10 into 5, and raising Maximum
    // again leaves it at 5.
    largeChange_ = CorrectedChange(largeChange_, maximum_);
    update();
}

void SimpleScrollBar::SetValue(int v) {
    // Compares the value as given, before clamping.
    if (v != value_)
        SetValue(v, true, SimpleScrollSource::ValueChange);
}

void SimpleScrollBar::SetValue(int v, bool raiseEvents, SimpleScrollSource source) {
    // Minimum first, so a Maximum below Minimum leaves the value at Maximum.
    v = std::max(v, minimum_);
    v = std::min(v, maximum_);
    const int old = value_;
    // Stored before the events, so that handlers reading Value() already get the new one.
    value_ = v;
    if (raiseEvents) {
        ScrollValueChanged.Raise(this, SimpleScrollEventArgs(source, old, v));
        valueChanged_.Raise(this);
    }
    update();
}

void SimpleScrollBar::SetSkinStyle(ToolStripRendererType t) {
    skinStyle_ = t;
    renderer_ = ToolStripRendererFactory::Create(t);
    update();
}

ProfessionalToolStripRenderer* SimpleScrollBar::Renderer() {
    if (!renderer_)
        renderer_ = std::make_shared<ProfessionalToolStripRenderer>();
    return renderer_.get();
}

int SimpleScrollBar::ThumbSize() const {
    const int track = Length() - 32;
    // Avoids dividing by zero; the thumb then fills the track.
    if (maximum_ == 0)
        return std::max(track, 0);
    // At length 150 the track is 118: a large change of 50 with Maximum 100 gives 59, while 10
    // gives 12, which is raised to 16.
    const int size = int(std::ceil(double(track) * largeChange_ / maximum_));
    // Never below the minimum grip, never beyond the track, never negative.
    return std::max(0, std::min(std::max(size, 16), track));
}

double SimpleScrollBar::PixelsPerValue() const {
    if (maximum_ == minimum_)
        return Length();
    return double(Length() - ThumbSize() - 32) / double(maximum_ - minimum_);
}

// With length 150, range 0 to 100 and a thumb of 16, a value takes 102 / 100 = 1.02 pixels, so
// value 25 puts the thumb at 41 (25.5 + 16, truncated).
int SimpleScrollBar::ThumbPosition() const { return int((value_ - minimum_) * PixelsPerValue() + 16); }

QRect SimpleScrollBar::ThumbRectangle() const {
    return horizontal_ ? QRect(ThumbPosition(), 0, ThumbSize(), height() - 1)
                       : QRect(0, ThumbPosition(), width() - 1, ThumbSize());
}

QRect SimpleScrollBar::FirstButtonRectangle() const {
    return horizontal_ ? QRect(0, 0, 16, height() - 1) : QRect(0, 0, width() - 1, 16);
}

QRect SimpleScrollBar::SecondButtonRectangle() const {
    return horizontal_ ? QRect(width() - 17, 0, 16, height() - 1) : QRect(0, height() - 17, width() - 1, 16);
}

void SimpleScrollBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p);
    const ProfessionalColorTable& t = Renderer()->ColorTable();
    const bool down = Has(M::MouseDown);
    auto rect = [](const QRect& r) { return Rectangle::FromQRect(r); };
    OfficeBoxPainter::DrawTrack(g, rect(this->rect()), t);
    OfficeBoxPainter::DrawFirstButton(g, rect(FirstButtonRectangle()), t, horizontal_, down && Has(M::Button1));
    OfficeBoxPainter::DrawSecondButton(g, rect(SecondButtonRectangle()), t, horizontal_, down && Has(M::Button2));
    OfficeBoxPainter::DrawThumb(g, rect(ThumbRectangle()), t, horizontal_, down && Has(M::Thumb));
}

void SimpleScrollBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        // Another button pressed during a left press drops the pending step or drag.
        state_ = 0;
        return;
    }
    const QPoint p = e->position().toPoint();
    state_ = 0;
    if (FirstButtonRectangle().contains(p)) {
        state_ = int(M::Button1);
    } else if (SecondButtonRectangle().contains(p)) {
        state_ = int(M::Button2);
    } else if (ThumbRectangle().contains(p)) {
        state_ = int(M::Thumb);
        // Remembers where inside the thumb it was grabbed, so that it does not jump to the pointer
        // on the first move.
        dragOffset_ = Along(p) - ThumbPosition();
    } else {
        const QRect thumb = ThumbRectangle();
        const int end = horizontal_ ? thumb.x() + thumb.width() : thumb.y() + thumb.height();
        const int step = Along(p) >= end ? largeChange_ : -largeChange_;
        SetValue(value_ + step, true, SimpleScrollSource::LargeClicked);
    }
    // After a click on the track only MouseDown is set, so the release adds no further step.
    state_ |= int(M::MouseDown);
    update();
}

void SimpleScrollBar::mouseMoveEvent(QMouseEvent* e) {
    if (!Has(M::Thumb))
        return;
    const double ppv = PixelsPerValue();
    // With no room for the thumb to travel, a drag has nothing to map.
    if (ppv <= 0)
        return;
    // The inverse of ThumbPosition: at 1.02 pixels per value, a pointer at 70 with offset 4 gives
    // 50 / 1.02, so 49. Results outside the range are clamped by SetValue.
    const int v = minimum_ + int((Along(e->position().toPoint()) - dragOffset_ - 16) / ppv);
    // With realCause_ off the value follows the drag silently, and the ThumbUp at release is the
    // first event the listeners get.
    SetValue(v, realCause_, SimpleScrollSource::ThumbMove);
    repaint();
}

void SimpleScrollBar::mouseReleaseEvent(QMouseEvent*) {
    if (Has(M::Button1))
        SetValue(value_ - smallChange_, true, SimpleScrollSource::Button1Clicked);
    else if (Has(M::Button2))
        SetValue(value_ + smallChange_, true, SimpleScrollSource::Button2Clicked);
    else if (Has(M::Thumb))
        SetValue(value_, true, SimpleScrollSource::ThumbUp);
    state_ = 0;
    update();
}

}  // namespace karvolin::windows::forms
