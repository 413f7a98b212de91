#include "toolkit/skinning/controls/control_skin_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QTabWidget>

#include <functional>

#include "toolkit/skinning/controls/skin_child_manager.h"
#include "toolkit/skinning/controls/tab_skin.h"

namespace karvolin::windows::forms {

namespace {

// Scroll-bar parts are square frames as thick as the bar.
constexpr int kFrameSide = 17;

struct Shades {
    QColor top, bottom, edge;
};

struct Hue {
    Shades normal, hot, pressed, disabled;
    QColor glyph, field, accentTop, accentBottom;
    Shades caption;  // frame caption rows
    QColor border;   // frame sides
};

Hue HueOf(Office2007Style style) {
    const Shades hot{{255, 244, 200}, {255, 208, 96}, {219, 175, 80}};
    const Shades pressed{{250, 192, 124}, {241, 142, 58}, {170, 112, 52}};
    const Shades disabled{{238, 238, 238}, {220, 220, 220}, {180, 180, 180}};
    switch (style) {
    case Office2007Style::ObsidianBlack:
        return {{{132, 132, 132}, {70, 70, 70}, {30, 30, 30}}, hot, pressed, disabled,
                {235, 235, 235}, {250, 250, 250}, {150, 150, 150}, {60, 60, 60},
                {{104, 104, 104}, {48, 48, 48}, {18, 18, 18}}, {66, 66, 66}};
    case Office2007Style::Silver:
        return {{{250, 250, 252}, {208, 212, 222}, {120, 126, 138}}, hot, pressed, disabled,
                {60, 62, 72}, {255, 255, 255}, {196, 202, 214}, {128, 136, 152},
                {{246, 247, 249}, {204, 209, 219}, {104, 110, 122}}, {206, 211, 220}};
    case Office2007Style::Office2010Blue:
        return {{{240, 246, 253}, {202, 220, 242}, {132, 160, 198}}, hot, pressed, disabled,
                {48, 74, 112}, {255, 255, 255}, {140, 190, 245}, {42, 110, 200},
                {{224, 234, 247}, {206, 220, 238}, {128, 158, 198}}, {206, 220, 238}};
    case Office2007Style::LunaBlue:
    default:
        return {{{232, 242, 255}, {180, 208, 246}, {101, 147, 207}}, hot, pressed, disabled,
                {21, 66, 139}, {255, 255, 255}, {160, 214, 120}, {60, 150, 40},
                {{228, 240, 255}, {186, 214, 250}, {58, 90, 132}}, {191, 219, 255}};
    }
}

QImage Canvas(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A rounded box with a gloss: the upper half lighter than the lower.
void GlossBox(QPainter& p, const QRectF& r, const Shades& s, qreal radius) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, s.top);
    g.setColorAt(0.45, s.top.darker(104));
    g.setColorAt(0.5, s.bottom.lighter(104));
    g.setColorAt(1, s.bottom);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, g);
    p.setPen(QPen(s.edge, 1));
    p.drawPath(path);
}

// A filled triangle pointing one way, centred in r.
enum class Toward { Up, Down, Left, Right };
void Arrow(QPainter& p, const QRectF& r, Toward to, const QColor& c, qreal size = 3) {
    const QPointF m = r.center();
    QPainterPath path;
    switch (to) {
    case Toward::Up:
        path.moveTo(m.x() - size, m.y() + size / 2);
        path.lineTo(m.x() + size, m.y() + size / 2);
        path.lineTo(m.x(), m.y() - size / 2);
        break;
    case Toward::Down:
        path.moveTo(m.x() - size, m.y() - size / 2);
        path.lineTo(m.x() + size, m.y() - size / 2);
        path.lineTo(m.x(), m.y() + size / 2);
        break;
    case Toward::Left:
        path.moveTo(m.x() + size / 2, m.y() - size);
        path.lineTo(m.x() + size / 2, m.y() + size);
        path.lineTo(m.x() - size / 2, m.y());
        break;
    case Toward::Right:
        path.moveTo(m.x() - size / 2, m.y() - size);
        path.lineTo(m.x() - size / 2, m.y() + size);
        path.lineTo(m.x() + size / 2, m.y());
        break;
    }
    path.closeSubpath();
    p.fillPath(path, c);
}

