// The zoom slider in its bitmap and shape looks and over a transparent
// background, the colour palette and the colour combo box.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gallery/gallery_page.h"
#include "toolkit/controls/pickers/color_pickers.h"
#include "toolkit/controls/pickers/zoom_slider.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// Page with two group boxes stacked above a stretch. The parts of a box talk only through Qt
// signals, and the lambdas hold plain pointers to widgets of the same box, so those widgets have
// to live and die together.
class PickersPage : public QWidget {
public:
    PickersPage() {
        auto* root = new QVBoxLayout(this);
        root->addWidget(Sliders());
        root->addWidget(Colours());
        root->addStretch(1);
    }

private:
    // Makes a slider of the common size and reports its changes to the shared log label. The label
    // is the connection's context object, so the connection ends with it. The name is captured by
    // value because the lambda outlives this call.
    static ZoomSlider* Slider(QWidget* parent, QLabel* log, const QString& name) {
        auto* slider = new ZoomSlider(parent);
        slider->setFixedSize(220, 26);
        slider->MinusToolTip = QStringLiteral("Zoom out");
        slider->PlusToolTip = QStringLiteral("Zoom in");
        QObject::connect(slider, &ZoomSlider::ValueChanged, log, [slider, log, name] {
            // Doubling the value turns it into a percentage: 50 reads as 100 %, the 65 set below
            // as 130 % and the 30 as 60 %.
            log->setText(QStringLiteral("%1: %2 %").arg(name).arg(slider->Value() * 2));
        });
        return slider;
    }

    QGroupBox* Sliders() {
        auto* box = new QGroupBox(QStringLiteral("Zoom slider (the middle is 100 %)"), this);
        auto* column = new QVBoxLayout(box);
        auto* log = new QLabel(QStringLiteral("Click minus or plus, drag the thumb or click the track"), box);
        auto* bitmaps = Slider(box, log, QStringLiteral("Bitmaps"));
        bitmaps->SetValue(65);
        auto* vector = Slider(box, log, QStringLiteral("Shapes"));
        vector->DrawVector = true;
        vector->GradientStartColor = QColor(255, 255, 255);
        vector->GradientEndColor = QColor(180, 200, 230);
        vector->OutlineColor = QColor(60, 90, 140);
        vector->HotFillColor = QColor(255, 214, 120);
        vector->SetValue(30);
        auto* panel = new QWidget(box);
        // A plain child widget does not paint its own background, so without this the Window
        // colour set below would not show.
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, QColor(236, 224, 196));
        panel->setPalette(pal);
        auto* panelRow = new QHBoxLayout(panel);
        // The parent is the panel, not the box, so that the tinted panel is what lies behind the
        // slider.
        auto* clear = Slider(panel, log, QStringLiteral("Transparent"));
        clear->SetTransparentBackground(true);
        panelRow->addWidget(clear);
        panelRow->addWidget(new QLabel(QStringLiteral("on a panel: its background shows through"), panel));
        panelRow->addStretch(1);
        column->addWidget(bitmaps);
        column->addWidget(vector);
        column->addWidget(panel);
        column->addWidget(log);
        return box;
    }

    QGroupBox* Colours() {
        auto* box = new QGroupBox(QStringLiteral("Colour pickers"), this);
        auto* row = new QHBoxLayout(box);
        auto* palette = new ColorPalettePicker(box);
        palette->setFixedSize(154, 142);
        auto* swatch = new QLabel(box);
        swatch->setFixedSize(60, 24);
        swatch->setAutoFillBackground(true);
        // Copies the palette's selected colour to the swatch. It serves both as the signal handler
        // and, called once directly, as the initial fill before any colour has been picked.
        const auto showPicked = [palette, swatch] {
            QPalette pal = swatch->palette();
            pal.setColor(QPalette::Window, palette->SelectedColor());
            swatch->setPalette(pal);
        };
        QObject::connect(palette, &ColorPalettePicker::SelectedColorChanged, swatch, showPicked);
        showPicked();
        auto* combo = new ColorPickerComboBox(box);
        combo->setObjectName(QStringLiteral("colorCombo"));
        combo->setFixedWidth(110);
        combo->SetColor(QColor(79, 129, 189));
        // Read after SetColor, so the label starts with the combo's colour, here #4f81bd for 79,
        // 129, 189, without waiting for a signal.
        auto* comboLog = new QLabel(combo->Color().name(), box);
        QObject::connect(combo, &ColorPickerComboBox::ColorChanged, comboLog,
                         [combo, comboLog] { comboLog->setText(combo->Color().name()); });
        auto* side = new QVBoxLayout;
        side->addWidget(new QLabel(QStringLiteral("Palette; the picked colour:"), box));
        side->addWidget(swatch);
        side->addSpacing(12);
        side->addWidget(new QLabel(QStringLiteral("Colour combo box:"), box));
        side->addWidget(combo);
        side->addWidget(comboLog);
        side->addStretch(1);
        row->addWidget(palette, 0, Qt::AlignTop);
        row->addLayout(side);
        row->addStretch(1);
        return box;
    }
};

}  // namespace

// The page is made without a parent each time the lambda is called, so the caller takes over the
// object.
GALLERY_PAGE("pickers", "Zoom slider and colour pickers", [] { return new PickersPage; });

}  // namespace karvolin::gallery
