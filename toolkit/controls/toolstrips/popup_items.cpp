/*
 * Gathers helpers for tool strips and drags: a cache of popups by control, windows kept out of
 * sight, a button that picks a table size, a radio group over actions, and two ways to show a
 * picture while dragging. The size button keeps its settings itself and hands them to its picker
 * when the menu opens. The radio group holds one current value, which checked buttons and a
 * followed property both write through SetCurrentValue. ShadowPopup follows the cursor on a timer,
 * while VisualCursorDrag gives QDrag a cursor per effect.
 */
#include "toolkit/controls/toolstrips/popup_items.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDrag>
#include <QMenu>
#include <QMetaProperty>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <stdexcept>

#include "foundation/framework/observable_object.h"
#include "toolkit/controls/buttons/resources.h"
#include "toolkit/controls/popups/pool_picker.h"
#include "toolkit/controls/popups/popup.h"

namespace karvolin::windows::forms {

// ---------------------------------------------------------------- PopupShowHelper

namespace {
constexpr Qt::WindowFlags kHiddenFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

// Entries are guarded: a popup that was destroyed reads as null, and Show then makes a new one.
QHash<QWidget*, QPointer<Popup>>& PopupCache() {
    static QHash<QWidget*, QPointer<Popup>> cache;
    return cache;
}
}  // namespace

Popup* PopupShowHelper::PopupOf(QWidget* control) {
    auto it = PopupCache().find(control);
    return it == PopupCache().end() ? nullptr : it->data();
}

void PopupShowHelper::Show(QWidget* control, QWidget* owner) {
    if (!control || !owner)
        return;
    Popup* popup = PopupOf(control);
    if (!popup) {
        popup = new Popup(control);
        PopupCache().insert(control, popup);
        // Without this a new widget at the same address could find the dead control's entry. The
        // pointer serves just as a key and is not followed.
        QObject::connect(control, &QObject::destroyed, [control] { PopupCache().remove(control); });
    }
    popup->Show(owner);
}

PopupWindowForm::PopupWindowForm() {
    setWindowFlags(kHiddenFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void PopupWindowForm::OnLoad() {
    Form::OnLoad();
    MakeHidden();
}

void HiddenViewModelWindow::OnLoad() {
    ViewModelWindow::OnLoad();
    PopupWindowForm::MakeHidden(this);
}

void PopupWindowForm::MakeHidden(QWidget* form) {
    if (!form)
        return;
    // Changing the flags of a shown window hides it again.
    if (form->windowFlags() != kHiddenFlags)
        form->setWindowFlags(kHiddenFlags);
    form->setAttribute(Qt::WA_ShowWithoutActivating);
    form->setWindowIcon(QIcon());
    // The window can count as shown while lying one pixel large far above the screen.
    form->setGeometry(0, -100000, 1, 1);
}

// ---------------------------------------------------------------- TableSizeDropDownButton

TableSizeDropDownButton::TableSizeDropDownButton(const QString& text, QObject* parent)
    : ToolStripDropDownButton(text, parent) {
    SetImage(Resources::TableSizeDropDown_16());
    auto* dropDown = new PoolPickerDropDown;
    dropDown_ = dropDown;
    setMenu(dropDown);
    connect(dropDown, &QMenu::aboutToShow, this, &TableSizeDropDownButton::PreparePicker);
    connect(dropDown->Picker(), &PoolPicker::SizePicked, this, &TableSizeDropDownButton::SizePicked);
}

// QAction does not own a menu set on it, so the button deletes its drop-down.
TableSizeDropDownButton::~TableSizeDropDownButton() { delete dropDown_.data(); }

void TableSizeDropDownButton::SetCellSize(int size) {
    if (size <= 4)
        throw std::out_of_range("The cell size must exceed 4");
    cellSize_ = size;
}

// The upper bound follows the current cell size, so a larger cell is set first: with a cell of 16,
// margins 1 to 15 pass.
void TableSizeDropDownButton::SetCellMargin(int margin) {
    if (margin <= 0 || margin + 1 > cellSize_)
        throw std::out_of_range("The cell margin must be positive and leave room in the cell");
    cellMargin_ = margin;
}

// Zero leaves an axis without a limit and is not compared. Equal limits are refused: with a
// maximum width of 5, a minimum of 4 passes and 5 throws.
void TableSizeDropDownButton::SetMinimumPoolSize(const QSize& size) {
    if (size.width() < 0 || size.height() < 0)
        throw std::out_of_range("The minimum pool size must not be negative");
    if ((size.width() > 0 && maximum_.width() > 0 && size.width() >= maximum_.width()) ||
        (size.height() > 0 && maximum_.height() > 0 && size.height() >= maximum_.height()))
        throw std::out_of_range("The minimum pool size must be below the maximum");
    minimum_ = size;
}

// Going from limits 2 and 5 to 6 and 10 needs the maximum first, as a minimum of 6 against 5
// throws; going back down needs the minimum first.
void TableSizeDropDownButton::SetMaximumPoolSize(const QSize& size) {
    if (size.width() < 0 || size.height() < 0)
        throw std::out_of_range("The maximum pool size must not be negative");
    if ((size.width() > 0 && size.width() <= minimum_.width()) ||
        (size.height() > 0 && size.height() <= minimum_.height()))
        throw std::out_of_range("The maximum pool size must exceed the minimum");
    maximum_ = size;
    // A size over the new limit shrinks with it: 8 by 6 under 5 by 5 becomes 5 by 5 and is
    // announced.
    SetPoolSize(poolSize_);
}

// Each axis is bounded by itself and 0 means no limit: with minimum 3 by 0 and maximum 10 by 8, a
// size of 1 by 20 becomes 3 by 8.
QSize TableSizeDropDownButton::Clamp(const QSize& size) const {
    int w = size.width(), h = size.height();
    if (minimum_.width() > 0)
        w = std::max(w, minimum_.width());
    if (minimum_.height() > 0)
        h = std::max(h, minimum_.height());
    if (maximum_.width() > 0)
        w = std::min(w, maximum_.width());
    if (maximum_.height() > 0)
        h = std::min(h, maximum_.height());
    return {w, h};
}

void TableSizeDropDownButton::SetPoolSize(const QSize& size) {
    const QSize clamped = Clamp(size);
    if (clamped == poolSize_)
        return;
    poolSize_ = clamped;
    emit PoolSizeChanged();
}

PoolPicker* TableSizeDropDownButton::Picker() const {
    auto* dropDown = qobject_cast<PoolPickerDropDown*>(menu<QMenu*>());
    return dropDown ? dropDown->Picker() : nullptr;
}

// The button's setters store values without touching the picker, so a change reaches it when the
// menu next opens.
void TableSizeDropDownButton::PreparePicker() {
    PoolPicker* picker = Picker();
    if (!picker)
        return;
    picker->SetSelection(QSize(0, 0));
    // Limits first: widening the maximum before the minimum keeps them apart.
    picker->SetMaximumPoolSize(QSize(0, 0));
    picker->SetMinimumPoolSize(minimum_);
    picker->SetMaximumPoolSize(maximum_);
    picker->SetCellSize(cellSize_);
    picker->SetCellMargin(cellMargin_);
    picker->SetPoolSize(poolSize_);
}

// ---------------------------------------------------------------- ToolStripRadioGroupButton

namespace {
QVariant ButtonTag(const QAction* a) {
    if (const auto* item = qobject_cast<const ToolStripItem*>(a))
        return item->Tag();
    return a ? a->data() : QVariant();
}

// Converts a to b's type when they differ: the text "2" matches the number 2, while "abc" fails to
// convert and does not match. An invalid value matches just another invalid one.
bool SameValue(const QVariant& a, const QVariant& b) {
    if (a == b)
        return true;
    if (!a.isValid() || !b.isValid())
        return false;
    QVariant c = a;
    return c.convert(b.metaType()) && c == b;
}
}  // namespace

ToolStripRadioGroupButton::ToolStripRadioGroupButton(const QString& text, QObject* parent)
    : ToolStripButton(text, parent) {}

void ToolStripRadioGroupButton::Load() {
    for (const auto& b : Buttons)
        Register(b);
}

void ToolStripRadioGroupButton::Register(QAction* button) {
    if (!button)
        return;
    button->setCheckable(true);
    // Drops an earlier handler, so registering a button twice does not connect it twice.
    disconnect(button, &QAction::toggled, this, nullptr);
    connect(button, &QAction::toggled, this, [this, button](bool on) {
        if (on)
            SetCurrentValue(ButtonTag(button));
    });
    // A button that is checked already emits no toggled signal, so its tag is taken over here.
    if (button->isChecked())
        SetCurrentValue(ButtonTag(button));
}

void ToolStripRadioGroupButton::Unregister(QAction* button) {
    if (button)
        disconnect(button, &QAction::toggled, this, nullptr);
}

void ToolStripRadioGroupButton::SetCurrentValue(const QVariant& value) {
    if (SameValue(value, current_) && value.isValid() == current_.isValid())
        return;
    // Stored before the buttons change: setChecked emits toggled, whose handler calls back in here
    // and stops at the test above, as the value is already current.
    current_ = value;
    emit CurrentValueChanged();
    for (const auto& b : Buttons)
        if (b)
            b->setChecked(SameValue(ButtonTag(b), value));
}

// Follows a property in one direction, from the item to the buttons. An observable object reports
// changes by name; another QObject needs a notify signal, and without one the value is read just
// once. A null source stops the following and keeps the current value.
void ToolStripRadioGroupButton::SetDataItem(QObject* source, const QString& member) {
    if (source == itemSource_ && member == itemMember_)
        return;
    // Only the newest item is followed.
    disconnect(itemConnection_);
    itemSource_ = source;
    itemMember_ = member;
    if (!source)
        return;
    if (auto* observable = qobject_cast<framework::ObservableObject*>(source)) {
        itemConnection_ = connect(observable, &framework::ObservableObject::PropertyChanged, this,
                                  [this](const QString& name) {
                                      if (name.isEmpty() || name == itemMember_)
                                          ReadDataItem();
                                  });
    } else {
        const QMetaObject* mo = source->metaObject();
        const int index = mo->indexOfProperty(member.toUtf8().constData());
        if (index >= 0 && mo->property(index).hasNotifySignal()) {
            // The signal is known at run time only, so both ends are given as meta methods.
            itemConnection_ = connect(source, mo->property(index).notifySignal(), this,
                                      metaObject()->method(metaObject()->indexOfSlot("OnDataItemChanged()")));
        }
    }
    ReadDataItem();
}

// property() gives an invalid value for an unknown name, which unchecks the buttons that have a
// tag.
void ToolStripRadioGroupButton::ReadDataItem() {
    if (itemSource_)
        SetCurrentValue(itemSource_->property(itemMember_.toUtf8().constData()));
}

// ---------------------------------------------------------------- ToolStripCheckBox

ToolStripCheckBox::ToolStripCheckBox(const QString& text, QObject* parent)
    : ToolStripControlHost(new QCheckBox(text), parent) {}

QCheckBox* ToolStripCheckBox::CheckBox() const { return qobject_cast<QCheckBox*>(Control()); }

// ---------------------------------------------------------------- ShadowPopup

ShadowPopup::ShadowPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
      follow_(new QTimer(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(opacity_);
    setAcceptDrops(true);
    CursorGenerator.SetImageSize(QSize(32, 32));
    follow_->setInterval(15);
    connect(follow_, &QTimer::timeout, this, [this] { ShowAtCursor(); });
    resize(100, 40);
}

ShadowPopup::~ShadowPopup() = default;

void ShadowPopup::SetOpacity(double opacity) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    setWindowOpacity(opacity_);
}

void ShadowPopup::SetPopupBackColor(const QColor& color) {
    back_ = color;
    update();
}

void ShadowPopup::SetCursorAlignment(ContentAlignment alignment) {
    alignment_ = alignment;
    UpdateHotSpot();
}

// Picks a column and a row from the alignment's bits. At 100 by 40, value 0x020 gives (49, 19) and
// 0x400 gives (99, 39); the -1 keeps the spot inside the picture.
void ShadowPopup::UpdateHotSpot() {
    const int a = int(alignment_);
    const int w = std::max(0, width() - 1), h = std::max(0, height() - 1);
    const int x = (a & 0x111) ? 0 : (a & 0x222) ? w / 2 : w;
    const int y = (a & 0x7) ? 0 : (a & 0x70) ? h / 2 : h;
    hotSpot_ = QPoint(x, y);
}

void ShadowPopup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateHotSpot();
}

// The picture may come back in another size than asked for, so the popup takes its size;
// paintEvent fills with the back colour while there is none.
void ShadowPopup::RefreshImage() {
    if (!CursorGenerator.Font)
        CursorGenerator.Font = font();
    picture_ = CursorGenerator.Generate(size());
    if (!picture_.isNull())
        resize(picture_.size());
    update();
}

void ShadowPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), back_);
    else
        p.drawImage(0, 0, picture_);
}

