#include "run_fakes.h"

#include "application/mailing/run/message_composition.h"

#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/ui_dispatch_service.h"

namespace karvolin::pellumo::test {

bool pumpUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pumpOnce = [] {
        auto service = std::dynamic_pointer_cast<karvolin::testkit::ManualDispatchService>(
            karvolin::windows::CurrentDispatchService());
        if (service) service->Pump();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    while (std::chrono::steady_clock::now() < deadline) {
        pumpOnce();
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pumpOnce();
    return pred();
}

void runOffUi(const std::function<void()>& fn)
{
    std::atomic<bool> done{false};
    std::thread other([&] {
        fn();
        done = true;
    });
    pumpUntil([&] { return done.load(); }, 60000);
    other.join();
}

// ---- FakeHost ----------------------------------------------------------------

FakeHost::FakeHost() : ui_(QThread::currentThread())
{
    retryTimer = karvolin::windows::TimerFactory::UITimer();
    autoSaveTimer = karvolin::windows::TimerFactory::UITimer();
    QObject::connect(retryTimer.get(), &karvolin::framework::ITimer::Tick, [this] {
        retryTimer->Stop();
        if (run) run->RetryTick();
    });
    QObject::connect(autoSaveTimer.get(), &karvolin::framework::ITimer::Tick, [this] { SaveProfile(); });
    settings.DNS = {QStringLiteral("127.0.0.1")};
    draft.Sender = {QStringLiteral(" sender@example.test "), QStringLiteral("Sender"), QString()};
    draft.Subject = QStringLiteral("Hello [NAME]");
    draft.Body = QStringLiteral("Dear [NAME] <[EMAIL]>");
    draft.Format = QStringLiteral("Plain Text");
}

void FakeHost::touch() const
{
    if (QThread::currentThread() != ui_) {
        const_cast<FakeHost*>(this)->offThreadTouches++;
        ADD_FAILURE() << "window touched off the UI thread";
    }
}

void FakeHost::addRow(const QString& email, bool checked, const QString& name)
{
    FakeRow r;
    r.key = nextKey_++;
    r.email = email;
    r.name = name.isEmpty() ? email.section(QLatin1Char('@'), 0, 0) : name;
    r.checked = checked;
    rows.push_back(r);
}

FakeRow* FakeHost::row(const QString& email)
{
    for (FakeRow& r : rows)
        if (r.email == email) return &r;
    return nullptr;
}

void FakeHost::removeRow(const QString& email)
{
    std::erase_if(rows, [&](const FakeRow& r) { return r.email == email; });
}

int FakeHost::logCountStartingWith(const QString& prefix) const
{
    int n = 0;
    for (const QString& l : log)
        if (l.startsWith(prefix)) ++n;
    return n;
}

bool FakeHost::IsUiThread() const
{
    return QThread::currentThread() == ui_;
}

bool FakeHost::InvokeOnUi(const std::function<void()>& fn)
{
    return karvolin::windows::CurrentDispatchService()->Invoke(fn);
}

void FakeHost::PostToUi(std::function<void()> fn)
{
    karvolin::windows::CurrentDispatchService()->BeginInvoke(std::move(fn));
}

void FakeHost::publishDraft()
{
    touch();
    auto d = std::make_shared<const MessageDraft>(draft);
    std::lock_guard<std::mutex> lock(draftMutex_);
    published_ = std::move(d);
}

std::shared_ptr<const MessageDraft> FakeHost::CurrentDraft() const
{
    std::lock_guard<std::mutex> lock(draftMutex_);
    return published_ ? published_ : std::make_shared<const MessageDraft>();
}

void FakeHost::record(const QString& entry)
{
    journal.append(entry);
    journalBatch.push_back(batchDepth_ > 0 ? batches : -1);
}

void FakeHost::BeginUpdateBatch()
{
    touch();
    if (batchDepth_++ == 0) ++batches;
}

void FakeHost::EndUpdateBatch()
{
    touch();
    if (batchDepth_ > 0) --batchDepth_;
}

void FakeHost::ReloadSettings()
{
    touch();
    ++reloads;
}

ClassSettings FakeHost::CurrentSettings() const
{
    touch();
    return settings;
}

bool FakeHost::SaveProfile()
{
    touch();
    ++saves;
    if (profilePath.isEmpty()) {
        profilePath = karvolin::windows::DialogServices::AskSaveFile(QStringLiteral("Profiles (*.pml)|*.pml"));
        if (profilePath.isEmpty()) return false;
    }
    stored_.clear();
    for (const FakeRow& r : rows)
        stored_.push_back({r.key, r.checked, {r.email, r.name, r.company, r.status, r.memo}});
    publishDraft();
    return true;
}

std::vector<RunRecipient> FakeHost::RunRecipients() const
{
    touch();
    return stored_;
}

std::vector<CheckedRow> FakeHost::CheckedRows() const
{
    touch();
    std::vector<CheckedRow> out;
    for (const FakeRow& r : rows)
        if (r.checked) out.push_back({r.key, r.status});
    return out;
}

bool FakeHost::UpdateRow(RowKey key, const RowUpdate& update)
{
    touch();
    for (FakeRow& r : rows) {
        if (r.key != key) continue;
        if (update.Image) r.image = *update.Image;
        if (update.Status) {
            r.status = *update.Status;
            record(QStringLiteral("row ") + r.email + QLatin1Char(' ') + r.status);
        }
        if (update.Checked) r.checked = *update.Checked;
        if (update.Carrier) r.carrier = *update.Carrier;
        return true;
    }
    return false;
}

bool FakeHost::AnyRecipientSelected() const
{
    touch();
    return true;
}

void FakeHost::SetSendingState(bool sending)
{
    touch();
    sendingStates.push_back(sending);
}

void FakeHost::UpdateCounters()
{
    touch();
    ++counterUpdates;
}

void FakeHost::UncheckDuplicateRecipients()
{
    touch();
    if (!checkDuplicate) return;
    QSet<QString> seen;
    for (FakeRow& r : rows) {
        if (!r.checked) continue;
        if (seen.contains(r.email)) {
            r.checked = false;
            r.status = QStringLiteral("Duplicate");
        } else {
            seen.insert(r.email);
        }
    }
}

void FakeHost::AppendLog(const QString& text)
{
    touch();
    log.append(text);
    record(QStringLiteral("log ") + text);
}

void FakeHost::ShowErrorMessage(const QString& text)
{
    touch();
    karvolin::windows::MessageService::Error(text, QStringLiteral("Pellumo"));
}

void FakeHost::SetStatusMessage(const QString& text)
{
    touch();
    statusMessage = text;
}

void FakeHost::SetStatusState(const QString& text)
{
    touch();
    statusState = text;
}

void FakeHost::SetSendState(PlayState state)
{
    touch();
    sendState = state;
}

void FakeHost::StartRetryTimer(int periodMs)
{
    touch();
    retryTimer->SetInterval(periodMs);
    retryTimer->Start();
    ++retryStarts;
}

void FakeHost::StopRetryTimer()
{
    touch();
    retryTimer->Stop();
}

// ---- FakeClient --------------------------------------------------------------

FakeClient::FakeClient(FakeHost& host) : host_(host), player_([this] { play(); }) {}

FakeClient::~FakeClient()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    player_.join();
}

void FakeClient::release(int count)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        releases_ += count;
    }
    cv_.notify_all();
}

