#include "application/mailing/viewmodel/mailing_view_model.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/run/sending_run.h"
#include "application/mailing/viewmodel/mailing_run_host.h"
#include "application/mailing/viewmodel/mailing_texts.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"

#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QStringDecoder>

namespace karvolin::pellumo {

using windows::DialogServices;
using windows::MessageService;
using windows::ViewModelCommand;

namespace {

// The whole file as text: UTF-8 unless a byte-order mark says otherwise.
std::optional<QString> ReadTextFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return QString(decoder.decode(bytes));
}

QKeyCombination Ctrl(Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); }

}  // namespace

MailingViewModel::MailingViewModel(QObject* parent)
    : CommandViewModelBase(parent), host_(std::make_unique<MailingRunHost>(*this))
{
    retryTimer_ = windows::TimerFactory::UITimer();
    connect(retryTimer_.get(), &framework::ITimer::Tick, this, [this] {
        retryTimer_->Stop();
        if (run_)
            run_->RetryTick();
    });
    // The run composes on its own thread from the draft last published, so
    // every change of a message field is published at once.
    connect(this, &framework::ObservableObject::PropertyChanged, this, [this](const QString& name) {
        static const QSet<QString> fields{QStringLiteral("Subject"),   QStringLiteral("Body"),
                                          QStringLiteral("FromEmail"), QStringLiteral("FromName"),
                                          QStringLiteral("Reply"),     QStringLiteral("Format"),
                                          QStringLiteral("Encoding"),  QStringLiteral("Priority")};
        if (name.isEmpty() || fields.contains(name))
            PublishDraft();
    });
    ApplyProfileFields(Profile());
}

MailingViewModel::~MailingViewModel()
{
    // The run's worker and the client's threads end before what they use.
    // Their calls to the UI thread give up first: this thread joins them and
    // will not run those calls. The client's threads call the run's handlers
    // until they end, so the run goes last.
    host_->Close();
    // A Start still writing the profile finishes the file, not the Start.
    if (doc_)
        doc_->AbandonPendingSave();
    if (run_)
        run_->Shutdown();
    deliveryClient_.reset();
    run_.reset();
}

IMailingWindow* MailingViewModel::Window() const { return ViewAs<IMailingWindow>(); }

std::shared_ptr<IMailingDialogs> MailingViewModel::Dialogs() const
{
    return framework::ServiceRegistry::Get<IMailingDialogs>();
}

QString MailingViewModel::WindowTitle() const
{
    IMailingWindow* w = Window();
    return w ? w->WindowTitle() : BaseTitle();
}

// ---- start-up --------------------------------------------------------------

void MailingViewModel::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    ReloadSettings();
    if (Document())
        doc_->SetBaseTitle(WindowTitle());
    CommandNewProfile()->Execute();

    invoker_ = std::make_unique<RunEventPort>(*host_);
    deliveryClient_ = clientFactory_ ? clientFactory_(invoker_.get())
                                     : std::make_unique<SmtpMailingDeliveryClient>(invoker_.get());
    run_ = std::make_unique<SendingRun>(*host_, *deliveryClient_, ComposeFunction());
    run_->setSecondMs(runSecondMs_);
    SendingRun* run = run_.get();
    deliveryClient_->SubscribeJobCompleted([run] { run->OnJobCompleted(); });
    deliveryClient_->SubscribeGroupFinished([run](const QString& tag) { run->OnGroupFinished(tag); });
    deliveryClient_->SubscribeSendProgress(
        [run](const QString& tag, qint64 sent, qint64 total) { run->OnSendProgress(tag, sent, total); });
    deliveryClient_->SubscribeSendError([run](const QString& tag, const QString& text) { run->OnSendError(tag, text); });
    deliveryClient_->SubscribeGroupStarted(
        [run](const QString& tag, const QString& host) { run->OnGroupStarted(tag, host); });
    deliveryClient_->SubscribeSessionLog([run](const QString& text) { run->OnSessionLog(text); });

    if (IMailingWindow* w = Window()) {
        rowKeys_.Attach(&w->Recipients());
        // The attachment rows are part of the draft too.
        QAbstractItemModel* attachments = &w->Attachments();
        connect(attachments, &QAbstractItemModel::rowsInserted, this, &MailingViewModel::PublishDraft);
        connect(attachments, &QAbstractItemModel::rowsRemoved, this, &MailingViewModel::PublishDraft);
        connect(attachments, &QAbstractItemModel::rowsMoved, this, &MailingViewModel::PublishDraft);
        connect(attachments, &QAbstractItemModel::modelReset, this, &MailingViewModel::PublishDraft);
        connect(attachments, &QAbstractItemModel::dataChanged, this, &MailingViewModel::PublishDraft);
        connect(attachments, &QAbstractItemModel::layoutChanged, this, &MailingViewModel::PublishDraft);
        // Every tick change, by the user or by the job (sent rows unticked,
        // duplicates, retry), is a change of the profile; auto-save then
        // saves it.
        connect(&w->Recipients(), &RecipientListModel::CheckChanged, this, [this] { SetIsModified(true); });
    }
    PublishDraft();
}