// The four looks of a part in the order a strip wants them.
const Shades& Look(const Hue& h, int look) {
    switch (look) {
    case 1:
        return h.hot;
    case 2:
        return h.pressed;
    case 3:
        return h.disabled;
    default:
        return h.normal;
    }
}

QImage Strip(int frameW, int frameH, std::initializer_list<int> looks, const Hue& h, qreal radius,
             const std::function<void(QPainter&, const QRectF&, int index)>& extra = {}) {
    QImage image = Canvas(frameW * int(looks.size()), frameH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    int i = 0;
    for (int look : looks) {
        const QRectF r(i * frameW, 0, frameW, frameH);
        GlossBox(p, r, Look(h, look), radius);
        if (extra)
            extra(p, r, i);
        ++i;
    }
    return image;
}

QImage Indicators(const Hue& h, int count, bool round) {
    const int s = 13;
    QImage image = Canvas(s * count, s, QColor(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const int group = i / 4, look = i % 4;  // looks: normal, hot, pressed, disabled
        const QRectF r(i * s + 0.5, 0.5, s - 1, s - 1);
        const Shades& sh = Look(h, look);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, look == 0 ? h.field : sh.top);
        g.setColorAt(1, look == 0 ? h.normal.bottom : sh.bottom);
        QPainterPath path;
        if (round)
            path.addEllipse(r);
        else
            path.addRoundedRect(r, 1.5, 1.5);
        p.fillPath(path, g);
        p.setPen(QPen(look == 3 ? h.disabled.edge : h.normal.edge, 1));
        p.drawPath(path);
        const QColor mark = look == 3 ? h.disabled.edge : h.glyph;
        if (round && (group == 1 || i == 6)) {
            p.setBrush(mark);
            p.setPen(Qt::NoPen);
            p.drawEllipse(r.center(), 2.5, 2.5);
        } else if (!round && group == 1) {
            QPainterPath tick;
            tick.moveTo(r.left() + 3, r.top() + 6.5);
            tick.lineTo(r.left() + 5.5, r.top() + 9);
            tick.lineTo(r.left() + 9.5, r.top() + 3.5);
            p.setPen(QPen(mark, 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        } else if (!round && group == 2) {
            p.fillRect(r.adjusted(3, 3, -3, -3), mark);
        }
    }
    return image;
}

QImage TabStrip(const Hue& h) {
    const int fw = 40, fh = 22;
    QImage image = Canvas(fw * 4, fh);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const Shades selected{h.field, h.normal.top, h.normal.edge};
    const Shades looks[4] = {h.normal, h.hot, selected, h.disabled};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(i * fw, 0, fw, fh + 4);  // the bottom edge is cut off: it joins the page
        GlossBox(p, r, looks[i], 3);
    }
    return image;
}

QImage UpDownImage(const Hue& h) {
    const int fw = 15, fh = 10;
    QImage image = Canvas(2 * fw, 2 * fh);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) {
            const QRectF r(col * fw, row * fh, fw, fh);
            GlossBox(p, r, col == 0 ? h.normal : h.pressed, 1);
            Arrow(p, r, row == 0 ? Toward::Up : Toward::Down, h.glyph, 2.5);
        }
    return image;
}

QImage ScrollArrows(const Hue& h, bool horizontal) {
    const int s = kFrameSide;
    const int count = horizontal ? 7 : 6;
    QImage image = Canvas(s * count, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const QRectF r(i * s, 0, s, s);
        if (i == 6) {
            p.fillRect(r, h.normal.bottom);  // the corner box
            continue;
        }
        const int look = i % 3;
        GlossBox(p, r.adjusted(1, 1, -1, -1), Look(h, look), 2);
        const bool first = i < 3;
        Arrow(p, r, horizontal ? (first ? Toward::Left : Toward::Right) : (first ? Toward::Up : Toward::Down), h.glyph);
    }
    return image;
}

QImage ScrollThumb(const Hue& h, bool horizontal) {
    const int along = 20, across = kFrameSide;
    QImage image = Canvas(horizontal ? 3 * along : 3 * across, horizontal ? across : along);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QRectF r = horizontal ? QRectF(i * along, 0, along, across) : QRectF(i * across, 0, across, along);
        GlossBox(p, r.adjusted(1, 1, -1, -1), Look(h, i), 2);
    }
    return image;
}

