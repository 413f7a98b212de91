#pragma once
// The modal dialogs the mailing view model opens: recipient properties and
// the settings. Registered with the service registry by the main window
// when nothing else is.
#include "application/mailing/viewmodel/mailing_window.h"

namespace karvolin::pellumo {

class MailingDialogs : public IMailingDialogs {
public:
    std::optional<RecipientProperties> ShowRecipientProperties(const RecipientProperties& fields,
                                                               QObject* owner) override;
    bool ShowSettingsDialog(QObject* owner) override;
};

}  // namespace karvolin::pellumo
