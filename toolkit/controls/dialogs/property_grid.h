// A property grid over QMetaProperty: one row per property of the selected
// object (its own class's properties and those of its bases, objectName
// and object references excepted), the name and an editable value. Secret properties show a fixed
// mask and are edited in a password field; a class names them with
// Q_CLASSINFO("SecretProperties", "Password,ApiKey"), and any property whose
// name contains "Password" counts as secret too.
#pragma once

#include <QAbstractTableModel>
#include <QMetaProperty>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace karvolin::windows::forms {

class PropertyGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static QString Mask() { return QStringLiteral("********"); }

    explicit PropertyGridModel(QObject* parent = nullptr);
    QObject* SelectedObject() const { return object_.data(); }
    void SetSelectedObject(QObject* object);

    // The properties shown, in row order.
    const std::vector<QMetaProperty>& Properties() const { return properties_; }
    int RowOf(const QString& name) const;
    static bool IsSecret(const QMetaObject* type, const QMetaProperty& p);
    bool IsSecretRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

signals:
    // A property was changed through the grid; oldValue is what it held before.
    void PropertyValueChanged(const QString& name, const QVariant& oldValue);

private slots:
    void OnObjectChanged();

private:
    void Reload();
    QPointer<QObject> object_;
    std::vector<QMetaProperty> properties_;
    QMetaObject::Connection changed_;
};

class PropertyGrid : public QTableView {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);
    QObject* SelectedObject() const { return model_->SelectedObject(); }
    void SetSelectedObject(QObject* object) { model_->SetSelectedObject(object); }
    PropertyGridModel* Model() const { return model_; }
    // Sets a property as an edit in the grid would (also raising the change).
    bool SetValue(const QString& name, const QVariant& value);

signals:
    void PropertyValueChanged(const QString& name, const QVariant& oldValue);

private:
    PropertyGridModel* model_;
};

}  // namespace karvolin::windows::forms
