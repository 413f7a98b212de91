#pragma once
// Message boxes behind a contract, so view models stay free of widgets and
// tests can script the answers. The toolkit registers its IMessageService
// (over QMessageBox); MessageService is the static entry the application
// calls. With none registered, boxes become trace lines and questions get
// the cautious answer (no / cancel).
#include <QObject>
#include <QString>
#include <exception>
#include <optional>

namespace karvolin::windows {

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual void Notify(QObject* owner, const QString& text, const QString& caption) = 0;
    virtual void Info(QObject* owner, const QString& text, const QString& caption) = 0;
    virtual void Warn(QObject* owner, const QString& text, const QString& caption) = 0;
    virtual void Error(QObject* owner, const QString& text, const QString& caption) = 0;
    virtual void Message(QObject* owner, const QString& text, const QString& caption) = 0;
    // Reports to the error sink first, then shows the error's text.
    virtual void Notify(std::exception_ptr error) = 0;
    // true only for Yes.
    virtual bool AskQuestion(const QString& text, const QString& caption) = 0;
    // Yes true, No false, Cancel (or closing the box) empty.
    virtual std::optional<bool> AskQuestionOrCancel(const QString& text, const QString& caption) = 0;
};

class MessageService {
public:
    static void Error(const QString& text, const QString& caption = {}, QObject* owner = nullptr);
    static void Info(const QString& text, const QString& caption = {}, QObject* owner = nullptr);
    static void Warn(const QString& text, const QString& caption = {}, QObject* owner = nullptr);
    static void Notify(std::exception_ptr error);
    static bool AskQuestion(const QString& text, const QString& caption = {});
    static std::optional<bool> AskQuestionOrCancel(const QString& text, const QString& caption = {});
};

}  // namespace karvolin::windows
