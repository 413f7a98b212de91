#include "toolkit/skinning/painters.h"

#include <QPainter>
#include <QResizeEvent>

namespace karvolin::windows::forms {

using drawing::Colors::Transparent;

void LinearGradientPainter::FillGradient(Graphics& g, const Rectangle& r, const GradientColors& c,
                                         LinearGradientMode mode) {
    if (drawing::EmptyRectangleTest(r))
        return;
    g.FillRectangle(LinearGradientBrush(r, c.BeginColor, c.EndColor, mode), r);
}

void LinearGradientPainter::FillVerticalGradient(Graphics& g, const Rectangle& r, const QColor& begin,
                                                 const QColor& end) {
    if (drawing::EmptyRectangleTest(r))
        return;
    const RectangleF brushRect(float(r.X), float(r.Y), float(r.Width), float(r.Height + 1));
    g.FillRectangle(LinearGradientBrush(brushRect, begin, end, 90.0f), r);
}

void GradientPainter::Paint(Graphics& g, const Rectangle& r) {
    LinearGradientPainter::FillVerticalGradient(g, r, QColor(241, 248, 251), QColor(146, 202, 230));
    GradientColorTable::DrawRoundedOutline(g, float(r.Left() - 1), float(r.Top() - 1), float(r.Width),
                                           float(r.Height + 1), 4, QColor(41, 153, 255));
    GradientColorTable::DrawRoundedOutline(g, float(r.Left() - 2), float(r.Top() - 2), float(r.Width + 2),
                                           float(r.Height + 3), 4, drawing::Colors::White());
}

void BorderedGradientPainter::Paint(Graphics& g, const Rectangle& r) {
    LinearGradientPainter::FillVerticalGradient(g, r, Colors.BeginColor, Colors.EndColor);
    GradientColorTable::DrawRoundedOutline(g, float(r.Left() - 1), float(r.Top() - 1), float(r.Width),
                                           float(r.Height + 1), 6, Colors.Border);
}

std::shared_ptr<BorderedGradientPainter> BorderedGradientPainter::CreateDefault() {
    auto p = std::make_shared<BorderedGradientPainter>();
    p->Colors = {QColor(241, 248, 251), QColor(186, 228, 246), QColor(150, 217, 249)};
    return p;
}

void BorderPainter::Paint(Graphics& g, const Rectangle& r) {
    if (Pen)
        DrawRectangle(g, r, *Pen);
    else
        DrawBorder(g, r, Color);
}

void BorderPainter::DrawBorder(Graphics& g, const Rectangle& r, const QColor& color) { DrawBorder(g, r, color, 1.0f); }

void BorderPainter::DrawBorder(Graphics& g, const Rectangle& r, const QColor& color, float width) {
    drawing::Pen pen(color, width);
    pen.Alignment = drawing::PenAlignment::Inset;
    DrawRectangle(g, r, pen);
}

void BorderPainter::DrawRectangle(Graphics& g, const Rectangle& r, const drawing::Pen& pen) {
    if (r.Width <= 0 || r.Height <= 0)
        return;
    g.DrawRectangle(pen, Rectangle(r.X, r.Y, r.Width - 1, r.Height - 1));
}

void SolidFillPainter::Paint(Graphics& g, const Rectangle& r) {
    if (Brush)
        g.FillRectangle(*Brush, r);
}

void SolidFillPainter::FillRectangle(Graphics& g, const Rectangle& r, const QColor& color) {
    g.FillRectangle(color, r);
}

void BorderedFillPainter::Paint(Graphics& g, const Rectangle& r) {
    SolidFillPainter::Paint(g, r);
    if (BorderPen)
        BorderPainter::DrawRectangle(g, r, *BorderPen);
}

void VisualStylePainter::Paint(Graphics& g, const Rectangle& r) { DrawElement(g, r, Renderer.get()); }

bool VisualStylePainter::DrawElement(Graphics& g, const Rectangle& r, const VisualStyleElement& e) {
    VisualStyleRenderer renderer(e);
    return DrawElement(g, r, &renderer);
}

bool VisualStylePainter::DrawElement(Graphics& g, const Rectangle& r, const VisualStyleRenderer* renderer) {
    if (!renderer || r.HasNoArea())
        return false;
    renderer->DrawBackground(g, r);
    return true;
}

void ImagePainterBase::SetImage(const QImage& image) {
    if (image_.cacheKey() != image.cacheKey())
        image_ = image;
}

void ImagePainterBase::SetOpacity(float o) {
    if (o != opacity_)
        opacity_ = o;
}

void ImagePainterBase::DrawImage(Graphics& g, const QImage& image, const Rectangle& dest, float opacity) {
    DrawImage(g, image, dest, Rectangle(0, 0, image.width(), image.height()), opacity);
}

void ImagePainterBase::DrawImage(Graphics& g, const QImage& image, const Rectangle& dest, const Rectangle& src,
                                 float opacity) {
    g.DrawImage(image, dest, src, opacity == 1.0f ? 1.0f : opacity);
}

void ImagePainterBase::DrawImage(Graphics& g, const QImage& image, const RectangleF& dest, float opacity) {
    DrawImage(g, image, dest, RectangleF(0, 0, float(image.width()), float(image.height())), opacity);
}

void ImagePainterBase::DrawImage(Graphics& g, const QImage& image, const RectangleF& dest, const RectangleF& src,
                                 float opacity) {
    if (opacity == 1.0f)
        g.DrawImage(image, dest, src);
    else  // the alpha-scaled path draws on whole pixels
        g.DrawImage(image, dest.Round(), src, opacity);
}

void ImagePainter::PaintImage(Graphics& g, const Rectangle& r, const QImage& image) {
    if (image.isNull())
        return;
    ImageLayout::DrawNineSlice(g, image, RectangleF(r), Padding, Opacity());
}

void SizeModeImagePainter::Paint(Graphics& g, const Rectangle& r) {
    if (!HasImage())
        return;
    DrawImage(g, r, Image(), SizeMode, Opacity());
}

void SizeModeImagePainter::DrawImage(Graphics& g, const Rectangle& r, const QImage& image, ImageSizeMode mode,
                                     float opacity) {
    if (image.isNull())
        return;
    const Rectangle dest = drawing::PlaceBySizeMode(Size(image.width(), image.height()), r, mode);
    ImagePainterBase::DrawImage(g, image, dest, opacity);
}

void AlignedImagePainter::Paint(Graphics& g, const Rectangle& r) {
    if (!HasImage())
        return;
    const Size s = size_.IsEmpty() ? Size(Image().width(), Image().height()) : size_;
    DrawImage(g, Image(), drawing::AlignRectangle(s, r, alignment_), Opacity());
}

void TextVisual::Paint(Graphics& g, const Rectangle& r, QString text) {
    drawing::DrawText(g, text, Font, r, ForeColor, BackColor, FormatFlags);
}

void TextVisual::DrawText(Graphics& g, const Rectangle& r, const QString& text, const QColor& color, const QFont& font,
                          ContentAlignment alignment, const QColor& highlight) {
    const drawing::StringFormat format = drawing::ToStringFormat(alignment);
    if (!drawing::IsEmpty(highlight)) {
        const auto measured = g.MeasureString(text, font, r.Width);
        const Size size(int(std::ceil(measured.Width)), int(std::ceil(measured.Height)));
        g.FillRectangle(highlight, drawing::AlignRectangle(size, r, alignment));
    }
    g.DrawString(text, font, color, r, format);
}

void GroupShapePainter::Paint(Graphics& g, const Rectangle& r) {
    GraphicsPath path;
    GlassButtonPainter::AddGroupShape(r, path, Radius, GroupAlignment);
    FillShape(g, path, r);
    GlassDrawing::DrawOutline(g, BorderColor, path);
}

void GlassShapePainter::FillShape(Graphics& g, const GraphicsPath& path, const Rectangle& r) {
    GlassDrawing::FillGlassPath(g, path, true, glassColor(), r);
}

void MiddleLinePainter::DrawMiddleLine(Graphics& g, const Rectangle& r, const QColor& color) {
    const float y = float(r.Top() + r.Height / 2);
    g.DrawLine(drawing::Pen(color), float(r.Left()), y, float(r.Right()), y);
}

SplitGradientColors& SplitGradientPainter::Colors() {
    static SplitGradientColors colors;
    return colors;
}

void SplitGradientPainter::Paint(Graphics& g, const Rectangle& r) {
    const SplitGradientColors& C = Colors();
    SolidFillPainter::FillRectangle(g, r, C.BackColor);
    MiddleLinePainter::DrawMiddleLine(g, r, C.Line);
    LinearGradientPainter::FillGradient(g, Rectangle(r.Left() + 1, r.Top() + 1, r.Width - 2, r.Height / 2 - 1), C.Top,
                                        LinearGradientMode::Vertical);
    LinearGradientPainter::FillGradient(g,
                                        Rectangle(r.Left() + 1, r.Top() + r.Height / 2 + 1, r.Width - 1,
                                                  r.Height / 2 - 1),
                                        C.Bottom, LinearGradientMode::Vertical);
    BorderPainter::DrawBorder(g, r, C.Border);
}

HighlightColors& HighlightPainter::SharedColors() {
    static HighlightColors colors;
    return colors;
}

void HighlightPainter::Paint(Graphics& g, const Rectangle& r) {
    const HighlightColors& C = *colors_;
    Rectangle h(r.Left() + 1, r.Top() + 1, r.Width - 2, r.Height / 2 - 1);
    h.Inflate(-h.Width / 4 + 1, 1);
    h.Offset(r.Left() - h.Left() + 1, 1);

    auto fillHorizontal = [&g](Rectangle& h, const GradientColors& c) {
        if (drawing::EmptyRectangleTest(h))
            return;
        h.Inflate(1, 0);
        LinearGradientBrush brush(h, c.BeginColor, c.EndColor, LinearGradientMode::Horizontal);
        h.Inflate(-1, 0);
        g.FillRectangle(brush, h);
    };
    fillHorizontal(h, C.UpperLeft);
    h.Offset(r.Right() - h.Right(), 0);
    fillHorizontal(h, C.UpperRight);

    g.DrawLine(drawing::Pen(C.Line), float(r.Left()), float(h.Bottom() - 1), float(r.Right()), float(h.Bottom() - 1));

    h.Inflate(0, -1);
    h.Offset(0, h.Height + 1);
    LinearGradientPainter::FillGradient(g, h, C.LowerRight, LinearGradientMode::BackwardDiagonal);
    h.X = r.Left() + 1;
    LinearGradientPainter::FillGradient(g, h, C.LowerLeft, LinearGradientMode::ForwardDiagonal);

    BorderPainter::DrawBorder(g, r, C.Border);
}

const HighlightColors* ReversedHighlightPainter::reversed() {
    static const HighlightColors colors = [] {
        HighlightColors c = HighlightPainter::SharedColors();
        c.UpperLeft.Swap();
        c.UpperRight.Swap();
        c.LowerRight.Swap();
        c.LowerLeft.Swap();
        return c;
    }();
    return &colors;
}

ReversedHighlightPainter::ReversedHighlightPainter() : HighlightPainter(reversed()) {}

PainterControl::PainterControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
}

