#include "application/windows/resources/resources.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace karvolin::pellumo {
namespace {

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

using Painting = std::function<void(QPainter&)>;

QImage paint(int w, int h, const Painting& f)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    f(p);
    return img;
}

// A glossy ball: the row images that stand for a recipient.
void pearl(QPainter& p, QColor body, qreal size)
{
    const QRectF r(0.5, 0.5, size - 1, size - 1);
    QRadialGradient g(r.center() + QPointF(-size * 0.18, -size * 0.2), size * 0.62);
    g.setColorAt(0, body.lighter(230));
    g.setColorAt(0.45, body);
    g.setColorAt(1, body.darker(170));
    p.setPen(QPen(body.darker(220), 0.8));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(size * 0.25, size * 0.16, size * 0.3, size * 0.22));
}

// A round badge with one bold letter (question, information, critical).
void badge(QPainter& p, QColor fill, const QString& glyph, qreal size)
{
    const QRectF r(0.5, 0.5, size - 1, size - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill.darker(120));
    p.setPen(QPen(fill.darker(170), 0.8));
    p.setBrush(g);
    p.drawEllipse(r);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(size * 0.8));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r.translated(0, 0.3), Qt::AlignCenter, glyph);
}

void cross(QPainter& p, QRectF r, QColor c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void envelope(QPainter& p, QRectF r, QColor paper, QColor line, qreal width)
{
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paper);
    p.drawRoundedRect(r, r.width() * 0.06, r.width() * 0.06);
    QPainterPath flap;
    flap.moveTo(r.left() + width, r.top() + width);
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.58);
    flap.lineTo(r.right() - width, r.top() + width);
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void person(QPainter& p, QPointF head, qreal scale, QColor c)
{
    p.setPen(QPen(c.darker(160), scale * 0.08));
    p.setBrush(c);
    p.drawEllipse(head, scale * 0.22, scale * 0.22);
    QPainterPath body;
    const QPointF base = head + QPointF(0, scale * 0.3);
    body.moveTo(base + QPointF(-scale * 0.42, scale * 0.55));
    body.cubicTo(base + QPointF(-scale * 0.42, 0), base + QPointF(scale * 0.42, 0),
                 base + QPointF(scale * 0.42, scale * 0.55));
    body.closeSubpath();
    p.drawPath(body);
}

void gear(QPainter& p, QPointF c, qreal outer, QColor fill)
{
    const int teeth = 8;
    QPainterPath path;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const qreal rad = (i % 2 == 0) ? outer : outer * 0.76;
        const QPointF p0 = c + QPointF(qCos(a0) * rad, qSin(a0) * rad);
        const QPointF p1 = c + QPointF(qCos(a1) * rad, qSin(a1) * rad);
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, outer * 0.32, outer * 0.32);
    path = path.subtracted(hole);
    QLinearGradient g(c - QPointF(0, outer), c + QPointF(0, outer));
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill.darker(130));
    p.setPen(QPen(fill.darker(190), outer * 0.07));
    p.setBrush(g);
    p.drawPath(path);
}

void server(QPainter& p, QRectF r, QColor c)
{
    p.setPen(QPen(c.darker(200), r.width() * 0.05));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(120));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
    const int rows = 3;
    for (int i = 0; i < rows; ++i) {
        const qreal y = r.top() + r.height() * (0.18 + 0.26 * i);
        p.setPen(QPen(c.darker(220), r.width() * 0.05));
        p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.38, y));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 220, 90));
        p.drawEllipse(QPointF(r.right() - r.width() * 0.2, y), r.width() * 0.06, r.width() * 0.06);
    }
}

QPixmap keep(QPixmap& slot, int w, int h, const Painting& f)
{
    if (slot.isNull())
        slot = QPixmap::fromImage(paint(w, h, f));
    return slot;
}

QImage keepImage(QImage& slot, int w, int h, const Painting& f)
{
    if (slot.isNull())
        slot = paint(w, h, f);
    return slot;
}

const QColor kBlue(40, 100, 190);
const QColor kGreen(40, 160, 60);
const QColor kRed(200, 40, 40);

// The paper clip of the attachment buttons.
void drawPaperClip(QPainter& p)
{
    p.setPen(QPen(QColor(90, 100, 120), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(5, 11);
    clip.lineTo(5, 3.5);
    clip.arcTo(QRectF(5, 1, 5, 5), 180, -180);
    clip.lineTo(10, 12);
    clip.arcTo(QRectF(2.5, 9.5, 7.5, 6), 0, -180);
    clip.lineTo(2.5, 5);
    p.drawPath(clip);
}

}  // namespace

QPixmap Resources::perlblack12x12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) { pearl(p, QColor(60, 60, 70), 12); });
}

