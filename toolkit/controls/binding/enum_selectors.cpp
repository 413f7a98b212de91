/*
 * Bindable controls for picking enum values, list items and an optional date. The enum controls
 * take their value type from SetValueType or, failing that, from the bound data member at the
 * first show event, and then fill themselves through EnumInfo. Several controls raise a flag
 * around their own updates, so that the Qt signals these cause are not taken for edits by the
 * user. Single values handed in go through BindingUtility::Normalize before they are compared or
 * stored.
 */
#include "toolkit/controls/binding/enum_selectors.h"

#include "foundation/viewmodel/binding.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <stdexcept>

namespace karvolin::windows::forms {

// Learning the property before returning its type lets the callers' IsEnum check recognise a flags
// type. Without a binding or a data property the result is an invalid type, which IsEnum answers
// with false.
QMetaType BoundMemberType(const QObject* control, const char* propertyName) {
    Binding* b = BindingUtility::FindBinding(control, QString::fromLatin1(propertyName));
    if (!b)
        return {};
    const QMetaProperty p = BindingUtility::DataProperty(b);
    EnumInfo::Learn(p);
    return p.isValid() ? p.metaType() : QMetaType();
}

namespace {
// Compares by integer, so a plain int 2 matches an enum value 2. Two empty values are equal; an
// empty one never equals 0.
bool sameEnumValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || EnumInfo::ToInt(a) == EnumInfo::ToInt(b);
}
}  // namespace

// ---------------------------------------------------------------- EnumRadioSelector

EnumRadioSelector::EnumRadioSelector(QWidget* parent) : QWidget(parent), placeholder_(new QLabel(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    placeholder_->setText(tr("(no value type)"));
    placeholder_->adjustSize();
    placeholder_->move(contentsMargins().left(), contentsMargins().top());
}

void EnumRadioSelector::SetValueType(QMetaType type) {
    if (type.isValid() && !EnumInfo::IsEnum(type))
        throw std::invalid_argument("The value type must be an enum type");
    // Setting the same type again keeps the buttons and the selection.
    if (type == valueType_ && !Buttons().isEmpty())
        return;
    valueType_ = type;
    if (!type.isValid()) {
        qDeleteAll(Buttons());
        placeholder_->show();
        selected_ = QVariant();
        emit SelectedItemChanged();
        return;
    }
    Rebuild();
}

void EnumRadioSelector::SetShowDescriptions(bool v) {
    if (showDescriptions_ == v)
        return;
    showDescriptions_ = v;
    if (valueType_.isValid())
        Rebuild();
}

void EnumRadioSelector::SetHideObsolete(bool v) {
    if (hideObsolete_ == v)
        return;
    hideObsolete_ = v;
    if (valueType_.isValid())
        Rebuild();
}

void EnumRadioSelector::SetOrientation(Qt::Orientation o) {
    orientation_ = o;
    LayOut();
}

QList<QRadioButton*> EnumRadioSelector::Buttons() const {
    return findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Starts over from the current type and options, so changing either display option also moves the
// selection back to the first value. Deleting the old buttons takes them out of the child list at
// once, and Buttons() then finds just the new ones.
void EnumRadioSelector::Rebuild() {
    qDeleteAll(Buttons());
    placeholder_->hide();
    framework::EnumFormatter formatter;
    const QList<EnumValueInfo> values = EnumInfo::Values(valueType_);
    for (const EnumValueInfo& v : values) {
        if (hideObsolete_ && v.Obsolete)
            continue;
        const QVariant value = EnumInfo::Make(valueType_, v.Value);
        auto* b = new QRadioButton(this);
        b->setAutoExclusive(false);  // the selector checks and unchecks itself
        b->setText(showDescriptions_ ? v.Description : formatter.Format(value));
        b->setProperty("Tag", value);
        // A selector named "prio" names the button for Low "prio_radio_Low".
        b->setObjectName(QStringLiteral("%1_radio_%2").arg(objectName(), v.Name));
        b->adjustSize();
        // Without auto-exclusion a click on the checked button would uncheck it; Select sets every
        // check mark again and so puts it back.
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            Select(b->property("Tag"), true);
        });
        b->show();
    }
    LayOut();
    // Emptied first so that the selection below counts as a change and is announced. An enum
    // without values leaves it empty.
    selected_ = QVariant();
    // The first value, even one no button shows.
    if (!values.isEmpty())
        Select(EnumInfo::Make(valueType_, values.first().Value), false);
}

