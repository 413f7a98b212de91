#include "toolkit/controls/buttons/split_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace karvolin::windows::forms {

SplitButton::SplitButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!IsMouseInSplit() && !alwaysDropDown_)
            emit ButtonClick();
    });
}

void SplitButton::SetCalculateSplitRect(bool on) {
    if (on == calculateSplitRect_)
        return;
    calculateSplitRect_ = on;
    if (splitWidth_ > 0 && splitHeight_ > 0)
        BuildImages(true);
}

void SplitButton::SetSplitHeight(int h) {
    splitHeight_ = h;
    if (!calculateSplitRect_ && splitWidth_ > 0 && splitHeight_ > 0)
        BuildImages(true);
}

void SplitButton::SetSplitWidth(int w) {
    splitWidth_ = w;
    if (!calculateSplitRect_ && splitWidth_ > 0 && splitHeight_ > 0)
        BuildImages(true);
}

void SplitButton::SetImageAlign(ContentAlignment a) {
    imageAlign_ = a;
    update();
}

void SplitButton::BuildImages(bool force) {
    if (NormalImageKey.isEmpty())
        NormalImageKey = QStringLiteral("Normal");
    if (HoverImageKey.isEmpty())
        HoverImageKey = QStringLiteral("Hover");
    if (ClickedImageKey.isEmpty())
        ClickedImageKey = QStringLiteral("Clicked");
    if (DisabledImageKey.isEmpty())
        DisabledImageKey = QStringLiteral("Disabled");
    if (FocusedImageKey.isEmpty())
        FocusedImageKey = QStringLiteral("Focused");
    built_ = true;
    if (!images_.isEmpty() && !force)
        return;
    images_.clear();
    const int w = !calculateSplitRect_ && splitWidth_ > 0 ? splitWidth_ : 18;
    int h = !calculateSplitRect_ && splitHeight_ > 0 ? splitHeight_ : height();
    h -= 8;
    // A button too low for an arrow gets no images (and so no split part).
    if (h <= 0) {
        imageListSize_ = {};
        return;
    }
    imageListSize_ = {w, h};
    const bool separator = !alwaysDropDown_;
    const int cx = w / 2 + (w / 2) % 2;
    const int cy = h / 2;
    const QPalette pal = palette();
    struct Spec {
        QString key;
        bool large;
        bool disabled;
    };
    const Spec specs[] = {{NormalImageKey, false, false},
                          {HoverImageKey, true, false},
                          {ClickedImageKey, false, false},
                          {DisabledImageKey, false, true},
                          {FocusedImageKey, false, false}};
    for (const Spec& s : specs) {
        QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor grey = pal.color(QPalette::Disabled, QPalette::WindowText);
        if (separator) {
            if (s.disabled) {
                p.setPen(grey);
                p.drawLine(1, 1, 1, h - 2);
            } else {
                p.setPen(pal.color(QPalette::Dark));
                p.drawLine(1, 1, 1, h - 2);
                p.setPen(pal.color(QPalette::Button));
                p.drawLine(2, 1, 2, h);
            }
        }
        const QPolygon arrow = s.large ? QPolygon({QPoint(cx - 3, cy - 2), QPoint(cx + 4, cy - 2), QPoint(cx, cy + 2)})
                                       : QPolygon({QPoint(cx - 2, cy - 1), QPoint(cx + 3, cy - 1), QPoint(cx, cy + 2)});
        const QColor colour = s.disabled ? grey : pal.color(QPalette::ButtonText);
        p.setPen(colour);
        p.setBrush(colour);
        p.drawPolygon(arrow);
        p.end();
        images_.insert(s.key, im);
    }
}

void SplitButton::ShowImage(const QString& key) {
    if (key.isEmpty() || !images_.contains(key))
        return;
    imageKey_ = key;
    update();
}

void SplitButton::ShowHoverOrNormal() {
    ShowImage(alwaysDropDown_ || AlwaysHoverChange || IsMouseInSplit() ? HoverImageKey : NormalImageKey);
}

