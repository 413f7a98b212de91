#include "toolkit/controls/lists/list_boxes.h"

#include "foundation/framework/helpers.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"
#include "toolkit/controls/binding/enum_info.h"
#include "toolkit/controls/binding/enum_selectors.h"
#include "toolkit/controls/dragdrop/data_object.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <stdexcept>

namespace karvolin::windows::forms {

// The list box's own values.
class ListBoxItems : public QAbstractListModel {
public:
    explicit ListBoxItems(NotifyingListBox* box) : QAbstractListModel(box), box_(box) {}
    QVariantList values;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(values.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.row() < 0 || index.row() >= values.size())
            return {};
        if (role == Qt::UserRole)
            return values[index.row()];
        if (role == Qt::DisplayRole)
            return box_->ItemText(index.row());
        return {};
    }
    void Set(const QVariantList& v) {
        beginResetModel();
        values = v;
        endResetModel();
    }
    void Append(const QVariant& v) {
        const int row = static_cast<int>(values.size());
        beginInsertRows({}, row, row);
        values << v;
        endInsertRows();
    }
    void Touch(int row, const QVariant& v) {
        values[row] = v;
        emit dataChanged(index(row), index(row));
    }

private:
    NotifyingListBox* box_;
};

namespace {
// Shows the list box's own item text whatever the model says.
class TextDelegate : public QStyledItemDelegate {
public:
    explicit TextDelegate(NotifyingListBox* box) : QStyledItemDelegate(box), box_(box) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = box_->ItemText(index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (box_->ItemHeight() > 0)
            s.setHeight(box_->ItemHeight());
        return s;
    }

private:
    NotifyingListBox* box_;
};
}  // namespace

// ---------------------------------------------------------------- NotifyingListBox

NotifyingListBox::NotifyingListBox(QWidget* parent) : QListView(parent), own_(new ListBoxItems(this)) {
    setItemDelegate(new TextDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    QListView::setModel(own_);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NotifyingListBox::OnSelectionChanged);
}

NotifyingListBox::~NotifyingListBox() {
    for (const auto& c : currencyConnections_)
        disconnect(c);
}

void NotifyingListBox::SetItems(const QVariantList& items) {
    if (model() != own_) {
        for (const auto& c : currencyConnections_)
            disconnect(c);
        currencyConnections_.clear();
        currency_ = nullptr;
        dataSource_ = nullptr;
        QItemSelectionModel* old = selectionModel();
        QListView::setModel(own_);
        delete old;
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &NotifyingListBox::OnSelectionChanged);
    }
    own_->Set(items);
    RaiseSelectionChanged();
}

void NotifyingListBox::AddItem(const QVariant& item) {
    if (model() != own_)
        SetItems({});
    own_->Append(item);
}

QVariantList NotifyingListBox::Items() const {
    QVariantList out;
    for (int row = 0, n = Count(); row < n; ++row)
        out << ItemAt(row);
    return out;
}

bool NotifyingListBox::SetDataSource(QObject* source, const QString& dataMember) {
    if (!source) {
        SetItems({});
        return true;
    }
    CurrencyManager* manager = nullptr;
    if (auto* bs = qobject_cast<BindingSource*>(source); bs && dataMember.isEmpty())
        manager = bs->IsList() ? bs->Currency() : nullptr;
    else
        manager = BindingContext::For(window())->Manager(source, dataMember);
    if (!manager || !manager->List()) {
        framework::TraceLog::Write(QStringLiteral("list box: {0} offers no list"),
                                   {QString::fromLatin1(source->metaObject()->className())});
        return false;
    }
    for (const auto& c : currencyConnections_)
        disconnect(c);
    currencyConnections_.clear();
    dataSource_ = source;
    currency_ = manager;
    FollowCurrency();
    RaiseSelectionChanged();
    return true;
}