QPixmap Resources::perlgreen12x12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) { pearl(p, QColor(30, 170, 50), 12); });
}

QPixmap Resources::busy12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) {
        // An hourglass.
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.drawLine(QPointF(2, 0.5), QPointF(10, 0.5));
        p.drawLine(QPointF(2, 11.5), QPointF(10, 11.5));
        QPainterPath glass;
        glass.moveTo(3, 1);
        glass.lineTo(9, 1);
        glass.lineTo(6.5, 6);
        glass.lineTo(9, 11);
        glass.lineTo(3, 11);
        glass.lineTo(5.5, 6);
        glass.closeSubpath();
        p.setBrush(QColor(235, 235, 245));
        p.drawPath(glass);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 170, 60));
        p.drawPolygon(QPolygonF({QPointF(4.2, 2.5), QPointF(7.8, 2.5), QPointF(6, 5.5)}));
        p.drawPolygon(QPolygonF({QPointF(6, 8), QPointF(8.2, 10.5), QPointF(3.8, 10.5)}));
    });
}

QPixmap Resources::exclamation12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) {
        QPainterPath tri;
        tri.moveTo(6, 0.8);
        tri.lineTo(11.5, 11);
        tri.lineTo(0.5, 11);
        tri.closeSubpath();
        QLinearGradient g(0, 0, 0, 12);
        g.setColorAt(0, QColor(255, 230, 90));
        g.setColorAt(1, QColor(235, 170, 20));
        p.setPen(QPen(QColor(150, 100, 0), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(tri);
        p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 4.2), QPointF(6, 7.3));
        p.drawPoint(QPointF(6, 9.4));
    });
}

QPixmap Resources::question12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) { badge(p, QColor(60, 120, 210), QStringLiteral("?"), 12); });
}

QPixmap Resources::information12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) { badge(p, kBlue, QStringLiteral("i"), 12); });
}

QPixmap Resources::critical12()
{
    static QPixmap s;
    return keep(s, 12, 12, [](QPainter& p) {
        const QRectF r(0.5, 0.5, 11, 11);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(240, 90, 80));
        g.setColorAt(1, QColor(180, 20, 20));
        p.setPen(QPen(QColor(120, 10, 10), 0.8));
        p.setBrush(g);
        p.drawEllipse(r);
        cross(p, QRectF(3.8, 3.8, 4.4, 4.4), Qt::white, 1.6);
    });
}

QList<QPixmap> Resources::RowImages()
{
    return {perlblack12x12(), perlgreen12x12(), busy12(), exclamation12(),
            question12(),     information12(),  critical12()};
}

QImage Resources::Settings_64()
{
    static QImage s;
    return keepImage(s, 48, 48, [](QPainter& p) {
        gear(p, QPointF(20, 22), 16, QColor(120, 130, 150));
        gear(p, QPointF(36, 35), 10, QColor(200, 150, 50));
    });
}

QImage Resources::directory_listing()
{
    static QImage s;
    return keepImage(s, 48, 48, [](QPainter& p) {
        p.setPen(QPen(QColor(100, 110, 130), 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(8, 4, 32, 40), 3, 3);
        for (int i = 0; i < 6; ++i) {
            const qreal y = 11 + i * 5.5;
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(14, y), 1.6, 1.6);
            p.setPen(QPen(QColor(130, 140, 160), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18, y), QPointF(i % 2 ? 30 : 35, y));
        }
    });
}

QImage Resources::mail_server_setting()
{
    static QImage s;
    return keepImage(s, 48, 48, [](QPainter& p) {
        server(p, QRectF(4, 4, 24, 38), QColor(110, 120, 140));
        envelope(p, QRectF(20, 24, 25, 17), QColor(255, 248, 220), QColor(150, 110, 40), 1.4);
    });
}

QImage Resources::email_to_friend()
{
    static QImage s;
    return keepImage(s, 48, 48, [](QPainter& p) {
        envelope(p, QRectF(3, 8, 32, 23), QColor(255, 248, 220), QColor(150, 110, 40), 1.6);
        person(p, QPointF(34, 24), 22, QColor(70, 130, 210));
    });
}