void ShadowPopup::ShowAt(const QPoint& screenPoint) {
    // A hidden widget gets its resize event only when shown.
    UpdateHotSpot();
    // Puts the hot spot on the point: (500, 300) with a spot of (49, 19) moves the corner to (451,
    // 281).
    move(screenPoint - hotSpot_);
    if (!isVisible())
        show();
}

void ShadowPopup::ShowAtCursor() { ShowAt(QCursor::pos()); }

void ShadowPopup::ShowAt(QWidget* control, const QPoint& point) {
    ShowAt(control ? control->mapToGlobal(point) : point);
}

ShadowPopup::DragScope::~DragScope() {
    if (popup_)
        popup_->EndDrag();
}

// The caller must hold the returned scope: dropping it stops the timer and hides the popup. The
// popup appears with the first tick, not here.
std::unique_ptr<ShadowPopup::DragScope> ShadowPopup::BeginDrag(QWidget* control) {
    control_ = control;
    RefreshImage();
    // Qt tells nothing while a drag runs; the popup follows the cursor itself.
    follow_->start();
    return std::make_unique<DragScope>(this);
}

void ShadowPopup::EndDrag() {
    follow_->stop();
    hide();
    control_ = nullptr;
}

Qt::DropAction ShadowPopup::DoDragDrop(QWidget* control, QMimeData* data, Qt::DropActions allowed) {
    // exec blocks until the drag is over, so the scope ends the following on return or on an
    // exception.
    auto scope = BeginDrag(control);
    auto* drag = new QDrag(control ? static_cast<QObject*>(control) : this);
    drag->setMimeData(data);
    return drag->exec(allowed);
}