void MailingViewModel::PublishDraft()
{
    auto d = std::make_shared<MessageDraft>();
    d->Sender = {FromEmail(), FromName(), Reply()};
    d->Subject = Subject();
    d->Body = Body();
    d->Format = Format();
    d->Charset = Encoding();
    d->Priority = Priority();
    if (IMailingWindow* w = Window())
        d->Attachments = w->Attachments().Paths();
    std::lock_guard lock(draftMutex_);
    draft_ = std::move(d);
}

std::shared_ptr<const MessageDraft> MailingViewModel::CurrentDraft() const
{
    std::lock_guard lock(draftMutex_);
    if (!draft_)
        return std::make_shared<const MessageDraft>();
    return draft_;
}

void MailingViewModel::SetRunSecondMs(int ms)
{
    runSecondMs_ = ms;
    if (run_)
        run_->setSecondMs(ms);
}

// ---- commands ----------------------------------------------------------------

ViewModelCommand* MailingViewModel::CommandInsertField()
{
    if (!insertField_)
        insertField_ = CreateCommand(mailingtext::InsertField(), [this](const QVariant& parameter) {
            if (IMailingWindow* w = Window())
                w->InsertField(parameter.toString());
        });
    return insertField_;
}

ViewModelCommand* MailingViewModel::CommandLoadFileAsBody()
{
    if (!loadFileAsBody_)
        loadFileAsBody_ = CreateCommand(mailingtext::LoadFileAsBody(), [this] { LoadFileAsBody(); });
    return loadFileAsBody_;
}

ViewModelCommand* MailingViewModel::CommandNewProfile()
{
    if (!newProfile_)
        newProfile_ = CreateCommand(mailingtext::NewProfile(), [this] { NewProfile(); }, Ctrl(Qt::Key_N));
    return newProfile_;
}

ViewModelCommand* MailingViewModel::CommandOpenProfile()
{
    if (!openProfile_)
        openProfile_ = CreateCommand(
            mailingtext::OpenProfile(),
            [this] {
                if (RefuseWhileSending() || !Document())
                    return;
                doc_->CommandOpenProfile();
            },
            Ctrl(Qt::Key_O));
    return openProfile_;
}

ViewModelCommand* MailingViewModel::CommandMergeProfile()
{
    if (!mergeProfile_)
        mergeProfile_ = CreateCommand(mailingtext::MergeProfile(), [this] {
            if (!RefuseWhileSending() && Document())
                doc_->CommandMergeProfile();
        });
    return mergeProfile_;
}

ViewModelCommand* MailingViewModel::CommandSave()
{
    if (!save_)
        save_ = CreateCommand(mailingtext::Save(), [this] { SaveProfile(); }, Ctrl(Qt::Key_S));
    return save_;
}

ViewModelCommand* MailingViewModel::CommandSaveProfileAs()
{
    if (!saveAs_)
        saveAs_ = CreateCommand(mailingtext::SaveAs(), [this] { SaveProfileAs(); });
    return saveAs_;
}

