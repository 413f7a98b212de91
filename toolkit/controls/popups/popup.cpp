#include "toolkit/controls/popups/popup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVariantAnimation>

#include "foundation/framework/check.h"

namespace karvolin::windows::forms {

namespace {

constexpr int kGripSize = 16;

bool Has(int flags, int bit) { return (flags & bit) == bit; }

int Bits(PopupAnimations a) { return int(a); }

int SwapBits(int value, int a, int b) {
    const bool hasA = Has(value, a), hasB = Has(value, b);
    value &= ~(a | b);
    if (hasA)
        value |= b;
    if (hasB)
        value |= a;
    return value;
}

bool HasLimit(int v) { return v > 0 && v < QWIDGETSIZE_MAX; }

int LimitTo(int v, int minimum, int maximum) {
    if (HasLimit(maximum) && v > maximum)
        v = maximum;
    return std::max({v, minimum, 1});
}

bool MovesLeftEdge(ResizeHit h) {
    return h == ResizeHit::Left || h == ResizeHit::TopLeft || h == ResizeHit::BottomLeft;
}
bool MovesRightEdge(ResizeHit h) {
    return h == ResizeHit::Right || h == ResizeHit::TopRight || h == ResizeHit::BottomRight;
}
bool MovesTopEdge(ResizeHit h) {
    return h == ResizeHit::Top || h == ResizeHit::TopLeft || h == ResizeHit::TopRight;
}
bool MovesBottomEdge(ResizeHit h) {
    return h == ResizeHit::Bottom || h == ResizeHit::BottomLeft || h == ResizeHit::BottomRight;
}

Qt::CursorShape CursorFor(ResizeHit h) {
    switch (h) {
        case ResizeHit::Left:
        case ResizeHit::Right:
            return Qt::SizeHorCursor;
        case ResizeHit::Top:
        case ResizeHit::Bottom:
            return Qt::SizeVerCursor;
        case ResizeHit::TopLeft:
        case ResizeHit::BottomRight:
            return Qt::SizeFDiagCursor;
        case ResizeHit::TopRight:
        case ResizeHit::BottomLeft:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

// Paints the size grip over the content; never takes the mouse.
class Popup::Grip : public QWidget {
public:
    explicit Grip(Popup* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QWidget* content = owner_->Content();
        if (!content)
            return;
        QPainter p(this);
        p.save();
        p.setTransform(GripTransform(content->size(), owner_->FlippedHorizontally(), owner_->FlippedVertically()));
        QStyleOptionSizeGrip opt;
        opt.initFrom(content);
        opt.corner = Qt::BottomRightCorner;
        opt.rect = QRect(content->width() - kGripSize, content->height() - kGripSize + 1, kGripSize, kGripSize);
        opt.palette.setColor(QPalette::Window, content->palette().color(content->backgroundRole()));
        content->style()->drawControl(QStyle::CE_SizeGrip, &opt, &p, content);
        p.restore();
    }

private:
    Popup* owner_;
};

Popup::Popup(QWidget* content) : Popup(content, PopupMode::DropDown) {}

Popup::Popup(QWidget* content, PopupMode mode)
    : QWidget(nullptr, mode == PopupMode::ToolTip
                           ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           : Qt::Popup | Qt::FramelessWindowHint),
      mode_(mode) {
    framework::Check::NotNull(content, "content");
    content_ = content;
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (mode == PopupMode::ToolTip) {
        setFocusPolicy(Qt::NoFocus);
        focusOnOpen_ = false;
    }
    setContentsMargins(0, 0, 0, 0);
    minimumLimit_ = content->minimumSize();
    maximumLimit_ = content->maximumSize();
    const QSize size = content->size();
    content->setParent(this);
    content->setMinimumSize(size);
    content->setMaximumSize(size);
    resize(size);
    content->move(0, 0);
    content->show();
    content->installEventFilter(this);
    connect(content, &QObject::destroyed, this, [this] {
        content_ = nullptr;
        deleteLater();
    });
    grip_ = new Grip(this);
    grip_->setGeometry(rect());
    grip_->setVisible(false);
}

Popup::~Popup() {
    if (content_) {
        // The content goes with the popup; its end must not schedule ours again.
        disconnect(content_, nullptr, this, nullptr);
        content_->removeEventFilter(this);
    }
    if (animation_)
        animation_->stop();
    if (parentPopup_ && parentPopup_->childPopup_ == this) {
        parentPopup_->noChildOpen_ = true;
        parentPopup_->childPopup_ = nullptr;
    }
}

void Popup::SetResizable(bool on) {
    resizable_ = on;
    grip_->setVisible(on);
    grip_->raise();
    grip_->update();
}

QVariantAnimation* Popup::RunningAnimation() const { return animation_.data(); }

void Popup::Show(QWidget* control) {
    framework::Check::NotNull(control, "control");
    Show(control, control->rect());
}

void Popup::Show(QWidget* control, const QRect& area) {
    framework::Check::NotNull(control, "control");
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* parent = qobject_cast<Popup*>(w); parent && parent != this) {
            parentPopup_ = parent;
            parent->childPopup_ = this;
            break;
        }
    }
    QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
    const QRect working = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    const QRect anchor(control->mapToGlobal(area.topLeft()), area.size());
    const PopupPlacement placed = Place(anchor, size(), working);
    flipH_ = placed.FlipHorizontal;
    flipV_ = placed.FlipVertical;
    move(placed.TopLeft);
    grip_->update();
    show();
}

PopupPlacement Popup::Place(const QRect& anchor, const QSize& size, const QRect& working) {
    PopupPlacement r;
    QPoint p(anchor.x(), anchor.y() + anchor.height());
    const int workRight = working.x() + working.width();
    const int workBottom = working.y() + working.height();
    if (p.x() + size.width() > workRight) {
        r.FlipHorizontal = true;
        p.setX(workRight - size.width());
    }
    if (p.y() + size.height() > workBottom) {
        r.FlipVertical = true;
        p.setY(p.y() - (size.height() + anchor.height()));
    }
    // A popup larger than the room left of or above its anchor still starts
    // on the working area rather than off its edge.
    if (r.FlipHorizontal && p.x() < working.x())
        p.setX(working.x());
    if (r.FlipVertical && p.y() < working.y())
        p.setY(working.y());
    r.TopLeft = p;
    return r;
}

ResizeHit Popup::HitTest(const GripBounds& z, const QPoint& pt, bool flipH, bool flipV) {
    if (flipV && flipH && z.TopLeft().contains(pt))
        return ResizeHit::TopLeft;
    if (flipV && !flipH && z.TopRight().contains(pt))
        return ResizeHit::TopRight;
    if (flipV && z.Top().contains(pt))
        return ResizeHit::Top;
    if (!flipV && flipH && z.BottomLeft().contains(pt))
        return ResizeHit::BottomLeft;
    if (!flipV && !flipH && z.BottomRight().contains(pt))
        return ResizeHit::BottomRight;
    if (!flipV && z.Bottom().contains(pt))
        return ResizeHit::Bottom;
    if (flipH && z.Left().contains(pt))
        return ResizeHit::Left;
    if (!flipH && z.Right().contains(pt))
        return ResizeHit::Right;
    return ResizeHit::None;
}

int Popup::AnimationFlagsFor(PopupAnimations animation, bool showing, bool flipH, bool flipV, bool menuAnimate,
                             bool menuFade) {
    if (animation == PopupAnimations::None)
        return 0;
    int flags = showing ? 0 : int(AnimationFlags::Hide);
    int a = Bits(animation);
    if (Has(a, Bits(PopupAnimations::SystemDefault))) {
        if (!menuAnimate)
            return 0;
        a = menuFade ? Bits(PopupAnimations::Blend)
                     : Bits(PopupAnimations::Slide) |
                           Bits(showing ? PopupAnimations::TopToBottom : PopupAnimations::BottomToTop);
    }
    const int kinds = Bits(PopupAnimations::Slide) | Bits(PopupAnimations::Blend) | Bits(PopupAnimations::Roll) |
                      Bits(PopupAnimations::Center);
    if ((a & kinds) == 0)
        return 0;
    if (flipV)
        a = SwapBits(a, Bits(PopupAnimations::TopToBottom), Bits(PopupAnimations::BottomToTop));
    if (flipH)
        a = SwapBits(a, Bits(PopupAnimations::LeftToRight), Bits(PopupAnimations::RightToLeft));
    return flags | (a & int(AnimationFlags::Mask));
}

QRect Popup::ResizedGeometry(const QRect& start, const QPoint& delta, ResizeHit hit, const QSize& minimum,
                             const QSize& maximum) {
    int left = start.x(), top = start.y();
    int width = start.width(), height = start.height();
    if (MovesLeftEdge(hit))
        width -= delta.x();
    else if (MovesRightEdge(hit))
        width += delta.x();
    if (MovesTopEdge(hit))
        height -= delta.y();
    else if (MovesBottomEdge(hit))
        height += delta.y();
    width = LimitTo(width, minimum.width(), maximum.width());
    height = LimitTo(height, minimum.height(), maximum.height());
    // The edge that is not dragged stays where it was.
    if (MovesLeftEdge(hit))
        left = start.x() + start.width() - width;
    if (MovesTopEdge(hit))
        top = start.y() + start.height() - height;
    return {left, top, width, height};
}

QTransform Popup::GripTransform(const QSize& size, bool flipH, bool flipV) {
    QTransform t;
    if (flipH && flipV) {
        t.translate(size.width(), size.height());
        t.rotate(180);
    } else if (flipV) {
        t.translate(0, size.height());
        t.scale(1, -1);
    } else if (flipH) {
        t.translate(size.width(), 0);
        t.scale(-1, 1);
    }
    return t;
}

ResizeHit Popup::HitAt(const QPoint& popupPoint, bool fromContent) const {
    const QRect zone = fromContent && content_ ? content_->rect() : rect();
    return HitTest(GripBounds(zone), popupPoint, flipH_, flipV_);
}

bool Popup::ProcessResizing(QEvent* event) { return HandleResizeEvent(event, true); }

bool Popup::HandleResizeEvent(QEvent* event, bool fromContent) {
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    QWidget* surface = fromContent && content_ ? content_.data() : this;
    if (!Resizable()) {
        dragHit_ = ResizeHit::None;
        return false;
    }
    const QPoint global = me->globalPosition().toPoint();
    if (dragHit_ != ResizeHit::None) {
        if (type == QEvent::MouseMove) {
            setGeometry(ResizedGeometry(dragGeometry_, global - dragStart_, dragHit_, minimumLimit_, maximumLimit_));
        } else if (type == QEvent::MouseButtonRelease) {
            dragHit_ = ResizeHit::None;
        }
        return true;
    }
    const ResizeHit hit = HitAt(mapFromGlobal(global), fromContent);
    if (type == QEvent::MouseMove) {
        if (hit != ResizeHit::None)
            surface->setCursor(CursorFor(hit));
        else
            surface->unsetCursor();
        return false;
    }
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && hit != ResizeHit::None &&
        rect().contains(mapFromGlobal(global))) {
        dragHit_ = hit;
        dragStart_ = global;
        dragGeometry_ = geometry();
        return true;
    }
    return false;
}

bool Popup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && HandleResizeEvent(event, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Popup::mousePressEvent(QMouseEvent* e) {
    if (HandleResizeEvent(e, false))
        return;
    QWidget::mousePressEvent(e);  // an outside press closes the popup
}

void Popup::mouseMoveEvent(QMouseEvent* e) {
    if (!HandleResizeEvent(e, false))
        QWidget::mouseMoveEvent(e);
}

void Popup::mouseReleaseEvent(QMouseEvent* e) {
    if (!HandleResizeEvent(e, false))
        QWidget::mouseReleaseEvent(e);
}

void Popup::keyPressEvent(QKeyEvent* e) {
    if (acceptAlt_ && e->modifiers().testFlag(Qt::AltModifier)) {
        if (e->key() != Qt::Key_F4) {
            e->ignore();
            return;
        }
        close();
    }
    QWidget::keyPressEvent(e);
}

void Popup::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (content_) {
        content_->setMinimumSize(size());
        content_->setMaximumSize(size());
        content_->setGeometry(QRect(QPoint(0, 0), size()));
    }
    grip_->setGeometry(rect());
    grip_->raise();
}

void Popup::UpdateRegion() {
    if (content_ && !content_->mask().isEmpty())
        setMask(content_->mask());
    else
        clearMask();
}

void Popup::setVisible(bool visible) {
    if (visible) {
        if (!content_)
            return;  // nothing left to show
        if (hiding_) {
            if (animation_)
                animation_->stop();
            hiding_ = false;
            setWindowOpacity(1.0);
        }
        UpdateRegion();
        QWidget::setVisible(true);
        return;
    }
    if (!isVisible() || hiding_) {
        FinishHide();  // a second request does not wait for the animation
        return;
    }
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
    const int flags = AnimationFlagsFor(hidingAnimation_, false, flipH_, flipV_, animate, fade);
    if (flags == 0 || animationDuration_ <= 0) {
        QWidget::setVisible(false);
        return;
    }
    // The window stays up while it animates away, then hides.
    hiding_ = true;
    animationFlags_ = flags;
    StartAnimation(false);
}

void Popup::FinishHide() {
    const bool wasHiding = hiding_;
    hiding_ = false;
    if (animation_) {
        animation_->disconnect(this);
        animation_->stop();
        animation_->deleteLater();
        animation_ = nullptr;
    }
    if (wasHiding) {
        setWindowOpacity(1.0);
        UpdateRegion();
    }
    QWidget::setVisible(false);
}

void Popup::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (parentPopup_)
        parentPopup_->noChildOpen_ = false;
    if (focusOnOpen_ && content_)
        content_->setFocus(Qt::PopupFocusReason);
    grip_->raise();
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
    animationFlags_ = AnimationFlagsFor(showingAnimation_, true, flipH_, flipV_, animate, fade);
    if (animationFlags_ != 0 && animationDuration_ > 0)
        StartAnimation(true);
    emit Opened();
}

