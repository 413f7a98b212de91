// Panels and dividers: a page panel switched by buttons, a header panel
// with a list inside, a page stack, aligned, image and rendered panels and
// the divider family.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/panels/aligned_panel.h"
#include "toolkit/controls/panels/dividers.h"
#include "toolkit/controls/panels/header_panel.h"
#include "toolkit/controls/panels/page_panel.h"
#include "toolkit/controls/panels/page_stack_panel.h"
#include "toolkit/controls/panels/text_panels.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// Coloured tiles and two small drawn images serve as sample content for the panels, which five
// methods build, one group box each, for the constructor to place in a grid. The tile helper fills
// its background by palette, which a child label paints only with auto-fill switched on. Tiles get
// a parent where a layout places them and none where a panel is about to take them in. Most panels
// have a fixed size, so alignment, stacking and stretching can be seen. The one running state, a
// count of page changes, lives inside a signal handler.
QLabel* Tile(const QString& text, QColor colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
    return label;
}

QImage Envelope() {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(255, 220, 80));
    p.setBrush(QColor(255, 244, 200));
    // With a one-pixel pen this outline reaches x 14 and y 12, one more than the width and height
    // suggest. The two flap lines therefore start and end on its upper corners, at x 1 and x 14,
    // and meet at (8, 9).
    p.drawRect(1, 3, 13, 9);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(8, 9, 14, 3);
    return img;
}

// A framed square that stretches well: a dark border and a light centre.
QImage Frame() {
    QImage img(12, 12, QImage::Format_ARGB32);
    img.fill(QColor(70, 110, 170));
    QPainter p(&img);
    // The light centre starts at 3 and is 6 wide, which leaves a border of 3 on every side: 3 + 6
    // + 3 = 12.
    p.fillRect(3, 3, 6, 6, QColor(220, 232, 248));
    return img;
}

