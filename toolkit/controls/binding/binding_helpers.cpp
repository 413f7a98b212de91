#include "toolkit/controls/binding/binding_helpers.h"

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

ReportingBinding::ReportingBinding(const QString& propertyName, QObject* dataSource, const QString& dataMember,
                                   bool formattingEnabled, DataSourceUpdateMode updateMode, const QVariant& nullValue,
                                   const QString& formatString)
    : Binding(propertyName, dataSource, dataMember, formattingEnabled, updateMode, nullValue, formatString) {
    connect(this, &Binding::WriteFailed, this, [this](const QString& why) {
        framework::TraceLog::Write(QStringLiteral("binding {0}.{1}: {2}"), {PropertyName(), DataMember(), why});
    });
}

FormattingBinding::FormattingBinding(const QString& propertyName, QObject* dataSource, const QString& dataMember,
                                     std::function<QVariant(const QVariant&)> convert)
    : ReportingBinding(propertyName, dataSource, dataMember, true, DataSourceUpdateMode::Never) {
    SetFormatHook(std::move(convert));
}

bool BindingEvents::AddHandlers(QObject* component, const QString& propertyName, const ConvertEventHandler& format,
                                const ConvertEventHandler& parse) {
    Binding* b = BindingUtility::FindBinding(component, propertyName);
    if (!b)
        return false;
    if (format)
        b->Format().Add(format);
    if (parse)
        b->Parse().Add(parse);
    return true;
}

QVariant ConvertEventAdapter::Convert(const QVariant& value, QMetaType) const {
    ConvertEventArgs args{value, QMetaType()};
    if (FormatHandler)
        FormatHandler(nullptr, args);
    return args.Value;
}

QVariant ConvertEventAdapter::ConvertBack(const QVariant& value, QMetaType) const {
    ConvertEventArgs args{value, QMetaType()};
    if (ParseHandler)
        ParseHandler(nullptr, args);
    return args.Value;
}

Binding* ValueConverterBindings::Bind(std::shared_ptr<const framework::ValueConverterBase> converter,
                                      QObject* component, const QString& propertyName, QObject* dataSource,
                                      const QString& dataMember, DataSourceUpdateMode updateMode) {
    Binding* b = DataBindings::Add(component, propertyName, dataSource, dataMember, true, updateMode);
    AttachConverter(std::move(converter), component, propertyName);
    b->ReadValue();  // the first read ran before the converter was there
    return b;
}

bool ValueConverterBindings::AttachConverter(std::shared_ptr<const framework::ValueConverterBase> converter,
                                             QObject* component, const QString& propertyName) {
    if (!converter)
        return false;
    return BindingEvents::AddHandlers(
        component, propertyName,
        [converter](Binding*, ConvertEventArgs& e) { e.Value = converter->Convert(e.Value, e.DesiredType); },
        [converter](Binding*, ConvertEventArgs& e) { e.Value = converter->ConvertBack(e.Value, e.DesiredType); });
}

Binding* BindingHelpers::BindProperty(QObject* component, const QString& propertyName, QObject* dataSource,
                                      const QString& dataMember, bool initialise) {
    if (initialise && component && dataSource) {
        QObject* holder = dataSource;
        if (auto* bs = qobject_cast<BindingSource*>(dataSource))
            holder = bs->Current();
        if (holder)
            component->setProperty(propertyName.toUtf8().constData(),
                                   framework::GetPropertyByName(holder, dataMember));
    }
    return DataBindings::Add(component, propertyName, dataSource, dataMember, true,
                             DataSourceUpdateMode::OnPropertyChanged);
}

Binding* BindingHelpers::BindProperty(QObject* component, QObject* dataSource, const QString& dataMember,
                                      bool initialise) {
    return BindProperty(component, QStringLiteral("Value"), dataSource, dataMember, initialise);
}

bool BindingInfoColumn::ReadOnly(const QMetaObject* itemType) const {
    if (readOnly_)
        return true;
    if (!itemType || info_.IsEmpty() || info_.DataMember.contains(u'.'))
        return false;
    const int i = itemType->indexOfProperty(info_.DataMember.toUtf8().constData());
    return i >= 0 && !itemType->property(i).isWritable();
}

}  // namespace karvolin::windows::forms