void NotifyingListBox::FollowCurrency() {
    QAbstractItemModel* list = currency_->List();
    if (model() != list) {
        QItemSelectionModel* old = selectionModel();
        QListView::setModel(list);
        if (old && old->model() != own_)
            delete old;
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &NotifyingListBox::OnSelectionChanged);
    }
    auto showPosition = [this] {
        if (syncing_ || !currency_)
            return;
        syncing_ = true;
        SetSelectedIndex(currency_->Position());
        syncing_ = false;
    };
    currencyConnections_ << connect(currency_, &CurrencyManager::PositionChanged, this, showPosition);
    currencyConnections_ << connect(currency_, &CurrencyManager::ListChanged, this, [this, showPosition] {
        if (currency_ && model() != currency_->List() && currency_->List())
            FollowCurrency();
        showPosition();
    });
    showPosition();
}

void NotifyingListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    doItemsLayout();
}

void NotifyingListBox::SetDisplayMember(const QString& name) {
    displayMember_ = name;
    viewport()->update();
}

void NotifyingListBox::SetFormatter(std::function<QString(const QVariant&)> f) {
    formatter_ = std::move(f);
    viewport()->update();
}

int NotifyingListBox::Count() const { return model() ? model()->rowCount() : 0; }

QVariant NotifyingListBox::ItemAt(int row) const {
    if (row < 0 || row >= Count())
        return {};
    if (model() == own_)
        return own_->values[row];
    if (IsListSource(model()))
        return QVariant::fromValue(ListItemAt(model(), row));
    return model()->data(model()->index(row, 0), Qt::DisplayRole);
}

int NotifyingListBox::IndexOf(const QVariant& item) const {
    for (int row = 0, n = Count(); row < n; ++row)
        if (ItemAt(row) == item)
            return row;
    return -1;
}

QString NotifyingListBox::ItemText(int row) const {
    const QVariant item = ItemAt(row);
    if (!displayMember_.isEmpty())
        if (QObject* o = item.value<QObject*>())
            return framework::GetPropertyByName(o, displayMember_).toString();
    if (model() != own_ && !IsListSource(model()))
        return item.toString();
    if (formatter_)
        return formatter_(item);
    if (QObject* o = item.value<QObject*>(); o && model() != own_)
        return model()->data(model()->index(row, 0), Qt::DisplayRole).toString();
    return framework::ItemFormatter::Format(item);
}

int NotifyingListBox::SelectedIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), {}))
        return current.row();
    return rows.first().row();
}

