#pragma once
// What the mailing view model needs of its window and dialogs beyond the
// window operations of the mailing job. The window layer implements them
// (the main window and its dialogs); tests use fakes.
#include "application/mailing/campaign/main_form_operations.h"

#include <QObject>
#include <QString>

#include <optional>

namespace karvolin::pellumo {

// The main window as the view model drives it.
class IMailingWindow : public IMainFormOperations {
public:
    // Puts `text` into the body editor at its current selection, replacing
    // only the selected text (the body property follows through its binding).
    virtual void InsertBodyText(const QString& text) = 0;
    // Row and log changes between these two reach the lists' views as one
    // batch (ranges of changed rows, one insertion of log rows); the log
    // follows its end once, unless the user scrolled away from it. Nested
    // pairs count as one.
    virtual void BeginUpdateBatch() {}
    virtual void EndUpdateBatch() {}
};

// The fields of the recipient properties dialog.
struct RecipientProperties {
    QString Email;
    QString Name;
    QString Company;
    QString Status;
    QString Memo;
    bool Included = true;  // "Included in next email sending"
};

// The modal dialogs the view model opens, each made for one use and
// discarded. The window layer registers its implementation with the service
// registry (ServiceRegistry::RegisterInstance<IMailingDialogs>).
class IMailingDialogs {
public:
    virtual ~IMailingDialogs() = default;
    // The recipient properties dialog filled with `fields`; the fields as the
    // user left them on OK, nothing on Cancel.
    virtual std::optional<RecipientProperties> ShowRecipientProperties(const RecipientProperties& fields,
                                                                       QObject* owner) = 0;
    // The settings dialog; true when it closed with OK (the settings file
    // was written).
    virtual bool ShowSettingsDialog(QObject* owner) = 0;
};

}  // namespace karvolin::pellumo
