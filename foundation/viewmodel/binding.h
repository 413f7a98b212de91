#pragma once
// Data binding: a named property of one QObject (a control, an action) kept
// in step with a named property (member) of another (a view model), both
// ways, through QMetaProperty and change signals.
//
//   auto* source = new BindingSource(form);          // data source of the form's bindings
//   source->SetDataSourceType(&MailingViewModel::staticMetaObject);
//   DataBindings::Add(subjectBox, "text", source, "Subject", true,
//                     DataSourceUpdateMode::OnPropertyChanged);
//   source->SetDataSource(viewModel);                 // every binding now reads it
//
// Control -> data: with OnPropertyChanged at every change signal of the
// control property (its NOTIFY signal, or SetControlChangeSignal); with
// OnValidation when the control finishes editing (its editingFinished()
// signal or losing focus) or Validate() is called; with Never only by
// WriteValue(). Data -> control: at every PropertyChanged(member) of an
// ObservableObject (or the member's NOTIFY signal), unless ControlUpdateMode
// is Never. A value equal to the current one is never set (a text box keeps
// its caret), and a change caused by the binding itself is not echoed back,
// so the two ends never loop. An empty member binds the current object
// itself (none while there is none), from data to control only.
//
// Format turns a data value into the control's value, Parse the other way;
// both run the hook (SetFormatHook/SetParseHook) and then the Format/Parse
// events, and end with a conversion to the target property's type.
#include "foundation/framework/event.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace karvolin::windows {

enum class DataSourceUpdateMode { OnValidation = 0, OnPropertyChanged = 1, Never = 2 };
enum class ControlUpdateMode { OnPropertyChanged = 0, Never = 1 };

class CurrencyManager;

// Stands between bindings and the object they show: its data source is an
// object, or only a type while no object exists. Over a list (a list source,
// or the member of an object that holds one) it is also the list's currency
// manager, and Current() is the item at its position.
class BindingSource : public QObject {
    Q_OBJECT
public:
    explicit BindingSource(QObject* parent = nullptr);

    QObject* DataSource() const { return object_.data(); }
    // A model that is not a list source is refused (nothing changes).
    void SetDataSource(QObject* object);
    // An object and the member that holds its list; false, and nothing
    // changes, when that is no list source.
    bool SetDataSource(QObject* object, const QString& dataMember);
    QString DataMember() const { return member_; }
    // The item type: the list's item type or its current item's class, the
    // data source's class, or the type set while none.
    const QMetaObject* DataSourceType() const;
    void SetDataSourceType(const QMetaObject* type);
    bool HasDataSource() const { return object_ || type_; }
    // The object the bindings read: the current item over a list.
    QObject* Current() const;

    // List side: none, 0 and -1 without a list.
    bool IsList() const;
    QAbstractItemModel* List() const;
    int Count() const;
    int Position() const;
    void SetPosition(int position);
    CurrencyManager* Currency() const { return currency_; }

    void BeginInit() { ++initializing_; }
    void EndInit();
    bool IsInitializing() const { return initializing_ > 0; }

    // Makes every binding over this source read its value again.
    void ResetBindings() { emit BindingsReset(); }

signals:
    void DataSourceChanged();
    void CurrentItemChanged();
    void BindingsReset();
    void PositionChanged();

private:
    bool Accept(QObject* object, const QString& member);
    void Announce();
    void FollowMember();

    QPointer<QObject> object_;
    QString member_;
    const QMetaObject* type_ = nullptr;
    CurrencyManager* currency_ = nullptr;
    QMetaObject::Connection memberWatch_;
    int initializing_ = 0;
    bool pendingChange_ = false;
};

struct ConvertEventArgs {
    QVariant Value;
    QMetaType DesiredType;
};

class Binding : public QObject {
    Q_OBJECT
public:
    Binding(QString propertyName, QObject* dataSource, QString dataMember, bool formattingEnabled = false,
            DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnValidation, QVariant nullValue = {},
            QString formatString = {});
    ~Binding() override;

    QObject* Control() const { return control_.data(); }
    QString PropertyName() const { return propertyName_; }
    // As given: an object or a BindingSource.
    QObject* DataSource() const { return dataSource_.data(); }
    QString DataMember() const { return dataMember_; }
    // The object whose member is bound (the source's current object); empty
    // while there is none.
    QObject* BoundObject() const;
    bool IsBinding() const;

