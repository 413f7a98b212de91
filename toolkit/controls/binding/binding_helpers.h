#pragma once
// Binding variants and small helpers over DataBindings.
//
//   BindingHelpers::BindProperty(box, "text", vm, "Subject", true);
//   BindingEvents::AddHandlers(box, "text", formatHandler, parseHandler);
//   ValueConverterBindings::Bind(converter, box, "text", vm, "Size",
//                                DataSourceUpdateMode::OnPropertyChanged);
#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/binding.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace karvolin::windows::forms {

// A binding whose failed writes go to the trace sink.
class ReportingBinding : public Binding {
    Q_OBJECT
public:
    ReportingBinding(const QString& propertyName, QObject* dataSource, const QString& dataMember,
                     bool formattingEnabled = false,
                     DataSourceUpdateMode updateMode = DataSourceUpdateMode::OnValidation, const QVariant& nullValue = {},
                     const QString& formatString = {});
};

// One-way (update mode Never) with a conversion on every format.
class FormattingBinding : public ReportingBinding {
    Q_OBJECT
public:
    FormattingBinding(const QString& propertyName, QObject* dataSource, const QString& dataMember,
                      std::function<QVariant(const QVariant&)> convert);
};

using ConvertEventHandler = std::function<void(Binding*, ConvertEventArgs&)>;

class BindingEvents {
public:
    // Adds each given handler to the format or parse step of the
    // component's binding of that property; false without such a binding.
    static bool AddHandlers(QObject* component, const QString& propertyName, const ConvertEventHandler& format,
                            const ConvertEventHandler& parse = {});
};

// A value converter made of one convert-event handler used both ways.
class ConvertEventAdapter : public framework::ValueConverterBase {
public:
    explicit ConvertEventAdapter(ConvertEventHandler handler) : FormatHandler(handler), ParseHandler(handler) {}
    QVariant Convert(const QVariant& value, QMetaType target) const override;
    QVariant ConvertBack(const QVariant& value, QMetaType target) const override;
    bool AttachTo(QObject* component, const QString& propertyName) const {
        return BindingEvents::AddHandlers(component, propertyName, FormatHandler, ParseHandler);
    }
    ConvertEventHandler FormatHandler, ParseHandler;
};

class ValueConverterBindings {
public:
    static Binding* Bind(std::shared_ptr<const framework::ValueConverterBase> converter, QObject* component,
                         const QString& propertyName, QObject* dataSource, const QString& dataMember,
                         DataSourceUpdateMode updateMode);
    // Format runs Convert, parse ConvertBack, each towards the type asked.
    static bool AttachConverter(std::shared_ptr<const framework::ValueConverterBase> converter, QObject* component,
                                const QString& propertyName);
};

class BindingHelpers {
public:
    // With initialise the property first takes the member's value; then a
    // formatting, OnPropertyChanged binding joins them.
    static Binding* BindProperty(QObject* component, const QString& propertyName, QObject* dataSource,
                                 const QString& dataMember, bool initialise);
    // Binds the component's "Value" property.
    static Binding* BindProperty(QObject* component, QObject* dataSource, const QString& dataMember,
                                 bool initialise);
};

// Holds one object as the item of a binding source, and hears when the
// source's current item changes.
template <class T>
class DataBindingSimpleObjectTarget {
public:
    BindingSource* Source() const { return source_.data(); }
    void SetSource(BindingSource* source) {
        QObject::disconnect(connection_);
        source_ = source;
        if (source_)
            connection_ = QObject::connect(source_, &BindingSource::CurrentItemChanged, source_,
                                           [this] { OnUpdateItem(); });
    }
    T* Item() const { return source_ ? qobject_cast<T*>(source_->DataSource()) : nullptr; }
    void SetItem(T* item) {
        if (!source_ || Item() == item)
            return;
        source_->SetDataSource(item);
        if (ItemChanged)
            ItemChanged();
    }
    std::function<void()> ItemChanged;
    ~DataBindingSimpleObjectTarget() { QObject::disconnect(connection_); }

protected:
    void OnUpdateItem() {
        if (ItemChanged)
            ItemChanged();
        UpdateUI();
    }
    void UpdateUI() {
        if (isUpdating_ || !source_)
            return;
        isUpdating_ = true;
        source_->ResetBindings();
        isUpdating_ = false;
    }

private:
    QPointer<BindingSource> source_;
    QMetaObject::Connection connection_;
    bool isUpdating_ = false;
};

// A grid column that knows the member it shows.
class IBindingInfoColumn {
public:
    virtual ~IBindingInfoColumn() = default;
    virtual BindingInfo& ColumnBindingInfo() = 0;
};

// The column descriptors: a header, a binding info, read-only when asked to
// be or when the member cannot be written.
class BindingInfoColumn : public IBindingInfoColumn {
public:
    enum class Kind { Button, Link, Image, ComboBox, CheckBox, TextBox };
    explicit BindingInfoColumn(Kind kind, const QString& header = {}) : kind_(kind), header_(header) {}
    Kind ColumnKind() const { return kind_; }
    QString Header() const { return header_; }
    BindingInfo& ColumnBindingInfo() override { return info_; }
    void SetReadOnlyFlag(bool v) { readOnly_ = v; }
    // True when set so, or when the member of itemType cannot be written.
    bool ReadOnly(const QMetaObject* itemType) const;

private:
    Kind kind_;
    QString header_;
    BindingInfo info_;
    bool readOnly_ = false;
};

struct BindingButtonColumn : BindingInfoColumn {
    explicit BindingButtonColumn(const QString& h = {}) : BindingInfoColumn(Kind::Button, h) {}
};
struct BindableLinkColumn : BindingInfoColumn {
    explicit BindableLinkColumn(const QString& h = {}) : BindingInfoColumn(Kind::Link, h) {}
};
struct BindableImageColumn : BindingInfoColumn {
    explicit BindableImageColumn(const QString& h = {}) : BindingInfoColumn(Kind::Image, h) {}
};
struct BindableComboBoxColumn : BindingInfoColumn {
    explicit BindableComboBoxColumn(const QString& h = {}) : BindingInfoColumn(Kind::ComboBox, h) {}
};
struct BindableCheckBoxColumn : BindingInfoColumn {
    explicit BindableCheckBoxColumn(const QString& h = {}) : BindingInfoColumn(Kind::CheckBox, h) {}
};
struct BindableTextBoxColumn : BindingInfoColumn {
    explicit BindableTextBoxColumn(const QString& h = {}) : BindingInfoColumn(Kind::TextBox, h) {}
};

}  // namespace karvolin::windows::forms
