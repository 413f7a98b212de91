#include "application/mailing/campaign/campaign_document.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/main_form_operations.h"
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"

#include <QCoreApplication>
#include <QDir>

#include <climits>
#include <thread>

namespace karvolin::pellumo {

using karvolin::windows::DialogServices;
using karvolin::windows::MessageService;

namespace {

QString profileDefaultExt() { return QStringLiteral("xml"); }

// "1 recipient", "2 recipients".
QString recipients(int n)
{
    return n == 1 ? QStringLiteral("1 recipient") : QStringLiteral("%1 recipients").arg(n);
}

// The import's count, with the rows it updated told apart from new ones.
QString importedText(int count, int added)
{
    const int updated = count - added;
    if (updated <= 0)
        return QStringLiteral("%1 imported.").arg(recipients(count));
    return QStringLiteral("%1 imported: %2 new, %3 updated.").arg(recipients(count)).arg(added).arg(updated);
}

void call(const std::function<void(const QString&)>& f, const QString& text)
{
    if (f)
        f(text);
}

}  // namespace

struct CampaignDocument::PendingSave {
    quint64 id = 0;
    QString path;
    quint64 serial = 0;
    ProfileFile::SaveResult result;
    std::function<void(bool)> done;
    std::thread writer;
};

CampaignDocument::CampaignDocument(IMainFormOperations& window, Hooks hooks, QString settingsPath, QString keyFolder)
    : window_(window),
      hooks_(std::move(hooks)),
      settingsPath_(settingsPath.isEmpty() ? SettingsFile::DefaultPath() : std::move(settingsPath)),
      protection_(std::move(keyFolder)),
      autoSaveTimer_(karvolin::windows::TimerFactory::UITimer()),
      postTarget_(std::make_unique<QObject>())
{
    title_.SetTitleSink([this](const QString& t) { window_.SetWindowTitle(t); });
    if (autoSaveTimer_)
        QObject::connect(autoSaveTimer_.get(), &framework::ITimer::Tick, [this] { AutoSaveProfile(); });
}

CampaignDocument::~CampaignDocument()
{
    // The file is written before the profile it is written from goes.
    AbandonPendingSave();
}

void CampaignDocument::ShowError(const QString& text, const QString& caption)
{
    MessageService::Error(text, caption);
}

// ---------------------------------------------------------------- profile

void CampaignDocument::EnsureProfile()
{
    if (!profile_)
        profile_.emplace();
}

void CampaignDocument::NewProfile()
{
    FinishPendingSave();
    if (importing_ || !ConfirmDiscardChanges())
        return;
    if (hooks_.SetMessageFields)
        hooks_.SetMessageFields(Profile());
    window_.Attachments().Clear();
    window_.Recipients().Clear();
    title_.SetProfilePath(QString());
    title_.SetModified(false);
}

std::optional<Profile> CampaignDocument::LoadForOpen(const QString& path)
{
    if (importing_)
        return std::nullopt;
    FinishPendingSave();
    ProfileFile::LoadResult loaded = ProfileFile::Load(path);
    if (!loaded.Ok())
        // Nothing changes: profile, lists and path stay as they were.
        ShowError(QStringLiteral("The profile could not be opened.\n\n%1").arg(loaded.Message),
                  QStringLiteral("Open profile"));
    return std::move(loaded.Loaded);
}

bool CampaignDocument::OpenProfile(const QString& path)
{
    std::optional<Profile> loaded = LoadForOpen(path);
    if (!loaded)
        return false;
    profile_ = std::move(loaded);
    window_.ShowProfile();
    title_.SetProfilePath(path);
    title_.SetModified(false);
    call(hooks_.SetStatusMessage, ReadyText());
    return true;
}

bool CampaignDocument::MergeProfile(const QString& path)
{
    const std::optional<Profile> loaded = LoadForOpen(path);
    if (!loaded)
        return false;
    const Profile& other = *loaded;
    for (const Attachment& a : other.AttachmentList)
        AddAttachmentFile(a.File);
    // Appended after the existing rows, without a duplicate check.
    RecipientListModel& rows = window_.Recipients();
    for (int i = 0; i < other.AddressRows.size(); ++i) {
        RecipientTextsUtf8 texts;
        for (int c = 0; c < RecipientColumnCount; ++c)
            texts[size_t(c)] = other.AddressRows.textUtf8(i, c);
        rows.AppendRowQuiet(texts, other.AddressRows.checked(i), other.AddressRows.image(i));
    }
    rows.FlushAppended();
    SetIsModified(true);
    call(hooks_.SetStatusMessage, ReadyText());
    return true;
}

int CampaignDocument::AddAttachmentFile(const QString& path)
{
    const int row = window_.Attachments().AddFile(path);
    if (!window_.Attachments().IsMissing(row))
        window_.SetAttachmentIcon(row, path);
    return row;
}

bool CampaignDocument::ReportSave(const QString& path, const ProfileFile::SaveResult& outcome)
{
    if (!outcome.BackupPath.isEmpty())
        window_.AppendLog(QStringLiteral("The old file %1 could not be read; it was kept as %2.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(outcome.BackupPath)));
    if (outcome.RemovedCharacters > 0)
        window_.AppendLog(QStringLiteral("%1 characters that XML cannot hold were left out of %2.")
                              .arg(outcome.RemovedCharacters)
                              .arg(QDir::toNativeSeparators(path)));
    if (!outcome.Ok) {
        // The profile stays modified; nothing of it is lost.
        ShowError(QStringLiteral("The profile could not be saved.\n\n%1").arg(outcome.Message),
                  QStringLiteral("Save profile"));
        window_.AppendLog(outcome.Message);
        return false;
    }
    return true;
}

bool CampaignDocument::StoreForSave(QString* path)
{
    FinishPendingSave();
    window_.StoreProfile();
    EnsureProfile();
    *path = title_.ProfilePath();
    if (path->isEmpty())
        *path = DialogServices::AskSaveFile(ProfileFilter(), QString(), profileDefaultExt());
    return !path->isEmpty();
}

bool CampaignDocument::Saved(const QString& path, const ProfileFile::SaveResult& outcome, quint64 serial)
{
    if (!ReportSave(path, outcome))
        return false;
    title_.SetProfilePath(path);
    // An edit made while the file was written is not in it.
    if (serial == modifiedSerial_)
        title_.SetModified(false);
    return true;
}

bool CampaignDocument::SaveProfile()
{
    QString path;
    if (!StoreForSave(&path))
        return false;
    return Saved(path, ProfileFile::Save(path, *profile_), modifiedSerial_);
}

bool CampaignDocument::BeginSaveProfile(std::function<void(const Profile&)> work, std::function<void(bool saved)> done)
{
    QString path;
    if (!StoreForSave(&path))
        return false;
    auto pending = std::make_unique<PendingSave>();
    pending->id = ++pendingIds_;
    pending->path = path;
    pending->serial = modifiedSerial_;
    pending->done = std::move(done);
    PendingSave* p = pending.get();
    const Profile* stored = &*profile_;
    QObject* target = postTarget_.get();
    // The target outlives the thread (the destructor joins it first).
    p->writer = std::thread([this, p, stored, target, work = std::move(work)] {
        p->result = ProfileFile::Save(p->path, *stored);
        if (work)
            work(*stored);
        QMetaObject::invokeMethod(
            target,
            [this, id = p->id] {
                if (pending_ && pending_->id == id)
                    FinishPendingSave();
            },
            Qt::QueuedConnection);
    });
    pending_ = std::move(pending);
    return true;
}

void CampaignDocument::FinishPendingSave()
{
    if (!pending_)
        return;
    // Taken first: a message box of the report may run the posted word.
    const std::unique_ptr<PendingSave> p = std::move(pending_);
    p->writer.join();
    const bool saved = Saved(p->path, p->result, p->serial);
    if (p->done)
        p->done(saved);
}

void CampaignDocument::AbandonPendingSave()
{
    if (!pending_)
        return;
    const std::unique_ptr<PendingSave> p = std::move(pending_);
    p->writer.join();
}

bool CampaignDocument::SaveProfileAs()
{
    FinishPendingSave();
    const QString path = DialogServices::AskSaveFile(ProfileFilter(), QStringLiteral("Save profile as"),
                                                     profileDefaultExt(), title_.ProfilePath());
    if (path.isEmpty())
        return false;
    const QString previous = title_.ProfilePath();
    title_.SetProfilePath(path);
    if (SaveProfile())
        return true;
    // A failed save keeps the file the profile had.
    title_.SetProfilePath(previous);
    return false;
}

void CampaignDocument::AutoSaveProfile()
{
    // Never asks for a path; an import in progress is left alone.
    FinishPendingSave();
    if (title_.ProfilePath().isEmpty() || importing_)
        return;
    SaveProfile();
}

bool CampaignDocument::ConfirmDiscardChanges()
{
    FinishPendingSave();
    if (!title_.IsModified())
        return true;
    const std::optional<bool> answer = MessageService::AskQuestionOrCancel(
        QStringLiteral("The profile has changed. Save the changes first?"), title_.BaseTitle());
    if (!answer)
        return false;
    if (*answer)
        return SaveProfile();
    return true;
}

void CampaignDocument::CommandOpenProfile()
{
    if (importing_ || !ConfirmDiscardChanges())
        return;
    auto dialog = DialogServices::OpenFileDialog();
    if (!dialog)
        return;
    dialog->DefaultExt = profileDefaultExt();
    dialog->Filter = ProfileFilter();
    dialog->Title = QStringLiteral("Open a campaign profile");
    if (dialog->ShowDialog().value_or(false) && !dialog->FileName.isEmpty())
        OpenProfile(dialog->FileName);
}

void CampaignDocument::CommandMergeProfile()
{
    const QString path =
        DialogServices::AskOpenFile(ProfileFilter(), QStringLiteral("Merge a profile into this one"));
    if (!path.isEmpty())
        MergeProfile(path);
}

// --------------------------------------------------------------- settings

std::shared_ptr<const ClassSettings> CampaignDocument::Settings() const
{
    std::lock_guard lock(settingsLock_);
    return settings_;
}

bool CampaignDocument::ReloadSettings()
{
    SettingsFile::LoadResult r = SettingsFile::Load(settingsPath_, protection_);
    std::shared_ptr<const ClassSettings> next = r.Settings;
    if (!r.Usable()) {
        window_.AppendLog(r.Message);
        ShowError(QStringLiteral("The settings could not be read, so the file was kept as it is and nothing is "
                                 "sent until it can be read or the settings are saved again.\n\n%1")
                      .arg(r.Message),
                  QStringLiteral("Settings"));
        std::lock_guard lock(settingsLock_);
        if (!settings_)
            settings_ = std::make_shared<const ClassSettings>();
        next = settings_;
    } else {
        if (!r.AdjustedText().isEmpty())
            window_.AppendLog(r.AdjustedText());
        for (const QString& n : r.Notices)
            window_.AppendLog(n);
        if (!r.Notices.isEmpty() && !noticesShown_) {
            noticesShown_ = true;
            MessageService::Warn(r.Notices.join(QLatin1Char('\n')), QStringLiteral("Settings"));
        }
        std::lock_guard lock(settingsLock_);
        settings_ = next;
    }
    if (autoSaveTimer_) {
        autoSaveTimer_->SetInterval(int(next->AutoSaveIntervalMs()));
        autoSaveTimer_->SetEnabled(next->IfAutoSave);
    }
    return r.Usable();
}

// ------------------------------------------------------ import and export

void CampaignDocument::ShowTotals(int count, const QString& what)
{
    call(hooks_.SetStatusMessage, QStringLiteral("%1 %2").arg(recipients(count), what));
    call(hooks_.SetStatusState, ReadyText());
    call(hooks_.SetStatusTotal, QStringLiteral("Total: %1").arg(window_.Recipients().RowCount()));
}

bool CampaignDocument::AddImportedRecipient(const QString& address, const QString& name, const QString& company,
                                            const QString& memo)
{
    const auto settings = Settings();
    RecipientAdder adder(window_.Recipients(), emailIndex,
                         settings ? DuplicateRules::From(*settings) : DuplicateRules());
    // One recipient on its own: the index is built for it and emptied, so
    // it never outlives changes of the list.
    adder.BeginFile();
    const bool counted = adder.AddImportedRecipient(address, name, company, memo);
    adder.EndFile();
    window_.Recipients().FlushAppended();
    return counted;
}

int CampaignDocument::ReadFile(const QString& path, RecipientFileFormat format)
{
    readError_.clear();
    const auto settings = Settings();
    RecipientImport job(window_.Recipients(), emailIndex, settings ? DuplicateRules::From(*settings) : DuplicateRules(),
                        format, {path}, [this](const QString& line) { window_.AppendLog(line); });
    const auto step = job.RunAll([this](const RecipientImport::Progress& p) {
        // The list shows the progress; the view cannot change it meanwhile.
        if (p.LastTouchedRow >= 0)
            window_.ShowRecipientRow(p.LastTouchedRow);
        call(hooks_.SetStatusMessage, QStringLiteral("Importing: %1 recipients").arg(p.Imported));
        if (hooks_.ProcessEvents)
            hooks_.ProcessEvents();
        else
            QCoreApplication::processEvents();
    });
    const int last = job.CurrentProgress().LastTouchedRow;
    if (last >= 0)
        window_.ShowRecipientRow(last);
    if (step == RecipientImport::Step::Failed) {
        readError_ = job.ErrorMessage();
        window_.AppendLog(readError_);
        if (format == RecipientFileFormat::ExternalData) {
            // The XML reader reports its own failure and the next file goes
            // on; the records read before the failure stay and count.
            MessageService::Error(readError_, QStringLiteral("Import error"));
            readError_.clear();
        }
    }
    return job.Imported();
}

int CampaignDocument::ReadKeyedLines(const QString& path) { return ReadFile(path, RecipientFileFormat::KeyedLines); }
int CampaignDocument::ReadExternalData(const QString& path) { return ReadFile(path, RecipientFileFormat::ExternalData); }
int CampaignDocument::ReadPlainList(const QString& path) { return ReadFile(path, RecipientFileFormat::PlainList); }
int CampaignDocument::ReadSeparated(const QString& path, char separator)
{
    return ReadFile(path, separator == '\t' ? RecipientFileFormat::TabSeparated : RecipientFileFormat::CommaSeparated);
}

int CampaignDocument::ImportFiles(const QStringList& paths, RecipientFileFormat format)
{
    if (importing_)
        return 0;
    importing_ = true;
    call(hooks_.SetStatusState, BusyText());
    const int rowsBefore = window_.Recipients().RowCount();
    int count = 0;
    QString failure;
    for (const QString& path : paths) {
        count += ReadFile(path, format);
        if (!readError_.isEmpty()) {
            failure = readError_;
            break;
        }
    }
    importing_ = false;
    if (count > 0)
        SetIsModified(true);
    if (!failure.isEmpty()) {
        // Rows added before the failure stay.
        MessageService::Error(QStringLiteral("The import stopped after %1.\n\n%2").arg(recipients(count), failure),
                              window_.WindowTitle());
    } else {
        MessageService::Info(importedText(count, window_.Recipients().RowCount() - rowsBefore), title_.BaseTitle());
    }
    ShowTotals(count, QStringLiteral("imported from file."));
    return count;
}

void CampaignDocument::ImportRecipients()
{
    if (importing_)
        return;
    ReloadSettings();
    auto dialog = DialogServices::OpenFileDialog();
    if (!dialog)
        return;
    dialog->Filter = RecipientFileFilter();
    dialog->FilterIndex = 1;
    dialog->Title = QStringLiteral("Import recipients");
    dialog->DefaultExt = RecipientDefaultSuffix();
    dialog->Multiselect = true;
    if (!dialog->ShowDialog().value_or(false))
        return;
    QStringList files = dialog->FileNames;
    if (files.isEmpty() && !dialog->FileName.isEmpty())
        files << dialog->FileName;
    const int entry = dialog->FilterIndex;
    if (entry < 1 || entry > 5) {
        // Another entry reads nothing.
        MessageService::Info(importedText(0, 0), title_.BaseTitle());
        ShowTotals(0, QStringLiteral("imported from file."));
        return;
    }
    ImportFiles(files, RecipientFileFormat(entry));
}

int CampaignDocument::WriteFile(const QString& path, RecipientFileFormat format)
{
    writeError_.clear();
    RecipientListModel& list = window_.Recipients();
    std::vector<int> rows;
    if (exportAll) {
        rows.resize(size_t(list.RowCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
    } else {
        for (int r : window_.SelectedRecipientRows())
            rows.push_back(r);
        std::sort(rows.begin(), rows.end());
    }
    const RecipientWriteResult w = WriteRecipients(path, format, list.Table(), rows);
    if (w.RemovedCharacters > 0)
        window_.AppendLog(QStringLiteral("%1 characters that XML cannot hold were left out of %2.")
                              .arg(w.RemovedCharacters)
                              .arg(QDir::toNativeSeparators(path)));
    if (!w.Ok) {
        writeError_ = w.Message;
        return 0;
    }
    return w.Written;
}

int CampaignDocument::WriteKeyedLines(const QString& path) { return WriteFile(path, RecipientFileFormat::KeyedLines); }
int CampaignDocument::WriteExternalData(const QString& path) { return WriteFile(path, RecipientFileFormat::ExternalData); }
int CampaignDocument::WritePlainList(const QString& path) { return WriteFile(path, RecipientFileFormat::PlainList); }
int CampaignDocument::WriteSeparated(const QString& path, char separator)
{
    return WriteFile(path, separator == '\t' ? RecipientFileFormat::TabSeparated : RecipientFileFormat::CommaSeparated);
}

int CampaignDocument::ExportFile(const QString& path, RecipientFileFormat format, bool all)
{
    call(hooks_.SetStatusState, BusyText());
    exportAll = all;
    const int count = WriteFile(path, format);
    if (writeError_.isEmpty())
        MessageService::Info(QStringLiteral("%1 exported.").arg(recipients(count)), title_.BaseTitle());
    else
        MessageService::Error(writeError_, window_.WindowTitle());
    ShowTotals(count, QStringLiteral("exported to file."));
    return count;
}

void CampaignDocument::ExportRecipients(bool exportAll)
{
    if (importing_)
        return;
    ReloadSettings();
    auto dialog = DialogServices::SaveFileDialog();
    if (!dialog)
        return;
    dialog->Title = QStringLiteral("Export recipients");
    dialog->Filter = RecipientFileFilter();
    dialog->FilterIndex = 1;
    if (!dialog->ShowDialog().value_or(false) || dialog->FileName.isEmpty())
        return;
    const int entry = dialog->FilterIndex;
    if (entry < 1 || entry > 5) {
        MessageService::Info(QStringLiteral("%1 exported.").arg(recipients(0)), title_.BaseTitle());
        ShowTotals(0, QStringLiteral("exported to file."));
        return;
    }
    ExportFile(dialog->FileName, RecipientFileFormat(entry), exportAll);
}

}  // namespace karvolin::pellumo
