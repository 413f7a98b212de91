#include "application/mailing/run/sending_run.h"

#include "application/mailing/mapi/simple_mapi.h"
#include "application/mailing/personalize/personalize.h"
#include "application/mailing/run/address_filters.h"
#include "application/mailing/run/message_composition.h"
#include "application/mailing/run/run_texts.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <limits>

namespace karvolin::pellumo {

namespace {

std::vector<std::string> toStdList(const QStringList& list)
{
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QStringList existingFiles(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        if (QFileInfo(p).isFile()) out.append(p);
    return out;
}

}  // namespace

SendingRun::SendingRun(ISendingRunHost& host, IDeliveryClient& client, ComposeFunction compose)
    : host_(host), client_(client), compose_(compose ? std::move(compose) : ComposeFunction(ComposeOutgoingMessage))
{
}

SendingRun::~SendingRun() { Shutdown(); }

void SendingRun::Shutdown()
{
    stopRequested_ = true;
    wake();
    if (worker_.joinable()) worker_.join();
}

// ---- commands ------------------------------------------------------------

void SendingRun::CommandStart()
{
    // Resume only a run that is still going and whose worker can go on; a
    // paused run that was stopped, or a pause during the retry wait, leaves
    // nothing to resume: Start then begins a new run.
    if (isPaused_ && runActive_ && !stopRequested_) {
        resume();
        return;
    }
    startNewRun();
}

void SendingRun::resume()
{
    host_.AppendLog(runtext::Resumed());
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        isPaused_ = false;
    }
    waitCondition_.notify_all();
    host_.SetSendingState(true);
    sendState_ = PlayState::Start;
    host_.SetSendState(sendState_);
    host_.SetStatusMessage(runtext::Resumed());
    const QString paused = runtext::Paused();
    relabelCheckedRows(&paused, runtext::Queued());
    // A worker that ended while paused left the finish to the resume.
    if (!workerAlive_) finishCheck();
}

void SendingRun::joinEndedWorker()
{
    if (!workerAlive_ && worker_.joinable()) worker_.join();
}

void SendingRun::startNewRun()
{
    joinEndedWorker();
    // No second run over the first: not while its worker lives, its
    // hand-overs are unanswered or the client still delivers.
    if (workerAlive_ || inProgressCount_ > 0 || client_.IsBusy()) {
        host_.AppendLog(runtext::ClientBusyLog());
        return;
    }
    if (waitingForRetry_) {
        host_.StopRetryTimer();
        waitingForRetry_ = false;
    }
    host_.ReloadSettings();
    host_.UncheckDuplicateRecipients();
    if (!host_.SaveProfile()) {
        // Nothing runs; a retry wait that led here is over.
        if (runActive_ || sendState_ != PlayState::Stop) {
            runActive_ = false;
            host_.SetSendingState(false);
            sendState_ = PlayState::Stop;
            host_.SetSendState(sendState_);
        }
        return;
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->settings = host_.CurrentSettings();
    snapshot->recipients = host_.RunRecipients();

    int checked = 0;
    for (const CheckedRow& row : host_.CheckedRows()) {
        host_.UpdateRow(row.Key, RowUpdate{0, runtext::Queued(), std::nullopt, std::nullopt});
        ++checked;
    }
    int stored = 0;
    for (const RunRecipient& r : snapshot->recipients)
        if (r.Checked) ++stored;
    remainingCount_ = stored;
    if (checked == 0 || stored == 0) {
        host_.AppendLog(runtext::NothingCheckedLog());
        host_.SetStatusMessage(runtext::NothingChecked());
        if (sendState_ != PlayState::Stop) {
            host_.SetSendingState(false);
            sendState_ = PlayState::Stop;
            host_.SetSendState(sendState_);
        }
        runActive_ = false;
        remainingCount_ = 0;
        return;
    }
    totalCount_ = stored;
    failedCount_ = 0;
    sentCount_ = 0;
    loggedCompletionAnswers_ = -1;
    loggedCompletionRemaining_ = -1;
    inProgressCount_ = 0;
    outstanding_.clear();
    host_.UpdateCounters();
    host_.SetSendingState(true);
    host_.AppendLog(runtext::RunStartedLog());
    host_.SetStatusMessage(runtext::RunStarted());
    stopRequested_ = false;
    isPaused_ = false;
    runActive_ = true;
    finished_ = false;
    stopResetDone_ = false;
    mapiRun_ = snapshot->settings.IfSendMAPI;
    sendState_ = PlayState::Start;
    host_.SetSendState(sendState_);
    snapshot_ = snapshot;
    workerAlive_ = true;
    worker_ = std::thread([this, snapshot] { runWorker(snapshot); });
}

void SendingRun::CommandPause()
{
    host_.AppendLog(runtext::PauseLog());
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        isPaused_ = true;
    }
    waitCondition_.notify_all();
    host_.SetStatusState(runtext::PauseState());
    host_.SetStatusMessage(runtext::Stop());
    const QString queued = runtext::Queued();
    relabelCheckedRows(&queued, runtext::Paused());
    if (waitingForRetry_) {
        // Pausing the retry wait ends it; Start begins the next run.
        host_.StopRetryTimer();
        waitingForRetry_ = false;
        host_.SetSendingState(false);
    }
    sendState_ = PlayState::Pause;
    host_.SetSendState(sendState_);
}

void SendingRun::ClearPause()
{
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        isPaused_ = false;
    }
    waitCondition_.notify_all();
}

