#pragma once
// Message boxes over QMessageBox (registered for IMessageService). Owners are
// resolved to windows as for dialogs; a box without a usable owner is
// application-modal.

#include <QMessageBox>

#include "foundation/viewmodel/message_service.h"

namespace karvolin::windows::forms {

class MessageBoxService : public karvolin::windows::IMessageService {
public:
    void Notify(QObject* owner, const QString& text, const QString& caption) override;
    void Info(QObject* owner, const QString& text, const QString& caption) override;
    void Warn(QObject* owner, const QString& text, const QString& caption) override;
    void Error(QObject* owner, const QString& text, const QString& caption) override;
    void Message(QObject* owner, const QString& text, const QString& caption) override;
    void Message(const QString& text) { Message(nullptr, text, QString()); }
    void Message(QObject* owner, const QString& text) { Message(owner, text, QString()); }
    void Notify(std::exception_ptr error) override;
    bool AskQuestion(const QString& text, const QString& caption) override;
    std::optional<bool> AskQuestionOrCancel(const QString& text, const QString& caption) override;

    // The one place every box is shown; answers the button pressed
    // (QMessageBox::NoButton when the box was closed otherwise).
    static QMessageBox::StandardButton Show(QObject* owner, const QString& text, const QString& caption,
                                            QMessageBox::StandardButtons buttons, QMessageBox::Icon icon);
};

}  // namespace karvolin::windows::forms
