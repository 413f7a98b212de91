// A QMimeData seen through the view-model layer's data-object contract. Each
// member forwards to the wrapped data unchanged; typed entries live on the
// toolkit's DataObject and are absent from any other QMimeData.
#pragma once

#include <QPointer>

#include "foundation/viewmodel/data_object.h"

class QMimeData;

namespace karvolin::windows::forms {

class DataObjectAdapter : public ::karvolin::windows::IDataObject {
public:
    explicit DataObjectAdapter(QMimeData* data) : data_(data) {}
    QMimeData* Data() const { return data_.data(); }

    QVariant GetData(const QString& format) const override { return GetData(format, true); }
    QVariant GetData(const QString& format, bool autoConvert) const override;
    QVariant GetDataOfType(const QString& typeName) const override;
    bool GetDataPresent(const QString& format) const override { return GetDataPresent(format, true); }
    bool GetDataPresent(const QString& format, bool autoConvert) const override;
    bool GetDataPresentOfType(const QString& typeName) const override;
    QStringList GetFormats() const override { return GetFormats(true); }
    QStringList GetFormats(bool autoConvert) const override;
    void SetData(const QVariant& value) override;
    void SetData(const QString& format, const QVariant& value) override { SetData(format, true, value); }
    void SetData(const QString& format, bool autoConvert, const QVariant& value) override;
    void SetDataOfType(const QString& typeName, const QVariant& value) override;

private:
    QPointer<QMimeData> data_;
};

}  // namespace karvolin::windows::forms
