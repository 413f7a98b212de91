#pragma once
// The view model of the main window: the commands of its menus and tool bar,
// the message fields its editor is bound to, the job's status texts, the
// current profile and settings, the sending run and the delivery client.
//
// The window (a QObject implementing IMailingWindow) is the view; the view
// model reaches it through ViewAs<>, and its dialogs through IMailingDialogs
// in the service registry. Everything here runs on the UI thread; the run's
// worker and the client's threads tell it through the run's ordered queue,
// and read the message from the draft published here (CurrentDraft).
#include "application/mailing/campaign/campaign_document.h"
#include "application/mailing/personalize/preview_file.h"
#include "application/mailing/run/play_state.h"
#include "application/mailing/run/sending_run_host.h"
#include "application/mailing/viewmodel/mailing_delivery_client.h"
#include "application/mailing/viewmodel/mailing_window.h"
#include "application/mailing/viewmodel/row_key_tracker.h"
#include "foundation/framework/timer.h"
#include "foundation/viewmodel/view_model_base.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace ostrelan::net::core {
class ISynchronousInvoker;
}

namespace karvolin::pellumo {

class SendingRun;
class MailingRunHost;

class MailingViewModel : public windows::CommandViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString StatusMessage READ StatusMessage WRITE SetStatusMessage NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString StatusState READ StatusState WRITE SetStatusState NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString StatusTotal READ StatusTotal WRITE SetStatusTotal NOTIFY AnyPropertyChanged)
    Q_PROPERTY(karvolin::pellumo::PlayState SendState READ SendState WRITE SetSendState NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Format READ Format WRITE SetFormat NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Encoding READ Encoding WRITE SetEncoding NOTIFY AnyPropertyChanged)
    Q_PROPERTY(int Priority READ Priority WRITE SetPriority NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString FromEmail READ FromEmail WRITE SetFromEmail NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString FromName READ FromName WRITE SetFromName NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Reply READ Reply WRITE SetReply NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Body READ Body WRITE SetBody NOTIFY AnyPropertyChanged)

    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandInsertField READ CommandInsertField CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandLoadFileAsBody READ CommandLoadFileAsBody CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandNewProfile READ CommandNewProfile CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandOpenProfile READ CommandOpenProfile CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandMergeProfile READ CommandMergeProfile CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSave READ CommandSave CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandSaveProfileAs READ CommandSaveProfileAs CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandClose READ CommandClose CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandExportAll READ CommandExportAll CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandExportSelectedItems READ CommandExportSelectedItems CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandAddAttachments READ CommandAddAttachments CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandStart READ CommandStart CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandPause READ CommandPause CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandStop READ CommandStop CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandAddNewAddress READ CommandAddNewAddress CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandShowAddressProperty READ CommandShowAddressProperty CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandImportRecipientsFromFile READ CommandImportRecipientsFromFile CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandDeleteSelectedAddresses READ CommandDeleteSelectedAddresses CONSTANT)
    Q_PROPERTY(karvolin::windows::ViewModelCommand* CommandChangeSettings READ CommandChangeSettings CONSTANT)

