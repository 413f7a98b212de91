#include "toolkit/controls/popups/pool_picker.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidgetAction>
#include <stdexcept>

#include "toolkit/controls/buttons/resources.h"
#include "toolkit/skinning/toolstrips/professional_color_table.h"

namespace karvolin::windows::forms {

namespace {

void CheckLimit(const QSize& size, const QSize& other, bool isMinimum) {
    if (size.width() < 0 || size.height() < 0)
        throw std::out_of_range("a pool size limit must not be negative");
    // Compared only where the other one is a limit: 0 there means none.
    const auto wrong = [isMinimum](int mine, int theirs) {
        return mine > 0 && theirs > 0 && (isMinimum ? mine >= theirs : mine <= theirs);
    };
    if (wrong(size.width(), other.width()) || wrong(size.height(), other.height()))
        throw std::out_of_range(isMinimum ? "the minimum pool size must be below the maximum"
                                          : "the maximum pool size must be above the minimum");
}

QString TableCaption(const QSize& s) {
    QString text = Resources::TableSizeFormat();
    return text.replace(QStringLiteral("{0}"), QString::number(s.width()))
        .replace(QStringLiteral("{1}"), QString::number(s.height()));
}

}  // namespace

PoolPicker::PoolPicker(QWidget* parent)
    : QWidget(parent), caption_(Resources::Cancel()), cancelText_(Resources::Cancel()) {
    SelectionBackColor = palette().color(QPalette::Highlight);
    SelectionBorderColor = palette().color(QPalette::WindowText);
    CellBorderColor = palette().color(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    UpdateSize();
}

QRect PoolPicker::GridRectangle() const {
    return {2 * cellMargin_, cellMargin_, cellSize_ * poolSize_.width(), cellSize_ * poolSize_.height()};
}

QSize PoolPicker::PreferredSize() const {
    const QRect g = GridRectangle();
    QSize s(g.width() + 2 * cellMargin_, g.height() + 2 * cellMargin_);
    if (showText_)
        s += QSize(cellMargin_, fontMetrics().height());
    return s;
}

PoolHitInfo PoolPicker::HitTest(const QPoint& p) const {
    const QRect g = GridRectangle();
    if (g.contains(p))
        return {HitPart::Pool, (p.x() - g.x()) / cellSize_, (p.y() - g.y()) / cellSize_};
    return {p.y() >= g.y() + g.height() ? HitPart::Button : HitPart::Border, -1, -1};
}

QSize PoolPicker::ClampSize(const QSize& size) const {
    const auto clamp = [](int v, int minimum, int maximum) {
        if (minimum > 0 && v < minimum)
            v = minimum;
        if (maximum > 0 && v > maximum)
            v = maximum;
        return v;
    };
    return {clamp(size.width(), minimum_.width(), maximum_.width()),
            clamp(size.height(), minimum_.height(), maximum_.height())};
}

void PoolPicker::UpdateSize() {
    updateGeometry();
    resize(PreferredSize());
}

void PoolPicker::SetPoolSize(const QSize& size) {
    const QSize s = ClampSize(size);
    if (s == poolSize_)
        return;
    poolSize_ = s;
    UpdateSize();
    update();
}

void PoolPicker::SetSelection(const QSize& selection) {
    const QSize s = ClampSize(selection);
    if (s != selection_) {
        selection_ = s;
        SetCaption(s.width() > 0 && s.height() > 0 ? TableCaption(s) : cancelText_);
        update();
    }
    SetPoolSize(poolSize_.expandedTo(s));
}

void PoolPicker::SetMinimumPoolSize(const QSize& size) {
    CheckLimit(size, maximum_, true);
    minimum_ = size;
    SetSelection(selection_);
}

void PoolPicker::SetMaximumPoolSize(const QSize& size) {
    CheckLimit(size, minimum_, false);
    maximum_ = size;
    SetSelection(selection_);
    SetPoolSize(poolSize_);
}

void PoolPicker::SetCellSize(int size) {
    if (size <= 4 || cellMargin_ + 1 > size)
        throw std::out_of_range("the cell size must be above 4 and above the cell margin");
    cellSize_ = size;
    UpdateSize();
    update();
}

void PoolPicker::SetCellMargin(int margin) {
    if (margin <= 0 || margin + 1 > cellSize_)
        throw std::out_of_range("the cell margin must be above 0 and below the cell size");
    cellMargin_ = margin;
    UpdateSize();
    update();
}

void PoolPicker::SetShowText(bool on) {
    showText_ = on;
    UpdateSize();
    update();
}

void PoolPicker::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    OnCaptionChanged();
}

void PoolPicker::SetCancelText(const QString& text) {
    if (text == cancelText_)
        return;
    cancelText_ = text;
    if (selection_.isNull())
        SetCaption(text);
}

void PoolPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect g = GridRectangle();
    const int side = cellSize_ - cellMargin_ - 1;
    for (int row = 0; row < poolSize_.height(); ++row) {
        for (int column = 0; column < poolSize_.width(); ++column) {
            const QRect cell(g.x() + column * cellSize_, g.y() + row * cellSize_, side, side);
            const bool selected = column < selection_.width() && row < selection_.height();
            if (selected && CellPainter) {
                CellPainter(p, cell);
            } else if (selected) {
                p.fillRect(cell, SelectionBackColor);
                p.setPen(SelectionBorderColor);
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
            } else {
                p.setPen(CellBorderColor);
                p.setBrush(Qt::NoBrush);
                p.drawRect(cell);
            }
        }
    }
    if (showText_) {
        p.setPen(palette().color(QPalette::WindowText));
        const QRect band(0, g.y() + g.height() + cellMargin_, width(), fontMetrics().height());
        p.drawText(band, Qt::AlignCenter, caption_);
    }
}

