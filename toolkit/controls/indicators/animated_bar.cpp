/*
 * Draws a horizontal bar with a faded mirror image under it and moves its value over time. The
 * step timer adds a fixed step in Progressbar mode, and the frame timer slides toward a target in
 * Animated mode; outside Animated mode SetValue takes effect at once. Painting runs from
 * paintEvent through Compose, which gets the bar from RenderBar and the reflection from FadeImage
 * and lays one over the other. The images are built afresh from the current fields, so a changed
 * property needs only a new paint.
 */
#include "toolkit/controls/indicators/animated_bar.h"

#include <QPainter>
#include <cmath>

#include "foundation/viewmodel/timer_factory.h"
#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

QColor AnimatedBar::DefaultLightBackColor() { return drawing::Colors::WhiteSmoke(); }
QColor AnimatedBar::DefaultDarkBackColor() { return QColor(199, 200, 201); }
QColor AnimatedBar::DefaultLightBarColor() { return QColor(102, 144, 252); }
QColor AnimatedBar::DefaultDarkBarColor() { return QColor(40, 68, 202); }
QColor AnimatedBar::DefaultBarBorderColor() { return drawing::Colors::DarkGray(); }

AnimatedBar::AnimatedBar(QWidget* parent)
    : QWidget(parent),
      lightBack_(DefaultLightBackColor()),
      darkBack_(DefaultDarkBackColor()),
      lightBar_(DefaultLightBarColor()),
      darkBar_(DefaultDarkBarColor()),
      border_(DefaultBarBorderColor()),
      frameTimer_(std::make_unique<FormsFrameTimer>()) {
    // Qt does not clear the background for such a widget, so paintEvent must cover the whole
    // rectangle, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(300, 50);
    stepTimer_ = TimerFactory::UITimer();
    stepTimer_->SetInterval(100);
    connect(stepTimer_.get(), &framework::ITimer::Tick, this, [this] { StepTick(); });
    frameTimer_->SetInterval(SlideFrameInterval);
    frameTimer_->FrameAnimating().Add([this](IFrameTimer*, int frames) { SlideFrames(frames); });
}

AnimatedBar::~AnimatedBar() {
    // Both handlers capture this, so the timers are halted before the fields they touch are
    // destroyed.
    stepTimer_->Stop();
    frameTimer_->Dispose();
}

void AnimatedBar::SetLightBackColor(const QColor& c) {
    lightBack_ = c;
    update();
}
void AnimatedBar::SetDarkBackColor(const QColor& c) {
    darkBack_ = c;
    update();
}
void AnimatedBar::SetLightBarColor(const QColor& c) {
    lightBar_ = c;
    update();
}
void AnimatedBar::SetDarkBarColor(const QColor& c) {
    darkBar_ = c;
    update();
}
void AnimatedBar::SetBarBorderColor(const QColor& c) {
    border_ = c;
    repaint();
}
void AnimatedBar::SetDividers(int n) {
    dividers_ = n;
    update();
}
void AnimatedBar::SetReflectionOpacity(float o) {
    reflectionOpacity_ = o;
    update();
}
void AnimatedBar::SetBarBorderWidth(float w) {
    borderWidth_ = w;
    update();
}

void AnimatedBar::SetStepSize(float s) {
    stepSize_ = s;
    UpdateStepTimer();
}

void AnimatedBar::SetStepInterval(int ms) {
    stepInterval_ = ms;
    // Zero or a negative interval never reaches the timer; UpdateStepTimer then turns stepping
    // off.
    if (ms > 0)
        stepTimer_->SetInterval(ms);
    UpdateStepTimer();
}

void AnimatedBar::SetBarType(forms::BarType t) {
    barType_ = t;
    if (t != forms::BarType::Progressbar) {
        // Leaving Progressbar mode discards the step, so coming back does not resume stepping
        // until a step size is set again.
        stepSize_ = 0;
        stepTimer_->Stop();
    }
    UpdateStepTimer();
}

void AnimatedBar::UpdateStepTimer() {
    // Any nonzero step counts; a negative one runs the bar backwards.
    const bool run = stepSize_ != 0 && stepInterval_ > 0 && barType_ == forms::BarType::Progressbar;
    stepTimer_->SetEnabled(run);
}

void AnimatedBar::StepTick() {
    value_ += stepSize_;
    // With a step of 30, 90 leads to 120 and so to 0; with -30, 10 leads to -20 and so to 100.
    // Reaching exactly 100 also wraps to 0.
    if (value_ >= 100)
        value_ = 0;
    else if (value_ < 0)
        value_ = 100;
    repaint();
    Progressed.Raise(this);
}