void SendingRun::CommandStop()
{
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        stopRequested_ = true;
    }
    waitCondition_.notify_all();
    host_.StopRetryTimer();
    host_.AppendLog(runtext::Stop());
    host_.SetStatusMessage(runtext::Stop());
    // Rows a pause relabelled are as much waiting as queued ones.
    const QString queued = runtext::Queued();
    const QString paused = runtext::Paused();
    relabelCheckedRows(&queued, runtext::Stopped());
    relabelCheckedRows(&paused, runtext::Stopped());
    // With a live worker the worker notices; otherwise nothing else will.
    if (!workerAlive_) resetAfterStop();
}

void SendingRun::RetryTick()
{
    host_.StopRetryTimer();
    if (!waitingForRetry_) return;
    waitingForRetry_ = false;
    if (stopRequested_) return;
    CommandStart();
}

// ---- worker --------------------------------------------------------------

void SendingRun::wake()
{
    { std::lock_guard<std::mutex> lock(waitMutex_); }
    waitCondition_.notify_all();
}

qint64 SendingRun::runMs(int seconds) const
{
    // Settings files may hold any number: no overflow, no negative wait.
    const qint64 ms = qint64(seconds) * secondMs_.load();
    return std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max());
}

bool SendingRun::waitFor(const std::function<bool()>& pred, qint64 timeoutMs)
{
    std::unique_lock<std::mutex> lock(waitMutex_);
    auto done = [&] { return stopRequested_.load() || pred(); };
    if (timeoutMs < 0)
        waitCondition_.wait(lock, done);
    else
        waitCondition_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    return !stopRequested_;
}

bool SendingRun::onUi(const std::function<void()>& fn)
{
    if (abandoned_) return false;
    if (!host_.InvokeOnUi(fn)) abandoned_ = true;
    return !abandoned_;
}

bool SendingRun::isStopRequestedOnWorker()
{
    if (abandoned_) return true;
    if (!stopRequested_) return false;
    onUi([this] { resetAfterStop(); });
    return true;
}

void SendingRun::logOnUi(const QString& text)
{
    onUi([this, text] { host_.AppendLog(text); });
}

bool SendingRun::passesFilters(const RunRecipient& recipient, const ClassSettings& settings)
{
    const FilterResult result = CheckAddressFilters(recipient.Fields.Email, settings);
    if (result == FilterResult::Pass) return true;
    const QString text = FilterFailureText(result);
    const RowKey key = recipient.Key;
    onUi([this, key, text] { markRecipientFailed(key, text); });
    return false;
}

