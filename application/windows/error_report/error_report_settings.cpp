#include "application/windows/error_report/error_report_settings.h"

namespace karvolin::pellumo {

namespace {
const QString kEndpoint = QStringLiteral("Endpoint");
}

ErrorReportSettings::ErrorReportSettings() : ApplicationSettingsBaseCommon(QStringLiteral("ErrorReport")) {
    DeclareSetting(kEndpoint, QString());
}

QString ErrorReportSettings::Endpoint() const { return Get<QString>(kEndpoint); }

void ErrorReportSettings::SetEndpoint(const QString& address) { SetValue(kEndpoint, address); }

std::optional<QUrl> ErrorReportSettings::UsableEndpoint(const QString& address) {
    const QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return url;
}

}  // namespace karvolin::pellumo
