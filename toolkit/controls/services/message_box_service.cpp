/*
 * Shows modal message boxes and turns the button pressed into the answer callers want. The notices
 * and questions are thin wrappers that pick buttons and an icon and leave the rest to Show, which
 * returns only once the box is closed.
 */
#include "toolkit/controls/services/message_box_service.h"

#include <QAbstractButton>
#include <QApplication>

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/utilities/view_helpers.h"

namespace karvolin::windows::forms {

QMessageBox::StandardButton MessageBoxService::Show(QObject* owner, const QString& text, const QString& caption,
                                                    QMessageBox::StandardButtons buttons, QMessageBox::Icon icon) {
    QWidget* parent = ViewHelpers::OwnerWindow(owner);
    // Parented to its owner for the time it is shown only; deleted here.
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    // Escape or closing the window then counts as Cancel. Without a Cancel button Qt picks the
    // escape button itself: the only button, or No in a Yes/No question.
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Closing the box without a button gives NoButton, which AskQuestion reads as false and
    // AskQuestionOrCancel as no answer.
    return clicked != nullptr ? box.standardButton(clicked) : QMessageBox::NoButton;
}

void MessageBoxService::Notify(QObject* owner, const QString& text, const QString& caption) {
    // This and the next three differ in the icon alone; the button is not reported back.
    Show(owner, text, caption, QMessageBox::Ok, QMessageBox::Information);
}

void MessageBoxService::Info(QObject* owner, const QString& text, const QString& caption) {
    Show(owner, text, caption, QMessageBox::Ok, QMessageBox::Information);
}

void MessageBoxService::Warn(QObject* owner, const QString& text, const QString& caption) {
    Show(owner, text, caption, QMessageBox::Ok, QMessageBox::Warning);
}

void MessageBoxService::Error(QObject* owner, const QString& text, const QString& caption) {
    Show(owner, text, caption, QMessageBox::Ok, QMessageBox::Critical);
}

void MessageBoxService::Message(QObject* owner, const QString& text, const QString& caption) {
    Show(owner, text, caption, QMessageBox::Ok, QMessageBox::NoIcon);
}

void MessageBoxService::Notify(std::exception_ptr error) {
    if (!error)
        return;
    // Reported before the box is shown, because Show blocks and the report would otherwise wait
    // for the user.
    framework::ExceptionReporter::Report(error);
    Show(nullptr, framework::ExceptionReporter::MessageOf(error), QString(), QMessageBox::Ok, QMessageBox::NoIcon);
}

bool MessageBoxService::AskQuestion(const QString& text, const QString& caption) {
    return Show(nullptr, text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) ==
           QMessageBox::Yes;
}

std::optional<bool> MessageBoxService::AskQuestionOrCancel(const QString& text, const QString& caption) {
    switch (Show(nullptr, text, caption, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Question)) {
    case QMessageBox::Yes:
        return true;
    case QMessageBox::No:
        return false;
    // Covers Cancel and NoButton alike, so an empty result means the user did not decide, as
    // distinct from false for No.
    default:
        return std::nullopt;
    }
}

}  // namespace karvolin::windows::forms