// Places the buttons by hand, one after another along the orientation. With a top margin of 9 and
// two buttons 20 high without margins of their own, the vertical positions are 9 and 29.
void EnumRadioSelector::LayOut() {
    const QMargins m = contentsMargins();
    int pos = orientation_ == Qt::Horizontal ? m.left() : m.top();
    for (QRadioButton* b : Buttons()) {
        const QMargins bm = b->contentsMargins();
        if (orientation_ == Qt::Horizontal) {
            b->move(pos, m.top());
            pos += b->width() + bm.left() + bm.right();
        } else {
            b->move(m.left(), pos);
            pos += b->height() + bm.top() + bm.bottom();
        }
    }
    setMinimumSize(sizeHint());
    updateGeometry();
}

QSize EnumRadioSelector::sizeHint() const {
    // A null rectangle has right() and bottom() of -1, so with nothing to show the hint shrinks to
    // the right and bottom margins.
    QRect r = placeholder_->isVisible() ? placeholder_->geometry() : QRect();
    for (QRadioButton* b : Buttons())
        r |= b->geometry();
    const QMargins m = contentsMargins();
    // QRect::bottom() is the last row inside, hence the 1: a last button at 29 and 20 high ends at
    // 48, which with a bottom margin of 9 gives a height of 58. The left and top margins are
    // already in the button positions.
    return QSize(r.right() + 1 + m.right(), r.bottom() + 1 + m.bottom());
}

void EnumRadioSelector::SetSelectedItem(const QVariant& value) {
    Select(BindingUtility::Normalize(value), false);
}

// The single place where the selection changes, for clicks, property writes and rebuilds alike. It
// does nothing without a value type, or when called again while the buttons are being checked.
void EnumRadioSelector::Select(const QVariant& value, bool fromClick) {
    if (!valueType_.isValid() || updating_)
        return;
    QVariant v = value;
    // A foreign type is converted, so an int 2 is stored as the enum value 2 and SelectedItem
    // yields the value type.
    if (v.isValid() && v.metaType() != valueType_)
        v = EnumInfo::Make(valueType_, EnumInfo::ToInt(v));
    // Must be worked out before selected_ is overwritten.
    const bool changed = !sameEnumValue(v, selected_);
    selected_ = v;
    updating_ = true;
    // An empty value, or one whose button is hidden as obsolete, leaves all buttons unchecked.
    for (QRadioButton* b : Buttons())
        b->setChecked(v.isValid() && sameEnumValue(b->property("Tag"), v));
    // Lowered before the signal, so that a handler may select another value.
    updating_ = false;
    if (changed || fromClick)
        emit SelectedItemChanged();
}

// Looks for a bound type at the first show only, and a type set by hand takes precedence.
void EnumRadioSelector::showEvent(QShowEvent* e) {
    if (!created_) {
        created_ = true;
        const QMetaType bound = BoundMemberType(this, "SelectedItem");
        if (bound.isValid() && !valueType_.isValid() && EnumInfo::IsEnum(bound)) {
            {
                // The buttons' default selection must not overwrite the member.
                const QSignalBlocker quiet(this);
                SetValueType(bound);
            }
            // The signals were blocked, so the default selection is replaced here by what the
            // member holds.
            if (Binding* b = BindingUtility::FindBinding(this, QStringLiteral("SelectedItem")))
                b->ReadValue();
        }
    }
    QWidget::showEvent(e);
}

// ---------------------------------------------------------------- EnumCheckedListBox

EnumCheckedListBox::EnumCheckedListBox(QWidget* parent)
    : QListWidget(parent), formatter_(std::make_unique<framework::EnumFormatter>()) {
    connect(this, &QListWidget::itemChanged, this, &EnumCheckedListBox::OnItemChanged);
}

