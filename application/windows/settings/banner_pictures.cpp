#include "application/windows/settings/banner_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace karvolin::pellumo::settings {

QString BannerPictureName(BannerPicture picture)
{
    switch (picture) {
    case BannerPicture::Settings: return QStringLiteral("Settings_64");
    case BannerPicture::TextList: return QStringLiteral("directory_listing");
    case BannerPicture::MailServer: return QStringLiteral("mail_server_setting");
    }
    return {};
}

namespace {

QImage fromResources(const QString& name)
{
    for (const QString& pattern : {QStringLiteral(":/images/%1.png"), QStringLiteral(":/resources/%1.png"),
                                   QStringLiteral(":/%1.png")}) {
        QImage image(pattern.arg(name));
        if (!image.isNull())
            return image;
    }
    return {};
}

void drawGear(QPainter& p)
{
    QPainterPath gear;
    const QPointF c(32, 32);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i * M_PI) / teeth, a1 = ((i + 1) * M_PI) / teeth;
        const double r = (i % 2 == 0) ? 27 : 21;
        const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, 8, 8);
    QLinearGradient g(0, 4, 0, 60);
    g.setColorAt(0, QColor(0x9c, 0xb8, 0xd8));
    g.setColorAt(1, QColor(0x3a, 0x5f, 0x8f));
    p.setPen(QPen(QColor(0x2a, 0x44, 0x66), 1.5));
    p.setBrush(g);
    p.drawPath(gear);
}

void drawList(QPainter& p)
{
    p.setPen(QPen(QColor(0x7a, 0x7a, 0x7a), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 6, 40, 52), 3, 3);
    p.setPen(QPen(QColor(0x3a, 0x6f, 0xb0), 3, Qt::SolidLine, Qt::RoundCap));
    for (int y = 16; y <= 48; y += 8) {
        p.drawPoint(QPointF(19, y));
        p.drawLine(QPointF(25, y), QPointF(45, y));
    }
}

void drawServer(QPainter& p)
{
    QLinearGradient g(8, 0, 40, 0);
    g.setColorAt(0, QColor(0x70, 0x78, 0x84));
    g.setColorAt(1, QColor(0xc8, 0xcf, 0xd8));
    p.setPen(QPen(QColor(0x40, 0x46, 0x50), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 6, 30, 52), 3, 3);
    p.setPen(QPen(QColor(0x40, 0x46, 0x50), 1));
    for (int y = 16; y <= 40; y += 8)
        p.drawLine(QPointF(13, y), QPointF(33, y));
    p.setBrush(QColor(0x3c, 0xc0, 0x3c));
    p.drawEllipse(QPointF(16, 50), 2.5, 2.5);
    // An envelope in front of the server.
    p.setPen(QPen(QColor(0x8a, 0x6a, 0x1a), 1.5));
    p.setBrush(QColor(0xff, 0xe6, 0x9a));
    const QRectF env(26, 30, 32, 22);
    p.drawRect(env);
    p.drawLine(env.topLeft(), QPointF(env.center().x(), env.top() + 12));
    p.drawLine(env.topRight(), QPointF(env.center().x(), env.top() + 12));
}

}  // namespace

QImage LoadBannerPicture(BannerPicture picture)
{
    QImage image = fromResources(BannerPictureName(picture));
    if (!image.isNull())
        return image;
    image = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case BannerPicture::Settings: drawGear(p); break;
    case BannerPicture::TextList: drawList(p); break;
    case BannerPicture::MailServer: drawServer(p); break;
    }
    return image;
}

}  // namespace karvolin::pellumo::settings
