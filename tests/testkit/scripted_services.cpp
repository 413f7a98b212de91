/*
 * Answers message boxes and file dialogs from queues instead of showing them, and logs each
 * request for a test to read back. A message call goes through Record and, for the two questions,
 * on to NextAnswer; a dialog packs its properties into an AskedDialog and hands it to the
 * factory's Answer, which logs it and takes the next step off the script. Each service guards its
 * log and queue with one mutex, and readers get copies. Answers have to be queued before the code
 * under test asks, because an empty queue replies at once with the default or a cancel.
 */
#include "tests/testkit/scripted_services.h"

#include "foundation/framework/trace_log.h"

namespace karvolin::testkit {

void ScriptedMessageService::Record(MessageKind kind, QObject* owner, const QString& text, const QString& caption) {
    std::lock_guard lock(mutex_);
    asked_.append(AskedMessage{kind, text, caption, owner});
}

// Locks on its own after Record has released the mutex. std::mutex is not recursive, so a caller
// holding it across both calls would deadlock.
MessageAnswer ScriptedMessageService::NextAnswer() {
    std::lock_guard lock(mutex_);
    if (answers_.empty())
        return DefaultAnswer;
    MessageAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedMessageService::Notify(QObject* o, const QString& t, const QString& c) { Record(MessageKind::Notify, o, t, c); }
void ScriptedMessageService::Info(QObject* o, const QString& t, const QString& c) { Record(MessageKind::Info, o, t, c); }
void ScriptedMessageService::Warn(QObject* o, const QString& t, const QString& c) { Record(MessageKind::Warn, o, t, c); }
void ScriptedMessageService::Error(QObject* o, const QString& t, const QString& c) { Record(MessageKind::Error, o, t, c); }
void ScriptedMessageService::Message(QObject* o, const QString& t, const QString& c) {
    Record(MessageKind::Message, o, t, c);
}

// The exception's message text becomes Text; the caption stays empty and the owner null.
void ScriptedMessageService::Notify(std::exception_ptr error) {
    Record(MessageKind::Exception, nullptr, framework::ExceptionReporter::MessageOf(error), {});
}

// Anything but Yes counts as no, so a queued Cancel gives false here, while AskQuestionOrCancel
// turns the same answer into nullopt.
bool ScriptedMessageService::AskQuestion(const QString& text, const QString& caption) {
    Record(MessageKind::Question, nullptr, text, caption);
    return NextAnswer() == MessageAnswer::Yes;
}

std::optional<bool> ScriptedMessageService::AskQuestionOrCancel(const QString& text, const QString& caption) {
    Record(MessageKind::QuestionOrCancel, nullptr, text, caption);
    switch (NextAnswer()) {
    case MessageAnswer::Yes:
        return true;
    case MessageAnswer::No:
        return false;
    default:
        return std::nullopt;
    }
}

void ScriptedMessageService::QueueAnswer(MessageAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

QList<AskedMessage> ScriptedMessageService::Asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

// Filters the copy that Asked() returns. Taking the mutex here as well would deadlock, since
// Asked() locks it too.
QList<AskedMessage> ScriptedMessageService::OfKind(MessageKind kind) const {
    QList<AskedMessage> out;
    for (const auto& a : Asked())
        if (a.Kind == kind)
            out << a;
    return out;
}

// Drops unused answers along with the log, so later questions fall back to DefaultAnswer, which
// keeps its value.
void ScriptedMessageService::Clear() {
    std::lock_guard lock(mutex_);
    asked_.clear();
    answers_.clear();
}

namespace {

// Serves both the open and the save interface. It holds a plain pointer to the factory, so the
// factory must outlive the dialogs it makes.
template <class Base>
class ScriptedFileDialog : public Base {
public:
    ScriptedFileDialog(ScriptedDialogFactory* owner, DialogKind kind) : owner_(owner), kind_(kind) {}
    std::optional<bool> ShowDialog(QObject* ownerWindow) override {
        // The real dialog reads the filter the same way: a malformed one
        // throws here as it would there.
        windows::FileFilter::Entries(this->Filter);
        AskedDialog asked;
        asked.Kind = kind_;
        asked.Title = this->Title;
        asked.Filter = this->Filter;
        asked.FilterIndex = this->FilterIndex;
        asked.DefaultExt = this->DefaultExt;
        asked.FileName = this->FileName;
        // The branch is discarded at compile time for save dialogs, so their interface needs no
        // Multiselect member and the log entry keeps false.
        if constexpr (std::is_base_of_v<windows::IOpenFileDialogService, Base>)
            asked.Multiselect = this->Multiselect;
        asked.Owner = ownerWindow;
        auto answer = owner_->Answer(asked);
        // A cancel returns before anything is written, so FileName and FileNames keep what the
        // caller had set.
        if (!answer)
            return false;
        this->FileNames = *answer;
        // value(0) yields an empty string for an empty list, so a dialog confirmed with no paths
        // still returns true.
        this->FileName = answer->value(0);
        return true;
    }

private:
    ScriptedDialogFactory* owner_;
    DialogKind kind_;
};

class ScriptedFolderDialog : public windows::IFolderDialogService {
public:
    explicit ScriptedFolderDialog(ScriptedDialogFactory* owner) : owner_(owner) {}
    std::optional<bool> ShowDialog(QObject* ownerWindow) override {
        AskedDialog asked;
        asked.Kind = DialogKind::Folder;
        asked.FileName = SelectedPath;
        asked.Description = Description;
        asked.Owner = ownerWindow;
        auto answer = owner_->Answer(asked);
        if (!answer)
            return false;
        SelectedPath = answer->value(0);
        return true;
    }

private:
    ScriptedDialogFactory* owner_;
};

}  // namespace

std::unique_ptr<windows::ISaveFileDialogService> ScriptedDialogFactory::SaveFileDialog() {
    return std::make_unique<ScriptedFileDialog<windows::ISaveFileDialogService>>(this, DialogKind::SaveFile);
}

std::unique_ptr<windows::IOpenFileDialogService> ScriptedDialogFactory::OpenFileDialog() {
    return std::make_unique<ScriptedFileDialog<windows::IOpenFileDialogService>>(this, DialogKind::OpenFile);
}

std::unique_ptr<windows::IFolderDialogService> ScriptedDialogFactory::FolderBrowserDialog() {
    return std::make_unique<ScriptedFolderDialog>(this);
}

void ScriptedDialogFactory::QueueFiles(const QStringList& paths) {
    std::lock_guard lock(mutex_);
    script_.push_back(Step{true, paths});
}

void ScriptedDialogFactory::QueueCancel() {
    std::lock_guard lock(mutex_);
    script_.push_back(Step{false, {}});
}

QList<AskedDialog> ScriptedDialogFactory::Asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

// Logs first, so cancelled and unscripted dialogs show up in Asked() too. File and folder dialogs
// draw from the same script; steps must therefore be queued in the order the dialogs are shown,
// whatever their kind.
std::optional<QStringList> ScriptedDialogFactory::Answer(const AskedDialog& asked) {
    std::lock_guard lock(mutex_);
    asked_.append(asked);
    if (script_.empty())
        return std::nullopt;
    Step step = script_.front();
    script_.pop_front();
    if (!step.accepted)
        return std::nullopt;
    return step.paths;
}

// service_ is declared before override_, so it exists when the override takes its pointer, and the
// override is undone first on destruction.
ScopedScriptedMessages::ScopedScriptedMessages()
    : service_(std::make_shared<ScriptedMessageService>()),
      override_(std::shared_ptr<windows::IMessageService>(service_)) {}

ScopedScriptedDialogs::ScopedScriptedDialogs()
    : service_(std::make_shared<ScriptedDialogFactory>()),
      override_(std::shared_ptr<windows::IDialogFactory>(service_)) {}

}  // namespace karvolin::testkit