void NotifyingListBox::SetSelectedIndex(int row) {
    if (row < 0 || row >= Count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QVariant NotifyingListBox::SelectedItem() const { return ItemAt(SelectedIndex()); }

void NotifyingListBox::SetSelectedItem(const QVariant& item) {
    SetSelectedIndex(IndexOf(BindingUtility::Normalize(item)));
}

QVariantList NotifyingListBox::SelectedObjectsView() const {
    QVariantList out;
    for (int row = 0, n = Count(); row < n; ++row)
        if (selectionModel()->isRowSelected(row, {}))
            out << ItemAt(row);
    return out;
}

void NotifyingListBox::SetSelectedObjectsView(const QVariantList& items) {
    if (items.isEmpty() || items == SelectedObjectsView())
        return;
    throw std::logic_error("the selected items cannot be replaced by another list");
}

QVariant NotifyingListBox::SelectedSingleObject() const {
    const QVariantList selected = SelectedObjectsView();
    return selected.size() == 1 ? selected.first() : QVariant();
}

void NotifyingListBox::SelectAll() {
    if (selectionMode() == QAbstractItemView::SingleSelection || selectionMode() == QAbstractItemView::NoSelection)
        return;
    for (int row = 0, n = Count(); row < n; ++row)
        selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select);
}

void NotifyingListBox::RefreshItem(const QVariant& item) {
    const int row = IndexOf(item);
    if (row < 0)
        return;
    // Every selected row comes back, not only the current one.
    const QModelIndexList selected = selectionModel()->selectedRows();
    const QModelIndex current = currentIndex();
    refreshing_ = true;
    {
        const QSignalBlocker quiet(selectionModel());
        selectionModel()->clearSelection();
        if (model() == own_)
            own_->Touch(row, item);
        for (const QModelIndex& index : selected)
            selectionModel()->select(index, QItemSelectionModel::Select);
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    refreshing_ = false;
    viewport()->update();
}

void NotifyingListBox::OnSelectionChanged() {
    if (refreshing_)
        return;
    if (currency_ && !syncing_) {
        const int row = SelectedIndex();
        if (row >= 0) {
            syncing_ = true;
            currency_->SetPosition(row);
            syncing_ = false;
        }
    }
    RaiseSelectionChanged();
}

void NotifyingListBox::RaiseSelectionChanged() {
    emit SelectedItemChanged();
    emit SelectedObjectChanged();
    emit SelectedSingleObjectChanged();
    emit SelectedObjectsViewChanged();
}

// ---------------------------------------------------------------- OwnerDrawnListBox

RadioItemDelegate::RadioItemDelegate(NotifyingListBox* box) : QStyledItemDelegate(box), box_(box) {}

QSize RadioItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    auto* owner = qobject_cast<OwnerDrawnListBox*>(box_);
    return QSize(option.rect.width(), owner ? owner->FontItemHeight() : option.fontMetrics.height());
}

void RadioItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    auto* owner = qobject_cast<OwnerDrawnListBox*>(box_);
    const QColor back = owner ? owner->BackColor() : option.palette.color(QPalette::Base);
    QRect r = option.rect;
    // The last row reaches down to the bottom of the list.
    if (index.row() == box_->Count() - 1)
        r.setBottom(std::max(r.bottom(), box_->viewport()->rect().bottom()));
    p->fillRect(r, back);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    QStyle* style = box_->style();
    QStyleOptionButton radio;
    radio.initFrom(box_);
    const int w = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &radio, box_);
    const int h = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &radio, box_);
    radio.rect = QRect(option.rect.left(), option.rect.top() + (option.rect.height() - h) / 2, w, h);
    radio.state = (selected ? QStyle::State_On : QStyle::State_Off) |
                  (enabled ? QStyle::State_Enabled : QStyle::State_None);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, p, box_);

    const QColor text = enabled ? option.palette.color(QPalette::Text)
                                : option.palette.color(QPalette::Disabled, QPalette::Text);
    p->setPen(text);
    p->setFont(option.font);
    const QRect textRect(option.rect.left() + w + 2, option.rect.top(), option.rect.width() - w - 2,
                         option.rect.height());
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, box_->ItemText(index.row()));

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(box_);
        focus.rect = option.rect;
        focus.backgroundColor = back;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, box_);
    }
}

OwnerDrawnListBox::OwnerDrawnListBox(QWidget* parent) : NotifyingListBox(parent) {
    setItemDelegate(new RadioItemDelegate(this));
    QListView::setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->setAutoFillBackground(true);
    SetBackColor(palette().color(QPalette::Base));
}

void OwnerDrawnListBox::SetDrawMode(DrawMode mode) {
    if (mode != DrawMode::OwnerDrawFixed)
        throw std::invalid_argument("the draw mode cannot be changed");
}

void OwnerDrawnListBox::SetSelectionMode(QAbstractItemView::SelectionMode mode) {
    if (mode != QAbstractItemView::SingleSelection)
        throw std::invalid_argument("only single selection is supported here");
}

int OwnerDrawnListBox::FontItemHeight() const { return fontMetrics().height(); }

QColor OwnerDrawnListBox::BackColor() const { return viewport()->palette().color(QPalette::Base); }

void OwnerDrawnListBox::SetBackColor(const QColor& c) {
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Window, c);
    viewport()->setPalette(pal);
    viewport()->update();
}