ViewModelCommand* MailingViewModel::CommandClose()
{
    if (!close_)
        close_ = CreateCommand(mailingtext::Close(), [this] { Close(); });
    return close_;
}

ViewModelCommand* MailingViewModel::CommandExportAll()
{
    if (!exportAllCommand_)
        exportAllCommand_ = CreateCommand(mailingtext::ExportAll(), [this] {
            if (Document())
                doc_->ExportRecipients(true);
        });
    return exportAllCommand_;
}

ViewModelCommand* MailingViewModel::CommandExportSelectedItems()
{
    if (!exportSelected_)
        exportSelected_ = CreateCommand(mailingtext::ExportSelectedItems(), [this] {
            if (Document())
                doc_->ExportRecipients(false);
        });
    return exportSelected_;
}

ViewModelCommand* MailingViewModel::CommandAddAttachments()
{
    if (!addAttachments_)
        addAttachments_ = CreateCommand(mailingtext::AddAttachments(), [this] { AddAttachments(); });
    return addAttachments_;
}

ViewModelCommand* MailingViewModel::CommandStart()
{
    if (!start_)
        start_ = CreateCommand(
            mailingtext::Start(),
            [this] {
                if (run_)
                    run_->CommandStart();
            },
            [this] { return SendState() != PlayState::Start; });
    return start_;
}

ViewModelCommand* MailingViewModel::CommandPause()
{
    if (!pause_)
        pause_ = CreateCommand(
            mailingtext::Pause(),
            [this] {
                if (run_)
                    run_->CommandPause();
            },
            [this] { return SendState() == PlayState::Start; });
    return pause_;
}

ViewModelCommand* MailingViewModel::CommandStop()
{
    if (!stop_)
        stop_ = CreateCommand(
            mailingtext::Stop(),
            [this] {
                if (run_)
                    run_->CommandStop();
            },
            [this] { return SendState() != PlayState::Stop; });
    return stop_;
}

ViewModelCommand* MailingViewModel::CommandAddNewAddress()
{
    if (!addNewAddress_)
        addNewAddress_ = CreateCommand(mailingtext::AddNewAddress(), [this] { AddNewAddress(); });
    return addNewAddress_;
}

ViewModelCommand* MailingViewModel::CommandShowAddressProperty()
{
    if (!showAddressProperty_)
        showAddressProperty_ = CreateCommand(mailingtext::ShowAddressProperty(), [this] { ShowAddressProperty(); });
    return showAddressProperty_;
}

ViewModelCommand* MailingViewModel::CommandImportRecipientsFromFile()
{
    if (!import_)
        import_ = CreateCommand(mailingtext::ImportRecipientsFromFile(), [this] {
            if (!RefuseWhileSending() && Document())
                doc_->ImportRecipients();
        });
    return import_;
}

ViewModelCommand* MailingViewModel::CommandDeleteSelectedAddresses()
{
    if (!deleteSelected_)
        deleteSelected_ =
            CreateCommand(mailingtext::DeleteSelectedAddresses(), [this] { DeleteSelectedAddresses(); });
    return deleteSelected_;
}

ViewModelCommand* MailingViewModel::CommandChangeSettings()
{
    if (!changeSettings_)
        changeSettings_ = CreateCommand(mailingtext::ChangeSettings(), [this] { ChangeSettings(); });
    return changeSettings_;
}

// ---- run state ---------------------------------------------------------------

int MailingViewModel::totalCount() const { return run_ ? run_->totalCount() : 0; }
int MailingViewModel::sentCount() const { return run_ ? run_->sentCount() : 0; }
int MailingViewModel::failedCount() const { return run_ ? run_->failedCount() : 0; }
bool MailingViewModel::isPaused() const { return run_ && run_->isPaused(); }
void MailingViewModel::ClearPaused()
{
    if (run_)
        run_->ClearPause();
}
bool MailingViewModel::stopRequested() const { return run_ && run_->stopRequested(); }

bool MailingViewModel::IsRunSending() const
{
    return run_ && (run_->starting() || run_->runActive() || run_->workerAlive());
}

void MailingViewModel::FinishPendingSave()
{
    if (doc_)
        doc_->FinishPendingSave();
}

