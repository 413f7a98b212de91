#include "toolkit/design/design_placeholder_painter.h"

#include <QFontDatabase>
#include <QObject>
#include <QPainter>

namespace karvolin::windows::forms {

QStringList DesignPlaceholderPainter::Lines(const QString& controlName, const QList<DesignBinding>& bindings) {
    QStringList lines{QObject::tr("Name: %1").arg(controlName)};
    for (const auto& b : bindings)
        lines << QObject::tr("%1 bound to %2").arg(b.PropertyName, b.DataMember);
    return lines;
}

void DesignPlaceholderPainter::Paint(QPainter& painter, const QRect& bounds, const QColor& borderColor,
                                     const QString& controlName, const QList<DesignBinding>& bindings) {
    try {
        painter.save();
        painter.fillRect(bounds, Background());
        // The border lies inside the bounds: three 1-pixel rings.
        for (int i = 0; i < BorderWidth; ++i) {
            const QRect ring = bounds.adjusted(i, i, -i - 1, -i - 1);
            if (ring.width() < 0 || ring.height() < 0)
                break;
            painter.setPen(borderColor);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(ring);
        }
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        painter.setPen(TextColor());
        const QRect inner = bounds.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
        painter.drawText(inner, Qt::AlignCenter, Lines(controlName, bindings).join(QLatin1Char('\n')));
        painter.restore();
    } catch (...) {
        // Painting a placeholder never stops the form being designed.
        if (painter.isActive())
            painter.restore();
    }
}

}  // namespace karvolin::windows::forms