void OwnerDrawnListBox::SetUseParentBackColor(bool v) {
    useParentBackColor_ = v;
    TakeParentBackColor();
}

void OwnerDrawnListBox::TakeParentBackColor() {
    if (watchedParent_)
        watchedParent_->removeEventFilter(this);
    watchedParent_ = useParentBackColor_ ? parentWidget() : nullptr;
    if (!watchedParent_)
        return;
    watchedParent_->installEventFilter(this);
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        const QColor c = w->palette().color(w->backgroundRole());
        if (c.alpha() != 0) {
            SetBackColor(c);
            return;
        }
    }
}

void OwnerDrawnListBox::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ParentChange && useParentBackColor_)
        TakeParentBackColor();
    if (e->type() == QEvent::FontChange)
        doItemsLayout();
    NotifyingListBox::changeEvent(e);
}

bool OwnerDrawnListBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watchedParent_ && e->type() == QEvent::PaletteChange)
        TakeParentBackColor();
    return NotifyingListBox::eventFilter(watched, e);
}

// ---------------------------------------------------------------- EnumListBox

EnumListBox::EnumListBox(QWidget* parent) : OwnerDrawnListBox(parent) {}

void EnumListBox::SetEnumType(QMetaType type) {
    if (type == enumType_)
        return;
    enumType_ = type;
    QVariantList values;
    for (const EnumValueInfo& v : EnumInfo::Values(type))
        values << EnumInfo::Make(type, v.Value);
    SetItems(values);
}

void EnumListBox::showEvent(QShowEvent* e) {
    if (!created_) {
        created_ = true;
        const QMetaType bound = BoundMemberType(this, "SelectedItem");
        if (EnumInfo::IsEnum(bound)) {
            {
                // Refilling must not write an empty selection to the member.
                const QSignalBlocker quiet(this);
                SetEnumType(bound);
            }
            if (Binding* b = BindingUtility::FindBinding(this, QStringLiteral("SelectedItem")))
                b->ReadValue();
        }
    }
    OwnerDrawnListBox::showEvent(e);
}

// ---------------------------------------------------------------- DragSourceListBox

DragSourceListBox::DragSourceListBox(QWidget* parent) : NotifyingListBox(parent) {}

void DragSourceListBox::mousePressEvent(QMouseEvent* e) {
    NotifyingListBox::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        downPoint_ = e->position().toPoint();
        armed_ = true;
    }
}

void DragSourceListBox::mouseMoveEvent(QMouseEvent* e) {
    if (!armed_ || !(e->buttons() & Qt::LeftButton) || SelectedIndex() < 0) {
        NotifyingListBox::mouseMoveEvent(e);
        return;
    }
    const QPoint d = e->position().toPoint() - downPoint_;
    const int limit = QApplication::startDragDistance();
    if (std::abs(d.x()) <= limit && std::abs(d.y()) <= limit)
        return;
    armed_ = false;
    auto* data = new DataObject;
    const QVariant item = SelectedItem();
    data->SetTypedData(QString::fromLatin1(item.metaType().name()), item);
    data->setText(ItemText(SelectedIndex()));
    emit DragStarting(data);
    lastAction_ = RunDrag(data);
}

Qt::DropAction DragSourceListBox::RunDrag(QMimeData* data) {
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void DragSourceListBox::mouseReleaseEvent(QMouseEvent* e) {
    armed_ = false;
    NotifyingListBox::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- ListItemsView

ListItemsView::ListItemsView(QWidget* parent) : DragSourceListBox(parent) {
    connect(this, &NotifyingListBox::SelectedItemChanged, this, &ListItemsView::CurrentItemChanged);
    SetItemHeight(12);
}

void ListItemsView::SetContent(QObject* content) {
    if (content == DataSource())
        return;
    // Something that is no list shows as an empty list.
    if (!SetDataSource(content))
        SetDataSource(nullptr);
}

}  // namespace karvolin::windows::forms