void SendingRun::runWorker(std::shared_ptr<const Snapshot> snapshot)
{
    const ClassSettings& settings = snapshot->settings;
    const int threadLimit = settings.EffectiveMaxThreads();
    int throttle = 0;
    RelayRotation rotation;
    for (std::size_t i = 0; i < snapshot->recipients.size() && !abandoned_; ++i) {
        const RunRecipient& recipient = snapshot->recipients[i];
        if (!recipient.Checked) continue;
        --remainingCount_;
        if (!passesFilters(recipient, settings)) continue;
        if (isStopRequestedOnWorker()) break;
        if (settings.IfLimitPerConn && throttle >= settings.LimitPerConn) {
            logOnUi(runtext::Throttle(settings.PerConnDelay));
            waitFor([] { return false; }, runMs(settings.PerConnDelay));
            throttle = 0;
        }
        if (isStopRequestedOnWorker()) break;
        ++throttle;
        waitFor([this] { return !isPaused_.load(); });
        if (isStopRequestedOnWorker()) break;

        // The row shows the sending text and the dispatch follows in the
        // same visit to the UI thread.
        const RowKey key = recipient.Key;
        auto markSending = [this, key] {
            host_.UpdateRow(key, RowUpdate{1, runtext::Sending(), std::nullopt, std::nullopt});
        };
        // A stop can come while the visit below waits in the UI thread's
        // queue; that visit then hands nothing over (both run on the UI
        // thread, so the check there is exact).
        if (settings.IfSendMAPI) {
            onUi([&] {
                if (stopRequested_) return;
                markSending();
                sendViaMapi(recipient);
            });
            continue;
        }
        if (settings.IfSMTP) {
            const auto chosen = rotation.Choose(settings);
            if (!chosen) {
                onUi([&] {
                    markSending();
                    host_.ShowErrorMessage(runtext::NoUsableServer());
                    // Ends the run like a stop: once, with no retry after it.
                    {
                        std::lock_guard<std::mutex> lock(waitMutex_);
                        stopRequested_ = true;
                    }
                    const QString queued = runtext::Queued();
                    relabelCheckedRows(&queued, runtext::Stopped());
                    resetAfterStop();
                });
                break;
            }
            ++inProgressCount_;
            const SmtpServer& server = settings.SMTPServerList[qsizetype(*chosen)];
            if (!onUi([&] {
                    if (stopRequested_) {
                        --inProgressCount_;
                        return;
                    }
                    markSending();
                    sendViaRelay(recipient, i, server);
                }))
                break;
            rotation.CountSent();
        } else {
            ++inProgressCount_;
            if (!onUi([&] {
                    if (stopRequested_) {
                        --inProgressCount_;
                        return;
                    }
                    markSending();
                    sendDirect(recipient, i);
                }))
                break;
        }
        waitFor([this, threadLimit] { return inProgressCount_.load() < threadLimit; });
    }
    if (!onUi([this] { workerEnded(); })) workerAlive_ = false;
}

// ---- UI-thread parts -----------------------------------------------------

void SendingRun::workerEnded()
{
    workerAlive_ = false;
    if (stopRequested_)
        resetAfterStop();
    else
        finishCheck();
}

void SendingRun::relabelCheckedRows(const QString* onlyStatus, const QString& to)
{
    for (const CheckedRow& row : host_.CheckedRows())
        if (onlyStatus == nullptr || row.Status == *onlyStatus)
            host_.UpdateRow(row.Key, RowUpdate{std::nullopt, to, std::nullopt, std::nullopt});
}

void SendingRun::resetAfterStop()
{
    if (!runActive_ || stopResetDone_) {
        if (waitingForRetry_ || sendState_ != PlayState::Stop) {
            // A stop during the retry wait (or after a pause with no run).
            waitingForRetry_ = false;
            host_.AppendLog(runtext::Stopped());
            host_.SetSendingState(false);
            host_.SetStatusMessage(runtext::Stopped());
            sendState_ = PlayState::Stop;
            host_.SetSendState(sendState_);
        }
        return;
    }
    stopResetDone_ = true;
    runActive_ = false;
    waitingForRetry_ = false;
    host_.StopRetryTimer();
    host_.AppendLog(runtext::Stopped());
    host_.SetSendingState(false);
    host_.SetStatusMessage(runtext::Stopped());
    sendState_ = PlayState::Stop;
    host_.SetSendState(sendState_);
}

void SendingRun::finishCheck()
{
    if (!runActive_ || finished_) return;
    if (workerAlive_ || client_.IsBusy() || inProgressCount_ != 0 || remainingCount_ != 0) return;
    if (stopRequested_) {
        resetAfterStop();
        return;
    }
    // Paused: the resume runs this check again.
    if (isPaused_) return;
    finished_ = true;
    runActive_ = false;
    host_.AppendLog(runtext::FinishedLog());
    host_.SetStatusMessage(runtext::Finished());
    host_.SetSendingState(false);
    sendState_ = PlayState::Stop;
    const ClassSettings& settings = snapshot_->settings;
    if (settings.IfRetryFail && !host_.CheckedRows().empty()) {
        host_.AppendLog(mapiRun_ ? runtext::MapiRetryScheduled(settings.RetryFail)
                                 : runtext::RetryScheduled(settings.RetryFail));
        waitingForRetry_ = true;
        host_.StartRetryTimer(int(std::max<qint64>(1, runMs(settings.RetryFail))));
        host_.SetSendingState(true);
        sendState_ = PlayState::Start;
    }
    host_.SetSendState(sendState_);
}

