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

// The attachment rows whose file is, at this moment, a regular file that can
// be read; anything else counts as missing and is left out.
QStringList existingFiles(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        if (const QFileInfo info(p); info.isFile() && info.isReadable()) out.append(p);
    return out;
}

}  // namespace

SendingRun::SendingRun(ISendingRunHost& host, IDeliveryClient& client, ComposeFunction compose)
    : host_(host), client_(client), compose_(compose ? std::move(compose) : ComposeFunction(ComposeOutgoingMessage))
{
    queue_ = RunUiQueue::Create([&host](std::function<void()> fn) { host.PostToUi(std::move(fn)); },
                                [this](std::vector<RunUiEntry>& batch) { apply(batch); });
}

SendingRun::~SendingRun()
{
    Shutdown();
    queue_->Close();
}

void SendingRun::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(handoverMutex_);
        stopRequested_ = true;
    }
    wakeAll();
    if (worker_.joinable()) worker_.join();
}

// ---- commands ------------------------------------------------------------

void SendingRun::CommandStart()
{
    // What was told before the command counts for it (rows, answers).
    queue_->Drain();
    // The Start before this one is still writing the profile.
    if (starting_) return;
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
        std::lock_guard<std::mutex> lock(handoverMutex_);
        isPaused_ = false;
    }
    wakeAll();
    host_.SetSendingState(true);
    sendState_ = PlayState::Start;
    host_.SetSendState(sendState_);
    host_.SetStatusMessage(runtext::Resumed());
    // The worker's next row state is applied in a later turn, after these.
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
    if (workerAlive_ || inProgressCount_ > 0 || !outstanding_.empty() || client_.IsBusy()) {
        host_.AppendLog(runtext::ClientBusyLog());
        return;
    }
    if (waitingForRetry_) {
        host_.StopRetryTimer();
        waitingForRetry_ = false;
    }
    host_.ReloadSettings();
    host_.UncheckDuplicateRecipients();
    // The file may be written on another thread; the run begins once it
    // has been, from the recipients as stored.
    starting_ = true;
    startCancelled_ = false;
    if (!host_.BeginSaveProfile([this](SavedRecipients stored) { continueStart(std::move(stored)); })) {
        starting_ = false;
        notStarted();
    }
}

void SendingRun::notStarted()
{
    // Nothing runs; a retry wait that led here is over.
    if (runActive_ || sendState_ != PlayState::Stop) {
        runActive_ = false;
        host_.SetSendingState(false);
        sendState_ = PlayState::Stop;
        host_.SetSendState(sendState_);
    }
}

