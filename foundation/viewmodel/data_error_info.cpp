#include "foundation/viewmodel/data_error_info.h"

#include "foundation/framework/trace_log.h"

#include <exception>

namespace karvolin::windows {

QString DataErrorFor(QObject* object, const QString& member) {
    if (!object)
        return {};
    try {
        if (auto* info = dynamic_cast<IDataErrorInfo*>(object))
            return info->ErrorFor(member);
        if (object->metaObject()->indexOfMethod("ErrorFor(QString)") >= 0) {
            QString text;
            QMetaObject::invokeMethod(object, "ErrorFor", Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                                      Q_ARG(QString, member));
            return text;
        }
    } catch (const std::exception& e) {
        framework::TraceLog::Write(QStringLiteral("error information of {0} failed: {1}"),
                                   {member, QString::fromUtf8(e.what())});
    }
    return {};
}

}  // namespace karvolin::windows
