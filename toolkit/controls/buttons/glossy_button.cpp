#include "toolkit/controls/buttons/glossy_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/buttons/resources.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;
namespace dr = pellumo::platform::drawing;

namespace {

constexpr int kDisabledSlot = 0;
constexpr int kPressedSlot = 1;
constexpr int kNormalSlot = 2;
constexpr int kFirstFadeSlot = 3;
constexpr int kFadeFrames = 10;

// Arcs of diameter 2r at the corners, joined by straight edges.
GraphicsPath RoundRect(const Rectangle& r, int radius, bool bottomRounded = true) {
    const float d = 2.0f * radius;
    const float x = float(r.X), y = float(r.Y), w = float(r.Width), h = float(r.Height);
    GraphicsPath p;
    p.AddArc(x, y, d, d, 180, 90);
    p.AddArc(x + w - d, y, d, d, 270, 90);
    if (bottomRounded) {
        p.AddArc(x + w - d, y + h - d, d, d, 0, 90);
        p.AddArc(x, y + h - d, d, d, 90, 90);
    } else {
        p.AddLine(x + w, y + h, x, y + h);
    }
    p.CloseFigure();
    return p;
}

QColor DisabledForeColor(const QColor& fore, const QColor& back) {
    const QColor f = dr::Paintable(fore), b = dr::Paintable(back);
    return QColor((3 * f.red() + b.red()) >> 2, (3 * f.green() + b.green()) >> 2, (3 * f.blue() + b.blue()) >> 2,
                  (3 * f.alpha() + b.alpha()) >> 2);
}

// Grey copy of an image: every channel 0.2125 r + 0.2577 g + 0.0361 b + 0.38.
QImage GreyCopy(const QImage& source) {
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const double v = 0.2125 * qRed(c) + 0.2577 * qGreen(c) + 0.0361 * qBlue(c) + 0.38 * 255;
            const int g = std::clamp(int(v + 0.5), 0, 255);
            line[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return img;
}

}  // namespace

GlossyButton::GlossyButton(QWidget* parent) : QPushButton(parent) {
    timer_.setInterval(30);
    connect(&timer_, &QTimer::timeout, this, &GlossyButton::FadeTick);
    // A click clears both pressed flags before anyone else hears of it.
    connect(this, &QAbstractButton::clicked, this, [this] {
        spacePressed_ = false;
        mousePressed_ = false;
    });
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover, true);
    setMouseTracking(true);
    SetBackColor(dr::Colors::Black());
    SetForeColor(dr::Colors::White());
    SetOuterBorderColor(dr::Colors::White());
    SetInnerBorderColor(dr::Colors::Black());
    SetShineColor(dr::Colors::White());
    SetGlowColor(QColor(141, 189, 255, 255));
}

GlossyButton::~GlossyButton() { timer_.stop(); }

void GlossyButton::SetBackColor(const QColor& c) {
    if (c == backColor_)
        return;
    backColor_ = c;
    RebuildImages(false);
    emit BackColorChanged();
}

void GlossyButton::SetForeColor(const QColor& c) {
    foreColor_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, dr::Paintable(c));
    setPalette(pal);
}

#define GLOSSY_COLOUR_SETTER(Name, field)        \
    void GlossyButton::Set##Name(const QColor& c) { \
        if (c == field)                          \
            return;                              \
        field = c;                               \
        RebuildImages(false);                    \
        if (WindowExists())                      \
            update();                            \
        On##Name##Changed();                     \
    }
GLOSSY_COLOUR_SETTER(InnerBorderColor, innerBorderColor_)
GLOSSY_COLOUR_SETTER(OuterBorderColor, outerBorderColor_)
GLOSSY_COLOUR_SETTER(ShineColor, shineColor_)
GLOSSY_COLOUR_SETTER(GlowColor, glowColor_)
#undef GLOSSY_COLOUR_SETTER

::pellumo::platform::DialogResult GlossyButton::DialogResult() const { return Form::ButtonDialogResult(this); }

void GlossyButton::SetDialogResult(::pellumo::platform::DialogResult r) { Form::SetButtonDialogResult(this, r); }

bool GlossyButton::IsPressed() const { return spacePressed_ || (mousePressed_ && hovered_); }

bool GlossyButton::IsDefaultButton() const {
    Form* form = Form::FormOf(const_cast<GlossyButton*>(this));
    return form && form->AcceptButton() == this;
}