void SendingRun::markRecipientFailed(RowKey key, const QString& text)
{
    RowUpdate update{6, text, std::nullopt, std::nullopt};
    if (!snapshot_->settings.IfRetryFail) update.Checked = false;
    host_.UpdateRow(key, update);
    ++failedCount_;
    host_.UpdateCounters();
}

void SendingRun::markRecipientSent(RowKey key)
{
    host_.UpdateRow(key, RowUpdate{0, runtext::Sent(), false, std::nullopt});
    ++sentCount_;
    host_.UpdateCounters();
}

const RunRecipient* SendingRun::recipientByTag(const QString& tag) const
{
    if (!snapshot_) return nullptr;
    bool ok = false;
    const qulonglong index = tag.toULongLong(&ok);
    if (!ok || index >= snapshot_->recipients.size()) return nullptr;
    return &snapshot_->recipients[index];
}

bool SendingRun::answer(const QString& tag)
{
    if (outstanding_.erase(tag) == 0) return false;
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        --inProgressCount_;
    }
    waitCondition_.notify_all();
    return true;
}

OutgoingMessage SendingRun::compose(const MessageDraft& draft, const RunRecipient& recipient,
                                    const SmtpServer* server, const SenderAddresses& sender) const
{
    ServerSender serverSender;
    if (server != nullptr)
        serverSender = {server->IfSpecifySender, server->SenderEmail, server->SenderName, server->ReplyEmail};
    const ServerSender* s = server != nullptr ? &serverSender : nullptr;
    OutgoingMessage m;
    m.To = recipient.Fields.Email;
    m.Sender = sender;
    m.Subject = Personalize(draft.Subject, draft.Sender, &recipient.Fields, s);
    m.Body = Personalize(draft.Body, draft.Sender, &recipient.Fields, s);
    if (draft.Format == runtext::HtmlFormat()) m.AlternateBody = m.Body;
    m.Attachments = existingFiles(draft.Attachments);
    return m;
}

void SendingRun::handOver(const RunRecipient& recipient, std::size_t tagIndex, const DeliverySettings& settings,
                          const SenderAddresses& sender, const OutgoingMessage& message)
{
    const QString tag = QString::number(tagIndex);
    outstanding_.insert(tag);
    ostrelan::net::core::MemoryStream stream;
    try {
        stream = compose_(message);
    } catch (const std::exception& e) {
        // Nothing was handed over: answer the hand-over here.
        OnSendError(tag, QString::fromLocal8Bit(e.what()));
        return;
    }
    client_.SendAsync(settings, {recipient.Fields.Email.toStdString()}, sender.EnvelopeSender.toStdString(),
                      std::move(stream), tag.toStdString());
}

void SendingRun::sendViaRelay(const RunRecipient& recipient, std::size_t tagIndex, const SmtpServer& server)
{
    const MessageDraft draft = host_.CurrentMessage();
    const SenderAddresses sender = RelaySender(draft.Sender, server);
    const OutgoingMessage message = compose(draft, recipient, &server, sender);
    DeliverySettings settings;
    settings.UseRelay = true;
    settings.RelayHost = server.Host.toStdString();
    settings.Port = server.Port;
    if (server.IfAuth) {
        settings.AuthUserName = server.UserID.toStdString();
        settings.Password = server.Password.toStdString();
    }
    settings.MaxConcurrentGroups = snapshot_->settings.EffectiveMaxThreads();
    host_.UpdateRow(recipient.Key, RowUpdate{std::nullopt, std::nullopt, std::nullopt,
                                             runtext::RelayCarrier(server.HostID)});
    handOver(recipient, tagIndex, settings, sender, message);
}