    bool FormattingEnabled() const { return formattingEnabled_; }
    void SetFormattingEnabled(bool v) { formattingEnabled_ = v; }
    DataSourceUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(DataSourceUpdateMode mode) { updateMode_ = mode; }
    ControlUpdateMode ControlUpdate() const { return controlUpdate_; }
    void SetControlUpdateMode(ControlUpdateMode mode) { controlUpdate_ = mode; }
    QVariant NullValue() const { return nullValue_; }
    void SetNullValue(const QVariant& v) { nullValue_ = v; }
    // A QDate/QTime/QDateTime format used when formatting such values.
    QString FormatString() const { return formatString_; }
    void SetFormatString(const QString& f) { formatString_ = f; }

    void SetFormatHook(std::function<QVariant(const QVariant&)> hook) { formatHook_ = std::move(hook); }
    void SetParseHook(std::function<QVariant(const QVariant&)> hook) { parseHook_ = std::move(hook); }
    framework::Event<Binding*, ConvertEventArgs&>& Format() { return format_; }
    framework::Event<Binding*, ConvertEventArgs&>& Parse() { return parse_; }

    // The control signal that tells its property changed, when the property
    // has no NOTIFY signal (e.g. SIGNAL-less text properties).
    void SetControlChangeSignal(const char* normalizedSignature);

    // Data -> control now (formatted); false when nothing could be read.
    bool ReadValue();
    // Control -> data now (parsed); false when nothing was written.
    bool WriteValue();
    // What validation does: writes unless the mode is Never.
    bool Validate();

    // The bound data value, unformatted; and writing one back.
    QVariant DataValue() const;
    bool SetDataValue(const QVariant& value);

signals:
    // After a write to the data source failed (conversion or a refused property).
    void WriteFailed(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DataBindings;
    void Attach(QObject* control);
    void Detach();
    void HookData();
    void UnhookData();
    void HookControl();
    void UnhookControl();
    void OnControlChanged();
    void OnDataChanged(const QString& name);
    QVariant FormatValue(const QVariant& data, QMetaType target);
    QVariant ParseValue(const QVariant& controlValue, QMetaType target);

    QPointer<QObject> control_;
    QString propertyName_;
    QPointer<QObject> dataSource_;
    QString dataMember_;
    bool formattingEnabled_;
    DataSourceUpdateMode updateMode_;
    ControlUpdateMode controlUpdate_ = ControlUpdateMode::OnPropertyChanged;
    QVariant nullValue_;
    QString formatString_;
    std::function<QVariant(const QVariant&)> formatHook_, parseHook_;
    framework::Event<Binding*, ConvertEventArgs&> format_, parse_;
    QByteArray controlSignal_;

    QList<QMetaObject::Connection> dataConnections_;
    QList<QMetaObject::Connection> controlConnections_;
    QMetaObject::Connection sourceConnection_, resetConnection_;
    QPointer<QObject> hookedObject_;
    bool reading_ = false;
    bool writing_ = false;
};

// What a column or item template binds: a member and how it is shown.
struct BindingInfo {
    QString DataMember;
    bool FormattingEnabled = true;
    QString FormatString;
    QVariant NullValue;
    bool IsEmpty() const { return DataMember.isEmpty(); }
};

// A control that shows data offered by a provider object (a list, a view
// model with a list).
class IDataView {
public:
    virtual ~IDataView() = default;
    virtual QObject* DataViewProvider() const = 0;
    virtual void SetDataViewProvider(QObject* provider) = 0;
};

// The bindings of each control (they are the control's children).
class DataBindings {
public:
    static Binding* Add(QObject* control, const QString& propertyName, QObject* dataSource,
                        const QString& dataMember, bool formattingEnabled = false,
                        DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnValidation);
    // Attaches binding to control (which then owns it) and reads the value.
    static Binding* Add(QObject* control, Binding* binding);
    // Detaches; the caller owns the binding again (it can be re-added).
    static void Remove(QObject* control, Binding* binding);
    static QList<Binding*> Of(const QObject* control);
    static void Clear(QObject* control);
};

class BindingUtility {
public:
    // The control's binding of a named property, or none.
    static Binding* FindBinding(const QObject* control, const QString& propertyName);
    // The meta property of the binding's data member (on the bound object,
    // or the source's type); invalid when unknown.
    static QMetaProperty DataProperty(const Binding* binding);
    // The item type a binding source (or a plain object) offers.
    static const QMetaObject* ItemType(const QObject* source);
    // Writes value to the binding's data-source member.
    static bool WriteToDataSource(Binding* binding, const QVariant& value);
    // Bound values in one form: nested variants unwrapped, null variants
    // made invalid.
    static QVariant Normalize(const QVariant& value);
};

}  // namespace karvolin::windows
