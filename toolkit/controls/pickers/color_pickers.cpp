#include "toolkit/controls/pickers/color_pickers.h"

#include <QApplication>
#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "toolkit/controls/buttons/resources.h"

namespace karvolin::windows::forms {

// ---- palette colours

const PaletteColors& PaletteColors::Default() {
    static const PaletteColors palette;
    return palette;
}

PaletteColors::PaletteColors() {
    const QRgb theme[10] = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD,
                            0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646};
    const QRgb standard[10] = {0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050,
                               0x00B050, 0x00B0F0, 0x0070C0, 0x002060, 0x7030A0};
    // Shades: three lighter (towards white) and two darker (towards black);
    // white and black get greys instead.
    const auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor(int(a.red() + (b.red() - a.red()) * t + 0.5), int(a.green() + (b.green() - a.green()) * t + 0.5),
                      int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
    };
    const double lighter[5] = {0.8, 0.6, 0.4, -0.25, -0.5};
    const double fromWhite[5] = {0.05, 0.15, 0.25, 0.35, 0.5};
    const double fromBlack[5] = {0.5, 0.35, 0.25, 0.15, 0.05};
    for (int c = 0; c < 10; ++c) {
        const QColor base = QColor::fromRgb(theme[c]);
        colors_[c][0] = base;
        for (int s = 0; s < 5; ++s) {
            QColor shade;
            if (c == 0)
                shade = mix(base, Qt::black, fromWhite[s]);
            else if (c == 1)
                shade = mix(base, Qt::white, fromBlack[s]);
            else if (lighter[s] > 0)
                shade = mix(base, Qt::white, lighter[s]);
            else
                shade = mix(base, Qt::black, -lighter[s]);
            colors_[c][1 + s] = shade;
        }
        colors_[c][6] = QColor::fromRgb(standard[c]);
    }
}

ColorDialogRunner& ColorDialog() {
    static ColorDialogRunner runner = [](QWidget* owner, const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, owner);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    return runner;
}

// ---- palette picker

namespace {
constexpr int kFirstX = 3, kPitchX = 15, kCell = 12;
constexpr int kTitleY = 16, kShadesY = 32, kShadePitch = 12, kStandardY = 112, kMoreY = 126;
}  // namespace

ColorPalettePicker::ColorPalettePicker(QWidget* parent) : QWidget(parent) {
    resize(154, 142);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    boldFont_ = font();
    boldFont_.setPointSize(8);
    boldFont_.setBold(true);
}

void ColorPalettePicker::SetSelectedColor(const QColor& c) {
    selected_ = c;
    update();
    emit SelectedColorChanged();
}

ColorPalettePicker::Hit ColorPalettePicker::HitTest(const QPoint& pt) {
    Hit hit;
    const int x = pt.x(), y = pt.y();
    if (y >= kTitleY && y <= kTitleY + kCell)
        hit.Row = 0;
    else if (y >= kShadesY && y <= kShadesY + 5 * kShadePitch - 1)
        hit.Row = 1 + (y - kShadesY) / kShadePitch;
    else if (y >= kStandardY && y <= kStandardY + kCell)
        hit.Row = 6;
    hit.MoreColors = y > kStandardY + kCell;
    const int offset = x - kFirstX;
    if (offset >= 0 && offset % kPitchX <= kCell && offset / kPitchX < 10)
        hit.Column = offset / kPitchX;
    return hit;
}

QRect ColorPalettePicker::CellRectangle(int column, int row) {
    const int y = row == 0 ? kTitleY : (row == 6 ? kStandardY : kShadesY + (row - 1) * kShadePitch);
    return {kFirstX + column * kPitchX, y, kCell, kCell};
}

void ColorPalettePicker::mouseMoveEvent(QMouseEvent* e) {
    const Hit hit = HitTest(e->position().toPoint());
    const QPoint cell = hit.Column >= 0 && hit.Row >= 0 ? QPoint(hit.Column, hit.Row) : QPoint(-1, -1);
    if (cell != hovered_ || hit.MoreColors != moreHovered_) {
        hovered_ = cell;
        moreHovered_ = hit.MoreColors;
        update();
    }
}

void ColorPalettePicker::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    hovered_ = QPoint(-1, -1);
    moreHovered_ = false;
    update();
}

void ColorPalettePicker::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
        return;
    const Hit hit = HitTest(e->position().toPoint());
    if (hit.MoreColors) {
        if (MoreColorsRequested) {
            QColor c = Qt::white;
            if (MoreColorsRequested(c) == DialogResult::OK)
                SetSelectedColor(c);
        } else if (const auto c = ColorDialog()(this, Qt::white)) {
            SetSelectedColor(*c);
        }
        return;
    }
    if (hit.Column >= 0 && hit.Row >= 0 && hit.Column < Columns() && hit.Row < Rows())
        SetSelectedColor(Palette().At(hit.Column, hit.Row));
}

void ColorPalettePicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    p.fillRect(rect(), QColor(250, 250, 250));
    p.fillRect(QRect(2, 2, w - 4, 12), QColor(221, 231, 238));
    p.fillRect(QRect(2, 97, w - 4, 12), QColor(221, 231, 238));
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(Qt::lightGray));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const PaletteColors& palette = Palette();
    for (int c = 0; c < palette.Columns(); ++c) {
        for (int r = 0; r < palette.Rows(); ++r) {
            const QRect cell = CellRectangle(c, r);
            p.fillRect(cell, palette.At(c, r));
            if (r == 0 || r == 6) {
                p.setPen(QColor(Qt::lightGray));
                p.drawRect(cell);
            }
        }
        p.setPen(QColor(Qt::gray));
        p.drawRect(QRect(kFirstX + c * kPitchX, kShadesY, kCell, 5 * kShadePitch));
    }
    p.setFont(boldFont_);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(1, 1, w - 2, 14), Qt::AlignLeft | Qt::AlignTop, tr("Theme Colors"));
    p.drawText(QRect(1, 96, w - 2, 14), Qt::AlignLeft | Qt::AlignTop, tr("Standard Colors"));
    p.drawImage(QPoint(2, kMoreY), Resources::palette());
    p.drawText(QRect(20, kMoreY, w - 22, 16), Qt::AlignLeft | Qt::AlignTop, tr("More Colors..."));
    if (moreHovered_) {
        p.setPen(QColor(Qt::gray));
        p.drawRect(QRect(2, kMoreY, w - 5, 14));
    }
    p.setPen(QColor(Qt::lightGray));
    p.drawRect(QRect(0, 0, kPitchX * palette.Columns() + 4, 142));
    if (hovered_.x() >= 0) {
        const QRect cell = CellRectangle(hovered_.x(), hovered_.y());
        p.setPen(QColor(Qt::white));
        p.drawRect(cell);
        p.setPen(QColor(255, 69, 0));
        p.drawRect(cell.adjusted(-1, -1, 1, 1));
    }
}

// ---- drop-down

ColorPaletteDropDown::ColorPaletteDropDown(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), picker_(new ColorPalettePicker(this)) {
    setFixedSize(155, 143);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Light));
    setPalette(pal);
    picker_->setGeometry(0, 0, 155, 143);
    picker_->installEventFilter(this);
    picker_->MoreColorsRequested = [this](QColor& c) { return AskMoreColors(c); };
    connect(picker_, &ColorPalettePicker::SelectedColorChanged, this, [this] {
        if (!keepOpen_)
            Hide();
    });
}

void ColorPaletteDropDown::Show(QWidget* parent, const QPoint& location) {
    parent_ = parent;
    move(parent ? parent->mapToGlobal(location) : location);
    show();
    raise();
    activateWindow();
    picker_->setFocus(Qt::PopupFocusReason);
}

void ColorPaletteDropDown::Hide() {
    if (!isVisible())
        return;
    hide();
    if (parent_ && parent_->window()) {
        parent_->window()->raise();
        parent_->window()->activateWindow();
    }
}

DialogResult ColorPaletteDropDown::AskMoreColors(QColor& color) {
    keepOpen_ = true;
    const std::optional<QColor> chosen = ColorDialog()(this, picker_->SelectedColor());
    keepOpen_ = false;
    // Active again, so that a later click elsewhere still closes it.
    activateWindow();
    if (!chosen)
        return DialogResult::Cancel;
    color = *chosen;
    return DialogResult::OK;
}

void ColorPaletteDropDown::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && !keepOpen_)
        Hide();
}

bool ColorPaletteDropDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picker_ && event->type() == QEvent::FocusOut && !keepOpen_ &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        Hide();
    return QWidget::eventFilter(watched, event);
}

// ---- combo box

ColorPickerComboBox::ColorPickerComboBox(QWidget* parent)
    : QComboBox(parent), dropDown_(new ColorPaletteDropDown(this)) {
    addItem(tr("Color"));
    setCurrentIndex(0);
    connect(dropDown_->Picker(), &ColorPalettePicker::SelectedColorChanged, this, [this] {
        update();
        emit ColorChanged();
    });
}

ColorPickerComboBox::~ColorPickerComboBox() = default;

QColor ColorPickerComboBox::Color() const { return dropDown_->Picker()->SelectedColor(); }

void ColorPickerComboBox::SetColor(const QColor& c) { dropDown_->Picker()->SetSelectedColor(c); }

void ColorPickerComboBox::showPopup() { dropDown_->Show(this, QPoint(0, height())); }

void ColorPickerComboBox::hidePopup() { dropDown_->Hide(); }

void ColorPickerComboBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(2, 2, -2, -2);
    p.fillRect(field, Color());
    p.setPen(QColor(Qt::lightGray));
    p.drawRect(field.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QPen dotted(QColor(Qt::gray));
        dotted.setStyle(Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(field.adjusted(-1, -1, 0, 0));
    }
}

}  // namespace karvolin::windows::forms
