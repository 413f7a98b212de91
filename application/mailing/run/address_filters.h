#pragma once
// The filters every recipient passes before it is handed over.
#include "application/mailing/campaign/class_settings.h"

#include <QString>

namespace karvolin::pellumo {

class EmailAddressHelper {
public:
    // The address pattern of the run, matched against the whole text.
    static bool IsValidEmail(const QString& email);
};

enum class FilterResult {
    Pass,
    EmailBlackListed,
    NameBlackListed,
    OnNoSendList,
    DomainBlackListed,
    InvalidAddress,
};

// The first filter the address fails, in the fixed order, or Pass.
FilterResult CheckAddressFilters(const QString& email, const ClassSettings& settings);

// The status text of a failed filter (empty for Pass).
QString FilterFailureText(FilterResult result);

}  // namespace karvolin::pellumo