void PainterControl::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (!Painter)
        return;
    QPainter p(this);
    Graphics g(p);
    g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
    g.SetInterpolationMode(drawing::InterpolationMode::HighQualityBicubic);
    Painter->Paint(g, Rectangle::FromQRect(rect()).Inflated(-1, -1));
}

void PainterControl::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    update();
}

ButtonElementPainter& ButtonElementPainter::Default() {
    static ButtonElementPainter painter;
    return painter;
}

const ColorBlend& ButtonElementPainter::HotBlend() {
    if (!blend_) {
        blend_ = ColorBlend{{QColor(255, 226, 119), QColor(255, 227, 124), QColor(255, 229, 133), QColor(255, 238, 164),
                             QColor(255, 244, 192), QColor(255, 250, 214), QColor(255, 252, 224)},
                            {0.0f, 0.83f, 0.86f, 0.90f, 0.93f, 0.96f, 1.0f}};
    }
    return *blend_;
}

drawing::Brush ButtonElementPainter::CreateBrush(ButtonElementState state, const Rectangle& r) {
    switch (state) {
    case ButtonElementState::Normal:
        return LinearGradientBrush(r, QColor(201, 201, 201), QColor(163, 163, 163), LinearGradientMode::Vertical);
    case ButtonElementState::Pressed:
        return LinearGradientBrush(r, QColor(251, 214, 120), QColor(254, 226, 135), LinearGradientMode::Vertical);
    case ButtonElementState::Hot: {
        LinearGradientBrush b(r, QColor(), QColor(), LinearGradientMode::Vertical);
        b.SetInterpolationColors(HotBlend());
        return b;
    }
    default:
        return LinearGradientBrush(r, QColor(), QColor(), LinearGradientMode::Vertical);
    }
}