class PanelsPage : public QWidget {
public:
    PanelsPage() {
        auto* grid = new QGridLayout(this);
        grid->addWidget(Pages(), 0, 0);
        grid->addWidget(Header(), 0, 1);
        grid->addWidget(Stack(), 1, 0);
        grid->addWidget(Others(), 1, 1);
        grid->addWidget(Dividers(), 2, 0, 1, 2);
        grid->setRowStretch(3, 1);
    }

private:
    QGroupBox* Pages() {
        auto* box = new QGroupBox(QStringLiteral("Page panel"), this);
        auto* column = new QVBoxLayout(box);
        auto* panel = new PagePanel(box);
        panel->setFixedSize(250, 90);
        const QColor colours[] = {QColor(214, 230, 250), QColor(220, 245, 220), QColor(250, 232, 210)};
        auto* row = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            // The page is created without a parent and handed to the panel in the next step.
            auto* page = new PagePanelPage;
            panel->AddPage(page);
            page->SetTag(i);
            auto* layout = new QVBoxLayout(page);
            // Without margins the tile covers the whole page.
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(Tile(QStringLiteral("Page %1 of 3").arg(i + 1), colours[i], page));
            auto* button = new QPushButton(QStringLiteral("Page %1").arg(i + 1), box);
            // Each button activates its own page directly, so no index has to be kept in step. As
            // the page is the context object, the connection ends with it.
            QObject::connect(button, &QPushButton::clicked, page, [page] { page->Activate(); });
            row->addWidget(button);
        }
        // Index 1 is "Page 2 of 3". It is selected before the counter is connected, so this first
        // choice is not counted and the label can start at 0.
        panel->SetSelectedIndex(1);
        auto* events = new QLabel(QStringLiteral("Selected page changes: 0"), box);
        // The count n is stored inside the lambda, which must be mutable to change it, and lasts
        // as long as the connection. If the first change goes to index 0, the label reads
        // "Selected page changes: 1 (now page 1)".
        QObject::connect(panel, &PagePanel::SelectedIndexChanged, events, [events, panel, n = 0]() mutable {
            events->setText(QStringLiteral("Selected page changes: %1 (now page %2)").arg(++n).arg(panel->SelectedIndex() + 1));
        });
        column->addWidget(panel);
        column->addLayout(row);
        column->addWidget(events);
        return box;
    }

    QGroupBox* Header() {
        auto* box = new QGroupBox(QStringLiteral("Header panel"), this);
        auto* column = new QVBoxLayout(box);
        auto* panel = new HeaderPanel(box);
        panel->setFixedSize(250, 140);
        panel->SetHeaderText(QStringLiteral("Recipients"));
        panel->SetIcon(Envelope());
        QPalette pal = panel->palette();
        // The list inside inherits this palette too, but item views draw their entries with the
        // Text role, so white WindowText does not make them vanish on a light background.
        pal.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(pal);
        auto* inner = new QVBoxLayout(panel);
        // The layout adds no margins of its own; it still keeps within the panel's contents
        // rectangle.
        inner->setContentsMargins(0, 0, 0, 0);
        auto* list = new QListWidget(panel);
        list->addItems({QStringLiteral("anna@example.org"), QStringLiteral("bert@example.org"),
                        QStringLiteral("carla@example.org")});
        inner->addWidget(list);
        column->addWidget(panel);
        return box;
    }

    QGroupBox* Stack() {
        auto* box = new QGroupBox(QStringLiteral("Page stack panel"), this);
        auto* column = new QVBoxLayout(box);
        auto* stack = new PageStackPanel(box);
        stack->setFixedSize(250, 110);
        // Push returns the widget, so the height can be set in the same statement. Three tiles of
        // 26 pixels need 78, which fits into the 110 of the stack.
        stack->Push(Tile(QStringLiteral("Pushed first"), QColor(230, 236, 246), nullptr))->setFixedHeight(26);
        stack->Push(Tile(QStringLiteral("Pushed second"), QColor(214, 226, 241), nullptr))->setFixedHeight(26);
        QLabel* top = Tile(QStringLiteral("Inserted at index 0"), QColor(250, 226, 142), nullptr);
        top->setFixedHeight(26);
        // Index 0 is ahead of both tiles pushed before, although this one is added last.
        stack->Insert(0, top);
        column->addWidget(stack);
        return box;
    }

    QGroupBox* Others() {
        auto* box = new QGroupBox(QStringLiteral("Aligned, image and rendered panels"), this);
        auto* row = new QHBoxLayout(box);
        auto* aligned = new AlignedPanel(box);
        aligned->setFixedSize(110, 80);
        aligned->setAutoFillBackground(true);
        QPalette pal = aligned->palette();
        pal.setColor(QPalette::Window, QColor(236, 236, 236));
        aligned->setPalette(pal);
        auto* corner = new QPushButton(QStringLiteral("Bottom right"), aligned);
        // The button is in no Qt layout, so nothing else would give it a size; its size hint makes
        // the whole text fit.
        corner->resize(corner->sizeHint());
        aligned->SetContentAlignment(ContentAlignment::BottomRight);

        auto* image = new ImagePanel(box);
        image->setFixedSize(90, 80);
        image->SetImage(Frame());
        // The padding equals the border width drawn by Frame(), so the image is divided 3, 6, 3
        // and the cuts fall where the colour changes. If one of the two is changed, the other has
        // to follow.
        image->SetImagePadding(Padding(3));
        // Being a child of the image panel is all the caption needs; the pointer is not used
        // again.
        auto* caption = new QLabel(QStringLiteral("Nine-sliced"), image);
        Q_UNUSED(caption);

        auto* rendered = new RenderedPanel(box);
        rendered->setFixedSize(90, 80);
        // The painter is shared, so it lives on after this method for as long as another
        // shared_ptr to it is held.
        auto painter = std::make_shared<LinearGradientPainter>();
        painter->Colors = GradientColors(QColor(255, 255, 255), QColor(141, 174, 217));
        painter->Mode = LinearGradientMode::Vertical;
        // The mode is switched to Custom along with passing the renderer; the two settings belong
        // together.
        rendered->GetRenderInfo().SetProvideMode(RenderProvideMode::Custom);
        rendered->GetRenderInfo().SetCustomRenderer(painter);
        row->addWidget(aligned);
        row->addWidget(image);
        row->addWidget(rendered);
        return box;
    }

    QGroupBox* Dividers() {
        auto* box = new QGroupBox(QStringLiteral("Dividers"), this);
        auto* grid = new QGridLayout(box);
        auto* line = new SeparatorLine(box);
        auto* thick = new SeparatorLine(box);
        thick->SetLineWidth(3);
        thick->SetLineColor(QColor(40, 68, 202));
        auto* etched = new EtchedDivider(box);
        auto* blended = new EtchedDivider(box);
        blended->SetLineWidth(4);
        blended->SetDarkColor(QColor(40, 68, 202));
        blended->SetLightColor(QColor(250, 226, 142));
        blended->SetBlend(true);
        auto* dashed = new DashDotSeparatorLine(box);
        dashed->SetLineWidth(2);
        auto* vertical = new SeparatorLine(box);
        vertical->SetOrientation(Qt::Vertical);
        vertical->setFixedHeight(90);
        // The dividers have different types, so the table holds them as QWidget pointers and one
        // loop can place them all. The vertical line is left out because it does not take a row of
        // its own.
        const std::pair<const char*, QWidget*> rows[] = {{"Separator line", line},
                                                         {"Separator line, 3 pixels", thick},
                                                         {"Etched divider", etched},
                                                         {"Etched divider, blended", blended},
                                                         {"Dash-dot separator line", dashed}};
        int r = 0;
        for (auto [name, divider] : rows) {
            grid->addWidget(new QLabel(QString::fromLatin1(name), box), r, 0);
            grid->addWidget(divider, r, 1);
            ++r;
        }
        // After the loop r is 5, the number of rows filled, so the vertical line and its label
        // span rows 0 to 4. A new table entry extends them by itself.
        grid->addWidget(vertical, 0, 2, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("Vertical"), box), 0, 3, r, 1);
        // Spare width goes to the divider column, so the horizontal lines grow while the captions
        // keep their width.
        grid->setColumnStretch(1, 1);
        return box;
    }
};

}  // namespace

// Each call of the lambda builds a new page without a parent; the caller has to give it one or
// delete it.
GALLERY_PAGE("panels", "Panels and dividers", [] { return new PanelsPage; });

}  // namespace karvolin::gallery