void EnumCheckedListBox::SetValueType(QMetaType type) {
    valueType_ = type;
    // Filling the items raises itemChanged too, which must not reach the value.
    settingMarks_ = true;
    clear();
    for (const EnumValueInfo& v : EnumInfo::Values(type)) {
        const QVariant value = EnumInfo::Make(type, v.Value);
        auto* item = new QListWidgetItem(formatter_->Support(value) ? formatter_->Format(value) : v.Name, this);
        item->setData(Qt::UserRole, v.Value);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    settingMarks_ = false;
    // The value itself is untouched by a new type; only its marks are drawn on the new items.
    SetMarks();
}

void EnumCheckedListBox::SetValue(const QVariant& value) {
    QVariant v = BindingUtility::Normalize(value);
    // An equal value still redraws the marks, because a click has already changed one. At value 0,
    // unchecking the zero item gives 0 again, and this puts its mark back.
    if (sameEnumValue(v, value_) && v.isValid() == value_.isValid()) {
        SetMarks();
        return;
    }
    if (v.isValid() && valueType_.isValid() && v.metaType() != valueType_)
        v = EnumInfo::Make(valueType_, EnumInfo::ToInt(v));
    value_ = v;
    // The marks follow the signal, so they show value_ as the handlers left it, even if one of
    // them set it again.
    emit ValueChanged();
    SetMarks();
}

void EnumCheckedListBox::SetMarks() {
    // Setting the marks is showing the value, not editing it: the item
    // changes it causes must not write anything back (a composite flag
    // unchecked here would otherwise take its parts out of the value).
    settingMarks_ = true;
    const int bits = value_.isValid() ? EnumInfo::ToInt(value_) : 0;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        const int flag = it->data(Qt::UserRole).toInt();
        // With bits 3, the items 1, 2 and a composite 3 are checked. With bits 1 the composite is
        // not, since 1 & 3 is 1 and not 3. An empty value counts as 0 here and checks the zero
        // item.
        const bool on = flag == 0 ? bits == 0 : (bits & flag) == flag;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    settingMarks_ = false;
}

void EnumCheckedListBox::OnItemChanged(QListWidgetItem* item) {
    if (settingMarks_ || !item)
        return;
    const int flag = item->data(Qt::UserRole).toInt();
    const int bits = value_.isValid() ? EnumInfo::ToInt(value_) : 0;
    // From value 3, checking 4 gives 7 and unchecking 1 gives 2. Unchecking a composite removes
    // all its bits, and checking the zero item changes nothing, so SetValue clears that mark
    // again.
    const int next = item->checkState() == Qt::Checked ? bits | flag : bits & ~flag;
    SetValue(EnumInfo::Make(valueType_, next));
}

// No signals need blocking here, as filling the items neither changes the value nor raises
// ValueChanged.
void EnumCheckedListBox::showEvent(QShowEvent* e) {
    if (!created_) {
        created_ = true;
        const QMetaType bound = BoundMemberType(this, "Value");
        if (!valueType_.isValid() && EnumInfo::IsEnum(bound))
            SetValueType(bound);
    }
    QListWidget::showEvent(e);
}

// ---------------------------------------------------------------- WritingComboBox

WritingComboBox::WritingComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &WritingComboBox::OnIndexChanged);
}

// Refills the list and tries to keep the selection, by value and not by index.
void WritingComboBox::SetDataSource(const QVariantList& values) {
    const QVariant keep = SelectedItem();
    // Clearing, adding the first item and setting the index can each raise currentIndexChanged;
    // the flag keeps these passing states from being announced or written.
    replacing_ = true;
    values_ = values;
    clear();
    for (int i = 0; i < values_.size(); ++i)
        addItem(ItemText(values_[i], i));
    int again = -1;
    for (int i = 0; keep.isValid() && i < values_.size(); ++i)
        if (values_[i] == keep)
            again = i;
    // If the old value sits at index 2 of the new list, 2 is chosen; if it is gone, the first
    // item; in an empty list, none. Among equal values the last one wins.
    setCurrentIndex(again >= 0 ? again : values_.isEmpty() ? -1 : 0);
    replacing_ = false;
    // A bound selection shows the member again; refilling never writes it.
    if (Binding* b = BindingUtility::FindBinding(this, QStringLiteral("SelectedItem")))
        b->ReadValue();
    else if (!(SelectedItem() == keep))
        emit SelectedItemChanged();
}