Point SplitButton::AlignedLocation(Size s) const {
    const int W = width(), H = height();
    const auto centre = [](int free) { return free / 2 + (free % 2 != 0 ? 1 : 0); };
    int x = 0, y = 0;
    switch (imageAlign_) {
    case ContentAlignment::TopCenter:
    case ContentAlignment::MiddleCenter:
    case ContentAlignment::BottomCenter:
        x = centre(W - s.Width);
        break;
    case ContentAlignment::TopRight:
    case ContentAlignment::MiddleRight:
    case ContentAlignment::BottomRight:
        x = W - s.Width;
        break;
    default:
        break;
    }
    switch (imageAlign_) {
    case ContentAlignment::MiddleLeft:
    case ContentAlignment::MiddleCenter:
    case ContentAlignment::MiddleRight:
        y = centre(H - s.Height);
        break;
    case ContentAlignment::BottomLeft:
    case ContentAlignment::BottomCenter:
    case ContentAlignment::BottomRight:
        y = H - s.Height;
        break;
    default:
        break;
    }
    return {x, y};
}

Rectangle SplitButton::SplitRectangle() const {
    if (!images_.contains(NormalImageKey))
        return {};
    Size s(std::min(imageListSize_.Width + 1, width()), std::min(imageListSize_.Height + 1, height()));
    Point at = AlignedLocation(s);
    if (FillSplitHeight && s.Height < height())
        s.Height = height();
    if (at.X > 0)
        --at.X;
    if (at.Y > 0)
        --at.Y;
    return Rectangle(at, s);
}

Rectangle SplitButton::SplitHitRectangle() const {
    Rectangle r = SplitRectangle();
    if (!calculateSplitRect_) {
        r.Width = splitWidth_;
        r.Height = splitHeight_;
    }
    return r;
}

bool SplitButton::IsMouseInSplit() const {
    const QPoint p = underMouse() || mouse_.x() >= 0 ? mouse_ : mapFromGlobal(QCursor::pos());
    return SplitHitRectangle().Contains(p.x(), p.y());
}

void SplitButton::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    const QImage image = images_.value(imageKey_);
    if (image.isNull())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const Point at = AlignedLocation(Size(image.width(), image.height()));
    p.drawImage(at.X, at.Y, image);
}

void SplitButton::showEvent(QShowEvent* e) {
    if (!built_) {
        BuildImages(false);
        imageKey_ = isEnabled() ? NormalImageKey : DisabledImageKey;
    }
    QPushButton::showEvent(e);
}

void SplitButton::mouseMoveEvent(QMouseEvent* e) {
    mouse_ = e->position().toPoint();
    if (isEnabled())
        ShowHoverOrNormal();
    QPushButton::mouseMoveEvent(e);
}

void SplitButton::mouseReleaseEvent(QMouseEvent* e) {
    mouse_ = e->position().toPoint();
    if (isEnabled())
        ShowHoverOrNormal();
    QPushButton::mouseReleaseEvent(e);
}

void SplitButton::leaveEvent(QEvent* e) {
    if (isEnabled())
        ShowImage(NormalImageKey);
    mouse_ = QPoint(-1, -1);
    QPushButton::leaveEvent(e);
}

void SplitButton::mousePressEvent(QMouseEvent* e) {
    mouse_ = e->position().toPoint();
    if (isEnabled() && (alwaysDropDown_ || IsMouseInSplit())) {
        ShowImage(ClickedImageKey);
        QPointer<SplitButton> self(this);
        OnSplitClick();
        if (!self)
            return;
        if (menu_ && !menu_->isEmpty()) {
            // The menu takes the mouse: the release goes to it, so the
            // button is not pressed and raises no clicked().
            menu_->popup(mapToGlobal(QPoint(0, height())));
            return;
        }
    } else if (isEnabled()) {
        ShowImage(NormalImageKey);
    }
    QPushButton::mousePressEvent(e);
}

void SplitButton::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!DoubleClickEnabled) {
        QPushButton::mouseDoubleClickEvent(e);
        return;
    }
    mouse_ = e->position().toPoint();
    QPushButton::mouseDoubleClickEvent(e);
    emit DoubleClick();
    if (!IsMouseInSplit() && !alwaysDropDown_)
        emit ButtonDoubleClick();
}

void SplitButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            ShowImage(DisabledImageKey);
        else
            ShowImage(IsMouseInSplit() ? HoverImageKey : NormalImageKey);
    }
    QPushButton::changeEvent(e);
}

void SplitButton::focusInEvent(QFocusEvent* e) {
    if (isEnabled())
        ShowImage(FocusedImageKey);
    QPushButton::focusInEvent(e);
}

void SplitButton::focusOutEvent(QFocusEvent* e) {
    if (isEnabled())
        ShowImage(NormalImageKey);
    QPushButton::focusOutEvent(e);
}

}  // namespace karvolin::windows::forms
