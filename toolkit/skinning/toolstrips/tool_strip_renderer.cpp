#include "toolkit/skinning/toolstrips/tool_strip_renderer.h"

#include <QPainter>

namespace karvolin::windows::forms {

QImage ToolStripRenderer::CreateDisabledImage(const QImage& image) {
    if (image.isNull())
        return {};
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            // Grey, lifted towards white, at two thirds of the alpha.
            const int grey = (qGray(c) + 2 * 255) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 2 / 3);
        }
    }
    return out;
}

const QImage& ToolStripRenderer::CheckMarkImage() {
    static const QImage tick = [] {
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.6));
        const QPointF points[] = {{4, 8}, {6.5, 11}, {12, 5}};
        p.drawPolyline(points, 3);
        return img;
    }();
    return tick;
}

const QImage& ToolStripRenderer::IndeterminateMarkImage() {
    static const QImage mark = [] {
        QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.fillRect(QRect(5, 5, 6, 6), Qt::black);
        return img;
    }();
    return mark;
}

std::vector<PointF> ToolStripRenderer::ArrowPoints(const Rectangle& r, ToolStripArrowDirection direction) {
    const int cx = r.X + r.Width / 2;
    const int cy = r.Y + r.Height / 2;
    switch (direction) {
    case ToolStripArrowDirection::Down:
        return {PointF(cx - 3, cy - 1), PointF(cx + 4, cy - 1), PointF(cx + 0.5f, cy + 2.5f)};
    case ToolStripArrowDirection::Up:
        return {PointF(cx - 3, cy + 2), PointF(cx + 4, cy + 2), PointF(cx + 0.5f, cy - 1.5f)};
    case ToolStripArrowDirection::Left:
        return {PointF(cx + 1, cy - 4), PointF(cx + 1, cy + 4), PointF(cx - 3, cy)};
    case ToolStripArrowDirection::Right:
        break;
    }
    return {PointF(cx - 1, cy - 4), PointF(cx - 1, cy + 4), PointF(cx + 3, cy)};
}

void ToolStripRenderer::OnRenderArrow(ToolStripArrowRenderEventArgs& e) {
    if (e.ArrowRectangle.HasNoArea())
        return;
    e.Graphics.FillPolygon(SolidBrush(e.ArrowColor), ArrowPoints(e.ArrowRectangle, e.Direction));
}

void ToolStripRenderer::OnRenderItemCheck(ToolStripItemImageRenderEventArgs& e) {
    if (!e.Image.isNull() && !e.ImageRectangle.HasNoArea())
        e.Graphics.DrawImage(e.Image, RectangleF(e.ImageRectangle));
}

void ToolStripRenderer::OnRenderItemImage(ToolStripItemImageRenderEventArgs& e) {
    if (e.Image.isNull() || e.ImageRectangle.HasNoArea())
        return;
    e.Graphics.DrawImage(e.Item.Enabled ? e.Image : CreateDisabledImage(e.Image), RectangleF(e.ImageRectangle));
}

void ToolStripRenderer::OnRenderItemText(ToolStripItemTextRenderEventArgs& e) {
    if (e.Text.isEmpty() || e.TextRectangle.HasNoArea())
        return;
    QPainter& p = e.Graphics.painter();
    p.save();
    p.setFont(e.TextFont);
    p.setPen(e.TextColor);
    p.drawText(e.TextRectangle.toQRect(), e.TextFormat, e.Text);
    p.restore();
}

void ToolStripRenderer::DrawGripSquares(Graphics& g, const Rectangle& bounds, bool rightToLeft, const QColor& dark,
                                        const QColor& light) {
    constexpr int kSize = 2;
    constexpr int kStep = 4;
    constexpr int kRows = 3;
    int y = bounds.Bottom() - kSize * kRows + 1;
    for (int row = kRows; row >= 1; --row) {
        int x = rightToLeft ? bounds.Left() + 1 : bounds.Right() - kSize * kRows + 1;
        for (int i = 0; i < row; ++i) {
            g.FillRectangle(light, RectangleF(x + 1, y + 1, kSize, kSize));
            g.FillRectangle(dark, RectangleF(x, y, kSize, kSize));
            x += rightToLeft ? kStep : -kStep;
        }
        y -= kStep;
    }
}

void ToolStripRenderer::OnRenderStatusStripSizingGrip(ToolStripRenderEventArgs& e) {
    DrawGripSquares(e.Graphics, e.AffectedBounds, e.Strip.RightToLeft, e.Strip.Palette.color(QPalette::Mid),
                    e.Strip.Palette.color(QPalette::Light));
}

}  // namespace karvolin::windows::forms