QImage ScrollTrack(const Hue& h, bool horizontal) {
    QImage image = Canvas(kFrameSide, kFrameSide);
    QPainter p(&image);
    QLinearGradient g(0, 0, horizontal ? 0 : kFrameSide, horizontal ? kFrameSide : 0);
    g.setColorAt(0, h.normal.bottom.lighter(108));
    g.setColorAt(1, h.normal.top);
    p.fillRect(image.rect(), g);
    return image;
}

// A caption button: three frames, its glyph on nothing, hot and pressed.
enum class Glyph { Minimize, Maximize, Restore, Close };
QImage CaptionButtonImage(const Hue& h, Glyph glyph) {
    const int fw = 25, fh = 20;
    QImage image = Canvas(3 * fw, fh);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        const QRectF r(i * fw, 0, fw, fh);
        if (i > 0)
            GlossBox(p, r, i == 1 ? h.hot : h.pressed, 3);
        const QColor c = i == 0 ? h.glyph : QColor(30, 30, 30);
        const QPointF m = r.center();
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        switch (glyph) {
        case Glyph::Minimize:
            p.drawLine(QPointF(m.x() - 4, m.y() + 3), QPointF(m.x() + 4, m.y() + 3));
            break;
        case Glyph::Maximize:
            p.drawRect(QRectF(m.x() - 4, m.y() - 4, 8, 8));
            break;
        case Glyph::Restore:
            p.setPen(QPen(c, 1.5));
            p.drawRect(QRectF(m.x() - 2, m.y() - 5, 7, 6));
            p.drawRect(QRectF(m.x() - 5, m.y() - 1, 7, 6));
            break;
        case Glyph::Close:
            p.drawLine(QPointF(m.x() - 4, m.y() - 4), QPointF(m.x() + 4, m.y() + 4));
            p.drawLine(QPointF(m.x() + 4, m.y() - 4), QPointF(m.x() - 4, m.y() + 4));
            break;
        }
    }
    return image;
}

}  // namespace

