#pragma once
// Data binding over QMetaProperty on both ends: a binding source stands for
// the object that controls are bound to (or, while there is none yet, for its
// type), and a Binding ties one property of a control to one member of it.
//
//   source->SetDataSourceType(&MailingViewModel::staticMetaObject);
//   ControlBindings::Add(txtSubject, "Text", source, "Subject");
//   ...
//   source->SetDataSource(viewModel);   // every binding now reads it
//
// Source members are Q_PROPERTYs of the data source; changes reach the
// control through the source's PropertyChanged(name) signal when it has one
// (ObservableObject), else through the property's notify signal. Control
// changes are written back on every change (the control property's notify).

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace pellumo::platform {

class BindingSource : public QObject {
    Q_OBJECT
public:
    explicit BindingSource(QObject* parent = nullptr);

    QObject* DataSource() const { return object_.data(); }
    void SetDataSource(QObject* dataSource);
    // While no object is set, bindings know only the members' type.
    void SetDataSourceType(const QMetaObject* type);
    const QMetaObject* DataSourceType() const { return type_; }
    bool HasDataSource() const { return object_ != nullptr || type_ != nullptr; }
    // The object's type, or the type given.
    const QMetaObject* ItemType() const;

    void BeginInit() { ++initializing_; }
    void EndInit();
    bool IsInitializing() const { return initializing_ > 0; }

signals:
    void DataSourceChanged();
    // Name of a changed member of the current object ("" for all).
    void MemberChanged(const QString& member);

private:
    void Subscribe();
    QPointer<QObject> object_;
    const QMetaObject* type_ = nullptr;
    QMetaObject::Connection changed_;
    int initializing_ = 0;
    bool pendingChange_ = false;
};

class Binding : public QObject {
    Q_OBJECT
public:
    enum class UpdateMode { OnValidation, OnPropertyChanged, Never };

    Binding(QString propertyName, BindingSource* source, QString dataMember, bool formattingEnabled = true,
            UpdateMode mode = UpdateMode::OnPropertyChanged);

    QString PropertyName() const { return propertyName_; }
    QString DataMember() const { return dataMember_; }
    BindingSource* Source() const { return source_.data(); }
    QWidget* Control() const { return control_.data(); }
    bool FormattingEnabled() const { return formatting_; }
    UpdateMode DataSourceUpdateMode() const { return mode_; }
    bool IsAttached() const { return control_ != nullptr; }

    // Control -> source, source -> control.
    void WriteValue();
    void ReadValue();

    // The Qt property of a control for a property name given in desktop terms
    // ("Text", "Visible", "Enabled", "Checked", ...).
    static QByteArray QtPropertyOf(const QObject* control, const QString& propertyName);

private slots:
    void OnControlChanged();

private:
    friend class ControlBindings;
    void Attach(QWidget* control);
    void Detach();

    QString propertyName_;
    QPointer<BindingSource> source_;
    QString dataMember_;
    bool formatting_;
    UpdateMode mode_;
    QPointer<QWidget> control_;
    QByteArray qtProperty_;
    QList<QMetaObject::Connection> connections_;
    bool updating_ = false;
};

// The bindings of each control, kept with the control (they go with it).
class ControlBindings {
public:
    static Binding* Add(QWidget* control, const QString& propertyName, BindingSource* source,
                        const QString& dataMember, bool formattingEnabled = true,
                        Binding::UpdateMode mode = Binding::UpdateMode::OnPropertyChanged);
    // Re-adds a binding taken off with Remove.
    static void Add(QWidget* control, Binding* binding);
    // Takes the binding off the control; the binding object stays alive
    // (owned by the control) so it can be added back.
    static void Remove(QWidget* control, Binding* binding);
    static QList<Binding*> Of(const QWidget* control);
    static Binding* Find(const QWidget* control, const QString& propertyName);
};

}  // namespace pellumo::platform
