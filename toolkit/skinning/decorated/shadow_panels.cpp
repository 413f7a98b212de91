#include "toolkit/skinning/decorated/shadow_panels.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cstdlib>

namespace karvolin::windows::forms {

ShadowPanel::ShadowPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void ShadowPanel::SetBorderWidth(int w) {
    borderWidth_ = w;
    update();
}
void ShadowPanel::SetShadowSize(int s) {
    shadowSize_ = std::abs(s);
    update();
}
void ShadowPanel::SetRadius(int r) {
    radius_ = std::abs(r);
    update();
}
void ShadowPanel::SetImage(const QImage& image) {
    image_ = image;
    update();
}
void ShadowPanel::SetImageLocation(QPoint p) {
    imageLocation_ = p;
    update();
}
void ShadowPanel::SetBorderColor(const QColor& c) {
    borderColor_ = c;
    update();
}
void ShadowPanel::SetBackColorBegin(const QColor& c) {
    begin_ = c;
    update();
}
void ShadowPanel::SetBackColorEnd(const QColor& c) {
    end_ = c;
    update();
}

void ShadowPanel::paintEvent(QPaintEvent*) {
    const int W = width(), H = height();
    if (W <= 1 || H <= 1)
        return;
    const int s = std::min({shadowSize_, W - 2, H - 2});
    const int k = std::min({radius_, W - 2, H - 2});
    QPainter p(this);
    Graphics g(p);
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    const Rectangle body(0, 0, W - s - 1, H - s - 1);
    const Rectangle shadow(s, s, W - s - 1, H - s - 1);
    if (k > 0 && s > 0) {
        // The shadow fades from transparent at its edge to its full colour a
        // tenth of the way in: rings of growing alpha, then the solid core.
        const QColor dim(105, 105, 105);
        const int fade = std::max(1, std::min(shadow.Width, shadow.Height) / 20);
        for (int i = 0; i < fade; ++i) {
            const Rectangle ring = shadow.Inflated(-i, -i);
            if (ring.HasNoArea())
                break;
            const QColor c = drawing::FromArgb(180 * (i + 1) / (fade + 1), dim);
            g.DrawPath(Pen(c), RoundedPaths::CreateRounded(ring, std::max(0, k - i)));
        }
        const Rectangle core = shadow.Inflated(-fade, -fade);
        if (!core.HasNoArea())
            g.FillPath(SolidBrush(drawing::FromArgb(180, dim)), RoundedPaths::CreateRounded(core, std::max(0, k - fade)));
    }
    const GraphicsPath bodyPath = RoundedPaths::CreateRounded(body, k);
    g.FillPath(LinearGradientBrush(RectangleF(body), begin_, end_, LinearGradientMode::BackwardDiagonal), bodyPath);
    if (borderWidth_ > 0)
        g.DrawPath(Pen(drawing::FromArgb(180, borderColor_), float(borderWidth_)), bodyPath);
    if (!image_.isNull())
        g.DrawImageUnscaled(image_, imageLocation_.x(), imageLocation_.y());
}

PaddedPictureBox::PaddedPictureBox(QWidget* parent) : QWidget(parent) {}

void PaddedPictureBox::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void PaddedPictureBox::SetImagePadding(const drawing::Padding& p) {
    Painter.Padding = p;
    update();
}

void PaddedPictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!ShouldSerializeImagePadding()) {
        // As a picture box paints: the image at its own size, top left.
        if (!image_.isNull())
            p.drawImage(QPoint(0, 0), image_);
        return;
    }
    if (autoFillBackground())
        p.fillRect(rect(), palette().color(backgroundRole()));
    Graphics g(p);
    Painter.PaintImage(g, Rectangle::FromQRect(rect()), image_);
}

void PaddedPictureBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    update();
}

RoundedForm::RoundedForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setContentsMargins(1, 1, 1, 1);
}

void RoundedForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ApplyMask();
}

void RoundedForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ApplyMask();
}

void RoundedForm::ApplyMask() {
    GraphicsPath path;
    GlassDrawing::AddRoundedRectangle(Rectangle(0, 0, width(), height()), path, CornerDiameter);
    setMask(QRegion(path.qpath().toFillPolygon().toPolygon()));
}

namespace {

// Sets the container's rectangle to the control's client area on each resize.
class ClientFollower : public QObject {
public:
    ClientFollower(QWidget* control, ClientLayoutContainer* container) : QObject(control), container_(container) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            container_->SetLayoutRectangle(static_cast<QWidget*>(watched)->contentsRect());
        return false;
    }

private:
    ClientLayoutContainer* container_;
};

}  // namespace

ClientLayoutContainer::ClientLayoutContainer(QWidget* control)
    : FixedRectLayoutContainer(control, control ? control->contentsRect() : QRect()) {
    Follow(control);
}

ClientLayoutContainer::ClientLayoutContainer(QWidget* control, const QRect& rectangle)
    : FixedRectLayoutContainer(control, rectangle) {
    Follow(control);
}

ClientLayoutContainer::ClientLayoutContainer(QWidget* control, const QRect& rectangle,
                                             std::shared_ptr<ILayoutContainer> parent)
    : FixedRectLayoutContainer(control, rectangle, std::move(parent)) {
    Follow(control);
}

ClientLayoutContainer::~ClientLayoutContainer() { delete follower_.data(); }

void ClientLayoutContainer::Follow(QWidget* control) {
    if (control)
        follower_ = new ClientFollower(control, this);
}

}  // namespace karvolin::windows::forms
