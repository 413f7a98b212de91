/*
 * Draws a ring of spokes in which a fading tail turns by one spoke per timer tick while the
 * control is active. Two tables hold the work: one angle per spoke position and one colour per
 * place in the tail. They are rebuilt when the spoke count changes, and the colours also when the
 * colour or the active state does. Painting joins the two through step_, so a tick has only to
 * move step_ and ask for a repaint. The centre is stored too and follows each resize.
 */
#include "toolkit/controls/indicators/loading_circle.h"

#include <QEvent>
#include <QtMath>

#include "foundation/viewmodel/timer_factory.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

LoadingCircle::LoadingCircle(QWidget* parent) : PaintOnControl(parent), color_(drawing::Colors::DarkGray()) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    RebuildColors();
    RebuildAngles();
    ComputeCenter();
    timer_ = TimerFactory::UITimer();
    timer_->SetInterval(DefaultRotationSpeed);
    connect(timer_.get(), &framework::ITimer::Tick, this, [this] { Advance(false); });
    // Must come after the timer is created, because it uses timer_ unchecked. As active_ starts
    // false, it leaves the timer stopped and the ring in one flat colour.
    ApplyActive();
}

LoadingCircle::~LoadingCircle() {
    if (timer_)
        timer_->Stop();
}

void LoadingCircle::SetActive(bool on) {
    active_ = on;
    ApplyActive();
}

// Callers set active_ first, since both the timer and RebuildColors depend on it. Stopping also
// returns the ring to step 0.
void LoadingCircle::ApplyActive() {
    if (active_) {
        timer_->Start();
    } else {
        timer_->Stop();
        step_ = 0;
    }
    RebuildColors();
    update();
}

int LoadingCircle::NumberSpoke() {
    if (numberSpoke_ == 0)
        numberSpoke_ = DefaultNumberSpoke;
    return numberSpoke_;
}

void LoadingCircle::SetNumberSpoke(int n) {
    if (n <= 0 || n == numberSpoke_)
        return;
    numberSpoke_ = n;
    // Keeps step_ below the new count: step 9 of 10 spokes becomes step 1 of 4.
    step_ %= n;
    RebuildColors();
    RebuildAngles();
    update();
}

int LoadingCircle::SpokeThickness() {
    if (spokeThickness_ <= 0)
        spokeThickness_ = DefaultSpokeThickness;
    return spokeThickness_;
}

void LoadingCircle::SetSpokeThickness(int t) {
    spokeThickness_ = t;
    update();
}

int LoadingCircle::InnerCircleRadius() {
    if (innerRadius_ == 0)
        innerRadius_ = DefaultInnerCircleRadius;
    return innerRadius_;
}

void LoadingCircle::SetInnerCircleRadius(int r) {
    innerRadius_ = r;
    update();
}

int LoadingCircle::OuterCircleRadius() {
    if (outerRadius_ == 0)
        outerRadius_ = DefaultOuterCircleRadius;
    return outerRadius_;
}

void LoadingCircle::SetOuterCircleRadius(int r) {
    outerRadius_ = r;
    update();
}

void LoadingCircle::SetCenterImage(const QImage& image) {
    // Skipping needs equal pixels and the same cache key, so an equal image held in other data is
    // still stored.
    if (image == centerImage_ && image.cacheKey() == centerImage_.cacheKey())
        return;
    centerImage_ = image;
    update();
}

int LoadingCircle::RotationSpeed() const { return timer_->Interval(); }

void LoadingCircle::SetRotationSpeed(int ms) {
    if (ms > 0)
        timer_->SetInterval(ms);
}

void LoadingCircle::SetStylePreset(StylePresets p) {
    if (p == preset_)
        return;
    preset_ = p;
    switch (p) {
    case StylePresets::MacOSX: SetCircleAppearance(12, 2, 5, 11); break;
    case StylePresets::Firefox: SetCircleAppearance(9, 4, 6, 7); break;
    case StylePresets::IE7: SetCircleAppearance(24, 4, 8, 9); break;
    // Keeps whatever sizes are in force.
    case StylePresets::Custom: break;
    }
}

