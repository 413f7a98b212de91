#include "toolkit/controls/dragdrop/data_object_adapter.h"

#include <QMimeData>

#include "toolkit/controls/dragdrop/data_object.h"

namespace karvolin::windows::forms {

namespace {
const QString kText = QStringLiteral("text/plain");
}  // namespace

// With conversion, text reads as a string; without, every format is bytes.
QVariant DataObjectAdapter::GetData(const QString& format, bool autoConvert) const {
    if (!data_ || !data_->hasFormat(format))
        return {};
    if (autoConvert && format == kText)
        return data_->text();
    return data_->data(format);
}

QVariant DataObjectAdapter::GetDataOfType(const QString& typeName) const {
    auto* typed = qobject_cast<DataObject*>(data_.data());
    return typed ? typed->TypedData(typeName) : QVariant();
}

bool DataObjectAdapter::GetDataPresent(const QString& format, bool) const {
    return data_ && data_->hasFormat(format);
}

bool DataObjectAdapter::GetDataPresentOfType(const QString& typeName) const {
    auto* typed = qobject_cast<DataObject*>(data_.data());
    return typed && typed->HasTypedData(typeName);
}

QStringList DataObjectAdapter::GetFormats(bool) const { return data_ ? data_->formats() : QStringList(); }

void DataObjectAdapter::SetData(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString)
        SetData(kText, true, value);
    else
        SetDataOfType(QString::fromLatin1(value.metaType().name()), value);
}

void DataObjectAdapter::SetData(const QString& format, bool, const QVariant& value) {
    if (!data_)
        return;
    if (value.metaType().id() == QMetaType::QString)
        data_->setData(format, value.toString().toUtf8());
    else
        data_->setData(format, value.toByteArray());
}

void DataObjectAdapter::SetDataOfType(const QString& typeName, const QVariant& value) {
    if (auto* typed = qobject_cast<DataObject*>(data_.data()))
        typed->SetTypedData(typeName, value);
}

}  // namespace karvolin::windows::forms
