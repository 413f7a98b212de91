// Scroll bars and busy indicators: the custom scroll bar in both
// orientations (one disabled), the simple scroll bar in two colour schemes,
// loading circles of each preset and the animated bar in its three kinds.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/indicators/animated_bar.h"
#include "toolkit/controls/indicators/loading_circle.h"
#include "toolkit/controls/scrollbars/custom_scroll_bar.h"
#include "toolkit/controls/scrollbars/simple_scroll_bar.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

QString TypeName(ScrollEventType t) {
    static const char* names[] = {"SmallDecrement", "SmallIncrement", "LargeDecrement", "LargeIncrement",
                                  "ThumbPosition",  "ThumbTrack",     "First",          "Last",
                                  "EndScroll"};
    return QString::fromLatin1(names[int(t)]);
}

QString SourceName(SimpleScrollSource s) {
    static const char* names[] = {"ValueChange", "Button1Clicked", "Button2Clicked",
                                  "LargeClicked", "ThumbMove",      "ThumbUp"};
    return QString::fromLatin1(names[int(s)]);
}

// A small envelope, painted here, for the centre of a loading circle.
QImage EnvelopeImage() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 68, 202), 1.2));
    p.setBrush(QColor(230, 238, 252));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    return img;
}

class IndicatorsPage : public QWidget {
public:
    IndicatorsPage() {
        auto* root = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        root->addLayout(top);
        top->addWidget(CustomBars());
        top->addWidget(SimpleBars());
        root->addWidget(Circles());
        root->addWidget(Bars());
        root->addStretch(1);
    }

private:
    QGroupBox* CustomBars() {
        auto* box = new QGroupBox(QStringLiteral("Custom scroll bar"), this);
        auto* grid = new QGridLayout(box);
        auto* log = new QLabel(QStringLiteral("Press an arrow, the track or drag the thumb"), box);
        log->setMinimumWidth(260);
        auto report = [log](CustomScrollBar*, const ScrollEventArgs& e) {
            log->setText(QStringLiteral("%1: %2 -> %3 (%4)")
                             .arg(TypeName(e.Type))
                             .arg(e.OldValue)
                             .arg(e.NewValue)
                             .arg(e.Orientation == ScrollOrientation::VerticalScroll ? QStringLiteral("vertical")
                                                                                     : QStringLiteral("horizontal")));
        };
        auto* vertical = new VerticalCustomScrollBar(box);
        vertical->setFixedSize(19, 200);
        vertical->SetValue(30);
        vertical->Scroll.Add(report);
        auto* disabled = new VerticalCustomScrollBar(box);
        disabled->setFixedSize(19, 200);
        disabled->SetValue(60);
        disabled->setEnabled(false);
        auto* horizontal = new HorizontalCustomScrollBar(box);
        horizontal->setFixedSize(240, 19);
        horizontal->SetMaximum(220);
        horizontal->SetMinimum(20);
        horizontal->SetLargeChange(40);
        horizontal->SetValue(100);
        horizontal->Scroll.Add(report);
        auto* narrow = new HorizontalCustomScrollBar(box);
        narrow->setFixedSize(240, 19);
        narrow->SetMaximum(1000);
        narrow->Scroll.Add(report);
        grid->addWidget(vertical, 0, 0, 4, 1);
        grid->addWidget(disabled, 0, 1, 4, 1);
        grid->addWidget(new QLabel(QStringLiteral("20..220, page 40"), box), 0, 2);
        grid->addWidget(horizontal, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("0..1000, page 10 (shortest thumb)"), box), 2, 2);
        grid->addWidget(narrow, 3, 2);
        grid->addWidget(log, 4, 0, 1, 3);
        return box;
    }

    QGroupBox* SimpleBars() {
        auto* box = new QGroupBox(QStringLiteral("Simple scroll bar"), this);
        auto* grid = new QGridLayout(box);
        auto* log = new QLabel(QStringLiteral("Click a button or the track"), box);
        log->setMinimumWidth(200);
        auto report = [log](SimpleScrollBar*, const SimpleScrollEventArgs& e) {
            log->setText(QStringLiteral("%1: %2 -> %3").arg(SourceName(e.Source())).arg(e.OldValue()).arg(e.NewValue()));
        };
        auto* plain = new SimpleScrollBar(box);
        plain->setFixedSize(150, 17);
        plain->SetValue(25);
        plain->ScrollValueChanged.Add(report);
        auto* olive = new SimpleScrollBar(box);
        olive->setFixedSize(150, 17);
        olive->SetSkinStyle(ToolStripRendererType::Olive);
        olive->SetValue(70);
        olive->ScrollValueChanged.Add(report);
        auto* vertical = new SimpleScrollBar(box);
        vertical->SetHorizontal(false);
        vertical->setFixedSize(17, 150);
        vertical->SetSkinStyle(ToolStripRendererType::Sky);
        vertical->SetValue(40);
        vertical->ScrollValueChanged.Add(report);
        grid->addWidget(new QLabel(QStringLiteral("Default"), box), 0, 0);
        grid->addWidget(plain, 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Olive"), box), 2, 0);
        grid->addWidget(olive, 3, 0);
        grid->addWidget(vertical, 0, 1, 5, 1);
        grid->addWidget(log, 5, 0, 1, 2);
        grid->setRowStretch(4, 1);
        return box;
    }

    QGroupBox* Circles() {
        auto* box = new QGroupBox(QStringLiteral("Loading circles"), this);
        auto* row = new QHBoxLayout(box);
        using P = LoadingCircle::StylePresets;
        struct Sample {
            const char* name;
            P preset;
            QColor color;
            int steps;
        };
        const Sample samples[] = {{"Custom", P::Custom, QColor(169, 169, 169), 0},
                                  {"MacOSX", P::MacOSX, QColor(60, 60, 60), 3},
                                  {"Firefox", P::Firefox, QColor(40, 68, 202), 5},
                                  {"IE7", P::IE7, QColor(0, 140, 60), 8}};
        auto* toggle = new QCheckBox(QStringLiteral("Active"), box);
        toggle->setChecked(true);
        for (const auto& s : samples) {
            auto* column = new QVBoxLayout;
            auto* circle = new LoadingCircle(box);
            circle->setFixedSize(48, 48);
            circle->SetStylePreset(s.preset);
            circle->SetColor(s.color);
            circle->SetActive(true);
            for (int i = 0; i < s.steps; ++i)
                circle->Advance(false);
            QObject::connect(toggle, &QCheckBox::toggled, circle, [circle](bool on) { circle->SetActive(on); });
            column->addWidget(circle, 0, Qt::AlignHCenter);
            column->addWidget(new QLabel(QString::fromLatin1(s.name), box), 0, Qt::AlignHCenter);
            row->addLayout(column);
        }
        auto* column = new QVBoxLayout;
        auto* centred = new LoadingCircle(box);
        centred->setFixedSize(64, 64);
        centred->SetCircleAppearance(16, 3, 14, 22);
        centred->SetColor(QColor(102, 144, 252));
        centred->SetCenterImage(EnvelopeImage());
        centred->SetRotationSpeed(60);
        centred->SetActive(true);
        QObject::connect(toggle, &QCheckBox::toggled, centred, [centred](bool on) { centred->SetActive(on); });
        column->addWidget(centred, 0, Qt::AlignHCenter);
        column->addWidget(new QLabel(QStringLiteral("With an image"), box), 0, Qt::AlignHCenter);
        row->addLayout(column);
        row->addStretch(1);
        row->addWidget(toggle);
        return box;
    }

    QGroupBox* Bars() {
        auto* box = new QGroupBox(QStringLiteral("Animated bar"), this);
        auto* grid = new QGridLayout(box);
        auto* still = new AnimatedBar(box);
        still->setFixedSize(300, 50);
        still->SetValue(65);
        auto* marquee = new AnimatedBar(box);
        marquee->setFixedSize(300, 50);
        marquee->SetValue(30);
        marquee->SetBarType(BarType::Progressbar);
        marquee->SetStepSize(2);
        auto* sliding = new AnimatedBar(box);
        sliding->setFixedSize(300, 50);
        sliding->SetValue(40);
        sliding->SetBarType(BarType::Animated);
        auto* buttons = new QHBoxLayout;
        for (int target : {10, 50, 90}) {
            auto* b = new QPushButton(QStringLiteral("Slide to %1").arg(target), box);
            QObject::connect(b, &QPushButton::clicked, sliding, [sliding, target] { sliding->SetValue(float(target)); });
            buttons->addWidget(b);
        }
        grid->addWidget(new QLabel(QStringLiteral("Static, 65 %"), box), 0, 0);
        grid->addWidget(still, 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Progress bar, 2 % every 100 ms"), box), 0, 1);
        grid->addWidget(marquee, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Sliding to each new value"), box), 2, 0);
        grid->addWidget(sliding, 3, 0);
        grid->addLayout(buttons, 3, 1);
        return box;
    }
};

}  // namespace

GALLERY_PAGE("indicators", "Scroll bars and busy indicators", [] { return new IndicatorsPage; });

}  // namespace karvolin::gallery
