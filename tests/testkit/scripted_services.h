#pragma once
// Message and file-dialog services that record what was asked and answer
// from a script.
//
//   ScopedScriptedMessages messages;
//   messages.Service().QueueAnswer(MessageAnswer::Yes);
//   vm.CommandDelete()->Execute();
//   ASSERT_EQ(messages.Service().Asked().size(), 1);
//
//   ScopedScriptedDialogs dialogs;
//   dialogs.Service().QueueFiles({"/tmp/a.pml"});   // next file dialog: OK with this file
//   dialogs.Service().QueueCancel();                // the one after: Cancel
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace karvolin::testkit {

enum class MessageKind { Notify, Info, Warn, Error, Message, Exception, Question, QuestionOrCancel };
enum class MessageAnswer { Yes, No, Cancel };

struct AskedMessage {
    MessageKind Kind = MessageKind::Message;
    QString Text;
    QString Caption;
    QObject* Owner = nullptr;
};

class ScriptedMessageService : public windows::IMessageService {
public:
    void Notify(QObject* owner, const QString& text, const QString& caption) override;
    void Info(QObject* owner, const QString& text, const QString& caption) override;
    void Warn(QObject* owner, const QString& text, const QString& caption) override;
    void Error(QObject* owner, const QString& text, const QString& caption) override;
    void Message(QObject* owner, const QString& text, const QString& caption) override;
    void Notify(std::exception_ptr error) override;
    bool AskQuestion(const QString& text, const QString& caption) override;
    std::optional<bool> AskQuestionOrCancel(const QString& text, const QString& caption) override;

    // Answers to the next questions in order; with none queued, questions
    // get DefaultAnswer.
    void QueueAnswer(MessageAnswer answer);
    MessageAnswer DefaultAnswer = MessageAnswer::No;

    QList<AskedMessage> Asked() const;
    QList<AskedMessage> OfKind(MessageKind kind) const;
    void Clear();

private:
    void Record(MessageKind kind, QObject* owner, const QString& text, const QString& caption);
    MessageAnswer NextAnswer();
    mutable std::mutex mutex_;
    QList<AskedMessage> asked_;
    std::deque<MessageAnswer> answers_;
};

enum class DialogKind { OpenFile, SaveFile, Folder };

struct AskedDialog {
    DialogKind Kind = DialogKind::OpenFile;
    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;  // initial name, or the folder dialog's selected path
    QString Description;
    bool Multiselect = false;
    QObject* Owner = nullptr;
};

class ScriptedDialogFactory : public windows::IDialogFactory {
public:
    std::unique_ptr<windows::ISaveFileDialogService> SaveFileDialog() override;
    std::unique_ptr<windows::IOpenFileDialogService> OpenFileDialog() override;
    std::unique_ptr<windows::IFolderDialogService> FolderBrowserDialog() override;
    bool SupportOwner(QObject*) override { return true; }

    // The next dialog is confirmed with these paths (the first is FileName,
    // or a folder dialog's SelectedPath).
    void QueueFiles(const QStringList& paths);
    // The next dialog is cancelled. With nothing queued, dialogs cancel.
    void QueueCancel();

    QList<AskedDialog> Asked() const;

    // Used by the dialog services made here.
    std::optional<QStringList> Answer(const AskedDialog& asked);

private:
    mutable std::mutex mutex_;
    QList<AskedDialog> asked_;
    struct Step {
        bool accepted;
        QStringList paths;
    };
    std::deque<Step> script_;
};

class ScopedScriptedMessages {
public:
    ScopedScriptedMessages();
    ScriptedMessageService& Service() { return *service_; }

private:
    std::shared_ptr<ScriptedMessageService> service_;
    framework::ScopedServiceOverride<windows::IMessageService> override_;
};

class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ScriptedDialogFactory& Service() { return *service_; }

private:
    std::shared_ptr<ScriptedDialogFactory> service_;
    framework::ScopedServiceOverride<windows::IDialogFactory> override_;
};

}  // namespace karvolin::testkit
