// Decorated panels: tab panels in each colour style and corner style, a
// shadow panel, a nine-slicing picture box and a rounded borderless form.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/skinning/decorated/shadow_panels.h"
#include "toolkit/skinning/decorated/tab_panel.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;
using Styles = TabPanel::TabPanelStyles;

// A rounded green frame; nine-sliced, its corners keep their shape.
QImage RoundFrame() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 140, 60), 2));
    p.setBrush(QColor(220, 245, 220));
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 4, 4);
    return img;
}

class DecoratedPage : public QWidget {
public:
    DecoratedPage() {
        auto* column = new QVBoxLayout(this);
        auto* tabs = new QGroupBox(QStringLiteral("Tab panels"), this);
        auto* grid = new QGridLayout(tabs);
        const std::pair<const char*, Styles> styles[] = {{"XP", Styles::XP},
                                                         {"Vista", Styles::Vista},
                                                         {"AI1", Styles::AI1},
                                                         {"Business", Styles::Business},
                                                         {"Ribbon", Styles::Ribbon},
                                                         {"Custom", Styles::Custom}};
        int i = 0;
        for (auto [name, style] : styles) {
            auto* panel = new TabPanel(tabs);
            panel->setFixedSize(200, 110);
            panel->SetHeaderText(QString::fromLatin1(name));
            if (style == Styles::Custom) {
                panel->CustomColors().Header = GradientColors(QColor(250, 230, 148), QColor(238, 147, 17));
                panel->CustomColors().Body = GradientColors(QColor(255, 255, 255), QColor(250, 230, 148));
                panel->CustomColors().Border = QColor(238, 147, 17);
                panel->SetCornerStyle(TabPanel::TabPanelCornerStyles::Small);
                panel->SetHeaderAlignment(ContentAlignment::TopLeft);
            }
            panel->SetStyle(style);
            grid->addWidget(panel, i / 3, i % 3);
            ++i;
        }
        column->addWidget(tabs);

        auto* others = new QGroupBox(QStringLiteral("Shadow panel, padded picture box, rounded form"), this);
        auto* row = new QHBoxLayout(others);
        auto* shadow = new ShadowPanel(others);
        shadow->setFixedSize(200, 110);
        shadow->SetBackColorBegin(QColor(255, 255, 255));
        shadow->SetBackColorEnd(QColor(194, 212, 235));
        shadow->SetRadius(8);
        shadow->SetShadowSize(8);
        auto* text = new QLabel(QStringLiteral("Soft shadow"), shadow);
        text->move(14, 14);
        auto* picture = new PaddedPictureBox(others);
        picture->setFixedSize(120, 110);
        picture->SetImage(RoundFrame());
        picture->SetImagePadding(Padding(5));
        auto* open = new QPushButton(QStringLiteral("Show a rounded form"), others);
        QObject::connect(open, &QPushButton::clicked, this, [this] {
            auto* form = new RoundedForm;
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->resize(220, 90);
            auto* layout = new QVBoxLayout(form);
            auto* close = new QPushButton(QStringLiteral("Close"), form);
            layout->addWidget(new QLabel(QStringLiteral("A borderless form with rounded corners"), form));
            layout->addWidget(close);
            QObject::connect(close, &QPushButton::clicked, form, &QWidget::close);
            form->move(mapToGlobal(QPoint(40, 40)));
            form->show();
        });
        row->addWidget(shadow);
        row->addWidget(picture);
        row->addWidget(open);
        row->addStretch(1);
        column->addWidget(others);
        column->addStretch(1);
    }
};

}  // namespace

GALLERY_PAGE("decorated", "Decorated panels", [] { return new DecoratedPage; });

}  // namespace karvolin::gallery
