#pragma once
// The data of a drag or of the clipboard as the view-model layer sees it,
// without the widget toolkit: entries by type name or by format name.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace karvolin::windows {

class IDataObject {
public:
    virtual ~IDataObject() = default;
    virtual QVariant GetData(const QString& format) const = 0;
    // autoConvert: formats the data can be turned into count too.
    virtual QVariant GetData(const QString& format, bool autoConvert) const = 0;
    virtual QVariant GetDataOfType(const QString& typeName) const = 0;
    virtual bool GetDataPresent(const QString& format) const = 0;
    virtual bool GetDataPresent(const QString& format, bool autoConvert) const = 0;
    virtual bool GetDataPresentOfType(const QString& typeName) const = 0;
    virtual QStringList GetFormats() const = 0;
    virtual QStringList GetFormats(bool autoConvert) const = 0;
    // A typed value under its own type's name.
    virtual void SetData(const QVariant& value) = 0;
    virtual void SetData(const QString& format, const QVariant& value) = 0;
    virtual void SetData(const QString& format, bool autoConvert, const QVariant& value) = 0;
    virtual void SetDataOfType(const QString& typeName, const QVariant& value) = 0;
};

}  // namespace karvolin::windows
