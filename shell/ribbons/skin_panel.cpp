#include "shell/ribbons/skin_panel.h"

#include <QPainter>

#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms::ribbons {

SkinPanel::SkinPanel(QWidget* parent) : QWidget(parent), backColor_(240, 244, 250) {
    setObjectName(QStringLiteral("panelContent"));
}

void SkinPanel::SetBackColor(const QColor& c) {
    backColor_ = c;
    update();
}

void SkinPanel::SetUseSkin(bool v) {
    useSkin_ = v;
    update();
}

void SkinPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p);
    const Rectangle r(0, 0, width(), height());
    if (useSkin_)
        LinearGradientPainter::FillVerticalGradient(g, r, backColor_, backColor_.darker(104));
    else
        SolidFillPainter::FillRectangle(g, r, backColor_);
}

}  // namespace karvolin::windows::forms::ribbons