QString WritingComboBox::ItemText(const QVariant& value, int) const { return framework::ItemFormatter::Format(value); }

// Changes the texts only; values and selection stay.
void WritingComboBox::RefreshTexts() {
    for (int i = 0; i < values_.size() && i < count(); ++i)
        setItemText(i, ItemText(values_[i], i));
}

QVariant WritingComboBox::SelectedItem() const {
    const int i = currentIndex();
    // An index with no entry in values_ yields an empty selection.
    return i >= 0 && i < values_.size() ? values_[i] : QVariant();
}

void WritingComboBox::SetSelectedItem(const QVariant& value) {
    const QVariant v = BindingUtility::Normalize(value);
    // Takes the first value that is equal or, for a list value flagged as an enumeration, has the
    // same integer, so an int from the data can find its enum item.
    for (int i = 0; i < values_.size(); ++i)
        if (values_[i] == v || (v.isValid() && sameEnumValue(values_[i], v) &&
                                values_[i].metaType().flags().testFlag(QMetaType::IsEnumeration))) {
            setCurrentIndex(i);
            return;
        }
    setCurrentIndex(-1);
}

// Runs for index changes made by code as well as by the user. Listeners hear the signal before the
// member is written. A binding held by a BindingListScope has update mode Never and so is not
// written here but by the scope's Save.
void WritingComboBox::OnIndexChanged() {
    if (replacing_)
        return;
    emit SelectedItemChanged();
    Binding* b = BindingUtility::FindBinding(this, QStringLiteral("SelectedItem"));
    if (b && b->UpdateMode() == DataSourceUpdateMode::OnPropertyChanged)
        b->WriteValue();
}

// ---------------------------------------------------------------- EnumComboBox

EnumComboBox::EnumComboBox(QWidget* parent)
    : WritingComboBox(parent), formatter_(std::make_unique<framework::EnumFormatter>()) {}

void EnumComboBox::SetValueType(QMetaType type) {
    valueType_ = type;
    QVariantList values;
    QList<EnumValueInfo> infos = EnumInfo::Values(type);
    // Stable, so keys that share a value stay in declaration order.
    if (sortValues_)
        std::stable_sort(infos.begin(), infos.end(),
                         [](const EnumValueInfo& a, const EnumValueInfo& b) { return a.Value < b.Value; });
    for (const EnumValueInfo& v : infos)
        values << EnumInfo::Make(type, v.Value);
    SetDataSource(values);
}

// Refilling lets SetDataSource find the old selection again at its new position.
void EnumComboBox::SetSortValues(bool v) {
    sortValues_ = v;
    if (valueType_.isValid())
        SetValueType(valueType_);
}

QString EnumComboBox::ItemText(const QVariant& value, int index) const {
    if (formatter_ && formatter_->Support(value))
        return formatter_->Format(value);
    // The index is the position after sorting, so these texts must follow the sorted order when
    // SortValues is on.
    if (index >= 0 && index < items_.size())
        return items_[index];
    return WritingComboBox::ItemText(value, index);
}

// No separate read of the member is needed, since SetDataSource does that for a bound selection.
void EnumComboBox::showEvent(QShowEvent* e) {
    if (!created_) {
        created_ = true;
        const QMetaType bound = BoundMemberType(this, "SelectedItem");
        if (!valueType_.isValid() && EnumInfo::IsEnum(bound))
            SetValueType(bound);
    }
    WritingComboBox::showEvent(e);
}

// ---------------------------------------------------------------- NullableDateTimePicker

