#include "application/mailing/viewmodel/mailing_view_model.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/campaign/recipient_formats.h"
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/run/sending_run.h"
#include "application/mailing/viewmodel/mailing_run_host.h"
#include "application/mailing/viewmodel/mailing_texts.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"
#include "platform/core/data_protection.h"

#include <QFile>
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

RecipientFileFormat FormatOfFilterIndex(int index)
{
    return (index >= 1 && index <= 5) ? RecipientFileFormat(index) : RecipientFileFormat(0);
}

QKeyCombination Ctrl(Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); }

}  // namespace

MailingViewModel::MailingViewModel(QObject* parent)
    : CommandViewModelBase(parent),
      settingsPath_(SettingsFile::DefaultPath()),
      host_(std::make_unique<MailingRunHost>(*this))
{
    autoSaveTimer_ = windows::TimerFactory::UITimer();
    retryTimer_ = windows::TimerFactory::UITimer();
    connect(autoSaveTimer_.get(), &framework::ITimer::Tick, this, [this] { AutoSaveProfile(); });
    connect(retryTimer_.get(), &framework::ITimer::Tick, this, [this] {
        retryTimer_->Stop();
        if (run_)
            run_->RetryTick();
    });
    title_.SetTitleSink([this](const QString& title) {
        if (IMailingWindow* w = Window())
            w->SetWindowTitle(title);
    });
    const Profile fresh;
    ApplyProfileFields(fresh);
}

MailingViewModel::~MailingViewModel()
{
    // The run's worker and the client's threads end before what they use.
    run_.reset();
    deliveryClient_.reset();
}

IMailingWindow* MailingViewModel::Window() const { return ViewAs<IMailingWindow>(); }

std::shared_ptr<IMailingDialogs> MailingViewModel::Dialogs() const
{
    return framework::ServiceRegistry::Get<IMailingDialogs>();
}

QString MailingViewModel::WindowTitle() const
{
    IMailingWindow* w = Window();
    return w ? w->WindowTitle() : title_.BaseTitle();
}

// ---- start-up --------------------------------------------------------------

void MailingViewModel::Initialize()
{
    if (initialized_)
        return;
    initialized_ = true;
    ReloadSettings();
    title_.SetBaseTitle(WindowTitle());
    CommandNewProfile()->Execute();

    invoker_ = std::make_unique<HostInvoker>(*host_);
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

    if (IMailingWindow* w = Window())
        rowKeys_.Attach(&w->Recipients());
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
        openProfile_ = CreateCommand(mailingtext::OpenProfile(), [this] { OpenProfileCommand(); }, Ctrl(Qt::Key_O));
    return openProfile_;
}

ViewModelCommand* MailingViewModel::CommandMergeProfile()
{
    if (!mergeProfile_)
        mergeProfile_ = CreateCommand(mailingtext::MergeProfile(), [this] { MergeProfileCommand(); });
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
    if (!exportAll_cmd_)
        exportAll_cmd_ = CreateCommand(mailingtext::ExportAll(), [this] {
            exportAll_ = true;
            ExportRecipients();
        });
    return exportAll_cmd_;
}

