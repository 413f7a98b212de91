// The grid picker for a table size (columns by rows): the block from the
// top-left cell to the one under the mouse is selected; a click (or Enter)
// picks it. The grid grows towards the mouse near its right and bottom
// edges, within its limits. UI thread only.
#pragma once

#include <QColor>
#include <QMenu>
#include <QSize>
#include <QWidget>
#include <functional>

#include "toolkit/controls/utilities/design_mode.h"

namespace karvolin::windows::forms {

struct PopupSizeEventArgs {
    QSize Size;
};
using PopupSizeEventHandler = std::function<void(QObject* sender, const PopupSizeEventArgs& e)>;

enum class HitPart { Border = 0, Pool = 1, Button = 2 };

struct PoolHitInfo {
    HitPart Part = HitPart::Border;
    int Column = -1;
    int Row = -1;
};

class PoolPicker : public QWidget {
    Q_OBJECT
public:
    explicit PoolPicker(QWidget* parent = nullptr);

    // (columns, rows) everywhere; 0 in a limit's dimension means no limit.
    QSize PoolSize() const { return poolSize_; }
    void SetPoolSize(const QSize& size);
    QSize Selection() const { return selection_; }
    void SetSelection(const QSize& selection);
    QSize MinimumPoolSize() const { return minimum_; }
    // A negative dimension, or a positive one not below the maximum's
    // where that is a limit, is std::out_of_range and changes nothing.
    void SetMinimumPoolSize(const QSize& size);
    QSize MaximumPoolSize() const { return maximum_; }
    void SetMaximumPoolSize(const QSize& size);
    int CellSize() const { return cellSize_; }
    // Above 4, and at least CellMargin + 1; else std::out_of_range.
    void SetCellSize(int size);
    int CellMargin() const { return cellMargin_; }
    // Above 0 and at most CellSize - 1; else std::out_of_range.
    void SetCellMargin(int margin);
    bool ShowText() const { return showText_; }
    void SetShowText(bool on);
    bool GrowOnHover() const { return growOnHover_; }
    void SetGrowOnHover(bool on) { growOnHover_ = on; }
    int GrowMargin() const { return growMargin_; }
    void SetGrowMargin(int cells) { growMargin_ = cells; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QString CancelText() const { return cancelText_; }
    void SetCancelText(const QString& text);
    QColor SelectionBackColor, SelectionBorderColor, CellBorderColor;
    // Replaces the fill and outline of selected cells.
    std::function<void(QPainter& painter, const QRect& cell)> CellPainter;

    bool Tracking() const { return tracking_; }
    bool DesignMode() const { return designMode_; }
    void SetDesignMode(bool on) { designMode_ = on; }

    QRect GridRectangle() const;
    QSize PreferredSize() const;
    QSize sizeHint() const override { return PreferredSize(); }
    PoolHitInfo HitTest(const QPoint& point) const;
    // Each dimension raised to the minimum, then lowered to the maximum,
    // each only where it is a limit.
    QSize ClampSize(const QSize& size) const;

    void Cancel() { OnCancelled(); }

signals:
    void Cancelled();
    void SizePicked(const QSize& size);
    void CaptionChanged();

protected:
    virtual void OnCancelled() { emit Cancelled(); }
    virtual void OnSizePicked(const PopupSizeEventArgs& e) { emit SizePicked(e.Size); }
    virtual void OnCaptionChanged() { emit CaptionChanged(); }

    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void GrowTowards(const QPoint& point);
    void Commit();
    void UpdateSize();

    QSize poolSize_{5, 4};
    QSize selection_{0, 0};
    QSize minimum_{0, 0};
    QSize maximum_{10, 10};
    int cellSize_ = 24;
    int cellMargin_ = 2;
    bool showText_ = true;
    bool growOnHover_ = true;
    int growMargin_ = 1;
    QString caption_;
    QString cancelText_;
    bool tracking_ = true;
    bool captured_ = false;
    bool designMode_ = DesignMode::IsOn();
};

// A drop-down menu holding one PoolPicker; a picked size or a cancel closes it.
class PoolPickerDropDown : public QMenu {
    Q_OBJECT
public:
    explicit PoolPickerDropDown(QWidget* parent = nullptr);
    PoolPicker* Picker() const { return picker_; }
    bool DesignMode() const { return designMode_; }
    void SetDesignMode(bool on) { designMode_ = on; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PoolPicker* picker_;
    QAction* host_;
    bool designMode_ = DesignMode::IsOn();
};

}  // namespace karvolin::windows::forms
