#include "shell/ribbons/banner_control.h"

#include <QPainter>

#include "platform/widgets/drawing/drawing_helpers.h"
#include "toolkit/skinning/drawing_primitives.h"
#include "toolkit/skinning/glass_drawing.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms::ribbons {

namespace dr = pellumo::platform::drawing;

namespace {
constexpr int kMargin = 12;
constexpr int kImageSide = 48;
}

BannerControl::BannerControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bannerControl"));
    resize(400, 70);
}

void BannerControl::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void BannerControl::SetDescription(const QString& description) {
    description_ = description;
    update();
}

void BannerControl::SetImage(const QImage& image) {
    image_ = image;
    update();
}

QRect BannerControl::ImageRect() const {
    if (image_.isNull())
        return {};
    const int side = std::min(kImageSide, std::max(0, height() - 12));
    return {width() - kMargin - side, (height() - side) / 2, side, side};
}

QRect BannerControl::TitleRect() const {
    const int right = image_.isNull() ? width() - kMargin : ImageRect().left() - 8;
    return QRect(QPoint(kMargin, 8), QPoint(right, 28));
}

QRect BannerControl::DescriptionRect() const {
    const int right = image_.isNull() ? width() - kMargin : ImageRect().left() - 8;
    return QRect(QPoint(kMargin + 12, 30), QPoint(right, height() - 6));
}

void BannerControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p);
    const Rectangle all(0, 0, width(), height());
    LinearGradientPainter::FillVerticalGradient(g, Rectangle(0, 0, width(), height() - 2), dr::Colors::White(),
                                                GradientColorTable::LightBlueBegin());
    EtchedLine::Draw(g, Rectangle(0, height() - 2, width(), 2), GradientColorTable::StripBottomLine(),
                     dr::Colors::White());

    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(font().pointSizeF() * 1.25);
    TextEffect title;
    title.Font = titleFont;
    title.SetTextAlign(ContentAlignment::TopLeft);
    title.SetTextColor(QColor(21, 66, 139));
    title.SetShadowAlpha(50);
    title.Draw(g, Rectangle::FromQRect(TitleRect()), title_, 2.0f, PointF(1, 1));

    dr::DrawText(g, description_, font(), Rectangle::FromQRect(DescriptionRect()), QColor(40, 40, 40), QColor(),
                 dr::WordBreak | dr::NoPrefix);

    if (!image_.isNull())
        SizeModeImagePainter::DrawImage(g, Rectangle::FromQRect(ImageRect()), image_, ImageSizeMode::ScaleDown, 1.0f);
    (void)all;
}

}  // namespace karvolin::windows::forms::ribbons
