#include "toolkit/controls/panels/header_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace karvolin::windows::forms {

HeaderPanel::HeaderPanel(QWidget* parent) : QWidget(parent) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Light));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(224, 172);
    UpdateMargins();
}

void HeaderPanel::UpdateMargins() {
    // A negative width or height would turn the margins inside out.
    const int b = std::max(0, borderWidth_);
    setContentsMargins(b, b + std::max(0, headerHeight_), b, b);
    update();
}

void HeaderPanel::SetHeaderHeight(int h) {
    if (h == headerHeight_)
        return;
    headerHeight_ = h;
    UpdateMargins();
}

void HeaderPanel::SetBorderWidth(int w) {
    if (w == borderWidth_)
        return;
    borderWidth_ = w;
    UpdateMargins();
}

void HeaderPanel::SetHeaderText(const QString& t) {
    headerText_ = t;
    update();
}

void HeaderPanel::SetHeaderStartColor(const QColor& c) {
    startColor_ = c;
    update();
}

void HeaderPanel::SetHeaderEndColor(const QColor& c) {
    endColor_ = c;
    update();
}

void HeaderPanel::SetIcon(const QImage& icon) {
    icon_ = icon;
    update();
}

void HeaderPanel::SetIconTransparentColor(const QColor& c) {
    iconTransparent_ = c;
    update();
}

void HeaderPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int b = std::max(0, borderWidth_);
    if (b > 0) {
        // The border's pen lies inside (0, 0, width, height).
        QPen pen(endColor_, b);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(b / 2.0, b / 2.0, width() - b, height() - b));
    }
    if (headerHeight_ <= 1)
        return;
    const QRect bar(b, b, width() - b - 1, headerHeight_);
    if (bar.width() <= 0)
        return;
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, startColor_);
    gradient.setColorAt(1, endColor_);
    p.fillRect(bar, gradient);
    if (!headerText_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(bar, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, headerText_);
    }
    if (!icon_.isNull()) {
        QImage icon = icon_.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = iconTransparent_.rgb() & 0xFFFFFF;
        for (int y = 0; y < icon.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
            for (int x = 0; x < icon.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
            }
        }
        p.drawImage(QPoint(width() - icon.width() - 2, (headerHeight_ - icon.height()) / 2), icon);
    }
}

}  // namespace karvolin::windows::forms
