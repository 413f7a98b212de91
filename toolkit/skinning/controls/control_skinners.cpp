#include "toolkit/skinning/controls/control_skinners.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QSlider>
#include <QStyleOption>
#include <QTimerEvent>

#include <stdexcept>

#include "toolkit/skinning/controls/button_painter.h"
#include "toolkit/skinning/controls/control_input_state.h"
#include "toolkit/skinning/controls/skin_rules.h"
#include "toolkit/skinning/layered/drawing_context.h"

namespace karvolin::windows::forms {

namespace {

const QColor kControlLight(227, 227, 227);
const QColor kControlDark(160, 160, 160);
const QColor kInactiveBorder(244, 247, 252);

bool CursorIn(const QWidget* w, const QRect& local) {
    return w->isVisible() && local.contains(w->mapFromGlobal(ControlInputState::Current().CursorPosition()));
}

void Require(const void* handle, const char* what) {
    if (handle == nullptr)
        throw std::invalid_argument(what);
}

}  // namespace

// --- StyledSkinner -----------------------------------------------------

StyledSkinner::~StyledSkinner() { Dispose(); }

void StyledSkinner::Attach(QWidget* control, std::unique_ptr<QStyle> style) {
    style_ = std::move(style);
    SetControl(control);
    ApplyStyle(control, style_.get());
}

bool StyledSkinner::WndProc(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        w->update();
        break;
    default:
        break;
    }
    return false;
}

// --- TrackBarPainter ---------------------------------------------------

class TrackBarPainter::Style : public SkinStyle {
public:
    explicit Style(TrackBarPainter* owner) : owner_(owner) {}

    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
        const QImage& thumb = *owner_->thumb_;
        const QRect frame = FrameOf(thumb.size(), 0, 4);
        if (!frame.isEmpty()) {
            const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(opt);
            const bool horizontal = slider == nullptr || slider->orientation == Qt::Horizontal;
            if (m == PM_SliderLength)
                return horizontal ? frame.width() : frame.height();
            if (m == PM_SliderControlThickness || m == PM_SliderThickness)
                return (horizontal ? frame.height() : frame.width()) + (m == PM_SliderThickness ? 8 : 0);
        }
        return QProxyStyle::pixelMetric(m, opt, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        if (cc != CC_Slider || slider == nullptr) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        p->fillRect(opt->rect, opt->palette.window());
        const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, w);
        const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, w);
        DrawTicks(p, slider, groove, handle);
        DrawFrameStretched(*p, *owner_->track_, 0, 1, groove);
        DrawFrameStretched(*p, *owner_->thumb_, owner_->ThumbFrame(), 4, handle);
    }

private:
    void DrawTicks(QPainter* p, const QStyleOptionSlider* s, const QRect& groove, const QRect& handle) const {
        if (s->tickPosition == QSlider::NoTicks || s->maximum <= s->minimum)
            return;
        const bool horizontal = s->orientation == Qt::Horizontal;
        const int interval = s->tickInterval > 0 ? s->tickInterval : std::max(1, s->pageStep);
        const int span = (horizontal ? s->rect.width() : s->rect.height()) -
                         (horizontal ? handle.width() : handle.height());
        const int half = (horizontal ? handle.width() : handle.height()) / 2;
        for (long long v = s->minimum; v <= s->maximum; v += interval) {
            const int at = half + sliderPositionFromValue(s->minimum, s->maximum, int(v), span, s->upsideDown);
            for (int side = 0; side < 2; ++side) {
                const bool wanted = side == 0 ? (s->tickPosition & QSlider::TicksAbove) : (s->tickPosition & QSlider::TicksBelow);
                if (!wanted)
                    continue;
                // A short light line with a dark one beside it.
                const int from = side == 0 ? (horizontal ? groove.top() : groove.left()) - 6
                                           : (horizontal ? groove.bottom() : groove.right()) + 3;
                p->setPen(kControlLight);
                if (horizontal)
                    p->drawLine(at, from, at, from + 3);
                else
                    p->drawLine(from, at, from + 3, at);
                p->setPen(kControlDark);
                if (horizontal)
                    p->drawLine(at + 1, from, at + 1, from + 3);
                else
                    p->drawLine(from, at + 1, from + 3, at + 1);
            }
        }
    }
    TrackBarPainter* owner_;
};