void ButtonElementPainter::FillBackground(Graphics& g, ButtonElementState state, const Rectangle& r) {
    if (r.HasNoArea())
        return;
    g.FillRectangle(CreateBrush(state, r), r);
}

void ButtonElementPainter::PaintBorder(Graphics& g, ButtonElementState state, const Rectangle& r) {
    const Rectangle o(r.X, r.Y, r.Width - 1, r.Height - 1);
    if (state == ButtonElementState::Hot) {
        g.DrawRectangle(drawing::Pen(QColor(248, 212, 39)), o);
        g.DrawRectangle(drawing::Pen(drawing::Colors::WhiteSmoke()), Rectangle(o.X + 1, o.Y + 1, o.Width - 2, o.Height - 2));
    } else if (state == ButtonElementState::Pressed) {
        g.DrawRectangle(drawing::Pen(QColor(194, 118, 43)), o);
    }
}

void ButtonElementPainter::PaintBackgroundAndBorder(Graphics& g, ButtonElementState state, const Rectangle& r) {
    FillBackground(g, state, r);
    PaintBorder(g, state, r);
}

StateImageSet::StateImageSet()
    : Normal(std::make_shared<SizeModeImagePainter>()),
      Hot(std::make_shared<SizeModeImagePainter>()),
      Pressed(std::make_shared<SizeModeImagePainter>()) {}

void StateImageSet::SetSizeMode(ImageSizeMode m) {
    Normal->SizeMode = Hot->SizeMode = Pressed->SizeMode = m;
}

PainterPtr StateImageSet::GetPainter(ButtonElementState state) const {
    switch (state) {
    case ButtonElementState::Normal:
        return Normal;
    case ButtonElementState::Hot:
        return Hot->HasImage() ? PainterPtr(Hot) : GetPainter(ButtonElementState::Normal);
    case ButtonElementState::Pressed:
        return Pressed->HasImage() ? PainterPtr(Pressed) : GetPainter(ButtonElementState::Hot);
    default:
        return nullptr;
    }
}

}  // namespace karvolin::windows::forms