void SendingRun::continueStart(SavedRecipients recipients)
{
    starting_ = false;
    if (!recipients) {
        notStarted();
        return;
    }
    // A stop asked for while the profile was written: the save stands,
    // nothing is sent.
    if (startCancelled_) {
        notStarted();
        return;
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->settings = host_.CurrentSettings();
    snapshot->recipients = std::move(*recipients);

    // The rows the run will walk show it: the checked rows as stored.
    std::vector<RowKey> queued;
    for (const RunRecipient& r : snapshot->recipients)
        if (r.Checked) queued.push_back(r.Key);
    host_.SetRowsStatus(queued, 0, runtext::Queued());
    const int stored = int(queued.size());
    remainingCount_ = stored;
    if (stored == 0) {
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
    {
        std::lock_guard<std::mutex> lock(answerMutex_);
        inFlight_.clear();
    }
    host_.UpdateCounters();
    host_.SetSendingState(true);
    host_.AppendLog(runtext::RunStartedLog());
    host_.SetStatusMessage(runtext::RunStarted());
    {
        std::lock_guard<std::mutex> lock(handoverMutex_);
        stopRequested_ = false;
        isPaused_ = false;
    }
    abandoned_ = false;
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
    {
        std::lock_guard<std::mutex> lock(handoverMutex_);
        isPaused_ = true;
    }
    // Rows the worker marked before the pause show it; the rest are queued.
    queue_->Drain();
    host_.AppendLog(runtext::PauseLog());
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
    if (starting_) startCancelled_ = true;
    {
        std::lock_guard<std::mutex> lock(handoverMutex_);
        stopRequested_ = true;
    }
    wakeAll();
    queue_->Drain();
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

void SendingRun::wakeAll()
{
    { std::lock_guard<std::mutex> lock(handoverMutex_); }
    handoverCondition_.notify_all();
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

bool SendingRun::waitWhilePaused()
{
    std::unique_lock<std::mutex> lock(handoverMutex_);
    handoverCondition_.wait(lock, [&] { return stopRequested_.load() || !isPaused_.load(); });
    return !stopRequested_;
}

bool SendingRun::onUi(const std::function<void()>& fn)
{
    if (abandoned_) return false;
    if (!host_.InvokeOnUi(fn)) abandoned_ = true;
    return !abandoned_;
}

bool SendingRun::passesFilters(const RunRecipient& recipient, const ClassSettings& settings)
{
    const FilterResult result = CheckAddressFilters(recipient.Fields.Email, settings);
    if (result == FilterResult::Pass) return true;
    const QString text = FilterFailureText(result);
    const RowKey key = recipient.Key;
    queue_->Call([this, key, text] { markRecipientFailed(key, text); });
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
        if (stopRequested_) break;
        if (settings.IfLimitPerConn && throttle >= settings.LimitPerConn) {
            queue_->Log(runtext::Throttle(settings.PerConnDelay));
            waitFor([] { return false; }, runMs(settings.PerConnDelay));
            throttle = 0;
        }
        if (stopRequested_) break;
        ++throttle;
        if (!waitWhilePaused()) break;

        if (settings.IfSendMAPI) {
            if (!sendViaMapiOnUi(recipient)) break;
            continue;
        }
        const SmtpServer* server = nullptr;
        if (settings.IfSMTP) {
            const auto chosen = rotation.Choose(settings);
            if (!chosen) {
                noUsableServer();
                break;
            }
            server = &settings.SMTPServerList[qsizetype(*chosen)];
        }
        if (!handOver(recipient, i, server, settings, threadLimit)) break;
        if (server != nullptr) rotation.CountSent();
    }
    if (abandoned_) {
        // The UI thread is going and will not drain: nothing to tell.
        workerAlive_ = false;
        return;
    }
    queue_->Call([this] { workerEnded(); });
}

bool SendingRun::handOver(const RunRecipient& recipient, std::size_t tagIndex, const SmtpServer* server,
                          const ClassSettings& settings, int threadLimit)
{
    const QString tag = QString::number(tagIndex);
    const RowKey key = recipient.Key;
    DeliverySettings delivery;
    QString carrier;
    if (server != nullptr) {
        delivery.UseRelay = true;
        delivery.RelayHost = server->Host.toStdString();
        delivery.Port = server->Port;
        if (server->IfAuth) {
            delivery.AuthUserName = server->UserID.toStdString();
            delivery.Password = server->Password.toStdString();
        }
        carrier = runtext::RelayCarrier(server->HostID);
    } else {
        delivery.UseRelay = false;
        delivery.Port = 25;
        delivery.DnsServers = toStdList(settings.DNS);
        carrier = runtext::DirectCarrier();
    }
    delivery.MaxConcurrentGroups = settings.EffectiveMaxThreads();

    std::shared_ptr<const MessageDraft> draft = host_.CurrentDraft();
    for (;;) {
        probe(HandOverStep::Composing);
        const SenderAddresses sender = server != nullptr ? RelaySender(draft->Sender, *server)
                                                         : DirectSender(draft->Sender);
        ostrelan::net::core::MemoryStream stream;
        std::optional<QString> failure;
        try {
            stream = compose_(compose(draft, recipient, server, sender));
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        probe(HandOverStep::Composed);
        // The message is ready while the earlier ones are still out: the
        // thread limit is waited for only now.
        probe(HandOverStep::Waiting);
        if (!waitFor([this, threadLimit] { return inProgressCount_.load() < threadLimit; })) return false;

        std::unique_lock<std::mutex> lock(handoverMutex_);
        handoverCondition_.wait(lock, [&] { return stopRequested_.load() || !isPaused_.load(); });
        if (stopRequested_) return false;
        // Edited while this message was composed or the run was paused: the
        // editor's current text is what goes out.
        if (auto now = host_.CurrentDraft(); now != draft) {
            draft = std::move(now);
            continue;
        }
        queue_->Call([this, key, tag, carrier] {
            outstanding_.insert(tag);
            host_.UpdateRow(key, RowUpdate{1, runtext::Sending(), std::nullopt, carrier});
        });
        probe(HandOverStep::Marked);
        if (failure) {
            // Nothing was handed over: the hand-over is answered here.
            queue_->Call([this, key, tag, text = *failure] {
                outstanding_.erase(tag);
                host_.AppendLog(runtext::ErrorLog(tag, text));
                markRecipientFailed(key, text);
            });
            return true;
        }
        {
            std::lock_guard<std::mutex> answers(answerMutex_);
            inFlight_[tag] = key;
        }
        ++inProgressCount_;
        client_.SendAsync(delivery, {recipient.Fields.Email.toStdString()}, sender.EnvelopeSender.toStdString(),
                          std::move(stream), tag.toStdString());
        probe(HandOverStep::HandedOver);
        return true;
    }
}

void SendingRun::noUsableServer()
{
    // Ends the run like a stop: once, with no retry after it.
    {
        std::lock_guard<std::mutex> lock(handoverMutex_);
        stopRequested_ = true;
    }
    queue_->Call([this] {
        host_.ShowErrorMessage(runtext::NoUsableServer());
        const QString queued = runtext::Queued();
        relabelCheckedRows(&queued, runtext::Stopped());
        resetAfterStop();
    });
}

bool SendingRun::sendViaMapiOnUi(const RunRecipient& recipient)
{
    // The send runs on the UI thread and the worker waits for it; a stop can
    // come while this call waits in the UI thread's queue, and the check
    // there is exact.
    return onUi([&] {
        queue_->Drain();
        if (stopRequested_) return;
        host_.UpdateRow(recipient.Key, RowUpdate{1, runtext::Sending(), std::nullopt, std::nullopt});
        sendViaMapi(recipient);
    });
}

// ---- UI-thread parts -----------------------------------------------------

void SendingRun::apply(std::vector<RunUiEntry>& batch)
{
    applying_ = true;
    host_.BeginUpdateBatch();
    for (RunUiEntry& e : batch) {
        switch (e.kind) {
        case RunUiEntry::Kind::Row:
            host_.UpdateRow(e.key, e.update);
            break;
        case RunUiEntry::Kind::Progress:
            // A progress that overtook its answer has nothing left to show.
            if (outstanding_.count(e.text))
                host_.UpdateRow(e.key, RowUpdate{std::nullopt, runtext::Progress(e.sent, e.total), std::nullopt,
                                                 std::nullopt});
            break;
        case RunUiEntry::Kind::Log:
            host_.AppendLog(e.text);
            break;
        case RunUiEntry::Kind::Call:
            e.call();
            break;
        }
    }
    applying_ = false;
    flushCounters();
    host_.EndUpdateBatch();
}

void SendingRun::flushCounters()
{
    if (!countersDirty_ || applying_) return;
    countersDirty_ = false;
    host_.UpdateCounters();
}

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
    host_.RelabelCheckedRows(onlyStatus, to);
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
    // Hand-overs count as answered once their answer was applied here.
    if (workerAlive_ || client_.IsBusy() || !outstanding_.empty() || remainingCount_ != 0) return;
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
    countersDirty_ = true;
    flushCounters();
}

void SendingRun::markRecipientSent(RowKey key)
{
    host_.UpdateRow(key, RowUpdate{0, runtext::Sent(), false, std::nullopt});
    ++sentCount_;
    countersDirty_ = true;
    flushCounters();
}

OutgoingMessage SendingRun::compose(const std::shared_ptr<const MessageDraft>& current, const RunRecipient& recipient,
                                    const SmtpServer* server, const SenderAddresses& sender)
{
    const MessageDraft& draft = *current;
    if (draftUtf8_.draft != current) draftUtf8_ = {current, draft.Subject.toStdString(), draft.Body.toStdString()};
    ServerSender serverSender;
    if (server != nullptr)
        serverSender = {server->IfSpecifySender, server->SenderEmail, server->SenderName, server->ReplyEmail};
    const ServerSender* s = server != nullptr ? &serverSender : nullptr;
    OutgoingMessage m;
    m.To = recipient.Fields.Email;
    m.Sender = sender;
    // The local time costs a look at the time zone file (and a lock shared
    // with the UI thread's date work): read only for a message that shows
    // it, and then once for its subject and body.
    QDateTime now;
    const auto clock = [&now] {
        if (!now.isValid()) now = QDateTime::currentDateTime();
        return now;
    };
    m.Subject = PersonalizeUtf8(draftUtf8_.subject, draft.Sender, &recipient.Fields, s, clock);
    m.Body = PersonalizeUtf8(draftUtf8_.body, draft.Sender, &recipient.Fields, s, clock);
    if (draft.Format == runtext::HtmlFormat()) m.AlternateBody = m.Body;
    m.Attachments = existingFiles(draft.Attachments);
    return m;
}

void SendingRun::sendViaMapi(const RunRecipient& recipient)
{
    host_.UpdateRow(recipient.Key, RowUpdate{std::nullopt, std::nullopt, std::nullopt, runtext::MapiCarrier()});
    const std::shared_ptr<const MessageDraft> current = host_.CurrentDraft();
    const MessageDraft& draft = *current;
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

std::optional<RowKey> SendingRun::inFlightRow(const QString& tag)
{
    std::lock_guard<std::mutex> lock(answerMutex_);
    const auto it = inFlight_.find(tag);
    if (it == inFlight_.end()) return std::nullopt;
    return it->second;
}

std::optional<RowKey> SendingRun::takeAnswer(const QString& tag)
{
    std::lock_guard<std::mutex> lock(answerMutex_);
    const auto it = inFlight_.find(tag);
    if (it == inFlight_.end()) return std::nullopt;
    const RowKey key = it->second;
    inFlight_.erase(it);
    return key;
}

void SendingRun::answered()
{
    // After the answer was told, so that the worker's next hand-over comes
    // after it in the queue.
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        --inProgressCount_;
    }
    waitCondition_.notify_all();
}

void SendingRun::OnJobCompleted()
{
    queue_->Call([this] {
        // A burst of send calls ending together writes one line, not one
        // each with the same figures.
        const int answers = sentCount_ + failedCount_;
        const int remaining = remainingCount_.load();
        if (answers != loggedCompletionAnswers_ || remaining != loggedCompletionRemaining_) {
            loggedCompletionAnswers_ = answers;
            loggedCompletionRemaining_ = remaining;
            host_.AppendLog(runtext::JobCompleted(remaining));
        }
        finishCheck();
    });
}

void SendingRun::OnGroupStarted(const QString& tag, const QString& relayHost)
{
    const auto key = inFlightRow(tag);
    if (!key) return;
    const QString text = runtext::GroupStarted(tag, relayHost);
    queue_->Log(text);
    queue_->Row(*key, RowUpdate{1, text, std::nullopt, std::nullopt});
}

void SendingRun::OnSendProgress(const QString& tag, qint64 sentBytes, qint64 totalBytes)
{
    if (const auto key = inFlightRow(tag)) queue_->Progress(*key, tag, sentBytes, totalBytes);
}

void SendingRun::OnGroupFinished(const QString& tag)
{
    // Only the first answer of a hand-over counts: a stray or repeated one
    // must not drive the counters below zero or mark a failed row sent.
    const auto key = takeAnswer(tag);
    if (!key) return;
    queue_->Call([this, tag, k = *key] {
        outstanding_.erase(tag);
        host_.AppendLog(runtext::SentLog(tag));
        markRecipientSent(k);
    });
    answered();
}

void SendingRun::OnSendError(const QString& tag, const QString& text)
{
    const auto key = takeAnswer(tag);
    if (!key) return;
    queue_->Call([this, tag, text, k = *key] {
        outstanding_.erase(tag);
        host_.AppendLog(runtext::ErrorLog(tag, text));
        markRecipientFailed(k, text);
    });
    answered();
}

void SendingRun::OnSessionLog(const QString& text) { queue_->Log(text); }

}  // namespace karvolin::pellumo
