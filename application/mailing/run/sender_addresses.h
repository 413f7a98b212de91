#pragma once
// The From header and the envelope sender of each delivery mode.
#include "application/mailing/personalize/personalize.h"
#include "application/mailing/campaign/class_settings.h"

#include <QString>

namespace karvolin::pellumo {

struct SenderAddresses {
    QString DisplayName;    // empty: the From header shows the address alone
    QString ShownAddress;   // the address in the From header
    QString EnvelopeSender; // MAIL FROM
};

// Relay mode: the server's own sender when it specifies one, else the profile's.
SenderAddresses RelaySender(const MessageSender& profile, const SmtpServer& server);
// Direct mode: the profile's sender; the envelope sender is trimmed.
SenderAddresses DirectSender(const MessageSender& profile);

}  // namespace karvolin::pellumo