bool GlossyButton::WindowExists() const { return testAttribute(Qt::WA_WState_Created); }

PushButtonState GlossyButton::State() const {
    if (!isEnabled())
        return PushButtonState::Disabled;
    if (IsPressed())
        return PushButtonState::Pressed;
    if (hovered_)
        return PushButtonState::Hot;
    if (focused_ || IsDefaultButton())
        return PushButtonState::Default;
    return PushButtonState::Normal;
}

QImage GlossyButton::RenderFace(QSize size, bool pressed, bool hovered, bool fading, bool enabled, float glow) const {
    const int w = std::max(1, size.width()), h = std::max(1, size.height());
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    Graphics g(painter);
    GraphicsStateScope smooth(g);

    const Rectangle rect(0, 0, w - 1, h - 1);
    g.DrawPath(Pen(outerBorderColor_), RoundRect(rect, 4));

    const Rectangle inner(rect.X + 1, rect.Y + 1, rect.Width - 2, rect.Height - 2);
    Rectangle upper = inner;
    upper.Height = inner.Height / 2;

    const GraphicsPath body = RoundRect(inner, 2);
    g.FillPath(SolidBrush(dr::FromArgb(pressed ? 204 : 127, backColor_)), body);

    if ((hovered || fading) && !pressed) {
        g.SetClip(body, dr::CombineMode::Intersect);
        const RectangleF ellipse(inner.X - inner.Width * 0.35f, inner.Y - inner.Height * 0.15f, inner.Width * 1.7f,
                                 inner.Height * 2.3f);
        GraphicsPath glowPath;
        glowPath.AddEllipse(ellipse);
        PathGradientBrush brush(ellipse);
        brush.CenterColor = dr::FromArgb(int(178 * glow + 0.5f), glowColor_);
        brush.SurroundColor = dr::FromArgb(0, glowColor_);
        g.FillPath(brush, glowPath);
        g.ResetClip();
    }

    if (upper.Width > 0 && upper.Height > 0) {
        upper.Height += 1;
        const GraphicsPath shine = RoundRect(upper, 2, false);
        upper.Height += 1;
        const int a = (pressed || !enabled) ? int(0.4 * 153 + 0.5) : 153;
        g.FillPath(LinearGradientBrush(upper, dr::FromArgb(a, shineColor_), dr::FromArgb(a / 3, shineColor_),
                                       LinearGradientMode::Vertical),
                   shine);
    }

    g.DrawPath(Pen(enabled ? innerBorderColor_ : dr::Colors::Gray()), RoundRect(inner, 3));
    return img;
}

void GlossyButton::RebuildImages(bool withFadeFrames) {
    images_.clear();
    if (!WindowExists())
        return;
    const QSize s = size();
    images_.push_back(RenderFace(s, false, false, false, false, 0));
    images_.push_back(RenderFace(s, true, true, false, true, 0));
    images_.push_back(RenderFace(s, false, false, false, true, 0));
    if (withFadeFrames)
        for (int k = 0; k < kFadeFrames; ++k)
            images_.push_back(RenderFace(s, false, true, true, true, k / 9.0f));
}

const QImage* GlossyButton::FaceImage() {
    if (images_.empty())
        RebuildImages(false);
    int slot;
    if (!isEnabled()) {
        slot = kDisabledSlot;
    } else if (IsPressed()) {
        slot = kPressedSlot;
    } else if (fadeDirection_ == 0 && fadeStep_ == 0) {
        slot = kNormalSlot;
    } else {
        if (images_.size() <= 3)
            RebuildImages(true);
        slot = kFirstFadeSlot + std::clamp(fadeStep_, 0, kFadeFrames - 1);
    }
    if (slot >= int(images_.size()))
        return nullptr;
    return &images_[size_t(slot)];
}

void GlossyButton::OnPaint(PaintEventArgs& e) {
    QPainter& p = e.Painter;
    if (const QImage* face = FaceImage())
        p.drawImage(0, 0, *face);

    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.features = QStyleOptionButton::Flat;
    opt.state |= QStyle::State_Enabled;  // dimming is ours, not the style's
    QColor fore = dr::Paintable(foreColor_);
    if (!isEnabled()) {
        fore = DisabledForeColor(foreColor_, backColor_);
        if (!icon().isNull()) {
            const QImage grey = GreyCopy(icon().pixmap(iconSize()).toImage());
            opt.icon = QIcon(QPixmap::fromImage(grey));
        }
    }
    opt.palette.setColor(QPalette::ButtonText, fore);
    opt.palette.setColor(QPalette::WindowText, fore);
    style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, this);

    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
    emit PaintCompleted(&e);
}