void Popup::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    dragHit_ = ResizeHit::None;
    if (parentPopup_) {
        parentPopup_->noChildOpen_ = true;
        if (parentPopup_->childPopup_ == this)
            parentPopup_->childPopup_ = nullptr;
        parentPopup_ = nullptr;
    }
    if (childPopup_ && childPopup_->isVisible())
        childPopup_->hide();
    emit Closed();
}

void Popup::StartAnimation(bool showing) {
    if (animation_) {
        animation_->disconnect(this);
        animation_->stop();
        animation_->deleteLater();
    }
    auto* a = new QVariantAnimation(this);
    animation_ = a;
    a->setDuration(animationDuration_);
    a->setStartValue(showing ? 0.0 : 1.0);
    a->setEndValue(showing ? 1.0 : 0.0);
    connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { ApplyAnimationFrame(v.toDouble()); });
    connect(a, &QVariantAnimation::finished, this, [this, a, showing] {
        if (animation_ == a) {
            animation_ = nullptr;
            a->deleteLater();
        }
        if (showing) {
            setWindowOpacity(1.0);
            UpdateRegion();
        } else if (hiding_) {
            FinishHide();
        }
    });
    ApplyAnimationFrame(showing ? 0.0 : 1.0);
    a->start();
}

void Popup::ApplyAnimationFrame(double p) {
    const int f = animationFlags_;
    if (Has(f, int(AnimationFlags::Blend))) {
        setWindowOpacity(std::clamp(p, 0.0, 1.0));
        return;
    }
    const int w = width(), h = height();
    QRect shown = rect();
    const int sw = std::max(1, int(w * p)), sh = std::max(1, int(h * p));
    if (Has(f, int(AnimationFlags::Center))) {
        shown = QRect((w - sw) / 2, (h - sh) / 2, sw, sh);
    } else {
        if (Has(f, int(AnimationFlags::HorizontalPositive)))
            shown.setWidth(sw);
        else if (Has(f, int(AnimationFlags::HorizontalNegative)))
            shown.setLeft(w - sw);
        if (Has(f, int(AnimationFlags::VerticalPositive)))
            shown.setHeight(sh);
        else if (Has(f, int(AnimationFlags::VerticalNegative)))
            shown.setTop(h - sh);
    }
    QRegion region(shown);
    if (content_ && !content_->mask().isEmpty())
        region &= content_->mask();
    setMask(region);
}

}  // namespace karvolin::windows::forms