TrackBarPainter::TrackBarPainter(QSlider* slider, SkinBitmap thumb, SkinBitmap track)
    : slider_(slider), thumb_(std::move(thumb)), track_(std::move(track)) {
    Require(slider, "A track bar is needed for its painter");
    Require(thumb_.get(), "The track bar's thumb bitmap is missing");
    Require(track_.get(), "The track bar's track bitmap is missing");
    Attach(slider, std::make_unique<Style>(this));
}

TrackBarPainter::~TrackBarPainter() { Dispose(); }

void TrackBarPainter::Dispose() {
    StyledSkinner::Dispose();
    thumb_.reset();
    track_.reset();
}

int TrackBarPainter::ThumbFrame() const {
    QStyleOptionSlider opt;
    opt.initFrom(slider_);
    opt.orientation = slider_->orientation();
    opt.minimum = slider_->minimum();
    opt.maximum = slider_->maximum();
    opt.sliderPosition = slider_->sliderPosition();
    opt.sliderValue = slider_->value();
    opt.upsideDown = slider_->invertedAppearance() != (slider_->orientation() == Qt::Vertical);
    opt.subControls = QStyle::SC_All;
    const QRect handle = slider_->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider_);
    return TrackThumbFrame(slider_->isEnabled(), CursorIn(slider_, handle),
                           ControlInputState::Current().PrimaryButtonDown(), slider_->hasFocus());
}

// --- UpDownButtonPainter -----------------------------------------------

class UpDownButtonPainter::Style : public SkinStyle {
public:
    explicit Style(UpDownButtonPainter* owner) : owner_(owner) {}

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(opt);
        if (cc != CC_SpinBox || spin == nullptr || spin->buttonSymbols == QAbstractSpinBox::NoButtons) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        QStyleOptionSpinBox rest(*spin);
        rest.subControls &= ~(SC_SpinBoxUp | SC_SpinBoxDown);
        QProxyStyle::drawComplexControl(cc, &rest, p, w);
        const QRect up = subControlRect(cc, spin, SC_SpinBoxUp, w);
        const QRect down = subControlRect(cc, spin, SC_SpinBoxDown, w);
        const QRect whole = up.united(down);
        const QImage& image = *owner_->bitmap_;
        const int fw = image.width() / 2, fh = image.height() / 2;
        if (fw <= 0 || fh <= 0 || whole.isEmpty())
            return;
        const ControlInputState& input = ControlInputState::Current();
        const QPoint at = w != nullptr ? w->mapFromGlobal(input.CursorPosition()) : QPoint(-1, -1);
        const bool over = w != nullptr && w->isVisible() && whole.contains(at);
        const UpDownFrames f = UpDownFrame(over, input.PrimaryButtonDown(), at.y() < whole.top() + whole.height() / 2);
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        if (f.wholeColumn) {
            p->drawImage(whole, image, QRect(0, 0, fw, 2 * fh));
        } else {
            const QRect upper(whole.left(), whole.top(), whole.width(), whole.height() / 2);
            const QRect lower(whole.left(), upper.bottom() + 1, whole.width(), whole.height() - upper.height());
            p->drawImage(upper, image, QRect(f.upperColumn * fw, 0, fw, fh));
            p->drawImage(lower, image, QRect(f.lowerColumn * fw, fh, fw, fh));
        }
        p->restore();
    }

private:
    UpDownButtonPainter* owner_;
};

