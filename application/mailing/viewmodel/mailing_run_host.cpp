#include "application/mailing/viewmodel/mailing_run_host.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/campaign_document.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/pending_ui_call.h"
#include "foundation/viewmodel/ui_dispatch_service.h"

#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <exception>

namespace karvolin::pellumo {

bool MailingRunHost::IsUiThread() const { return !vm_.InvokeRequired(); }

namespace {
// Lives in the posted functor: a post dropped without running releases the waiter.
struct PostedCall {
    std::function<void()> op;
    std::function<void()> release;
    ~PostedCall() { release(); }
};
}  // namespace

// A call of another thread, posted to the UI thread and waited for here, so
// that Close can release its waiter: the dispatch's own synchronous call
// cannot be given up while the UI thread joins the caller.
bool MailingRunHost::InvokeOnUi(const std::function<void()>& fn)
{
    if (!vm_.InvokeRequired()) {
        fn();
        return true;
    }
    auto call = std::make_shared<windows::PendingUiCall>();
    {
        std::lock_guard lock(callsMutex_);
        if (closed_)
            return false;
        calls_.insert(call);
    }
    auto posted = std::make_shared<PostedCall>();
    posted->op = fn;
    posted->release = [call] { call->Finish(false); };
    vm_.BeginInvoke([posted, call] {
        if (!call->Start())
            return;
        try {
            posted->op();
            call->Finish(true);
        } catch (...) {
            call->Finish(true, std::current_exception());
        }
    });
    posted.reset();  // the posted copy is the only owner now
    {
        std::unique_lock lock(call->mutex);
        while (!call->finished) {
            // The application's quit abandons waiting calls of the dispatch;
            // ours follow it.
            if (call->cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return call->finished; }))
                break;
            if (windows::UiThreadInvoker::IsQuitting()) {
                lock.unlock();
                call->Abandon();
                lock.lock();
            }
        }
    }
    {
        std::lock_guard lock(callsMutex_);
        calls_.erase(call);
    }
    if (call->error)
        std::rethrow_exception(call->error);
    return call->ran;
}

void MailingRunHost::Close()
{
    std::set<std::shared_ptr<windows::PendingUiCall>> calls;
    {
        std::lock_guard lock(callsMutex_);
        closed_ = true;
        calls.swap(calls_);
    }
    for (const auto& call : calls)
        call->Abandon();
}

void MailingRunHost::ReloadSettings() { vm_.ReloadSettings(); }

ClassSettings MailingRunHost::CurrentSettings() const
{
    const auto settings = vm_.classSettings();
    return settings ? *settings : ClassSettings();
}

bool MailingRunHost::SaveProfile()
{
    // Start reloads the settings just before it saves: a settings file that
    // cannot be read (already reported) keeps the run from starting.
    return vm_.settingsUsable_ && vm_.SaveProfile();
}

