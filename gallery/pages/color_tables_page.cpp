// The professional renderer's colour tables: the palette defaults and the six
// fixed schemes, each with a sample strip and a swatch of every colour.
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "gallery/gallery_page.h"
#include "toolkit/skinning/toolstrips/tool_strip_renderer_factory.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

constexpr int kNameWidth = 250;
constexpr int kColumnWidth = 64;
constexpr int kRowHeight = 13;
constexpr int kHeaderHeight = 70;

class ColorTablesView : public QWidget {
public:
    explicit ColorTablesView(QWidget* parent) : QWidget(parent) {
        const char* names[] = {"Palette", "Blue", "Olive", "Silver", "Sky", "Classic", "Mist"};
        for (int t = 0; t <= 6; ++t) {
            renderers_.push_back(ToolStripRendererFactory::Create(static_cast<ToolStripRendererType>(t)));
            titles_ << QString::fromLatin1(names[t]);
        }
        setFixedSize(kNameWidth + 7 * kColumnWidth + 10,
                     kHeaderHeight + ProfessionalColorTable::kColorCount * kRowHeight + 10);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont small = font();
        small.setPointSize(8);
        p.setFont(small);
        for (int t = 0; t < int(renderers_.size()); ++t) {
            const ProfessionalColorTable& c = renderers_[t]->ColorTable();
            const int x = kNameWidth + t * kColumnWidth;
            p.setPen(Qt::black);
            p.drawText(QRect(x, 0, kColumnWidth, 16), Qt::AlignCenter, titles_[t]);
            DrawSampleStrip(p, c, QRect(x + 4, 18, kColumnWidth - 8, 24));
            DrawSampleMenuItem(p, c, QRect(x + 4, 46, kColumnWidth - 8, 18));
            for (int i = 0; i < ProfessionalColorTable::kColorCount; ++i) {
                const QRect swatch(x + 6, kHeaderHeight + i * kRowHeight + 1, kColumnWidth - 12, kRowHeight - 2);
                p.fillRect(swatch, c.Color(static_cast<ProfessionalColor>(i)));
                p.setPen(QColor(160, 160, 160));
                p.drawRect(swatch.adjusted(0, 0, -1, -1));
            }
        }
        p.setPen(Qt::black);
        for (int i = 0; i < ProfessionalColorTable::kColorCount; ++i)
            p.drawText(QRect(4, kHeaderHeight + i * kRowHeight, kNameWidth - 8, kRowHeight),
                       Qt::AlignVCenter | Qt::AlignLeft,
                       QString::fromLatin1(ProfessionalColorTable::Name(static_cast<ProfessionalColor>(i))));
    }

private:
    // A strip face with a hot button on it.
    static void DrawSampleStrip(QPainter& p, const ProfessionalColorTable& c, const QRect& r) {
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        face.setColorAt(0, c.ToolStripGradientBegin());
        face.setColorAt(0.5, c.ToolStripGradientMiddle());
        face.setColorAt(1, c.ToolStripGradientEnd());
        p.fillRect(r, face);
        p.setPen(c.ToolStripBorder());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect hot(r.x() + 4, r.y() + 3, r.height() - 6, r.height() - 6);
        QLinearGradient button(hot.topLeft(), hot.bottomLeft());
        button.setColorAt(0, c.ButtonSelectedGradientBegin());
        button.setColorAt(0.5, c.ButtonSelectedGradientMiddle());
        button.setColorAt(1, c.ButtonSelectedGradientEnd());
        p.fillRect(hot, button);
        p.setPen(c.ButtonSelectedBorder());
        p.drawRect(hot.adjusted(0, 0, -1, -1));
        const QRect pressed = hot.translated(hot.width() + 4, 0);
        QLinearGradient down(pressed.topLeft(), pressed.bottomLeft());
        down.setColorAt(0, c.ButtonPressedGradientBegin());
        down.setColorAt(0.5, c.ButtonPressedGradientMiddle());
        down.setColorAt(1, c.ButtonPressedGradientEnd());
        p.fillRect(pressed, down);
        p.setPen(c.ButtonPressedBorder());
        p.drawRect(pressed.adjusted(0, 0, -1, -1));
    }

    // A drop-down face with its image margin and a selected item.
    static void DrawSampleMenuItem(QPainter& p, const ProfessionalColorTable& c, const QRect& r) {
        p.fillRect(r, c.ToolStripDropDownBackground());
        const QRect margin(r.x(), r.y(), 12, r.height());
        QLinearGradient m(margin.topLeft(), margin.topRight());
        m.setColorAt(0, c.ImageMarginGradientBegin());
        m.setColorAt(0.5, c.ImageMarginGradientMiddle());
        m.setColorAt(1, c.ImageMarginGradientEnd());
        p.fillRect(margin, m);
        const QRect item = r.adjusted(2, 3, -2, -3);
        p.fillRect(item, c.MenuItemSelected());
        p.setPen(c.MenuItemBorder());
        p.drawRect(item.adjusted(0, 0, -1, -1));
        p.setPen(c.MenuBorder());
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }

    std::vector<std::unique_ptr<ProfessionalToolStripRenderer>> renderers_;
    QStringList titles_;
};

class ColorTablesPage : public QWidget {
public:
    ColorTablesPage() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new ColorTablesView(this));
        layout->addStretch();
    }
};

}  // namespace

GALLERY_PAGE("color_tables", "Tool strip colour tables", [] { return new ColorTablesPage; });

}  // namespace karvolin::gallery