QList<QPixmap> Resources::ToolbarImages()
{
    static QList<QPixmap> images;
    if (!images.isEmpty())
        return images;
    const Painting painters[11] = {
        // 0 new profile: a blank page with a folded corner.
        [](QPainter& p) {
            QPainterPath page;
            page.moveTo(3.5, 1.5);
            page.lineTo(10, 1.5);
            page.lineTo(13.5, 5);
            page.lineTo(13.5, 14.5);
            page.lineTo(3.5, 14.5);
            page.closeSubpath();
            p.setPen(QPen(QColor(100, 110, 130), 1));
            p.setBrush(Qt::white);
            p.drawPath(page);
            p.setBrush(QColor(220, 225, 235));
            p.drawPolygon(QPolygonF({QPointF(10, 1.5), QPointF(10, 5), QPointF(13.5, 5)}));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 40));
            p.drawEllipse(QPointF(4, 3.5), 2.5, 2.5);
        },
        // 1 open profile: a folder.
        [](QPainter& p) {
            p.setPen(QPen(QColor(150, 110, 30), 1));
            p.setBrush(QColor(240, 200, 90));
            p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                                     QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
            p.setBrush(QColor(255, 225, 130));
            p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5),
                                     QPointF(1.5, 13.5)}));
        },
        // 2 save profile: a disk.
        [](QPainter& p) {
            p.setPen(QPen(QColor(30, 50, 100), 1));
            p.setBrush(QColor(60, 100, 180));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 1.5, 8, 5.5));
            p.setBrush(QColor(200, 205, 215));
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 100, 180));
            p.drawRect(QRectF(9, 2.5, 2, 3.5));
        },
        // 3 start: a green play triangle.
        [](QPainter& p) {
            QLinearGradient g(0, 2, 0, 14);
            g.setColorAt(0, QColor(110, 220, 110));
            g.setColorAt(1, QColor(20, 140, 40));
            p.setPen(QPen(QColor(10, 90, 20), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(g);
            p.drawPolygon(QPolygonF({QPointF(3.5, 2), QPointF(13.5, 8), QPointF(3.5, 14)}));
        },
        // 4 pause: two bars.
        [](QPainter& p) {
            p.setPen(QPen(QColor(120, 90, 10), 1));
            p.setBrush(QColor(240, 190, 50));
            p.drawRoundedRect(QRectF(3.5, 2.5, 3.5, 11), 1, 1);
            p.drawRoundedRect(QRectF(9, 2.5, 3.5, 11), 1, 1);
        },
        // 5 stop: a red square.
        [](QPainter& p) {
            QLinearGradient g(0, 3, 0, 13);
            g.setColorAt(0, QColor(240, 100, 90));
            g.setColorAt(1, QColor(180, 20, 20));
            p.setPen(QPen(QColor(110, 10, 10), 1));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        },
        // 6 add recipient: a person with a plus.
        [](QPainter& p) {
            person(p, QPointF(6.5, 5), 11, QColor(70, 130, 210));
            p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(12.5, 8.5), QPointF(12.5, 15));
            p.drawLine(QPointF(9.25, 11.75), QPointF(15.75, 11.75));
        },
        // 7 delete: a red cross.
        [](QPainter& p) { cross(p, QRectF(3.5, 3.5, 9, 9), kRed, 2.6); },
        // 8 properties: a card with lines.
        [](QPainter& p) {
            p.setPen(QPen(QColor(100, 110, 130), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 130, 210));
            p.drawEllipse(QPointF(5, 6.5), 1.8, 1.8);
            p.drawRect(QRectF(3, 8.8, 4, 2.5));
            p.setPen(QPen(QColor(130, 140, 160), 1.2));
            p.drawLine(QPointF(8.5, 5.5), QPointF(12.5, 5.5));
            p.drawLine(QPointF(8.5, 8), QPointF(12.5, 8));
            p.drawLine(QPointF(8.5, 10.5), QPointF(11.5, 10.5));
        },
        // 9 message: an envelope (not shown by any button).
        [](QPainter& p) { envelope(p, QRectF(1.5, 3.5, 13, 9), QColor(255, 248, 220), QColor(150, 110, 40), 1); },
        // 10 settings: a gear.
        [](QPainter& p) { gear(p, QPointF(8, 8), 7, QColor(120, 130, 150)); },
    };
    for (const Painting& f : painters)
        images << QPixmap::fromImage(paint(16, 16, f));
    return images;
}

QPixmap Resources::AttachmentAdd()
{
    static QPixmap s;
    return keep(s, 16, 16, [](QPainter& p) {
        // A paper clip with a plus.
        drawPaperClip(p);
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(13, 7), QPointF(13, 13));
        p.drawLine(QPointF(10, 10), QPointF(16, 10));
    });
}

QPixmap Resources::AttachmentRemove()
{
    static QPixmap s;
    return keep(s, 16, 16, [](QPainter& p) {
        drawPaperClip(p);
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(16, 10));
    });
}

QPixmap Resources::WindowIcon()
{
    static QPixmap s;
    return keep(s, 32, 32, [](QPainter& p) {
        envelope(p, QRectF(2, 7, 28, 19), QColor(255, 248, 220), QColor(150, 110, 40), 1.6);
        pearl(p, QColor(30, 170, 50), 12);
    });
}

}  // namespace karvolin::pellumo