// ---------------------------------------------------------------- VisualCursorDrag

Qt::DropAction VisualCursorDrag::CursorEffect(Qt::DropActions allowed, Qt::DropAction current) {
    // Link, or an effect the source does not allow, falls through to Ignore: with copy alone
    // allowed, a current move gives Ignore.
    for (Qt::DropAction e : {Qt::CopyAction, Qt::MoveAction})
        if (allowed.testFlag(e) && current == e)
            return e;
    return Qt::IgnoreAction;
}

Qt::DropAction VisualCursorDrag::DoDragDrop(VisualCursorProvider& provider, QWidget* control, QMimeData* data,
                                            Qt::DropActions allowed) {
    auto* drag = new QDrag(control);
    drag->setMimeData(data);
    // Each effect's cursor is the provider's picture for it.
    for (Qt::DropAction e : {Qt::CopyAction, Qt::MoveAction, Qt::IgnoreAction}) {
        if (e != Qt::IgnoreAction && !allowed.testFlag(e))
            continue;
        // The effect must be set before the cursor is read, since the picture depends on it.
        // Ignore comes last, so the provider starts the drag in that state.
        provider.SetEffect(e);
        const QCursor cursor = provider.CursorFactory.Cursor;
        drag->setDragCursor(cursor.pixmap(), e);
    }
    // The lambda refers to the provider, so the provider must outlive the drag; exec below blocks
    // until it is over.
    QObject::connect(drag, &QDrag::actionChanged, drag,
                     [&provider, allowed](Qt::DropAction a) { provider.SetEffect(CursorEffect(allowed, a)); });
    return drag->exec(allowed);
}

}  // namespace karvolin::windows::forms