void PoolPicker::GrowTowards(const QPoint& pt) {
    if (designMode_)
        return;
    const QRect g = GridRectangle();
    const int right = g.x() + g.width(), bottom = g.y() + g.height();
    QSize grown = poolSize_;
    if (pt.x() > right - cellMargin_ - growMargin_ * cellSize_) {
        const int growth = (pt.x() - right) / cellSize_ + 1 + growMargin_;
        if (growth > 0 && (maximum_.width() <= 0 || grown.width() + growth <= maximum_.width()))
            grown.rwidth() += growth;
    }
    if (pt.y() > bottom - cellMargin_ - growMargin_ * cellSize_) {
        const int growth = (pt.y() - bottom) / cellSize_ + 1 + growMargin_;
        if (growth > 0 && (maximum_.height() <= 0 || grown.height() + growth <= maximum_.height()))
            grown.rheight() += growth;
    }
    SetPoolSize(grown);
}

void PoolPicker::mouseMoveEvent(QMouseEvent* e) {
    if (!tracking_)
        return;
    const QPoint pt = e->position().toPoint();
    if (captured_ || growOnHover_)
        GrowTowards(pt);
    const PoolHitInfo hit = HitTest(pt);
    SetSelection(hit.Part == HitPart::Pool ? QSize(hit.Column + 1, hit.Row + 1) : QSize(0, 0));
}

void PoolPicker::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    const PoolHitInfo hit = HitTest(pt);
    if (!tracking_ || hit.Part == HitPart::Button) {
        captured_ = false;
        Commit();
        return;
    }
    if (hit.Part == HitPart::Pool) {
        GrowTowards(pt);
        captured_ = true;
    }
}

void PoolPicker::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        OnCancelled();
        return;
    }
    if (captured_) {
        captured_ = false;
        Commit();
    }
}

void PoolPicker::Commit() {
    if (selection_.width() > 0 && selection_.height() > 0)
        OnSizePicked({selection_});
    else
        OnCancelled();
}

void PoolPicker::keyPressEvent(QKeyEvent* e) {
    QSize s = selection_;
    switch (e->key()) {
        case Qt::Key_Left:
            if (s.width() > 0)
                s.rwidth() -= 1;
            break;
        case Qt::Key_Up:
            if (s.height() > 0)
                s.rheight() -= 1;
            break;
        case Qt::Key_Right:
            s = QSize(s.width() + 1, std::max(1, s.height()));
            break;
        case Qt::Key_Down:
            s = QSize(std::max(1, s.width()), s.height() + 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            e->accept();
            Commit();
            return;
        case Qt::Key_Escape:
            e->accept();
            OnCancelled();
            return;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    e->accept();
    tracking_ = false;
    if (ClampSize(s) != selection_)
        SetSelection(s);  // the pool grows to hold it
}

void PoolPicker::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    tracking_ = true;
}

// ---- drop-down

PoolPickerDropDown::PoolPickerDropDown(QWidget* parent) : QMenu(parent), picker_(new PoolPicker) {
    auto* host = new QWidgetAction(this);
    host->setDefaultWidget(picker_);
    host_ = host;
    addAction(host);
    picker_->installEventFilter(this);
    connect(picker_, &PoolPicker::SizePicked, this, [this] { close(); });
    connect(picker_, &PoolPicker::Cancelled, this, [this] { close(); });
}

void PoolPickerDropDown::showEvent(QShowEvent* e) {
    picker_->SetDesignMode(designMode_);
    // Menus are drawn by the professional renderer (the platform's default).
    QPalette pal = picker_->palette();
    pal.setColor(QPalette::Window, ProfessionalColorTable().ToolStripDropDownBackground());
    picker_->setPalette(pal);
    QMenu::showEvent(e);
    picker_->setFocus(Qt::PopupFocusReason);
}

bool PoolPickerDropDown::eventFilter(QObject* watched, QEvent* event) {
    // A grown picker makes the menu lay out its item again.
    if (watched == picker_ && event->type() == QEvent::Resize && isVisible()) {
        QActionEvent changed(QEvent::ActionChanged, host_);
        QCoreApplication::sendEvent(this, &changed);
    }
    return QMenu::eventFilter(watched, event);
}

}  // namespace karvolin::windows::forms