bool MailingViewModel::RefuseWhileSending()
{
    if (!IsRunSending())
        return false;
    MessageService::Info(mailingtext::RowsLockedWhileSending(), BaseTitle(), View());
    return true;
}

// ---- profile and settings ------------------------------------------------------

CampaignDocument* MailingViewModel::Document()
{
    if (!doc_) {
        IMailingWindow* w = Window();
        if (!w)
            return nullptr;
        CampaignDocument::Hooks hooks;
        hooks.SetMessageFields = [this](const Profile& p) { ApplyProfileFields(p); };
        hooks.SetStatusMessage = [this](const QString& t) { SetStatusMessage(t); };
        hooks.SetStatusState = [this](const QString& t) { SetStatusState(t); };
        hooks.SetStatusTotal = [this](const QString& t) { SetStatusTotal(t); };
        doc_ = std::make_unique<CampaignDocument>(*w, std::move(hooks), settingsPath_, protectionFolder_);
    }
    return doc_.get();
}

void MailingViewModel::SetIsModified(bool modified)
{
    if (Document())
        doc_->SetIsModified(modified);
}

Profile* MailingViewModel::CurrentProfile() { return Document() ? doc_->CurrentProfile() : nullptr; }

void MailingViewModel::SetCurrentProfile(std::optional<Profile> profile)
{
    if (Document())
        doc_->SetCurrentProfile(std::move(profile));
}

void MailingViewModel::EnsureProfile()
{
    if (Document())
        doc_->EnsureProfile();
}

void MailingViewModel::ApplyProfileFields(const Profile& p)
{
    SetFromEmail(p.FromEmail);
    SetFromName(p.FromName);
    SetReply(p.Reply);
    SetPriority(p.Priority);
    SetFormat(p.Format);
    SetEncoding(p.Encoding);
    SetSubject(p.Subject);
    SetBody(p.Body);
}

void MailingViewModel::NewProfile()
{
    if (!RefuseWhileSending() && Document())
        doc_->NewProfile();
}

bool MailingViewModel::OpenProfile(const QString& path)
{
    // The window shows the profile; its bound boxes write the fields back.
    return !RefuseWhileSending() && Document() && doc_->OpenProfile(path);
}

bool MailingViewModel::MergeProfile(const QString& path)
{
    return !RefuseWhileSending() && Document() && doc_->MergeProfile(path);
}

bool MailingViewModel::SaveProfile() { return Document() && doc_->SaveProfile(); }

bool MailingViewModel::SaveProfileAs() { return Document() && doc_->SaveProfileAs(); }

bool MailingViewModel::ConfirmDiscardChanges() { return !Document() || doc_->ConfirmDiscardChanges(); }

void MailingViewModel::AutoSaveProfile()
{
    if (Document())
        doc_->AutoSaveProfile();
}

bool MailingViewModel::ReloadSettings()
{
    settingsUsable_ = Document() && doc_->ReloadSettings();
    return settingsUsable_;
}

std::shared_ptr<const ClassSettings> MailingViewModel::classSettings() const
{
    return doc_ ? doc_->Settings() : nullptr;
}

void MailingViewModel::ChangeSettings()
{
    auto dialogs = Dialogs();
    if (!dialogs)
        return;
    if (dialogs->ShowSettingsDialog(View()))
        ReloadSettings();
}

// ---- attachments and body ----------------------------------------------------

void MailingViewModel::AddAttachmentFile(const QString& path)
{
    if (Document())
        doc_->AddAttachmentFile(path);
}

void MailingViewModel::AddAttachments()
{
    auto dialog = DialogServices::OpenFileDialog();
    if (!dialog)
        return;
    dialog->Filter = mailingtext::AttachmentFilter();
    dialog->Title = mailingtext::AttachmentTitle();
    dialog->Multiselect = true;
    if (!dialog->ShowDialog(View()).value_or(false))
        return;
    const QStringList files = dialog->FileNames.isEmpty() && !dialog->FileName.isEmpty()
                                  ? QStringList{dialog->FileName}
                                  : dialog->FileNames;
    for (const QString& file : files)
        AddAttachmentFile(file);
}

