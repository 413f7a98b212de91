/*
 * Turns the selected object's Qt properties into a two-column table and writes edits straight back
 * to the object. The model caches the property descriptions when an object is selected and uses
 * them to read and write live values. An edit goes from the delegate's editor to setData, which
 * reports the old value in PropertyValueChanged, and the view passes that signal on. Model and
 * delegate share the row numbers of the cached list, so a row means the same property in both.
 */
#include "toolkit/controls/dialogs/property_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaEnum>

namespace karvolin::windows::forms {

namespace {

// Enumerations are edited as their key names; secret texts in a password field.
class PropertyDelegate : public QStyledItemDelegate {
public:
    PropertyDelegate(PropertyGridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QMetaProperty& p = model_->Properties()[size_t(index.row())];
        // Flags are left to the default editor, since a combination such as 1 | 4 may have no
        // single key to pick from a list.
        if (p.isEnumType() && !p.isFlagType()) {
            auto* combo = new QComboBox(parent);
            const QMetaEnum e = p.enumerator();
            // Each item shows the key and carries its number as item data, which the two methods
            // below use instead of the item's position.
            for (int i = 0; i < e.keyCount(); ++i)
                combo->addItem(QString::fromLatin1(e.key(i)), e.value(i));
            return combo;
        }
        if (model_->IsSecretRow(index.row())) {
            auto* edit = new QLineEdit(parent);
            edit->setEchoMode(QLineEdit::Password);
            return edit;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Qt's default editor for a bool is a combo box too, so the property type is checked as
        // well as the widget.
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && model_->Properties()[size_t(index.row())].isEnumType()) {
            // Looks the value up by number: with keys of value 1 and 4, a 4 selects index 1. A
            // number without a key gives -1, which selects nothing.
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toInt()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && model_->Properties()[size_t(index.row())].isEnumType()) {
            model->setData(index, combo->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    PropertyGridModel* model_;
};

}  // namespace

PropertyGridModel::PropertyGridModel(QObject* parent) : QAbstractTableModel(parent) {}

bool PropertyGridModel::IsSecret(const QMetaObject* type, const QMetaProperty& p) {
    const QString name = QString::fromLatin1(p.name());
    if (name.contains(QLatin1String("Password"), Qt::CaseInsensitive))
        return true;
    // indexOfClassInfo stops at the nearest class that has the entry, so a derived list would hide
    // its base's. Asking again from each superclass combines them: if the base lists Token and the
    // derived class ApiKey, both are secret. Names must match exactly, case included, and the list
    // is not trimmed, so put no spaces after the commas.
    for (const QMetaObject* m = type; m; m = m->superClass()) {
        const int i = m->indexOfClassInfo("SecretProperties");
        if (i >= 0 && QString::fromLatin1(m->classInfo(i).value()).split(QLatin1Char(','), Qt::SkipEmptyParts)
                           .contains(name))
            return true;
    }
    return false;
}

bool PropertyGridModel::IsSecretRow(int row) const {
    return object_ && row >= 0 && row < int(properties_.size()) && IsSecret(object_->metaObject(), properties_[size_t(row)]);
}

// The row count may change with the object, so the swap happens between beginResetModel and
// endResetModel. The signal is looked up by its text signature because the object is known only as
// a QObject; one without it can still be shown, but its outside changes do not refresh the model.
void PropertyGridModel::SetSelectedObject(QObject* object) {
    if (object == object_)
        return;
    beginResetModel();
    // Stops the previous object from refreshing this model. On the first call the connection is
    // empty and disconnect just returns false.
    disconnect(changed_);
    object_ = object;
    Reload();
    // Observable objects announce changes by name; refresh the values then.
    if (object && object->metaObject()->indexOfSignal("PropertyChanged(QString)") >= 0)
        changed_ = connect(object, SIGNAL(PropertyChanged(QString)), this, SLOT(OnObjectChanged()));
    endResetModel();
}

void PropertyGridModel::Reload() {
    properties_.clear();
    if (!object_)
        return;
    const QMetaObject* m = object_->metaObject();
    // Qt numbers inherited properties first, so starting at QObject's own count skips objectName
    // but keeps those of the classes between.
    for (int i = QObject::staticMetaObject.propertyCount(); i < m->propertyCount(); ++i) {
        const QMetaProperty p = m->property(i);
        // Object references (commands, children) are not values to edit here.
        if (p.isReadable() && p.isDesignable() && !(p.metaType().flags() & QMetaType::PointerToQObject))
            properties_.push_back(p);
    }
}

// The signal's property name is not used; the whole value column is refreshed. With no rows the
// last index would be row -1, hence the check.
void PropertyGridModel::OnObjectChanged() {
    if (!properties_.empty())
        emit dataChanged(index(0, 1), index(int(properties_.size()) - 1, 1));
}

int PropertyGridModel::RowOf(const QString& name) const {
    for (size_t i = 0; i < properties_.size(); ++i)
        if (QString::fromLatin1(properties_[i].name()) == name)
            return int(i);
    return -1;
}

int PropertyGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(properties_.size());
}

int PropertyGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PropertyGridModel::data(const QModelIndex& index, int role) const {
    // object_ becomes null by itself when the object is destroyed, while the cached rows remain;
    // this check then leaves their cells blank.
    if (!object_ || !index.isValid() || index.row() >= int(properties_.size()))
        return {};
    const QMetaProperty& p = properties_[size_t(index.row())];
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(QString::fromLatin1(p.name())) : QVariant();
    const QVariant v = p.read(object_);
    if (role == Qt::EditRole) {
        // The edit role carries an enumeration as an int because setEditorData searches the combo
        // box by number; the display role below gives the key name.
        if (p.isEnumType())
            return v.toInt();
        return IsSecretRow(index.row()) ? QVariant(QString()) : v;
    }
    if (role == Qt::DisplayRole) {
        // The mask has a fixed length, so a cell shows whether a secret is set but not how long it
        // is.
        if (IsSecretRow(index.row()))
            return v.toString().isEmpty() ? QString() : Mask();
        if (p.isEnumType())
            return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
        return v;
    }
    return {};
}

bool PropertyGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!object_ || role != Qt::EditRole || index.column() != 1 || index.row() >= int(properties_.size()))
        return false;
    const QMetaProperty& p = properties_[size_t(index.row())];
    if (!p.isWritable())
        return false;
    // Read before the write, as the old value cannot be fetched afterwards: changing 5 to 7
    // reports 5.
    const QVariant old = p.read(object_);
    // Writing the value already held returns false and sends no signal, so it adds no record to a
    // listening edit buffer. A failed write below is equally silent.
    if (old == value)
        return false;
    if (!p.write(object_, value))
        return false;
    emit PropertyValueChanged(QString::fromLatin1(p.name()), old);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the value column of a writable property can be edited; names and read-only values can
    // still be selected.
    if (index.column() == 1 && index.row() < int(properties_.size()) && properties_[size_t(index.row())].isWritable())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant PropertyGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? tr("Property") : tr("Value");
    return {};
}

PropertyGrid::PropertyGrid(QWidget* parent) : QTableView(parent), model_(new PropertyGridModel(this)) {
    setModel(model_);
    // The view does not take ownership of a delegate, so the parent given here is what deletes it.
    setItemDelegate(new PropertyDelegate(model_, this));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts on every trigger, so just moving to an editable cell opens its editor.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Passed on from the model so that listeners need to know only the view.
    connect(model_, &PropertyGridModel::PropertyValueChanged, this, &PropertyGrid::PropertyValueChanged);
}

// Goes through setData so that the change signals are sent as for a typed edit. False can mean an
// unknown name, a read-only property, a failed write or a value equal to the present one.
bool PropertyGrid::SetValue(const QString& name, const QVariant& value) {
    const int row = model_->RowOf(name);
    return row >= 0 && model_->setData(model_->index(row, 1), value, Qt::EditRole);
}

}  // namespace karvolin::windows::forms