ControlSkinImages PaintControlSkinImages(Office2007Style style) {
    const Hue h = HueOf(style);
    ControlSkinImages s;
    s.Button = Strip(24, 22, {0, 1, 2, 3, 0}, h, 3, [&](QPainter& p, const QRectF& r, int i) {
        if (i == 4) {  // defaulted: a second, warm edge inside
            p.setPen(QPen(h.hot.edge, 1));
            p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        }
    });
    s.CheckBox = Indicators(h, 12, false);
    s.RadioButton = Indicators(h, 8, true);
    s.ComboBox = Strip(17, 20, {0, 2, 1, 3}, h, 2,
                       [&](QPainter& p, const QRectF& r, int) { Arrow(p, r, Toward::Down, h.glyph); });
    {
        s.ProgressBar = Canvas(12, 14);
        QPainter p(&s.ProgressBar);
        p.setRenderHint(QPainter::Antialiasing);
        GlossBox(p, QRectF(0, 0, 12, 14), {h.accentTop, h.accentBottom, h.accentBottom.darker(120)}, 1.5);
    }
    s.UpDown = UpDownImage(h);
    s.Tab = TabStrip(h);
    s.TrackThumb = Strip(11, 19, {0, 3, 2, 1}, h, 2);
    {
        s.TrackTrack = Canvas(8, 4);
        QPainter p(&s.TrackTrack);
        p.fillRect(0, 0, 8, 4, h.normal.bottom);
        p.setPen(h.normal.edge);
        p.drawRect(0, 0, 7, 3);
    }
    s.Header = Strip(20, 22, {0, 1, 2}, h, 0);
    s.HzTrack = ScrollTrack(h, true);
    s.HzArrow = ScrollArrows(h, true);
    s.HzThumb = ScrollThumb(h, true);
    s.VtTrack = ScrollTrack(h, false);
    s.VtArrow = ScrollArrows(h, false);
    s.VtThumb = ScrollThumb(h, false);
    {
        // The top border's first half is the caption: 30 rows.
        s.TopBorder = Canvas(60, 60, h.caption.bottom);
        QPainter p(&s.TopBorder);
        QLinearGradient g(0, 0, 0, 30);
        g.setColorAt(0, h.caption.top);
        g.setColorAt(1, h.caption.bottom);
        p.fillRect(0, 0, 60, 30, g);
        p.fillRect(0, 0, 60, 1, h.caption.edge);
        p.fillRect(0, 29, 60, 1, h.caption.edge.lighter(130));
    }
    for (QImage* side : {&s.LeftBorder, &s.RightBorder}) {
        *side = Canvas(8, 40, h.border);
        QPainter p(side);
        p.fillRect(side == &s.LeftBorder ? 0 : 3, 0, 1, 40, h.caption.edge);
    }
    s.BottomBorder = Canvas(40, 8, h.border);
    {
        QPainter p(&s.BottomBorder);
        p.fillRect(0, 3, 40, 1, h.caption.edge);
    }
    s.MinimizeButton = CaptionButtonImage(h, Glyph::Minimize);
    s.MaximizeButton = CaptionButtonImage(h, Glyph::Maximize);
    s.RestoreButton = CaptionButtonImage(h, Glyph::Restore);
    s.CloseButton = CaptionButtonImage(h, Glyph::Close);
    return s;
}

void ApplyControlSkin(SkinChildManager& m, const ControlSkinImages& s) {
    m.Add(ControlType::Button, s.Button);
    m.Add(ControlType::CheckBox, s.CheckBox);
    m.Add(ControlType::RadioButton, s.RadioButton);
    m.Add(ControlType::ComboBox, s.ComboBox);
    m.Add(ControlType::ProgressBar, s.ProgressBar);
    m.Add(ControlType::NumericUpDown, s.UpDown);
    m.Add(ControlType::TabControl, s.Tab);
    m.Add(ControlType::TrackBar, s.TrackThumb, s.TrackTrack);
    m.Add(ControlType::ScrollBar, s.HzTrack, s.HzArrow, s.HzThumb, Qt::Horizontal);
    m.Add(ControlType::ScrollBar, s.VtTrack, s.VtArrow, s.VtThumb, Qt::Vertical);
    m.Add(ControlType::TreeView, s.HzTrack, s.HzArrow, s.HzThumb, s.VtTrack, s.VtArrow, s.VtThumb);
    m.Add(ControlType::ListBox, s.HzTrack, s.HzArrow, s.HzThumb, s.VtTrack, s.VtArrow, s.VtThumb);
    m.Add(ControlType::ListView, s.Header, s.HzTrack, s.HzArrow, s.HzThumb, s.VtTrack, s.VtArrow, s.VtThumb);
    // The tab controls take the look of their bitmap.
    if (QWidget* root = m.Control())
        for (auto* tabs : root->findChildren<QTabWidget*>())
            if (auto* skin = qobject_cast<TabControlSkinWindow*>(m.SkinnerOf(tabs)))
                skin->RenderStyle = TabRenderStyle::Graphic;
    m.TopBorder = s.TopBorder;
    m.LeftBorder = s.LeftBorder;
    m.RightBorder = s.RightBorder;
    m.BottomBorder = s.BottomBorder;
    m.MinimizeButton = s.MinimizeButton;
    m.MaximizeButton = s.MaximizeButton;
    m.RestoreButton = s.RestoreButton;
    m.CloseButton = s.CloseButton;
}

}  // namespace karvolin::windows::forms
