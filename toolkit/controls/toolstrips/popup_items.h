// Small windows and tool strip items: a popup picture that follows the
// mouse during a drag, a cache that shows any control in a Popup, hidden
// helper windows, the table-size drop-down button, a button that makes a
// list of buttons a radio group bound to a value, and a hosted check box.
#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"
#include "toolkit/controls/views/view_model_window.h"
#include "toolkit/skinning/toolstrips/tool_strip_items.h"

class QCheckBox;
class QDrag;
class QMimeData;
class QTimer;

namespace karvolin::windows::forms {

class Popup;
class PoolPicker;

// One cached Popup per control; the entry goes when the control does.
class PopupShowHelper {
public:
    static void Show(QWidget* control, QWidget* owner);
    static Popup* PopupOf(QWidget* control);
};

// A helper window that hides itself off-screen when it loads: 1 x 1,
// frameless, far above the top, not in the task bar, without an icon.
class PopupWindowForm : public pellumo::platform::Form {
    Q_OBJECT
public:
    PopupWindowForm();
    static void MakeHidden(QWidget* form);
    void MakeHidden() { MakeHidden(this); }

protected:
    void OnLoad() override;
};

// A view-model window that does the same.
class HiddenViewModelWindow : public ViewModelWindow {
    Q_OBJECT
public:
    using ViewModelWindow::ViewModelWindow;

protected:
    void OnLoad() override;
};

// A drop-down button whose drop-down picks a table size.
class TableSizeDropDownButton : public ToolStripDropDownButton {
    Q_OBJECT
    Q_PROPERTY(int cellSize READ CellSize WRITE SetCellSize)
    Q_PROPERTY(int cellMargin READ CellMargin WRITE SetCellMargin)
    Q_PROPERTY(QSize minimumPoolSize READ MinimumPoolSize WRITE SetMinimumPoolSize)
    Q_PROPERTY(QSize maximumPoolSize READ MaximumPoolSize WRITE SetMaximumPoolSize)
    Q_PROPERTY(QSize poolSize READ PoolSize WRITE SetPoolSize NOTIFY PoolSizeChanged)
public:
    explicit TableSizeDropDownButton(const QString& text = {}, QObject* parent = nullptr);
    ~TableSizeDropDownButton() override;

    // Each setter refuses a bad value (std::out_of_range) and keeps the old.
    int CellSize() const { return cellSize_; }
    void SetCellSize(int size);
    int CellMargin() const { return cellMargin_; }
    void SetCellMargin(int margin);
    QSize MinimumPoolSize() const { return minimum_; }
    void SetMinimumPoolSize(const QSize& size);
    QSize MaximumPoolSize() const { return maximum_; }
    void SetMaximumPoolSize(const QSize& size);
    QSize PoolSize() const { return poolSize_; }
    void SetPoolSize(const QSize& size);
    // Each dimension raised to the minimum's and lowered to the maximum's,
    // each bound only where it is positive.
    QSize Clamp(const QSize& size) const;

    // The drop-down's picker.
    PoolPicker* Picker() const;
    // Prepares the picker as the drop-down opens.
    void PreparePicker();

signals:
    void PoolSizeChanged();
    void SizePicked(const QSize& size);

private:
    int cellSize_ = 24;
    int cellMargin_ = 2;
    QSize minimum_{0, 0};
    QSize maximum_{10, 10};
    QSize poolSize_{5, 4};
    QPointer<QMenu> dropDown_;
};

// Makes its Buttons a radio group over a value: a checked button makes its
// tag the value, and a value checks the buttons whose tag equals it.
class ToolStripRadioGroupButton : public ToolStripButton {
    Q_OBJECT
    Q_PROPERTY(QVariant currentValue READ CurrentValue WRITE SetCurrentValue NOTIFY CurrentValueChanged)
public:
    explicit ToolStripRadioGroupButton(const QString& text = {}, QObject* parent = nullptr);

    QList<QPointer<QAction>> Buttons;

    void Load();
    void Register(QAction* button);
    void Unregister(QAction* button);

    QVariant CurrentValue() const { return current_; }
    void SetCurrentValue(const QVariant& value);
    void RaiseCurrentValueChanged() { emit CurrentValueChanged(); }

    // The member whose value the group shows. A new item replaces the old
    // one's subscription.
    QObject* DataItemSource() const { return itemSource_.data(); }
    QString DataItemMember() const { return itemMember_; }
    void SetDataItem(QObject* source, const QString& member);

signals:
    void CurrentValueChanged();

private slots:
    void OnDataItemChanged() { ReadDataItem(); }

private:
    void ReadDataItem();
    QVariant current_;
    QPointer<QObject> itemSource_;
    QString itemMember_;
    QMetaObject::Connection itemConnection_;
};

// A check box on a strip.
class ToolStripCheckBox : public ToolStripControlHost {
    Q_OBJECT
public:
    explicit ToolStripCheckBox(const QString& text = {}, QObject* parent = nullptr);
    QCheckBox* CheckBox() const;
};

// A translucent picture that follows the mouse during a drag and never
// takes the mouse itself.
class ShadowPopup : public QWidget {
    Q_OBJECT
public:
    explicit ShadowPopup(QWidget* parent = nullptr);
    ~ShadowPopup() override;

    DragCursorGenerator CursorGenerator;

    double Opacity() const { return opacity_; }
    void SetOpacity(double opacity);
    bool ShadowEnabled() const { return shadow_; }
    void SetShadowEnabled(bool on) { shadow_ = on; }
    QColor PopupBackColor() const { return back_; }
    void SetPopupBackColor(const QColor& color);
    ContentAlignment CursorAlignment() const { return alignment_; }
    void SetCursorAlignment(ContentAlignment alignment);
    QPoint HotSpot() const { return hotSpot_; }
    QImage Picture() const { return picture_; }

    // Draws the generator's picture for the current size.
    void RefreshImage();
    void ShowAtCursor();
    void ShowAt(const QPoint& screenPoint);
    void ShowAt(QWidget* control, const QPoint& point);

    // While the returned scope lives the popup follows the cursor; its end
    // hides the popup.
    class DragScope {
    public:
        explicit DragScope(ShadowPopup* popup) : popup_(popup) {}
        ~DragScope();
        DragScope(const DragScope&) = delete;
        DragScope& operator=(const DragScope&) = delete;

    private:
        QPointer<ShadowPopup> popup_;
    };
    std::unique_ptr<DragScope> BeginDrag(QWidget* control);
    // Runs a drag of data from control with the popup following the cursor;
    // the popup hides when the drag ends, however it ends.
    Qt::DropAction DoDragDrop(QWidget* control, QMimeData* data, Qt::DropActions allowed);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DragScope;
    void EndDrag();
    void UpdateHotSpot();
    double opacity_ = 0.65;
    bool shadow_ = true;
    QColor back_ = Qt::white;
    ContentAlignment alignment_ = ContentAlignment::TopLeft;
    QPoint hotSpot_;
    QImage picture_;
    QPointer<QWidget> control_;
    QTimer* follow_;
};

// A drag whose cursor is drawn by a visual cursor provider: Copy or Move,
// whichever both the allowed and the current effect contain.
class VisualCursorDrag {
public:
    static Qt::DropAction DoDragDrop(VisualCursorProvider& provider, QWidget* control, QMimeData* data,
                                     Qt::DropActions allowed);
    // The effect the cursor shows for a drag state.
    static Qt::DropAction CursorEffect(Qt::DropActions allowed, Qt::DropAction current);
};

}  // namespace karvolin::windows::forms
