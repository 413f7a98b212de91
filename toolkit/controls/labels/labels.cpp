#include "toolkit/controls/labels/labels.h"

#include <QFontMetrics>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

namespace karvolin::windows::forms {

TransparentLabel::TransparentLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

TransparentLabel::TransparentLabel(const QString& text, QWidget* parent) : TransparentLabel(parent) { setText(text); }

namespace {

// The text property of a control: "text", else "plainText".
QMetaProperty TextProperty(const QObject* control) {
    const QMetaObject* mo = control->metaObject();
    for (const char* name : {"text", "plainText"}) {
        const int at = mo->indexOfProperty(name);
        if (at >= 0)
            return mo->property(at);
    }
    return {};
}

}  // namespace

void ControlLabel::SetControl(QWidget* control) {
    if (control == control_)
        return;
    disconnect(connection_);
    control_ = control;
    if (control) {
        const QMetaObject* mo = control->metaObject();
        const QMetaProperty prop = TextProperty(control);
        QMetaMethod signal = prop.hasNotifySignal() ? prop.notifySignal() : QMetaMethod();
        if (!signal.isValid()) {
            const int at = mo->indexOfSignal("textChanged()");
            if (at >= 0)
                signal = mo->method(at);
        }
        const int slot = metaObject()->indexOfMethod("Recount()");
        if (signal.isValid() && slot >= 0)
            connection_ = connect(control, signal, this, metaObject()->method(slot));
    }
    Count();
}

void ControlLabel::Count() {
    const QMetaProperty prop = control_ ? TextProperty(control_) : QMetaProperty();
    const qsizetype n = prop.isValid() ? prop.read(control_).toString().size() : 0;
    setText(n == 0 ? QString() : QString::number(n));
}

PaddedLabel::PaddedLabel(QWidget* parent) : TransparentLabel(parent) {}

void PaddedLabel::SetPadding(const QMargins& padding) {
    setContentsMargins(padding);
    FitFont();
}

void PaddedLabel::FitFont() {
    const QMargins m = contentsMargins();
    const int h = height() - m.top() - m.bottom();
    if (h > 0) {
        QFont f = font();
        f.setPixelSize(h);
        setFont(f);
    }
}

void PaddedLabel::resizeEvent(QResizeEvent* e) {
    TransparentLabel::resizeEvent(e);
    FitFont();
}

void PaddedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, r.width());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()) | Qt::TextSingleLine, shown);
}

void AutoFitLabel::MarkFont() {
    fontDirty_ = true;
    update();
}

void AutoFitLabel::SetMaxFontSize(float s) {
    maxSize_ = s;
    MarkFont();
}
void AutoFitLabel::SetMinFontSize(float s) {
    minSize_ = s;
    MarkFont();
}
void AutoFitLabel::SetFixedFontSize(float s) {
    fixedSize_ = s;
    MarkFont();
}
void AutoFitLabel::SetText(const QString& text) {
    setText(text);
    MarkFont();
}
void AutoFitLabel::SetPadding(const QMargins& padding) {
    setContentsMargins(padding);
    MarkFont();
}

void AutoFitLabel::resizeEvent(QResizeEvent* e) {
    TransparentLabel::resizeEvent(e);
    MarkFont();
}

float AutoFitLabel::FitFontSize(const QFont& font, const QString& text, const QSize& area, float minimum,
                                float maximum) {
    if (maximum < minimum)
        std::swap(minimum, maximum);
    QFont f = font;
    float best = minimum;
    for (float size = std::max(minimum, 0.5f); size <= maximum; size += 0.5f) {
        f.setPointSizeF(size);
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, area.width()), 100000),
                                                        Qt::TextWordWrap, text);
        if (need.width() > area.width() || need.height() > area.height())
            break;
        best = size;
    }
    return best;
}

void AutoFitLabel::paintEvent(QPaintEvent*) {
    const QRect r = contentsRect();
    if (fontDirty_) {
        fontDirty_ = false;
        QFont f = font();
        f.setPointSizeF(fixedSize_ > 0 ? fixedSize_ : FitFontSize(f, text(), r.size(), minSize_, maxSize_));
        setFont(f);
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()) | Qt::TextWordWrap, text());
}

AutoHeightLabel::AutoHeightLabel(QWidget* parent) : TransparentLabel(parent) { setWordWrap(true); }

void AutoHeightLabel::SetText(const QString& text) {
    setText(text);
    FollowText();
}

void AutoHeightLabel::FollowText() {
    // A fixed height, so that a layout holding the label follows it too.
    const int h = heightForWidth(width());
    if (h >= 0 && (h != height() || minimumHeight() != h || maximumHeight() != h))
        setFixedHeight(h);
}

void AutoHeightLabel::resizeEvent(QResizeEvent* e) {
    TransparentLabel::resizeEvent(e);
    FollowText();
}

OutlineLabel::OutlineLabel(QWidget* parent) : QLabel(parent) {}

void OutlineLabel::SetBorderThickness(float t) {
    borderThickness_ = t;
    update();
}

void OutlineLabel::SetBorderColor(const QColor& c) {
    borderColor_ = c;
    update();
}

void OutlineLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    update();
}

void OutlineLabel::PaintTo(QPainter& p) {
    const QString t = text();
    if (t.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    // The em size in pixels: vertical DPI x points / 72.
    const qreal points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / logicalDpiY();
    f.setPixelSize(std::max(1, int(logicalDpiY() * points / 72.0 + 0.5)));
    const QFontMetricsF fm(f);
    const QSizeF size(fm.horizontalAdvance(t), fm.height());
    const QMargins pad = contentsMargins();
    qreal x = pad.left(), y = pad.top();
    if (!autoSize_) {
        const Qt::Alignment a = alignment();
        if (a & Qt::AlignHCenter)
            x = (width() - size.width()) / 2;
        else if (a & Qt::AlignRight)
            x = width() - (pad.right() + size.width());
        if (a & Qt::AlignVCenter)
            y = (height() - size.height()) / 2;
        else if (a & Qt::AlignBottom)
            y = height() - (pad.bottom() + size.height());
    }
    QPainterPath path;
    path.addText(QPointF(x, y + fm.ascent()), f, t);
    p.fillPath(path, palette().color(foregroundRole()));
    if (borderThickness_ > 0)
        p.strokePath(path, QPen(borderColor_, borderThickness_));
    p.restore();
}

void OutlineLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintTo(p);
}

}  // namespace karvolin::windows::forms