void AnimatedBar::SetValue(float v) {
    if (barType_ != forms::BarType::Animated) {
        value_ = v;
        update();
        return;
    }
    // A call during a slide only moves the target; the running timer carries on from the current
    // value.
    target_ = v;
    slideDown_ = value_ > target_;
    if (!frameTimer_->Enabled())
        frameTimer_->Start();
}

void AnimatedBar::SlideFrames(int frames) {
    // A late tick catches up on the frames it missed, within reason.
    for (int i = 0; i < std::min(frames, 60); ++i) {
        // Each frame covers a fifth of the remaining distance: from 0 to 100 the value goes 20,
        // 36, 48.8 and so on, and snaps to 100 on the 24th frame. The snap is what ends the slide
        // and stops the timer.
        value_ -= (value_ - target_) / 5;
        if (std::abs(value_ - target_) < 0.5f) {
            value_ = target_;
            frameTimer_->Stop();
            break;
        }
    }
    update();
}

QImage AnimatedBar::Snapshot() { return grab().toImage(); }

QImage AnimatedBar::RenderBar(int w, int h, float value) const {
    // At least 1 x 1, since a zero-sized QImage is null and cannot be painted on.
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (w <= 0 || h <= 0)
        return image;
    drawing::ImageGraphics ig(image);
    Graphics& g = ig.graphics();
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    const RectangleF whole(0, 0, float(w), float(h));
    g.FillRectangle(LinearGradientBrush(whole, lightBack_, darkBack_, 90.0f), whole);
    // Half of the doubled outline falls outside the bitmap: BarBorderWidth remains.
    {
        QPen pen(border_, 2 * borderWidth_);
        pen.setJoinStyle(Qt::RoundJoin);
        QPainter& p = g.painter();
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        p.drawRect(whole.toQRectF());
        p.restore();
    }
    // The value is a percentage of the width: 50 on 300 pixels fills 150. Negative values draw no
    // fill.
    const float fill = value > 0 ? value / 100.0f * float(w) : 0.0f;
    if (fill > 0.1f) {
        const RectangleF bar(0, 0, fill, float(h));
        g.FillRectangle(LinearGradientBrush(RectangleF(0, 0, fill, float(h)), lightBar_, darkBar_, 90.0f), bar);
        Pen edge(border_, borderWidth_);
        edge.Alignment = drawing::PenAlignment::Inset;
        g.DrawLine(edge, fill, 0, fill, float(h));
    }
    // No dividers without a count or room between them.
    const float spacing = dividers_ > 0 ? float(w / dividers_) : 0.0f;
    // The spacing comes from whole-number division: 7 dividers over 300 pixels give 42, with lines
    // from 42 up to 294. More dividers than pixels give 0, and the loop would never end with that.
    if (spacing > 0) {
        for (float p = spacing; p < float(w); p += spacing) {
            const bool inside = p < fill;
            g.DrawLine(Pen(inside ? darkBar_ : lightBack_), p, 0, p, float(h));
            g.DrawLine(Pen(inside ? lightBar_ : darkBack_), p + borderWidth_, 0, p + borderWidth_, float(h));
        }
    }
    return image;
}

// Covers a copy of the bitmap with a gradient from fully transparent to the given color, so that
// it melts into a background of that color.
QImage AnimatedBar::FadeImage(const QImage& bitmap, const QColor& color, float angle) {
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawing::ImageGraphics ig(out);
    const RectangleF r(0, -1, float(out.width()), float(out.height()));
    QColor clear = color;
    clear.setAlpha(0);
    ig.graphics().FillRectangle(LinearGradientBrush(r, clear, color, angle), r);
    return out;
}

QImage AnimatedBar::Compose(int w, int h, float value, float opacity, const QColor& back) const {
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(back);
    if (w <= 0 || h <= 0)
        return image;
    const QImage bar = RenderBar(w, h - h / 3, value);
    const QImage reflection = FadeImage(bar, back, -90.0f);
    QPainter p(&image);
    p.save();
    p.scale(1, -1);
    // The opacity is a percentage; values outside 0 to 100 are clamped.
    p.setOpacity(std::clamp(opacity / 100.0f, 0.0f, 1.0f));
    // With the y axis flipped, -h is the bottom edge: for h 50 the 34-pixel copy stands upside
    // down from 50 up to 16. The bar, drawn afterwards at -5, covers it down to 29.
    p.drawImage(QPointF(0, -h), reflection);
    // Undoes the flip and the opacity, so the bar itself is drawn upright and at full strength.
    p.restore();
    p.drawImage(QPointF(0, -5), bar);
    return image;
}

void AnimatedBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = palette().color(backgroundRole());
    p.fillRect(rect(), back);
    p.drawImage(QPoint(0, 0), Compose(width(), height(), value_, reflectionOpacity_, back));
}

}  // namespace karvolin::windows::forms
