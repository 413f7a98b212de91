#pragma once
// Controls whose value is meant to be bound: a radio button per enum value,
// a checked list that edits a flags value, combo boxes that write their
// selection at once, and a date picker that can hold no date.
#include "foundation/framework/helpers.h"
#include "toolkit/controls/binding/enum_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QMetaType>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace karvolin::windows {
class Binding;
}

namespace karvolin::windows::forms {

// The meta type of the data member a control's property is bound to.
QMetaType BoundMemberType(const QObject* control, const char* propertyName);

class EnumRadioSelector : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit EnumRadioSelector(QWidget* parent = nullptr);

    QMetaType ValueType() const { return valueType_; }
    // Not an enum type: std::invalid_argument. No type: no buttons.
    void SetValueType(QMetaType type);
    bool ShowDescriptions() const { return showDescriptions_; }
    void SetShowDescriptions(bool v);
    bool HideObsolete() const { return hideObsolete_; }
    void SetHideObsolete(bool v);
    Qt::Orientation Orientation() const { return orientation_; }
    void SetOrientation(Qt::Orientation o);

    QVariant SelectedItem() const { return selected_; }
    void SetSelectedItem(const QVariant& value);
    QList<QRadioButton*> Buttons() const;

    QSize sizeHint() const override;

signals:
    void SelectedItemChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Rebuild();
    void LayOut();
    void Select(const QVariant& value, bool fromClick);

    QLabel* placeholder_;
    bool showDescriptions_ = false;
    bool hideObsolete_ = false;
    Qt::Orientation orientation_ = Qt::Vertical;
    QMetaType valueType_;
    bool updating_ = false;
    QVariant selected_;
    bool created_ = false;
};

// Edits a flags value: an item per enum value, checked when the value holds
// its flag (a zero flag only when the value is zero).
class EnumCheckedListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE SetValue NOTIFY ValueChanged)
public:
    explicit EnumCheckedListBox(QWidget* parent = nullptr);

    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    QMetaType ValueType() const { return valueType_; }
    void SetValueType(QMetaType type);
    framework::EnumFormatter& Formatter() { return *formatter_; }

signals:
    void ValueChanged();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void OnItemChanged(QListWidgetItem* item);
    void SetMarks();

    QVariant value_;
    QMetaType valueType_;
    std::unique_ptr<framework::EnumFormatter> formatter_;
    bool settingMarks_ = false;
    bool created_ = false;
};

// A combo box over a list of values whose selection, bound with update mode
// OnPropertyChanged, is written the moment the user picks (never while its
// data source is being replaced).
class WritingComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit WritingComboBox(QWidget* parent = nullptr);

    QVariantList DataSource() const { return values_; }
    void SetDataSource(const QVariantList& values);
    QVariant SelectedItem() const;
    void SetSelectedItem(const QVariant& value);

signals:
    void SelectedItemChanged();

protected:
    virtual QString ItemText(const QVariant& value, int index) const;
    void RefreshTexts();

private:
    void OnIndexChanged();
    QVariantList values_;
    bool replacing_ = false;
};

class EnumComboBox : public WritingComboBox {
    Q_OBJECT
public:
    explicit EnumComboBox(QWidget* parent = nullptr);
    QMetaType ValueType() const { return valueType_; }
    void SetValueType(QMetaType type);
    bool SortValues() const { return sortValues_; }
    void SetSortValues(bool v);
    // Texts by data-source index, used where the formatter does not know a value.
    QStringList& Items() { return items_; }
    framework::EnumFormatter& Formatter() { return *formatter_; }

protected:
    QString ItemText(const QVariant& value, int index) const override;
    void showEvent(QShowEvent* e) override;

private:
    QMetaType valueType_;
    bool sortValues_ = false;
    QStringList items_;
    std::unique_ptr<framework::EnumFormatter> formatter_;
    bool created_ = false;
};

// A date and time that can be empty: the check box says whether there is one.
class NullableDateTimePicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant NullableValue READ NullableValue WRITE SetNullableValue NOTIFY ValueChanged)
public:
    explicit NullableDateTimePicker(QWidget* parent = nullptr);
    // Empty while unchecked, otherwise a QDateTime.
    QVariant NullableValue() const;
    void SetNullableValue(const QVariant& value);
    QCheckBox* CheckBox() const { return check_; }
    QDateTimeEdit* Editor() const { return edit_; }

signals:
    void ValueChanged();

private:
    QCheckBox* check_;
    QDateTimeEdit* edit_;
    bool setting_ = false;
};

}  // namespace karvolin::windows::forms

namespace karvolin::windows::forms {

// A checked list whose selection (not its check marks) is bindable; every
// selection change raises the four signals in a fixed order.
class SelectableCheckedListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
    Q_PROPERTY(QVariant SelectedObject READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedObjectChanged)
    Q_PROPERTY(QVariantList SelectedObjectsView READ SelectedObjectsView WRITE SetSelectedObjectsView NOTIFY
                   SelectedObjectsViewChanged)
    Q_PROPERTY(QVariant SelectedSingleObject READ SelectedSingleObject WRITE SetSelectedSingleObject NOTIFY
                   SelectedSingleObjectChanged)
public:
    explicit SelectableCheckedListBox(QWidget* parent = nullptr);
    // A checkable item per value, its text from the item formatter.
    void SetItems(const QVariantList& values);
    QVariant SelectedItem() const;
    void SetSelectedItem(const QVariant& value);
    QVariantList SelectedObjectsView() const;
    // Empty is ignored, the list already shown changes nothing, any other
    // list is not supported (std::logic_error).
    void SetSelectedObjectsView(const QVariantList& values);
    QVariant SelectedSingleObject() const;
    void SetSelectedSingleObject(const QVariant&) {}
    void SelectAll();

signals:
    void SelectedItemChanged();
    void SelectedObjectChanged();
    void SelectedSingleObjectChanged();
    void SelectedObjectsViewChanged();

private:
    void Raise();
};

}  // namespace karvolin::windows::forms
