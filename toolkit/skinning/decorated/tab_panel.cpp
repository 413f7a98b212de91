#include "toolkit/skinning/decorated/tab_panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <exception>

namespace karvolin::windows::forms {

namespace {

TabPanelColors MakeColors(QColor h1, QColor h2, QColor b1, QColor b2, QColor border) {
    TabPanelColors c;
    c.Header = GradientColors(h1, h2);
    c.Body = GradientColors(b1, b2);
    c.Border = border;
    return c;
}

}  // namespace

TabPanelColors& TabPanelColors::Default() {
    static TabPanelColors set = MakeColors(QColor(250, 250, 250), QColor(230, 230, 230), QColor(250, 250, 250),
                                           QColor(235, 236, 227), QColor(190, 190, 190));
    return set;
}

TabPanelColors* TabPanel::StyleColors(TabPanelStyles s) {
    const QColor w(250, 250, 250);
    static TabPanelColors xp = MakeColors(QColor(231, 233, 237), w, QColor(248, 248, 250), w, QColor(169, 169, 169));
    static TabPanelColors vista = MakeColors(QColor(126, 153, 233), w, QColor(202, 204, 244), w, QColor(138, 150, 230));
    static TabPanelColors ai1 = MakeColors(QColor(194, 194, 252), w, QColor(244, 244, 251), w, QColor(65, 105, 225));
    static TabPanelColors business =
        MakeColors(w, QColor(230, 230, 230), w, QColor(235, 236, 227), QColor(112, 128, 144));
    static TabPanelColors ribbon = MakeColors(QColor(223, 233, 245), QColor(141, 174, 217), QColor(223, 233, 245),
                                              QColor(255, 255, 255), QColor(141, 174, 217));
    switch (s) {
    case TabPanelStyles::XP:
        return &xp;
    case TabPanelStyles::Vista:
        return &vista;
    case TabPanelStyles::AI1:
        return &ai1;
    case TabPanelStyles::Business:
        return &business;
    case TabPanelStyles::Ribbon:
        return &ribbon;
    case TabPanelStyles::Custom:
        break;
    }
    return nullptr;
}

TabPanel::TabPanel(QWidget* parent)
    : QWidget(parent), Colors(&TabPanelColors::Default()), headerFont_(QApplication::font()),
      headerFore_(palette().color(QPalette::WindowText)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TabPanel::SetHeaderAlignment(ContentAlignment a) {
    if (a == headerAlignment_)
        return;
    headerAlignment_ = a;
    update();
}

void TabPanel::SetHeaderFont(const QFont& f) {
    if (f == headerFont_)
        return;
    headerFont_ = f;
    update();
}

void TabPanel::SetHeaderForeColor(const QColor& c) {
    if (c == headerFore_)
        return;
    headerFore_ = c;
    update();
}

void TabPanel::SetHeaderText(const QString& t) {
    if (t == headerText_)
        return;
    headerText_ = t;
    update();
}

void TabPanel::SetHeaderSize(Size s) {
    headerSize_ = s;
    update();
}

void TabPanel::SetHeaderCurve(int c) {
    if (c == headerCurve_)
        return;
    headerCurve_ = c;
    update();
}

void TabPanel::SetCornerStyle(TabPanelCornerStyles s) {
    if (s == cornerStyle_)
        return;
    cornerStyle_ = s;
    update();
}

void TabPanel::SetDesignDpi(float dpi) { designDpi_ = dpi < 5 || dpi > 400 ? 96.0f : dpi; }

void TabPanel::SetStyle(TabPanelStyles s) {
    style_ = s;
    if (s == TabPanelStyles::Custom)
        Colors = &customColors_;
    else if (TabPanelColors* set = StyleColors(s))
        Colors = set;
}

int TabPanel::CornerSize(int height, TabPanelCornerStyles style) {
    const int k = (height - 4) / (style == TabPanelCornerStyles::Small ? 36 : 18);
    if (k < 4)
        return 2;
    return std::min(k, 16);
}

Size TabPanel::HeaderTabSize() const {
    Size s = headerSize_;
    if ((s.Width == 0 || s.Height == 0) && !headerText_.isEmpty()) {
        const QFontMetrics fm(headerFont_);
        s = Size(fm.horizontalAdvance(headerText_) + 4 * headerCurve_, fm.height() + headerCurve_);
        s.Width = std::max(s.Width, headerSize_.Width);
        s.Height = std::max(s.Height, headerSize_.Height);
    }
    return s;
}

GraphicsPath TabPanel::CreateHeaderPath(const Rectangle& t, int c) {
    const float x = float(t.X), y = float(t.Y);
    const int w = t.Width - 4 * c;
    const int hh = t.Height * 4 / 3 / 2;
    const float fc = float(c), fw = float(w), fh = float(hh);
    GraphicsPath path;
    path.AddArc(x, y, fc, fh, 270, 90);
    path.AddArc(x + fc, y + float(hh / 2), fc, fh, 180, -90);
    path.AddLine(x + 2 * fc, y + float(hh / 2 + hh), x + 2 * fc + fw, y + float(hh / 2 + hh));
    path.AddArc(x + 2 * fc + fw, y + float(hh / 2), fc, fh, 90, -90);
    path.AddArc(x + 3 * fc + fw, y, fc, fh, 180, 90);
    path.AddLine(x + 4 * fc + fw, y, x, y);
    return path;
}

void TabPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    try {
        PaintPanel(p);
    } catch (const std::exception&) {
        // A failed paint leaves the panel as far as it got.
    }
}

void TabPanel::PaintPanel(QPainter& painter) {
    const int W = width(), H = height();
    // Below 5 pixels the body rectangle would have a negative size.
    if (W <= 4 || H <= 4)
        return;
    Graphics g(painter);
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    const Rectangle b(2, 2, W - 4, H - 4);
    const int k = CornerSize(H, cornerStyle_);
    const float fk = float(k);
    const TabPanelColors& colors = *Colors;

    GraphicsPath body;
    body.AddArc(float(b.X), float(b.Y), fk, fk, 180, 90);
    body.AddArc(float(b.Right() - k), float(b.Y), fk, fk, 270, 90);
    body.AddArc(float(b.Right() - k), float(b.Height - k), fk, fk, 0, 90);
    body.AddArc(float(b.X), float(b.Height - k), fk, fk, 90, 90);
    body.AddLine(float(b.X), float(b.Height - k), float(b.X), float(b.Y + k / 2));
    g.FillPath(LinearGradientBrush(RectangleF(0, 0, float(W), float(H)), colors.Body.EndColor, colors.Body.BeginColor,
                                   LinearGradientMode::ForwardDiagonal),
               body);

    Rectangle h(b.X + 8, b.Y, b.Width - 16, b.Height - 2);
    Size s = HeaderTabSize();
    if (!s.IsEmpty() && s.Width > 0 && s.Height > 0) {
        if (designDpi_ > 0) {
            const float scale = float(logicalDpiX()) / designDpi_;
            s = Size(int(float(s.Width) * scale), int(float(s.Height) * scale));
        }
        const Rectangle t = drawing::AlignRectangle(s, h, headerAlignment_);
        const GraphicsPath tab = CreateHeaderPath(t, headerCurve_);
        g.FillPath(LinearGradientBrush(RectangleF(0, 0, float(W), float(std::max(1, t.Height))),
                                       colors.Header.BeginColor, colors.Header.EndColor,
                                       LinearGradientMode::ForwardDiagonal),
                   tab);
        g.DrawPath(Pen(colors.Border), tab);
        if (!headerText_.isEmpty()) {
            drawing::StringFormat f;
            f.Alignment = drawing::StringAlignment::Center;
            f.LineAlignment = drawing::StringAlignment::Center;
            f.NoWrap = true;
            g.DrawString(headerText_, headerFont_, headerFore_, RectangleF(t), f);
        }
    }

    const Pen border(colors.Border);
    g.DrawArc(border, RectangleF(float(b.X), float(b.Y), fk, fk), 180, 90);
    g.DrawArc(border, RectangleF(float(b.Right() - k), float(b.Y), fk, fk), 270, 90);
    g.DrawArc(border, RectangleF(float(b.Right() - k), float(b.Height - k), fk, fk), 0, 90);
    g.DrawArc(border, RectangleF(float(b.X), float(b.Height - k), fk, fk), 90, 90);
    g.DrawLine(border, float(b.X + k / 2), float(b.Y), float(b.Right() - k / 2), float(b.Y));
    g.DrawLine(border, float(b.X + k / 2), float(b.Height), float(b.Right() - k / 2), float(b.Height));
    g.DrawLine(border, float(b.X), float(b.Y + k / 2), float(b.X), float(b.Height - k / 2));
    g.DrawLine(border, float(b.Right()), float(b.Y + k / 2), float(b.Right()), float(b.Height - k / 2));
}

}  // namespace karvolin::windows::forms
