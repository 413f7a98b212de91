/*
 * Paints the group box from scratch on each paint event: an optional backdrop, then the body with
 * its shadow, then the title tab, which overlaps the body's top edge. Both shapes come from one
 * rounded-outline helper. The numeric setters clamp before storing, so the painting can rely on
 * those ranges.
 */
#include "toolkit/controls/groupboxes/grouper.h"

#include <QFontMetrics>
#include <QPainter>

#include "foundation/framework/helpers.h"

namespace karvolin::windows::forms {

namespace {

// Four arcs of size d at the corners (x0, y0) .. (xr, yb), closed.
GraphicsPath RoundedShape(float x0, float y0, float xr, float yb, float d) {
    GraphicsPath path;
    path.AddArc(x0, y0, d, d, 180, 90);
    path.AddArc(xr, y0, d, d, 270, 90);
    path.AddArc(xr, yb, d, d, 360, 90);
    path.AddArc(x0, yb, d, d, 90, 90);
    path.CloseFigure();
    return path;
}

}  // namespace

Grouper::Grouper(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setContentsMargins(20, 20, 20, 20);
    resize(368, 288);
}

void Grouper::SetShadowThickness(int t) { Store(shadowThickness_, framework::Clamp(t, 1, 10)); }
void Grouper::SetRoundCorners(int r) { Store(roundCorners_, framework::Clamp(r, 1, 25)); }
void Grouper::SetBorderThickness(float t) { Store(borderThickness_, framework::Clamp(t, 1.0f, 3.0f)); }

int Grouper::TitleWidth() const {
    if (groupTitle_.isEmpty())
        return 0;
    const int w = QFontMetrics(font()).horizontalAdvance(groupTitle_);
    // The image occupies x 28 to 44, where the text then starts. A 60-wide title gives 78, so the
    // tab ends at 111 and the text at 104.
    return groupImage_.isNull() ? w : w + 18;
}

Brush Grouper::Fill(const QColor& solid) const {
    if (gradientMode_ == GroupBoxGradientMode::None)
        return SolidBrush(solid);
    // Spans the whole widget rather than one shape, so body and tab take their colors from the
    // same gradient.
    return LinearGradientBrush(RectangleF(0, 0, float(width()), float(height())), backgroundColor_,
                               backgroundGradientColor_, LinearGradientMode(int(gradientMode_)));
}

void Grouper::PaintBody(Graphics& g) {
    const float d = 2.0f * float(roundCorners_);
    const float x0 = 0, y0 = 10;
    // The arc boxes are d wide, so they start d + 1 before the edge: with width 368 and corners of
    // 10, xr is 347 and the outline ends at 367. A shadow of 3 moves that to 364, and the shadow
    // itself ends at 367.
    float xr = float(width()) - (d + 1), yb = float(height()) - (d + 1);
    if (shadowControl_) {
        xr -= float(shadowThickness_);
        yb -= float(shadowThickness_);
        const float s = float(shadowThickness_);
        g.FillPath(SolidBrush(shadowColor_), RoundedShape(x0 + s, y0 + s, xr + s, yb + s, d));
    }
    const GraphicsPath body = RoundedShape(x0, y0, xr, yb, d);
    g.FillPath(Fill(backgroundColor_), body);
    g.DrawPath(Pen(borderColor_, borderThickness_), body);
}

void Grouper::PaintTitle(Graphics& g) {
    if (groupTitle_.isEmpty())
        return;
    const int titleWidth = TitleWidth();
    // Serves as the arcs' diameter here, where the body uses twice the radius, so the tab's
    // corners are half as wide.
    const float r = float(roundCorners_);
    const float x0 = 20, y0 = 0;
    const float xr = float(titleWidth + 34) - (r + 1), yb = 24 - (r + 1);
    if (shadowControl_) {
        // One less than the body's offset; a thickness of 1 puts this shadow exactly under the
        // tab.
        const float s = float(shadowThickness_ - 1);
        g.FillPath(SolidBrush(shadowColor_), RoundedShape(x0 + s, y0 + s, xr + s, yb + s, r));
    }
    const GraphicsPath tab = RoundedShape(x0, y0, xr, yb, r);
    g.FillPath(paintGroupBox_ ? Brush(SolidBrush(customGroupBoxColor_)) : Fill(backgroundColor_), tab);
    g.DrawPath(Pen(borderColor_, borderThickness_), tab);
    const float textX = groupImage_.isNull() ? 28 : 44;
    g.DrawString(groupTitle_, font(), palette().color(QPalette::WindowText), PointF(textX, 5));
    if (!groupImage_.isNull())
        g.DrawImage(groupImage_, RectangleF(28, 4, 16, 16));
}

void Grouper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backColor_.alpha() > 0)
        p.fillRect(rect(), backColor_);
    Graphics g(p);
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    PaintBody(g);
    PaintTitle(g);
}

}  // namespace karvolin::windows::forms