void MailingViewModel::LoadFileAsBody()
{
    if (!Body().isEmpty() &&
        !MessageService::AskQuestion(mailingtext::ReplaceBodyQuestion(), mailingtext::ReplaceBodyCaption()))
        return;
    const QString path = DialogServices::AskOpenFile(mailingtext::BodyFileFilter(), mailingtext::BodyFileTitle(),
                                                     mailingtext::BodyFileExt(), View());
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QString> text = ReadTextFile(path, &error);
    if (!text) {
        MessageService::Error(mailingtext::BodyFileUnreadable() + QLatin1Char('\n') + path + QLatin1Char('\n') + error,
                              WindowTitle(), View());
        return;
    }
    if (text->isEmpty())
        return;
    if (IMailingWindow* w = Window())
        w->InsertBodyText(*text);
}

// ---- recipients --------------------------------------------------------------

namespace {
RecipientProperties Trimmed(RecipientProperties p)
{
    p.Email = p.Email.trimmed();
    p.Name = p.Name.trimmed();
    p.Company = p.Company.trimmed();
    p.Status = p.Status.trimmed();
    p.Memo = p.Memo.trimmed();
    return p;
}
}  // namespace

void MailingViewModel::AddNewAddress()
{
    if (RefuseWhileSending())
        return;
    IMailingWindow* w = Window();
    auto dialogs = Dialogs();
    if (!w || !dialogs)
        return;
    const std::optional<RecipientProperties> answer = dialogs->ShowRecipientProperties(RecipientProperties(), View());
    if (!answer)
        return;
    const RecipientProperties p = Trimmed(*answer);
    w->Recipients().AppendRow(p.Email, p.Name, p.Company, p.Status, p.Memo, QString(), p.Included, 0);
    SetIsModified(true);
}

void MailingViewModel::ShowAddressProperty()
{
    IMailingWindow* w = Window();
    auto dialogs = Dialogs();
    if (!w || !dialogs)
        return;
    const QList<int> selected = w->SelectedRecipientRows();
    if (selected.isEmpty())
        return;
    RecipientListModel& rows = w->Recipients();
    const int row = selected.first();
    if (row < 0 || row >= rows.RowCount())
        return;
    RecipientProperties fields{rows.Text(row, ColumnEmail),  rows.Text(row, ColumnName), rows.Text(row, ColumnCompany),
                               rows.Text(row, ColumnStatus), rows.Text(row, ColumnMemo), rows.IsChecked(row)};
    const std::optional<RecipientProperties> answer = dialogs->ShowRecipientProperties(fields, View());
    if (!answer)
        return;
    // The dialog was modal: the row may have moved or gone meanwhile only
    // through the list itself, which the check below guards.
    if (row >= rows.RowCount())
        return;
    const RecipientProperties p = Trimmed(*answer);
    rows.SetText(row, ColumnEmail, p.Email);
    rows.SetText(row, ColumnName, p.Name);
    rows.SetText(row, ColumnCompany, p.Company);
    rows.SetText(row, ColumnStatus, p.Status);
    rows.SetText(row, ColumnMemo, p.Memo);
    rows.SetChecked(row, p.Included);
    SetIsModified(true);
}

void MailingViewModel::DeleteSelectedAddresses()
{
    IMailingWindow* w = Window();
    if (!w)
        return;
    const QList<int> selected = w->SelectedRecipientRows();
    if (selected.isEmpty())
        return;
    if (RefuseWhileSending())
        return;
    if (!MessageService::AskQuestion(mailingtext::DeleteQuestion(int(selected.size())), BaseTitle()))
        return;
    w->Recipients().RemoveRows(std::vector<int>(selected.begin(), selected.end()));
    SetIsModified(true);
}

// ---- preview -----------------------------------------------------------------

QString MailingViewModel::WritePreviewFile(const QString& body)
{
    return preview_.WritePreviewFile(body, MessageSender{FromEmail(), FromName(), Reply()});
}

void MailingViewModel::DeletePreviewFile() { preview_.DeletePreviewFile(); }

}  // namespace karvolin::pellumo