ViewModelCommand* MailingViewModel::CommandExportSelectedItems()
{
    if (!exportSelected_)
        exportSelected_ = CreateCommand(mailingtext::ExportSelectedItems(), [this] {
            exportAll_ = false;
            ExportRecipients();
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
        import_ = CreateCommand(mailingtext::ImportRecipientsFromFile(), [this] { ImportRecipients(); });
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
bool MailingViewModel::stopRequested() const { return run_ && run_->stopRequested(); }

bool MailingViewModel::IsRunSending() const
{
    return run_ && (run_->runActive() || run_->workerAlive());
}

bool MailingViewModel::RefuseWhileSending()
{
    if (!IsRunSending())
        return false;
    MessageService::Info(mailingtext::RowsLockedWhileSending(), title_.BaseTitle(), View());
    return true;
}

// ---- profile -----------------------------------------------------------------

Profile& MailingViewModel::EnsureProfile()
{
    if (!currentProfile_)
        currentProfile_.emplace();
    return *currentProfile_;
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
    if (RefuseWhileSending())
        return;
    if (!ConfirmDiscardChanges())
        return;
    ApplyProfileFields(Profile());
    if (IMailingWindow* w = Window()) {
        w->Attachments().Clear();
        w->Recipients().Clear();
    }
    title_.SetProfilePath(QString());
    SetIsModified(false);
}

std::optional<Profile> MailingViewModel::LoadProfileOrReport(const QString& path)
{
    ProfileFile::LoadResult r = ProfileFile::Load(path);
    if (!r.Ok()) {
        QString text = mailingtext::ProfileOpenFailed();
        if (!r.Message.isEmpty())
            text += QLatin1Char('\n') + r.Message;
        MessageService::Error(text, mailingtext::ProfileErrorCaption(), View());
        return std::nullopt;
    }
    return std::move(r.Loaded);
}

bool MailingViewModel::OpenProfile(const QString& path)
{
    if (RefuseWhileSending())
        return false;
    std::optional<Profile> loaded = LoadProfileOrReport(path);
    if (!loaded)
        return false;
    currentProfile_ = std::move(loaded);
    ApplyProfileFields(*currentProfile_);
    if (IMailingWindow* w = Window())
        w->ShowProfile();
    title_.SetProfilePath(path);
    SetIsModified(false);
    SetStatusMessage(mailingtext::Ready());
    return true;
}

void MailingViewModel::OpenProfileCommand()
{
    if (RefuseWhileSending())
        return;
    if (!ConfirmDiscardChanges())
        return;
    const QString path = DialogServices::AskOpenFile(mailingtext::OpenProfileFilter(), mailingtext::OpenProfileTitle(),
                                                     mailingtext::ProfileExt(), View());
    if (!path.isEmpty())
        OpenProfile(path);
}

bool MailingViewModel::MergeProfile(const QString& path)
{
    if (RefuseWhileSending())
        return false;
    std::optional<Profile> loaded = LoadProfileOrReport(path);
    if (!loaded)
        return false;
    for (const Attachment& a : loaded->AttachmentList)
        AddAttachmentFile(a.File);
    if (IMailingWindow* w = Window()) {
        RecipientListModel& rows = w->Recipients();
        const RecipientTable& t = loaded->AddressRows;
        for (int i = 0; i < t.size(); ++i) {
            RecipientTextsUtf8 texts;
            for (int c = 0; c < RecipientColumnCount; ++c)
                texts[size_t(c)] = t.textUtf8(i, c);
            rows.AppendRowQuiet(texts, t.checked(i), t.image(i));
        }
        rows.FlushAppended();
    }
    SetIsModified(true);
    SetStatusMessage(mailingtext::Ready());
    return true;
}

void MailingViewModel::MergeProfileCommand()
{
    if (RefuseWhileSending())
        return;
    const QString path =
        DialogServices::AskOpenFile(mailingtext::MergeProfileFilter(), mailingtext::MergeProfileTitle(), {}, View());
    if (!path.isEmpty())
        MergeProfile(path);
}

bool MailingViewModel::SaveProfile()
{
    if (IMailingWindow* w = Window())
        w->StoreProfile();
    Profile& profile = EnsureProfile();
    QString path = title_.ProfilePath();
    if (path.isEmpty()) {
        path = DialogServices::AskSaveFile(mailingtext::SaveProfileFilter(), {}, mailingtext::ProfileExt(), {}, View());
        if (path.isEmpty())
            return false;
    }
    const ProfileFile::SaveResult r = ProfileFile::Save(path, profile);
    if (!r.Ok) {
        QString text = mailingtext::ProfileSaveFailed();
        if (!r.Message.isEmpty())
            text += QLatin1Char('\n') + r.Message;
        MessageService::Error(text, mailingtext::ProfileErrorCaption(), View());
        return false;
    }
    title_.SetProfilePath(path);
    SetIsModified(false);
    return true;
}

bool MailingViewModel::SaveProfileAs()
{
    const QString path = DialogServices::AskSaveFile(mailingtext::SaveProfileFilter(), mailingtext::SaveProfileAsTitle(),
                                                     mailingtext::ProfileExt(), {}, View());
    if (path.isEmpty())
        return false;
    title_.SetProfilePath(path);
    return SaveProfile();
}

bool MailingViewModel::ConfirmDiscardChanges()
{
    if (!IsModified())
        return true;
    const std::optional<bool> answer =
        MessageService::AskQuestionOrCancel(mailingtext::DiscardQuestion(), title_.BaseTitle());
    if (!answer)
        return false;
    if (*answer)
        return SaveProfile();
    return true;
}

void MailingViewModel::AutoSaveProfile()
{
    if (!title_.ProfilePath().isEmpty())
        SaveProfile();
}

// ---- attachments and body ----------------------------------------------------

void MailingViewModel::AddAttachmentFile(const QString& path)
{
    IMailingWindow* w = Window();
    if (!w)
        return;
    const int row = w->Attachments().AddFile(path);
    if (!w->Attachments().IsMissing(row))
        w->SetAttachmentIcon(row, path);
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
    if (!MessageService::AskQuestion(mailingtext::DeleteQuestion(int(selected.size())), title_.BaseTitle()))
        return;
    w->Recipients().RemoveRows(std::vector<int>(selected.begin(), selected.end()));
    SetIsModified(true);
}

// ---- settings ----------------------------------------------------------------

void MailingViewModel::ReloadSettings()
{
    const ::pellumo::platform::DataProtection protection(protectionFolder_);
    SettingsFile::LoadResult r = SettingsFile::Load(settingsPath_, protection);
    if (r.Usable() && r.Settings) {
        classSettings_ = r.Settings;
        for (const QString& notice : r.Notices)
            host_->AppendLog(notice);
    } else {
        // A file that cannot be read is reported and never taken as defaults
        // silently; the record in use stays (the defaults before the first).
        if (!classSettings_)
            classSettings_ = std::make_shared<const ClassSettings>();
        QString text = mailingtext::SettingsUnreadable();
        if (!r.Message.isEmpty())
            text += QLatin1Char('\n') + r.Message;
        host_->AppendLog(text);
        MessageService::Error(text, WindowTitle(), View());
    }
    ApplyAutoSave();
}

void MailingViewModel::ApplyAutoSave()
{
    autoSaveTimer_->SetInterval(int(classSettings_->AutoSaveIntervalMs()));
    autoSaveTimer_->SetEnabled(classSettings_->IfAutoSave);
}

void MailingViewModel::ChangeSettings()
{
    auto dialogs = Dialogs();
    if (!dialogs)
        return;
    if (dialogs->ShowSettingsDialog(View()))
        ReloadSettings();
}

// ---- import and export -------------------------------------------------------

void MailingViewModel::ImportRecipients()
{
    if (RefuseWhileSending())
        return;
    IMailingWindow* w = Window();
    if (!w)
        return;
    ReloadSettings();
    auto dialog = DialogServices::OpenFileDialog();
    if (!dialog)
        return;
    dialog->Filter = RecipientFileFilter();
    dialog->FilterIndex = 1;
    dialog->Title = mailingtext::ImportTitle();
    dialog->DefaultExt = RecipientDefaultSuffix();
    dialog->Multiselect = true;
    if (!dialog->ShowDialog(View()).value_or(false))
        return;
    QStringList files = dialog->FileNames;
    if (files.isEmpty() && !dialog->FileName.isEmpty())
        files = {dialog->FileName};
    SetStatusState(mailingtext::Busy());

    int imported = 0;
    QString error;
    const RecipientFileFormat format = FormatOfFilterIndex(dialog->FilterIndex);
    if (format != RecipientFileFormat(0)) {
        RecipientImport import(w->Recipients(), emailIndex_, DuplicateRules::From(*classSettings_), format, files,
                               [w](const QString& line) { w->AppendLog(line); });
        const RecipientImport::Step step = import.RunAll([w](const RecipientImport::Progress& p) {
            if (p.LastTouchedRow >= 0)
                w->ShowRecipientRow(p.LastTouchedRow);
        });
        imported = import.Imported();
        if (step == RecipientImport::Step::Failed)
            error = import.ErrorMessage();
        else if (import.CurrentProgress().LastTouchedRow >= 0)
            w->ShowRecipientRow(import.CurrentProgress().LastTouchedRow);
    }
    if (imported > 0)
        SetIsModified(true);
    if (error.isEmpty())
        MessageService::Info(mailingtext::Imported(imported), title_.BaseTitle(), View());
    else
        MessageService::Error(mailingtext::ImportFailed() + QLatin1Char('\n') + error, WindowTitle(), View());
    SetStatusMessage(mailingtext::ImportedStatus(imported));
    SetStatusState(mailingtext::Ready());
    SetStatusTotal(mailingtext::TotalPrefix() + QString::number(w->Recipients().RowCount()));
}

void MailingViewModel::ExportRecipients()
{
    IMailingWindow* w = Window();
    if (!w)
        return;
    ReloadSettings();
    auto dialog = DialogServices::SaveFileDialog();
    if (!dialog)
        return;
    dialog->Title = mailingtext::ExportTitle();
    dialog->Filter = RecipientFileFilter();
    dialog->FilterIndex = 1;
    dialog->DefaultExt = RecipientDefaultSuffix();
    if (!dialog->ShowDialog(View()).value_or(false) || dialog->FileName.isEmpty())
        return;
    SetStatusState(mailingtext::Busy());

    std::vector<int> rows;
    const RecipientListModel& list = w->Recipients();
    if (exportAll_) {
        rows.resize(size_t(list.RowCount()));
        for (int i = 0; i < list.RowCount(); ++i)
            rows[size_t(i)] = i;
    } else {
        QList<int> selected = w->SelectedRecipientRows();
        std::sort(selected.begin(), selected.end());
        rows.assign(selected.begin(), selected.end());
    }
    int written = 0;
    const RecipientFileFormat format = FormatOfFilterIndex(dialog->FilterIndex);
    if (format != RecipientFileFormat(0)) {
        const RecipientWriteResult r = WriteRecipients(dialog->FileName, format, list.Table(), rows);
        if (r.Ok) {
            written = r.Written;
            MessageService::Info(mailingtext::Exported(written), title_.BaseTitle(), View());
        } else {
            MessageService::Error(mailingtext::ExportFailed() + QLatin1Char('\n') + r.Message, WindowTitle(), View());
        }
    } else {
        MessageService::Info(mailingtext::Exported(0), title_.BaseTitle(), View());
    }
    SetStatusMessage(mailingtext::ExportedStatus(written));
    SetStatusState(mailingtext::Ready());
    SetStatusTotal(mailingtext::TotalPrefix() + QString::number(list.RowCount()));
}

// ---- preview -----------------------------------------------------------------

QString MailingViewModel::WritePreviewFile(const QString& body)
{
    return preview_.WritePreviewFile(body, MessageSender{FromEmail(), FromName(), Reply()});
}

void MailingViewModel::DeletePreviewFile() { preview_.DeletePreviewFile(); }

}  // namespace karvolin::pellumo