void GlossyButton::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    PaintEventArgs args{p, Rectangle::FromQRect(e->rect())};
    OnPaint(args);
}

void GlossyButton::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    RebuildImages(false);
}

void GlossyButton::FadeIn() {
    fadeDirection_ = 1;
    timer_.start();
}

void GlossyButton::FadeOut() {
    fadeDirection_ = -1;
    timer_.start();
}

void GlossyButton::FadeTick() {
    if (!timer_.isActive())
        return;
    repaint();
    fadeStep_ += fadeDirection_;
    if (fadeStep_ <= -1) {
        fadeStep_ = 0;
        timer_.stop();
        fadeDirection_ = 0;
    } else if (fadeStep_ >= kFadeFrames) {
        fadeStep_ = kFadeFrames - 1;
        timer_.stop();
        fadeDirection_ = 0;
    }
}

void GlossyButton::enterEvent(QEnterEvent* e) {
    QPushButton::enterEvent(e);
    hovered_ = true;
    FadeIn();
    update();
}

void GlossyButton::leaveEvent(QEvent* e) {
    QPushButton::leaveEvent(e);
    hovered_ = false;
    if (!(fadeOnFocus_ && focusGlowKept_))
        FadeOut();
    update();
}

void GlossyButton::mouseMoveEvent(QMouseEvent* e) {
    QPushButton::mouseMoveEvent(e);
    if (e->buttons() != Qt::NoButton) {
        const bool inside = rect().contains(e->position().toPoint());
        if (inside != hovered_) {
            hovered_ = inside;
            update();
        }
    }
}

void GlossyButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !mousePressed_) {
        mousePressed_ = true;
        focusGlowKept_ = false;
        update();
    }
    QPushButton::mousePressEvent(e);
}

void GlossyButton::mouseReleaseEvent(QMouseEvent* e) {
    if (mousePressed_) {
        mousePressed_ = false;
        update();
    }
    QPushButton::mouseReleaseEvent(e);
}

void GlossyButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        spacePressed_ = true;
        update();
    }
    QPushButton::keyPressEvent(e);
}

void GlossyButton::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && spacePressed_ && !e->isAutoRepeat()) {
        spacePressed_ = false;
        update();
    }
    QPushButton::keyReleaseEvent(e);
}

void GlossyButton::focusInEvent(QFocusEvent* e) {
    QPushButton::focusInEvent(e);
    focused_ = true;
    focusGlowKept_ = true;
    if (fadeOnFocus_)
        FadeIn();
}

void GlossyButton::focusOutEvent(QFocusEvent* e) {
    QPushButton::focusOutEvent(e);
    focused_ = false;
    focusGlowKept_ = false;
    spacePressed_ = false;
    mousePressed_ = false;
    update();
    if (fadeOnFocus_)
        FadeOut();
}

void GlossyButton::changeEvent(QEvent* e) {
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

KButton::KButton(QWidget* parent) : GlossyButton(parent) {
    SetBackColor(QColor(160, 188, 223));
    SetShineColor(QColor(239, 244, 250));
    SetOuterBorderColor(dr::Colors::Transparent());
    SetInnerBorderColor(QColor(141, 174, 217));
    SetForeColor(dr::Colors::Black());
    SetGlowColor(dr::Colors::Yellow());
}

OkStyledButton::OkStyledButton(QWidget* parent) : PresetStyledButton(parent) {
    setText(Resources::OK());
    SetDialogResult(::pellumo::platform::DialogResult::OK);
}

CancelStyledButton::CancelStyledButton(QWidget* parent) : PresetStyledButton(parent) {
    setText(Resources::Cancel());
    SetDialogResult(::pellumo::platform::DialogResult::Cancel);
}

CloseStyledButton::CloseStyledButton(QWidget* parent) : PresetStyledButton(parent) {
    setText(Resources::Close());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Form* form = Form::FormOf(this))
            form->Close();
    });
}

}  // namespace karvolin::windows::forms
