#pragma once
// What a data object says is wrong with its members, for error marks beside
// the controls bound to them. A QObject offers it by deriving from
// IDataErrorInfo or by an invokable "QString ErrorFor(QString)".
#include <QObject>
#include <QString>

namespace karvolin::windows {

class IDataErrorInfo {
public:
    virtual ~IDataErrorInfo() = default;
    // Empty when the member is fine.
    virtual QString ErrorFor(const QString& member) const = 0;
};

// The object's error text for member; empty when it has none or offers no
// error information. A failing call gives none.
QString DataErrorFor(QObject* object, const QString& member);

}  // namespace karvolin::windows