namespace {

// The recipients of a stored profile; row i of the list was stored as
// address i, so its key is the i-th of the reset at Start.
std::vector<RunRecipient> StoredRecipients(const Profile& profile, RowKey firstKey)
{
    std::vector<RunRecipient> out;
    const RecipientTable& t = profile.AddressRows;
    const int n = profile.AddressCount();
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        RunRecipient r;
        r.Key = firstKey + RowKey(i);
        r.Checked = t.checked(i);
        r.Fields = {t.text(i, ColumnEmail), t.text(i, ColumnName), t.text(i, ColumnCompany),
                    t.text(i, ColumnStatus), t.text(i, ColumnMemo)};
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

std::vector<RunRecipient> MailingRunHost::RunRecipients() const
{
    const Profile* profile = vm_.CurrentProfile();
    if (!profile)
        return {};
    vm_.rowKeys_.Reset(profile->AddressCount());
    return StoredRecipients(*profile, vm_.rowKeys_.KeyAtReset(0));
}

bool MailingRunHost::BeginSaveProfile(std::function<void(SavedRecipients)> done)
{
    CampaignDocument* doc = vm_.Document();
    IMailingWindow* w = vm_.Window();
    // Start reloads the settings just before it saves: a settings file that
    // cannot be read (already reported) keeps the run from starting.
    if (!vm_.settingsUsable_ || !doc || !w)
        return false;
    // The keys of the rows about to be stored, while the list is as it is.
    vm_.rowKeys_.Reset(w->Recipients().RowCount());
    const RowKey firstKey = vm_.rowKeys_.KeyAtReset(0);
    auto recipients = std::make_shared<std::vector<RunRecipient>>();
    return doc->BeginSaveProfile(
        [recipients, firstKey](const Profile& stored) { *recipients = StoredRecipients(stored, firstKey); },
        [recipients, done = std::move(done)](bool saved) {
            if (saved)
                done(std::move(*recipients));
            else
                done(std::nullopt);
        });
}

std::shared_ptr<const MessageDraft> MailingRunHost::CurrentDraft() const { return vm_.CurrentDraft(); }

void MailingRunHost::PostToUi(std::function<void()> fn)
{
    // Once closed the UI thread is about to join the run's threads and will
    // not drain what they tell.
    {
        std::lock_guard lock(callsMutex_);
        if (closed_)
            return;
    }
    vm_.BeginInvoke(std::move(fn));
}

std::vector<CheckedRow> MailingRunHost::CheckedRows() const
{
    std::vector<CheckedRow> out;
    IMailingWindow* w = vm_.Window();
    if (!w)
        return out;
    const RecipientListModel& rows = w->Recipients();
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.IsChecked(row))
            out.push_back({vm_.rowKeys_.KeyOf(row), rows.Text(row, ColumnStatus)});
    return out;
}

bool MailingRunHost::UpdateRow(RowKey key, const RowUpdate& update)
{
    IMailingWindow* w = vm_.Window();
    if (!w)
        return false;
    RecipientListModel& rows = w->Recipients();
    const int row = vm_.rowKeys_.RowOf(key);
    if (row < 0 || row >= rows.RowCount())
        return false;
    if (update.Image && update.Status)
        rows.SetRowStatus(row, *update.Image, *update.Status);
    else if (update.Image)
        rows.SetImage(row, *update.Image);
    else if (update.Status)
        rows.SetText(row, ColumnStatus, *update.Status);
    if (update.Checked)
        rows.SetChecked(row, *update.Checked);
    if (update.Carrier)
        rows.SetText(row, ColumnCarrier, *update.Carrier);
    return true;
}

void MailingRunHost::BeginUpdateBatch()
{
    if (IMailingWindow* w = vm_.Window())
        w->BeginUpdateBatch();
}

void MailingRunHost::EndUpdateBatch()
{
    if (IMailingWindow* w = vm_.Window())
        w->EndUpdateBatch();
}

void MailingRunHost::SetRowsStatus(const std::vector<RowKey>& keys, int image, const QString& status)
{
    IMailingWindow* w = vm_.Window();
    if (!w)
        return;
    std::vector<int> rows;
    rows.reserve(keys.size());
    for (RowKey key : keys)
        if (const int row = vm_.rowKeys_.RowOf(key); row >= 0)
            rows.push_back(row);
    w->BeginUpdateBatch();
    w->Recipients().SetRowsStatus(rows, image, status);
    w->EndUpdateBatch();
}

void MailingRunHost::RelabelCheckedRows(const QString* onlyStatus, const QString& to)
{
    IMailingWindow* w = vm_.Window();
    if (!w)
        return;
    w->BeginUpdateBatch();
    w->Recipients().RelabelTickedRows(onlyStatus, to);
    w->EndUpdateBatch();
}

bool MailingRunHost::AnyRecipientSelected() const
{
    IMailingWindow* w = vm_.Window();
    return w && !w->SelectedRecipientRows().isEmpty();
}

void MailingRunHost::SetSendingState(bool sending)
{
    if (IMailingWindow* w = vm_.Window())
        w->SetSendingState(sending);
    vm_.SetIsSending(sending);
}

void MailingRunHost::UpdateCounters()
{
    if (IMailingWindow* w = vm_.Window())
        w->UpdateCounters();
}

void MailingRunHost::UncheckDuplicateRecipients()
{
    if (IMailingWindow* w = vm_.Window())
        w->UncheckDuplicateRecipients();
}

void MailingRunHost::AppendLog(const QString& text)
{
    if (IMailingWindow* w = vm_.Window())
        w->AppendLog(text);
}

void MailingRunHost::ShowErrorMessage(const QString& text)
{
    windows::MessageService::Error(text, vm_.WindowTitle(), vm_.View());
}

void MailingRunHost::SetStatusMessage(const QString& text) { vm_.SetStatusMessage(text); }

void MailingRunHost::SetStatusState(const QString& text) { vm_.SetStatusState(text); }

void MailingRunHost::SetSendState(PlayState state) { vm_.SetSendState(state); }

void MailingRunHost::StartRetryTimer(int periodMs)
{
    vm_.retryTimer_->SetInterval(periodMs);
    vm_.retryTimer_->Start();
}

void MailingRunHost::StopRetryTimer() { vm_.retryTimer_->Stop(); }

}  // namespace karvolin::pellumo
