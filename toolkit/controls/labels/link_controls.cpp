/*
 * Turns a left click or a key press on a label into one virtual call, OnLinkClicked, which sends
 * the signal and, for the label with an address, then checks that address and passes it to a
 * replaceable opener. The button lays out image and text as one centred block and uses its
 * rectangle for painting as well as for hover and click tests. A press is remembered until the
 * release that completes it, and together with the hot flag it decides the look of the button.
 */
#include "toolkit/controls/labels/link_controls.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

TransparentLinkLabel::TransparentLinkLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

TransparentLinkLabel::TransparentLinkLabel(const QString& text, QWidget* parent) : TransparentLinkLabel(parent) {
    setText(text);
}

void TransparentLinkLabel::mousePressEvent(QMouseEvent* e) {
    // A press of another button clears the flag, so left down, right down, left up is not a click.
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TransparentLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The test comes before pressed_ is cleared, and the link is followed last, once the base
    // class has handled the release.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        OnLinkClicked();
}

void TransparentLinkLabel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        OnLinkClicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

UrlLinkLabel::UrlLinkLabel(QWidget* parent)
    : TransparentLinkLabel(parent), Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool UrlLinkLabel::IsOpenable(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail address has no host, so its path must be filled instead; a bare "mailto:" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

void UrlLinkLabel::OnLinkClicked() {
    // The signal goes out first, so a directly connected slot can still change the address that is
    // read below.
    TransparentLinkLabel::OnLinkClicked();
    if (url_.isEmpty())
        return;
    // Strict mode makes a malformed address invalid instead of repairing it, so surrounding blanks
    // are trimmed beforehand.
    const QUrl url(url_.trimmed(), QUrl::StrictMode);
    if (!IsOpenable(url)) {
        framework::TraceLog::Write(QStringLiteral("link label: {0} is not a web or mail address; not opened"), {url_});
        return;
    }
    if (Opener)
        Opener(url);
}

LinkButton::LinkButton(QWidget* parent) : DividerBase(parent) {
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    resize(120, 24);
}

void LinkButton::SetText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void LinkButton::SetImage(const QImage& image) {
    image_ = image;
    updateGeometry();
    update();
}

void LinkButton::SetIsHot(bool hot) {
    if (hot == hot_)
        return;
    hot_ = hot;
    update();
}

ButtonElementState LinkButton::State() const {
    if (!hot_)
        return ButtonElementState::Normal;
    return leftDown_ ? ButtonElementState::Pressed : ButtonElementState::Hot;
}

QSize LinkButton::TextSize() const {
    // The text wraps in the width the image leaves, at least 1 pixel; the great height keeps the
    // measurement from being limited vertically.
    const int available = std::max(1, width() - image_.width());
    return QFontMetrics(font()).boundingRect(QRect(0, 0, available, 100000), Qt::TextWordWrap, text_).size();
}

QRect LinkButton::ContentRectangle() const {
    const QSize t = TextSize();
    const QSize content(t.width() + image_.width(), std::max(t.height(), image_.height()));
    // In a 120 x 24 button, a 16 x 16 image and 60 x 16 text make a 76 x 16 block at (22, 4).
    return QRect(QPoint((width() - content.width()) / 2, (height() - content.height()) / 2), content);
}

QSize LinkButton::sizeHint() const {
    // Measured without wrapping, so the hint does not depend on the current width as TextSize
    // does.
    const QSize t = QFontMetrics(font()).size(0, text_);
    return QSize(t.width() + image_.width() + 20, std::max(t.height(), image_.height()) + 8);
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect content = ContentRectangle();
    const QRect back = content.adjusted(-10, -10, 10, 10);
    // A state painter receives every state, Normal included; the plain translucent fill is the
    // fallback and appears only while hot.
    if (StatePainter) {
        Graphics g(p);
        StatePainter->Paint(g, Rectangle::FromQRect(back), State());
    } else if (hot_ && hotTracking_) {
        QColor c = palette().color(QPalette::WindowText);
        c.setAlpha(50);
        p.fillRect(back, c);
    }
    if (!image_.isNull())
        p.drawImage(QPoint(content.left(), content.top() + (content.height() - image_.height()) / 2), image_);
    const QSize t = TextSize();
    // The rectangle ends at the block's right edge and starts 5 pixels before the measured text.
    // For a block from x = 22 to 97 and text 60 wide, it starts at 97 + 1 - 60 - 5 = 33 and is 65
    // wide.
    const QRect textRect(content.right() + 1 - t.width() - 5, content.top() + (content.height() - t.height()) / 2,
                         t.width() + 5, t.height());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text_);
}

void LinkButton::mouseMoveEvent(QMouseEvent* e) {
    DividerBase::mouseMoveEvent(e);
    if (clickOnlyInContent_ && hotTracking_) {
        const bool over = ContentRectangle().contains(e->position().toPoint());
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        SetIsHot(over);
    }
}

void LinkButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        leftDown_ = true;
    update();
    DividerBase::mousePressEvent(e);
}

void LinkButton::mouseReleaseEvent(QMouseEvent* e) {
    // Read before leftDown_ is cleared, so that only a release whose press began on this button
    // counts. Switching hot tracking off silences Clicked as well.
    const bool wasDown = leftDown_ && e->button() == Qt::LeftButton;
    if (e->button() == Qt::LeftButton)
        leftDown_ = false;
    update();
    DividerBase::mouseReleaseEvent(e);
    const QPoint at = e->position().toPoint();
    if (!wasDown || !rect().contains(at) || !hotTracking_)
        return;
    if (clickOnlyInContent_ && !ContentRectangle().contains(at))
        return;
    emit Clicked();
}

void LinkButton::leaveEvent(QEvent* e) {
    DividerBase::leaveEvent(e);
    SetIsHot(false);
}

}  // namespace karvolin::windows::forms