void SendingRun::sendDirect(const RunRecipient& recipient, std::size_t tagIndex)
{
    const MessageDraft draft = host_.CurrentMessage();
    const SenderAddresses sender = DirectSender(draft.Sender);
    const OutgoingMessage message = compose(draft, recipient, nullptr, sender);
    DeliverySettings settings;
    settings.UseRelay = false;
    settings.Port = 25;
    settings.DnsServers = toStdList(snapshot_->settings.DNS);
    settings.MaxConcurrentGroups = snapshot_->settings.EffectiveMaxThreads();
    host_.UpdateRow(recipient.Key,
                    RowUpdate{std::nullopt, std::nullopt, std::nullopt, runtext::DirectCarrier()});
    handOver(recipient, tagIndex, settings, sender, message);
}

void SendingRun::sendViaMapi(const RunRecipient& recipient)
{
    host_.UpdateRow(recipient.Key, RowUpdate{std::nullopt, std::nullopt, std::nullopt, runtext::MapiCarrier()});
    const MessageDraft draft = host_.CurrentMessage();
    SimpleMapi mapi;
    if (!mapi.Logon(nullptr)) {
        host_.AppendLog(runtext::MapiLogonFailed(mapi.Error()));
        markRecipientFailed(recipient.Key, mapi.Error());
        return;
    }
    for (const QString& path : existingFiles(draft.Attachments)) mapi.Attach(path);
    // The stored record, which passed the filters, not the row's current text.
    mapi.AddRecipient(recipient.Fields.Name, recipient.Fields.Email, false);
    if (!mapi.Send(Personalize(draft.Subject, draft.Sender, &recipient.Fields, nullptr),
                   Personalize(draft.Body, draft.Sender, &recipient.Fields, nullptr))) {
        const QString error = mapi.Error();
        host_.AppendLog(runtext::MapiSendFailed(error));
        markRecipientFailed(recipient.Key, error);
        mapi.Logoff();
        return;
    }
    mapi.Logoff();
    host_.AppendLog(runtext::MapiSent(recipient.Fields.Email));
    markRecipientSent(recipient.Key);
    if (!host_.AnyRecipientSelected()) host_.AppendLog(runtext::MapiNoSelection());
}

// ---- delivery client answers ---------------------------------------------

void SendingRun::OnJobCompleted()
{
    if (!host_.IsUiThread()) {
        host_.InvokeOnUi([this] { OnJobCompleted(); });
        return;
    }
    const int answers = sentCount_ + failedCount_;
    if (answers != loggedCompletionAnswers_ || remainingCount_ != loggedCompletionRemaining_) {
        loggedCompletionAnswers_ = answers;
        loggedCompletionRemaining_ = remainingCount_;
        host_.AppendLog(runtext::JobCompleted(remainingCount_));
    }
    finishCheck();
}

void SendingRun::OnGroupStarted(const QString& tag, const QString& relayHost)
{
    if (!host_.IsUiThread()) {
        host_.InvokeOnUi([this, tag, relayHost] { OnGroupStarted(tag, relayHost); });
        return;
    }
    const QString text = runtext::GroupStarted(tag, relayHost);
    host_.AppendLog(text);
    if (const RunRecipient* r = recipientByTag(tag))
        host_.UpdateRow(r->Key, RowUpdate{1, text, std::nullopt, std::nullopt});
}

void SendingRun::OnSendProgress(const QString& tag, qint64 sentBytes, qint64 totalBytes)
{
    if (!outstanding_.count(tag)) return;
    if (const RunRecipient* r = recipientByTag(tag))
        host_.UpdateRow(r->Key, RowUpdate{std::nullopt, runtext::Progress(sentBytes, totalBytes),
                                          std::nullopt, std::nullopt});
}

void SendingRun::OnGroupFinished(const QString& tag)
{
    // Only the first answer of a hand-over counts: a stray or repeated one
    // must not drive the counters below zero or mark a failed row sent.
    if (!answer(tag)) return;
    host_.AppendLog(runtext::SentLog(tag));
    const RunRecipient* r = recipientByTag(tag);
    if (r == nullptr) return;
    markRecipientSent(r->Key);
}

void SendingRun::OnSendError(const QString& tag, const QString& text)
{
    if (!answer(tag)) return;
    host_.AppendLog(runtext::ErrorLog(tag, text));
    const RunRecipient* r = recipientByTag(tag);
    if (r == nullptr) return;
    markRecipientFailed(r->Key, text);
}

void SendingRun::OnSessionLog(const QString& text)
{
    if (!host_.IsUiThread()) {
        host_.InvokeOnUi([this, text] { OnSessionLog(text); });
        return;
    }
    host_.AppendLog(text);
}

}  // namespace karvolin::pellumo
