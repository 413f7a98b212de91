#include "startup/resources.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace pellumo {

namespace {

const QColor kDeep(0x0b, 0x3a, 0x5c);
const QColor kSea(0x14, 0x7d, 0x96);
const QColor kPaper(0xfb, 0xfb, 0xf7);

// An envelope with a pearl at its corner, in a square of the given size
// whose top left is origin.
void paintMark(QPainter& p, QPointF origin, qreal size) {
    const qreal u = size / 256.0;
    p.save();
    p.translate(origin);
    p.scale(u, u);

    // tile
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, kSea);
    tile.setColorAt(1, kDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    // upper shine
    QLinearGradient shine(0, 8, 0, 128);
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(16, 14, 224, 112), 40, 40);

    // envelope
    const QRectF env(44, 78, 168, 112);
    p.setBrush(kPaper);
    p.setPen(QPen(QColor(0x0b, 0x3a, 0x5c, 90), 3));
    p.drawRoundedRect(env, 10, 10);
    QPainterPath flap;
    flap.moveTo(env.left() + 6, env.top() + 6);
    flap.lineTo(env.center().x(), env.top() + 66);
    flap.lineTo(env.right() - 6, env.top() + 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kDeep, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(flap);

    // pearl
    const QPointF c(190, 184);
    QRadialGradient pearl(c + QPointF(-10, -12), 40);
    pearl.setColorAt(0, QColor(0xf4, 0xff, 0xf2));
    pearl.setColorAt(0.35, QColor(0x8f, 0xe0, 0x7a));
    pearl.setColorAt(1, QColor(0x1f, 0x8a, 0x3c));
    p.setPen(QPen(QColor(255, 255, 255, 200), 4));
    p.setBrush(pearl);
    p.drawEllipse(c, 34, 34);
    p.restore();
}

}  // namespace

QImage Resources::appImage() {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMark(p, QPointF(0, 0), 256);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QIcon Resources::app() { return QIcon(QPixmap::fromImage(appImage())); }

QPixmap Resources::splashscreen() {
    QImage image(600, 360, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient back(0, 0, 600, 360);
    back.setColorAt(0, kDeep);
    back.setColorAt(1, kSea);
    p.fillRect(image.rect(), back);
    // soft rings behind the mark
    p.setPen(QPen(QColor(255, 255, 255, 22), 18));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(130, 170), 150, 150);
    p.drawEllipse(QPointF(130, 170), 220, 220);

    paintMark(p, QPointF(50, 90), 160);

    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(240, 110, 340, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pellumo"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(20);
    p.setFont(subtitle);
    p.setPen(QColor(0xd8, 0xee, 0xf4));
    p.drawText(QRectF(244, 180, 340, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("One message, every recipient"));

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(0xb8, 0xd8, 0xe2));
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        p.drawText(QRectF(244, 214, 340, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Version ") + version);
    p.drawText(QRectF(24, 318, 552, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Starting\u2026"));
    p.fillRect(QRectF(24, 344, 552, 2), QColor(255, 255, 255, 60));
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace pellumo