NullableDateTimePicker::NullableDateTimePicker(QWidget* parent)
    : QWidget(parent), check_(new QCheckBox(this)), edit_(new QDateTimeEdit(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(check_);
    row->addWidget(edit_, 1);
    edit_->setCalendarPopup(true);
    edit_->setDateTime(QDateTime::currentDateTime());
    edit_->setEnabled(false);
    setFocusProxy(edit_);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        edit_->setEnabled(on);
        if (!setting_)
            emit ValueChanged();
    });
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Changing the date while unchecked leaves the value empty, so there is nothing to
        // announce.
        if (!setting_ && check_->isChecked())
            emit ValueChanged();
    });
}

QVariant NullableDateTimePicker::NullableValue() const {
    return check_->isChecked() ? QVariant(edit_->dateTime()) : QVariant();
}

// Setting a date on an empty picker changes both the editor and the check box. The flag silences
// both handlers, and the comparison at the end raises ValueChanged at most once.
void NullableDateTimePicker::SetNullableValue(const QVariant& value) {
    const QVariant v = BindingUtility::Normalize(value);
    const QVariant before = NullableValue();
    setting_ = true;
    if (!v.isValid()) {
        // The editor keeps its date, so checking the box again brings it back.
        check_->setChecked(false);
    } else {
        edit_->setDateTime(v.toDateTime());
        check_->setChecked(true);
    }
    setting_ = false;
    // Compares what the control now yields and not the value passed in, as the editor has a date
    // range of its own.
    if (NullableValue() != before)
        emit ValueChanged();
}

}  // namespace karvolin::windows::forms

namespace karvolin::windows::forms {

SelectableCheckedListBox::SelectableCheckedListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemSelectionChanged, this, &SelectableCheckedListBox::Raise);
}

void SelectableCheckedListBox::SetItems(const QVariantList& values) {
    clear();
    for (const QVariant& v : values) {
        auto* it = new QListWidgetItem(framework::ItemFormatter::Format(v), this);
        it->setData(Qt::UserRole, v);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // Raised by hand, so that listeners hear of the new items even where Qt reports no selection
    // change.
    Raise();
}

// Prefers the current item, but that one can have the focus without being selected; then any
// selected item stands in, or an empty value if there is none.
QVariant SelectableCheckedListBox::SelectedItem() const {
    QListWidgetItem* it = currentItem();
    if (it && it->isSelected())
        return it->data(Qt::UserRole);
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QVariant() : selected.first()->data(Qt::UserRole);
}

void SelectableCheckedListBox::SetSelectedItem(const QVariant& value) {
    const QVariant v = BindingUtility::Normalize(value);
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole) == v) {
            // Drops any other selection, so exactly the first equal item remains.
            setCurrentItem(item(i), QItemSelectionModel::ClearAndSelect);
            return;
        }
    clearSelection();
}

// Walks the rows, so the result is in list order whatever order the items were selected in.
QVariantList SelectableCheckedListBox::SelectedObjectsView() const {
    QVariantList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->data(Qt::UserRole);
    return out;
}

void SelectableCheckedListBox::SetSelectedObjectsView(const QVariantList& values) {
    // The order counts as well: with rows a and b selected, {a, b} is accepted and {b, a} throws.
    if (values.isEmpty() || values == SelectedObjectsView())
        return;
    throw std::logic_error("the selected items cannot be replaced by another list");
}

QVariant SelectableCheckedListBox::SelectedSingleObject() const {
    const QVariantList selected = SelectedObjectsView();
    // Two or more selected items give an empty value, just like none.
    return selected.size() == 1 ? selected.first() : QVariant();
}

// Selects item by item, so the four signals can be raised once per item.
void SelectableCheckedListBox::SelectAll() {
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(true);
}

// All four are sent on each call, whether or not the property behind each has changed.
void SelectableCheckedListBox::Raise() {
    emit SelectedItemChanged();
    emit SelectedObjectChanged();
    emit SelectedSingleObjectChanged();
    emit SelectedObjectsViewChanged();
}

}  // namespace karvolin::windows::forms
