#pragma once
// Where error reports go: the address of the report endpoint, a per-user
// setting (group "ErrorReport", key "Endpoint"), empty by default. Only an
// http or https address with a host is used; anything else counts as not
// set up, and nothing is sent.
#include <QUrl>
#include <optional>

#include "foundation/framework/default_object.h"
#include "foundation/viewmodel/application_settings.h"

namespace karvolin::pellumo {

class ErrorReportSettings : public karvolin::windows::ApplicationSettingsBaseCommon,
                            public karvolin::framework::DefaultObject<ErrorReportSettings> {
    Q_OBJECT
public:
    ErrorReportSettings();

    QString Endpoint() const;
    void SetEndpoint(const QString& address);

    // The endpoint when it is usable; none when empty or not http/https.
    static std::optional<QUrl> UsableEndpoint(const QString& address);
};

}  // namespace karvolin::pellumo