void LoadingCircle::SetColor(const QColor& c) {
    color_ = c;
    RebuildColors();
    update();
}

void LoadingCircle::Advance(bool repaintNow) {
    const int n = NumberSpoke();
    step_ = (step_ + 1) % n;
    update();
    // update() only queues a paint event; repaint() paints before Advance returns.
    if (repaintNow)
        repaint();
}

void LoadingCircle::SetCircleAppearance(int spokes, int thickness, int inner, int outer) {
    SetNumberSpoke(spokes);
    SetSpokeThickness(thickness);
    SetInnerCircleRadius(inner);
    SetOuterCircleRadius(outer);
    update();
}

QSize LoadingCircle::GetPreferredSize(QSize proposed) {
    // Half the width is the outer radius plus a full spoke thickness, which leaves room for the
    // round caps: the defaults give 2 * (10 + 4) = 28. The height is passed through.
    proposed.setWidth(2 * (OuterCircleRadius() + SpokeThickness()));
    return proposed;
}

void LoadingCircle::RebuildColors() {
    const int n = NumberSpoke();
    colors_.assign(size_t(n), color_);
    if (!active_)
        return;
    for (int k = 1; k < n; ++k) {
        QColor c = color_;
        // The division is done on integers: 10 spokes give steps of 25, so entries 1 to 9 get
        // alpha 25 to 225, while entry 0 keeps the colour unchanged.
        c.setAlpha(std::clamp(k * (255 / n), 0, 255));
        colors_[size_t(k)] = c;
    }
}

void LoadingCircle::RebuildAngles() {
    const int n = NumberSpoke();
    angles_.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        angles_[size_t(k)] = double(k + 1) * 360.0 / n;
}

void LoadingCircle::ComputeCenter() { center_ = QPoint(width() / 2, height() / 2 - 1); }

QPointF LoadingCircle::PointAt(double radius, double angle) const {
    // Qt's y axis points down, so growing angles run clockwise and 90 degrees lies below the
    // centre.
    const double a = M_PI * angle / 180.0;
    return QPointF(center_.x() + radius * std::cos(a), center_.y() + radius * std::sin(a));
}

void LoadingCircle::OnPaint(PaintEventArgs& e) {
    Graphics g(e.Painter);
    g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    const int n = NumberSpoke();
    // The spoke count may have changed since the tables were built.
    if (int(angles_.size()) != n)
        RebuildAngles();
    if (int(colors_.size()) != n)
        RebuildColors();
    const int inner = InnerCircleRadius();
    const int outer = OuterCircleRadius();
    for (int i = 0; i < n; ++i) {
        // Entry 0, the full colour, lands on position step_, and the last entry, the next
        // strongest, just behind it. With 10 spokes at step 3 these are 144 and 108 degrees.
        const double angle = angles_[size_t((step_ + i) % n)];
        Pen pen(colors_[size_t(i)], float(SpokeThickness()));
        pen.StartCap = Qt::RoundCap;
        pen.EndCap = Qt::RoundCap;
        const QPointF a = PointAt(inner, angle);
        const QPointF b = PointAt(outer, angle);
        g.DrawLine(pen, float(a.x()), float(a.y()), float(b.x()), float(b.y()));
    }
    if (!centerImage_.isNull()) {
        // Four thirds of the inner radius, rounded down: 8 gives a box of 10 pixels.
        const int side = inner * 4 / 3;
        if (side > 0) {
            const Rectangle box((width() - side) / 2, (height() - side) / 2, side, side);
            SizeModeImagePainter::DrawImage(g, box, centerImage_, ImageSizeMode::ScaleDown, 1.0f);
        }
    }
}

void LoadingCircle::resizeEvent(QResizeEvent* e) {
    PaintOnControl::resizeEvent(e);
    ComputeCenter();
}

bool LoadingCircle::event(QEvent* e) {
    // The parent has already changed when this event arrives, so a null parent means the control
    // was taken out of its window.
    if (e->type() == QEvent::ParentChange && autoStop_ && !parentWidget() && active_)
        SetActive(false);
    return PaintOnControl::event(e);
}

}  // namespace karvolin::windows::forms
