#pragma once
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/profile.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/campaign/profile_title.h"
#include "application/mailing/campaign/recipient_formats.h"
#include "platform/core/data_protection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace karvolin::framework {
class ITimer;
}

namespace karvolin::pellumo {

class IMainFormOperations;

// The campaign side of the mailing view model: the current profile with its
// file, modified flag and window title; the program settings with their
// reload and the auto-save timer; recipient import and export. The view
// model owns one and forwards its commands here. Everything runs on the UI
// thread except Settings(), which any thread may call.
class CampaignDocument {
public:
    // What the document asks of the view model besides the window.
    struct Hooks {
        // New profile: set the eight bound message properties (FromEmail,
        // FromName, Reply, Priority, Format, Encoding, Subject, Body).
        std::function<void(const Profile& fields)> SetMessageFields;
        std::function<void(const QString&)> SetStatusMessage;
        std::function<void(const QString&)> SetStatusState;
        std::function<void(const QString&)> SetStatusTotal;
        // Lets the window repaint during an import (default: process the
        // pending events of the application).
        std::function<void()> ProcessEvents;
    };

    // `settingsPath` empty: SettingsFile::DefaultPath(). `keyFolder` empty:
    // the per-user default of DataProtection.
    CampaignDocument(IMainFormOperations& window, Hooks hooks, QString settingsPath = {}, QString keyFolder = {});
    ~CampaignDocument();
    CampaignDocument(const CampaignDocument&) = delete;
    CampaignDocument& operator=(const CampaignDocument&) = delete;

    // --- profile ---
    Profile* CurrentProfile() { return profile_ ? &*profile_ : nullptr; }
    void SetCurrentProfile(std::optional<Profile> profile)
    {
        FinishPendingSave();
        profile_ = std::move(profile);
    }
    void EnsureProfile();
    QString ProfilePath() const { return title_.ProfilePath(); }
    bool IsModified() const { return title_.IsModified(); }
    void SetIsModified(bool modified)
    {
        if (modified)
            ++modifiedSerial_;
        title_.SetModified(modified);
    }
    void SetBaseTitle(const QString& title) { title_.SetBaseTitle(title); }
    QString BaseTitle() const { return title_.BaseTitle(); }

    void NewProfile();
    bool OpenProfile(const QString& path);
    bool MergeProfile(const QString& path);
    bool SaveProfile();
    // Start's save: SaveProfile with the file written on another thread
    // from the profile as stored now, so the window goes on meanwhile.
    // `work` runs on that thread after the write, with the stored profile.
    // `done` runs on the UI thread once the outcome is reported as
    // SaveProfile reports it (true: saved), in a later turn of the event
    // loop or inside FinishPendingSave. False when nothing was begun (no
    // file chosen); `done` is then never called. Until then the stored
    // profile stays as it is: every operation here that changes it, writes
    // or reads the file, or depends on the modified flag finishes the save
    // first.
    bool BeginSaveProfile(std::function<void(const Profile&)> work, std::function<void(bool saved)> done);
    // Waits for a save of BeginSaveProfile, reports it and runs its `done`;
    // nothing when none is under way.
    void FinishPendingSave();
    // Waits for the file to be written and forgets `done` (the owner goes).
    void AbandonPendingSave();
    bool IsSavePending() const { return pending_ != nullptr; }
    bool SaveProfileAs();
    void AutoSaveProfile();
    bool ConfirmDiscardChanges();
    // A row of the attachment list for `path`, with the file's icon when it
    // exists (the job's AddAttachmentFile).
    int AddAttachmentFile(const QString& path);
    // The commands with their file dialogs.
    void CommandOpenProfile();
    void CommandMergeProfile();

    // --- settings ---
    // Reads the settings file into a new record. False when the file exists
    // but cannot be read: the error is shown, the file is kept, the record
    // in use stays (defaults only when there was none), and a run must not
    // start.
    bool ReloadSettings();
    std::shared_ptr<const ClassSettings> Settings() const;
    QString SettingsPath() const { return settingsPath_; }
    const ::pellumo::platform::DataProtection& Protection() const { return protection_; }
    framework::ITimer* AutoSaveTimer() const { return autoSaveTimer_.get(); }

    // --- import and export ---
    void ImportRecipients();
    void ExportRecipients(bool exportAll);
    // An import without its dialog: reads `paths` in `format` and shows
    // the result. Returns the number imported.
    int ImportFiles(const QStringList& paths, RecipientFileFormat format);
    // An export without its dialog (rows: all when exportAll, else the
    // selected ones). Returns the number written.
    int ExportFile(const QString& path, RecipientFileFormat format, bool exportAll);

    // The readers: the number imported from one file. A failure stops the
    // reading there (rows added before stay) and is kept in
    // LastReadError(); the XML reader shows its own parse failure and gives 0.
    int ReadKeyedLines(const QString& path);
    int ReadSeparated(const QString& path, char separator);
    int ReadExternalData(const QString& path);
    int ReadPlainList(const QString& path);
    QString LastReadError() const { return readError_; }
    // The writers: the number of rows written (all rows when exportAll,
    // else the selected ones); 0 on failure, kept in LastWriteError().
    int WriteKeyedLines(const QString& path);
    int WriteSeparated(const QString& path, char separator);
    int WriteExternalData(const QString& path);
    int WritePlainList(const QString& path);
    QString LastWriteError() const { return writeError_; }
    bool exportAll = true;
    bool AddImportedRecipient(const QString& address, const QString& name, const QString& company,
                              const QString& memo);
    bool IsImporting() const { return importing_; }
    // Scratch index of one import file; the window's duplicate selection
    // uses it too.
    EmailIndex emailIndex;

    // Texts of the document.
    static QString ReadyText() { return QStringLiteral("Ready"); }
    static QString BusyText() { return QStringLiteral("Busy"); }
    static QString ProfileFilter()
    {
        return QStringLiteral("Pellumo profiles (*.xml)|*.xml|All files (*.*)|*.*");
    }

private:
    void ShowError(const QString& text, const QString& caption);
    std::optional<Profile> LoadForOpen(const QString& path);
    bool ReportSave(const QString& path, const ProfileFile::SaveResult& outcome);
    // Stores the window into the profile and finds the file (asking when
    // the profile has none); false when none was chosen.
    bool StoreForSave(QString* path);
    // Reports a save and, when it worked, makes the profile titled and,
    // unless it was edited after being stored (serial), clean.
    bool Saved(const QString& path, const ProfileFile::SaveResult& outcome, quint64 serial);
    void ShowTotals(int count, const QString& what);

    struct PendingSave;
    IMainFormOperations& window_;
    Hooks hooks_;
    std::optional<Profile> profile_;
    ProfileTitle title_;
    QString settingsPath_;
    ::pellumo::platform::DataProtection protection_;
    mutable std::mutex settingsLock_;
    std::shared_ptr<const ClassSettings> settings_;
    bool noticesShown_ = false;
    std::unique_ptr<framework::ITimer> autoSaveTimer_;
    bool importing_ = false;
    // Grows with every change that makes the profile modified.
    quint64 modifiedSerial_ = 0;
    std::unique_ptr<PendingSave> pending_;
    quint64 pendingIds_ = 0;
    // Receives the writer thread's word that the file is written.
    std::unique_ptr<QObject> postTarget_;
    QString readError_;
    QString writeError_;

    int ReadFile(const QString& path, RecipientFileFormat format);
    int WriteFile(const QString& path, RecipientFileFormat format);
};

}  // namespace karvolin::pellumo