public:
    Q_INVOKABLE explicit MailingViewModel(QObject* parent = nullptr);
    ~MailingViewModel() override;

    // Once, from the window's load handler: settings, base title, a new
    // profile, the delivery client and its six subscriptions, the run.
    void Initialize();

    // ---- bound properties ----
    QString StatusMessage() const { return statusMessage_; }
    void SetStatusMessage(const QString& v) { SetProperty(QStringLiteral("StatusMessage"), statusMessage_, v); }
    QString StatusState() const { return statusState_; }
    void SetStatusState(const QString& v) { SetProperty(QStringLiteral("StatusState"), statusState_, v); }
    QString StatusTotal() const { return statusTotal_; }
    void SetStatusTotal(const QString& v) { SetProperty(QStringLiteral("StatusTotal"), statusTotal_, v); }
    karvolin::pellumo::PlayState SendState() const { return sendState_; }
    void SetSendState(karvolin::pellumo::PlayState v) { SetProperty(QStringLiteral("SendState"), sendState_, v); }
    QString Format() const { return format_; }
    void SetFormat(const QString& v) { SetProperty(QStringLiteral("Format"), format_, v); }
    QString Encoding() const { return encoding_; }
    void SetEncoding(const QString& v) { SetProperty(QStringLiteral("Encoding"), encoding_, v); }
    int Priority() const { return priority_; }
    void SetPriority(int v) { SetProperty(QStringLiteral("Priority"), priority_, v); }
    QString FromEmail() const { return fromEmail_; }
    void SetFromEmail(const QString& v) { SetProperty(QStringLiteral("FromEmail"), fromEmail_, v); }
    QString FromName() const { return fromName_; }
    void SetFromName(const QString& v) { SetProperty(QStringLiteral("FromName"), fromName_, v); }
    QString Reply() const { return reply_; }
    void SetReply(const QString& v) { SetProperty(QStringLiteral("Reply"), reply_, v); }
    QString Subject() const { return subject_; }
    void SetSubject(const QString& v) { SetProperty(QStringLiteral("Subject"), subject_, v); }
    QString Body() const { return body_; }
    void SetBody(const QString& v) { SetProperty(QStringLiteral("Body"), body_, v); }

    // Modified flag of the profile; a change rewrites the window title. No
    // notification.
    bool IsModified() const { return doc_ && doc_->IsModified(); }
    void SetIsModified(bool modified);

    // ---- commands ----
    windows::ViewModelCommand* CommandInsertField();
    windows::ViewModelCommand* CommandLoadFileAsBody();
    windows::ViewModelCommand* CommandNewProfile();
    windows::ViewModelCommand* CommandOpenProfile();
    windows::ViewModelCommand* CommandMergeProfile();
    windows::ViewModelCommand* CommandSave();
    windows::ViewModelCommand* CommandSaveProfileAs();
    windows::ViewModelCommand* CommandClose();
    windows::ViewModelCommand* CommandExportAll();
    windows::ViewModelCommand* CommandExportSelectedItems();
    windows::ViewModelCommand* CommandAddAttachments();
    windows::ViewModelCommand* CommandStart();
    windows::ViewModelCommand* CommandPause();
    windows::ViewModelCommand* CommandStop();
    windows::ViewModelCommand* CommandAddNewAddress();
    windows::ViewModelCommand* CommandShowAddressProperty();
    windows::ViewModelCommand* CommandImportRecipientsFromFile();
    windows::ViewModelCommand* CommandDeleteSelectedAddresses();
    windows::ViewModelCommand* CommandChangeSettings();

    // ---- profile, settings, import and export (the campaign document) ----
    // The document exists once the window is known (the view is set).
    CampaignDocument* Document();
    Profile* CurrentProfile();
    void SetCurrentProfile(std::optional<Profile> profile);
    void EnsureProfile();
    void NewProfile();
    // False (with an error message) when the file cannot be used.
    bool OpenProfile(const QString& path);
    bool MergeProfile(const QString& path);
    // Stores the window into the profile and writes it, asking for a file
    // when the profile has none; false when nothing was written.
    bool SaveProfile();
    bool SaveProfileAs();
    bool ConfirmDiscardChanges();
    void AutoSaveProfile();
    QString ProfilePath() const { return doc_ ? doc_->ProfilePath() : QString(); }
    QString BaseTitle() const { return doc_ ? doc_->BaseTitle() : QString(); }

    // Appends an attachment row: size and icon for a readable regular file,
    // the gray missing look otherwise.
    void AddAttachmentFile(const QString& path);

    // Reads the settings file; false when it exists but cannot be read (the
    // record in use stays and no run starts).
    bool ReloadSettings();
    std::shared_ptr<const ClassSettings> classSettings() const;
    // Where the settings live (tests point these elsewhere before the view
    // is set).
    void SetSettingsFilePath(const QString& path) { settingsPath_ = path; }
    void SetProtectionKeyFolder(const QString& folder) { protectionFolder_ = folder; }

    // ---- preview ----
    QString WritePreviewFile(const QString& body);
    void DeletePreviewFile();
    QString previewPath() const { return preview_.previewPath(); }
    void SetPreviewFolder(const QString& folder) { preview_.setFolder(folder); }

    // ---- run state the window reads ----
    int totalCount() const;
    int sentCount() const;
    int failedCount() const;
    bool isPaused() const;
    // Clears the run's pause flag (the window's closing does).
    void ClearPaused();
    bool stopRequested() const;
    bool isSending() const { return isSending_; }
    // Written by the window's SetSendingState.
    void SetIsSending(bool sending) { isSending_ = sending; }
    // A run is going (its worker or its sends): rows must stay as they are.
    bool IsRunSending() const;
    // Waits for a profile save that Start began and lets Start go on, as
    // if it had run at once (the window's close needs the outcome).
    void FinishPendingSave();
    // The scratch address index of import and of the window's duplicate
    // selection; none before the view is set.
    EmailIndex* emailIndex() { return Document() ? &doc_->emailIndex : nullptr; }

    // ---- delivery ----
    // The client factory used by Initialize (tests give a fake); by default
    // the transport's SmtpDeliveryClient.
    void SetDeliveryClientFactory(DeliveryClientFactory factory) { clientFactory_ = std::move(factory); }
    IMailingDeliveryClient* deliveryClient() const { return deliveryClient_.get(); }
    SendingRun* Run() const { return run_.get(); }
    // The message as the editor holds it, republished whole whenever a bound
    // message property or the attachment list changes; any thread.
    std::shared_ptr<const MessageDraft> CurrentDraft() const;
    // Length of the run's second in ms (tests shorten waits).
    void SetRunSecondMs(int ms);

    framework::ITimer* autoSaveTimer() const { return doc_ ? doc_->AutoSaveTimer() : nullptr; }
    framework::ITimer* retryTimer() const { return retryTimer_.get(); }