UpDownButtonPainter::UpDownButtonPainter(QAbstractSpinBox* box, SkinBitmap bitmap) : box_(box), bitmap_(std::move(bitmap)) {
    Require(box, "An up-down box is needed for its painter");
    Require(bitmap_.get(), "The up-down bitmap is missing");
    Attach(box, std::make_unique<Style>(this));
}

UpDownButtonPainter::~UpDownButtonPainter() { Dispose(); }

void UpDownButtonPainter::Dispose() {
    StyledSkinner::Dispose();
    bitmap_.reset();
}

// --- ComboBoxSkinWindow ------------------------------------------------

class ComboBoxSkinWindow::Style : public SkinStyle {
public:
    explicit Style(ComboBoxSkinWindow* owner) : owner_(owner) {}

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (cc == CC_ComboBox && (sc == SC_ComboBoxArrow || sc == SC_ComboBoxEditField)) {
            const int frame = FrameOf(owner_->bitmap_->size(), 0, 4).width();
            const QRect arrow = ComboButtonRect(QProxyStyle::subControlRect(cc, opt, SC_ComboBoxArrow, w),
                                                opt->rect.size(), frame);
            if (sc == SC_ComboBoxArrow)
                return arrow;
            return QRect(3, 2, std::max(0, arrow.left() - 4), std::max(0, opt->rect.height() - 4));
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        if (cc != CC_ComboBox) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        const QRect r = opt->rect;
        p->fillRect(r, (opt->state & State_Enabled) ? QColor(Qt::white) : kInactiveBorder);
        p->setPen(kControlLight);
        p->drawLine(r.left(), r.top(), r.left(), r.bottom());
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->setPen(kControlDark);
        p->drawLine(r.left(), r.top(), r.right(), r.top());
        p->drawLine(r.right(), r.top(), r.right(), r.bottom());
        DrawFrameStretched(*p, *owner_->bitmap_, owner_->ButtonFrame(), 4, subControlRect(cc, opt, SC_ComboBoxArrow, w));
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        // The white field is the combo's own; no focus frame over its text.
        if (pe == PE_FrameFocusRect && qobject_cast<const QComboBox*>(w) != nullptr)
            return;
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        if (ce == CE_ComboBoxLabel) {
            // The label is drawn on the white field, in the field's text colour.
            QStyleOptionComboBox label(*qstyleoption_cast<const QStyleOptionComboBox*>(opt));
            label.palette.setColor(QPalette::ButtonText, opt->palette.color(QPalette::Text));
            label.palette.setColor(QPalette::HighlightedText, opt->palette.color(QPalette::Text));
            label.state &= ~State_HasFocus;
            QProxyStyle::drawControl(ce, &label, p, w);
            return;
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

private:
    ComboBoxSkinWindow* owner_;
};

ComboBoxSkinWindow::ComboBoxSkinWindow(QComboBox* combo, SkinBitmap bitmap) : combo_(combo), bitmap_(std::move(bitmap)) {
    Require(combo, "A combo box is needed for its skin");
    Require(bitmap_.get(), "The combo box bitmap is missing");
    Attach(combo, std::make_unique<Style>(this));
}

ComboBoxSkinWindow::~ComboBoxSkinWindow() { Dispose(); }

void ComboBoxSkinWindow::Dispose() {
    StyledSkinner::Dispose();
    bitmap_.reset();
}

int ComboBoxSkinWindow::ButtonFrame() const {
    const bool dropped = combo_->view() != nullptr && combo_->view()->isVisible();
    return ComboButtonFrame(combo_->isEnabled(), dropped, combo_->hasFocus(), hot_);
}

bool ComboBoxSkinWindow::WndProc(QObject* watched, QEvent* event) {
    if (watched == combo_) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter || event->type() == QEvent::HoverMove)
            hot_ = true;
        else if (event->type() == QEvent::Leave)
            hot_ = false;
    }
    return StyledSkinner::WndProc(watched, event);
}

// --- ProgressBarSkinWindow ---------------------------------------------