void FakeClient::SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                           const std::string& sender, ostrelan::net::core::MemoryStream message,
                           const std::string& tag)
{
    // Composition and hand-over belong to the run's worker.
    if (host_.IsUiThread()) ADD_FAILURE() << "SendAsync on the UI thread";
    Handover h{settings, recipients, sender, message.Bytes(), tag};
    ++pending_;
    // Hand-overs the run has not seen answered, this one included.
    const int now = run_->inProgressCount();
    int seen = maxPending_.load();
    while (now > seen && !maxPending_.compare_exchange_weak(seen, now)) {
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(h);
        all_.push_back(h);
    }
    cv_.notify_all();
}

std::vector<Handover> FakeClient::handovers() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return all_;
}

int FakeClient::handoverCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return int(all_.size());
}

void FakeClient::play()
{
    for (;;) {
        Handover h;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [&] { return quit_ || (!queue_.empty() && (!hold_ || releases_ > 0)); });
            if (quit_) return;
            h = queue_.front();
            queue_.pop_front();
            if (hold_) --releases_;
            ++playing_;
        }
        const QString tag = QString::fromStdString(h.tag);
        const QString host = QString::fromStdString(h.settings.RelayHost);
        const auto failure = failures.find(h.recipients.front());
        const bool fails = failure != failures.end();
        const QString text = fails ? QString::fromStdString(failure->second) : QString();
        const qint64 size = qint64(h.message.size());
        // Told from this thread, as the real client tells the run's port.
        run_->OnGroupStarted(tag, host);
        for (int block = 1; block <= kBlocks; ++block) run_->OnSendProgress(tag, size * block / kBlocks, size);
        if (fails)
            run_->OnSendError(tag, text);
        else
            run_->OnGroupFinished(tag);
        ++answered_;
        if (--pending_ == 0) run_->OnJobCompleted();  // on this thread, like the job thread
        --playing_;
    }
}

// ---- RunFixture --------------------------------------------------------------

RunFixture::RunFixture()
{
    run = std::make_unique<SendingRun>(host, client, [this](const OutgoingMessage& m) {
        composed.push_back(m);
        return ComposeOutgoingMessage(m);
    });
    run->setSecondMs(1);
    host.run = run.get();
    client.setRun(run.get());
}

RunFixture::~RunFixture()
{
    EXPECT_EQ(host.offThreadTouches.load(), 0);
    // Let a held client go so that nothing is left waiting on the UI.
    releaseAll();
    pumpUntil([&] { return !run->workerAlive() && client.quiet(); }, 5000);
    run.reset();
}

bool RunFixture::startHeld(int handovers)
{
    client.setHold(true);
    run->CommandStart();
    return pumpUntil([&] { return client.handoverCount() == handovers; });
}

void RunFixture::releaseAll()
{
    client.setHold(false);
    client.release(1000);
}

bool RunFixture::settle(int timeoutMs)
{
    // Idle, and what the client told on its way out applied too.
    auto idle = [&] { return !run->workerAlive() && client.quiet() && !run->runActive(); };
    if (!pumpUntil(idle, timeoutMs)) return false;
    run->DrainUiQueue();
    return idle();
}

}  // namespace karvolin::pellumo::test