private:
    friend class MailingRunHost;

    IMailingWindow* Window() const;
    std::shared_ptr<IMailingDialogs> Dialogs() const;
    QString WindowTitle() const;
    // Mend: rows must not be added, removed or replaced during a run.
    bool RefuseWhileSending();
    void ApplyProfileFields(const Profile& profile);
    void LoadFileAsBody();
    void AddAttachments();
    void AddNewAddress();
    void ShowAddressProperty();
    void DeleteSelectedAddresses();
    void ChangeSettings();
    void PublishDraft();

    QString statusMessage_;
    QString statusState_;
    QString statusTotal_;
    karvolin::pellumo::PlayState sendState_ = PlayState::Stop;
    QString format_;
    QString encoding_;
    int priority_ = 1;
    QString fromEmail_;
    QString fromName_;
    QString reply_;
    QString subject_;
    QString body_;

    std::unique_ptr<CampaignDocument> doc_;
    QString settingsPath_;
    QString protectionFolder_;
    PreviewFile preview_;
    bool isSending_ = false;
    bool initialized_ = false;
    bool settingsUsable_ = true;

    std::unique_ptr<framework::ITimer> retryTimer_;

    DeliveryClientFactory clientFactory_;
    std::unique_ptr<MailingRunHost> host_;
    std::unique_ptr<ostrelan::net::core::ISynchronousInvoker> invoker_;
    std::unique_ptr<IMailingDeliveryClient> deliveryClient_;
    std::unique_ptr<SendingRun> run_;
    RowKeyTracker rowKeys_;
    mutable std::mutex draftMutex_;
    std::shared_ptr<const MessageDraft> draft_;
    int runSecondMs_ = 1000;

    windows::ViewModelCommand* insertField_ = nullptr;
    windows::ViewModelCommand* loadFileAsBody_ = nullptr;
    windows::ViewModelCommand* newProfile_ = nullptr;
    windows::ViewModelCommand* openProfile_ = nullptr;
    windows::ViewModelCommand* mergeProfile_ = nullptr;
    windows::ViewModelCommand* save_ = nullptr;
    windows::ViewModelCommand* saveAs_ = nullptr;
    windows::ViewModelCommand* close_ = nullptr;
    windows::ViewModelCommand* exportAllCommand_ = nullptr;
    windows::ViewModelCommand* exportSelected_ = nullptr;
    windows::ViewModelCommand* addAttachments_ = nullptr;
    windows::ViewModelCommand* start_ = nullptr;
    windows::ViewModelCommand* pause_ = nullptr;
    windows::ViewModelCommand* stop_ = nullptr;
    windows::ViewModelCommand* addNewAddress_ = nullptr;
    windows::ViewModelCommand* showAddressProperty_ = nullptr;
    windows::ViewModelCommand* import_ = nullptr;
    windows::ViewModelCommand* deleteSelected_ = nullptr;
    windows::ViewModelCommand* changeSettings_ = nullptr;
};

}  // namespace karvolin::pellumo