class ProgressBarSkinWindow::Style : public SkinStyle {
public:
    explicit Style(ProgressBarSkinWindow* owner) : owner_(owner) {}

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(opt);
        if (bar == nullptr || (ce != CE_ProgressBar && ce != CE_ProgressBarGroove && ce != CE_ProgressBarContents &&
                               ce != CE_ProgressBarLabel)) {
            QProxyStyle::drawControl(ce, opt, p, w);
            return;
        }
        if (ce != CE_ProgressBar)
            return;  // the whole bar is drawn at once
        const QRect r = opt->rect;
        p->save();
        p->setOpacity(240.0 / 255.0);
        p->drawImage(r.topLeft(), owner_->Track());
        p->setOpacity(1);
        const int filled = ProgressFillWidth(r.width(), bar->minimum, bar->maximum, bar->progress);
        if (filled - 1 > 0 && r.height() - 2 > 0)
            DrawFrameStretched(*p, *owner_->bitmap_, 0, 1, QRect(r.left() + 1, r.top() + 1, filled - 1, r.height() - 2));
        p->restore();
    }

private:
    ProgressBarSkinWindow* owner_;
};

ProgressBarSkinWindow::ProgressBarSkinWindow(QProgressBar* bar, SkinBitmap bitmap) : bar_(bar), bitmap_(std::move(bitmap)) {
    Require(bar, "A progress bar is needed for its skin");
    Require(bitmap_.get(), "The progress bar bitmap is missing");
    RenderTrack();
    Attach(bar, std::make_unique<Style>(this));
}

ProgressBarSkinWindow::~ProgressBarSkinWindow() { Dispose(); }

void ProgressBarSkinWindow::Dispose() {
    StyledSkinner::Dispose();
    bitmap_.reset();
}

const QImage& ProgressBarSkinWindow::Track() {
    if (track_.size() != bar_->size())
        RenderTrack();
    return track_;
}

void ProgressBarSkinWindow::RenderTrack() {
    ++trackRenders_;
    const QSize size = bar_->size().expandedTo(QSize(1, 1));
    track_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    track_.fill(bar_->palette().color(QPalette::Window));
    QPainter p(&track_);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient edge(0, 0, 0, size.height());
    edge.setColorAt(0, QColor(169, 169, 169));
    edge.setColorAt(0.5, QColor(192, 192, 192));
    edge.setColorAt(1, QColor(169, 169, 169));
    QPainterPath path;
    path.addRoundedRect(outer, 1, 1);
    QLinearGradient inner(0, 0, 0, size.height());
    inner.setColorAt(0, QColor(169, 169, 169));
    inner.setColorAt(0.5, QColor(0, 0, 0));
    inner.setColorAt(1, QColor(169, 169, 169));
    p.fillPath(path, inner);
    QLinearGradient gloss(0, 0, 0, size.height());
    gloss.setColorAt(0, QColor(255, 255, 255, 100));
    gloss.setColorAt(0.4, QColor(192, 192, 192, 100));
    gloss.setColorAt(1, QColor(255, 255, 255, 100));
    p.fillPath(path, gloss);
    p.setPen(QPen(QBrush(edge), 0.5));
    p.drawPath(path);
}

// --- ColumnHeaderPainter -----------------------------------------------

class ColumnHeaderPainter::Style : public SkinStyle {
public:
    explicit Style(ColumnHeaderPainter* owner) : owner_(owner) {}

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        if (ce == CE_HeaderSection) {
            const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(opt);
            DrawFrameBordered(*p, *owner_->bitmap_, header != nullptr ? owner_->SectionFrame(header->section) : 0, 3,
                              opt->rect, 3);
            return;
        }
        if (ce == CE_HeaderEmptyArea) {
            DrawFrameBordered(*p, *owner_->bitmap_, 0, 3, opt->rect, 3);
            return;
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(opt);
        if (pe == PE_IndicatorHeaderArrow && header != nullptr) {
            if (header->sortIndicator == QStyleOptionHeader::None)
                return;
            // A small triangle, point up for ascending.
            const QPointF c = QRectF(opt->rect).center();
            const bool up = header->sortIndicator == QStyleOptionHeader::SortUp;
            QPainterPath tri;
            tri.moveTo(c.x() - 4, c.y() + (up ? 2 : -2));
            tri.lineTo(c.x() + 4, c.y() + (up ? 2 : -2));
            tri.lineTo(c.x(), c.y() + (up ? -2 : 2));
            tri.closeSubpath();
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->fillPath(tri, QColor(112, 128, 144));
            p->setPen(QPen(QColor(0, 0, 0, 240), 0.5));
            p->drawPath(tri);
            p->restore();
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

private:
    ColumnHeaderPainter* owner_;
};

ColumnHeaderPainter::ColumnHeaderPainter(QHeaderView* header, SkinBitmap bitmap)
    : header_(header), bitmap_(std::move(bitmap)) {
    Require(header, "A header is needed for its painter");
    Require(bitmap_.get(), "The header bitmap is missing");
    Attach(header, std::make_unique<Style>(this));
    Watch(header->viewport());
}

ColumnHeaderPainter::~ColumnHeaderPainter() { Dispose(); }

void ColumnHeaderPainter::Dispose() {
    StyledSkinner::Dispose();
    bitmap_.reset();
}

int ColumnHeaderPainter::SectionFrame(int logicalIndex) const {
    QWidget* viewport = header_->viewport();
    const QPoint at = viewport->mapFromGlobal(ControlInputState::Current().CursorPosition());
    if (!viewport->isVisible() || !viewport->rect().contains(at))
        return 0;
    const int under = header_->logicalIndexAt(at);
    if (under != logicalIndex || under < 0)
        return 0;
    return ControlInputState::Current().PrimaryButtonDown() ? 2 : 1;
}

// --- HotTrackWindow ----------------------------------------------------

HotTrackWindow::HotTrackWindow(QImage bitmap, QWidget* parent) : QWidget(parent), bitmap_(std::move(bitmap)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void HotTrackWindow::Capture() {
    // What the window covers: its parent's picture there, or the screen.
    if (QWidget* parent = parentWidget()) {
        const bool was = isVisible();
        setVisible(false);
        beneath_ = parent->grab(geometry());
        setVisible(was);
    } else if (QScreen* screen = this->screen()) {
        beneath_ = screen->grabWindow(0, x(), y(), width(), height());
    }
}

void HotTrackWindow::Step() {
    fade_ = in_ ? std::min(255, fade_ + 9) : std::max(0, fade_ - 9);
    if ((in_ && fade_ >= 255) || (!in_ && fade_ <= 0)) {
        if (timer_ != 0)
            killTimer(timer_);
        timer_ = 0;
    }
    update();
}

void HotTrackWindow::enterEvent(QEnterEvent*) {
    in_ = true;
    if (beneath_.isNull() || beneath_.size() != size())
        Capture();
    if (timer_ == 0)
        timer_ = startTimer(300);
}

void HotTrackWindow::leaveEvent(QEvent*) {
    in_ = false;
    if (timer_ == 0)
        timer_ = startTimer(300);
}

void HotTrackWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_)
        Step();
}

void HotTrackWindow::paintEvent(QPaintEvent*) {
    if (beneath_.isNull() || beneath_.size() != size())
        Capture();
    QPainter p(this);
    p.drawPixmap(0, 0, beneath_);
    if (!bitmap_.isNull() && fade_ > 0)
        AlphaBlitter(bitmap_, p, Rectangle(0, 0, bitmap_.width(), bitmap_.height()), Rectangle(0, 0, width(), height()), 2,
                     static_cast<std::uint8_t>(fade_));
}

}  // namespace karvolin::windows::forms
