#pragma once
// Test doubles of the run: a host that fails the test when touched off the UI
// thread, and a delivery client that answers from its own thread.
#include "application/mailing/run/sending_run.h"
#include "foundation/viewmodel/timer_factory.h"
#include "tests/testkit/manual_dispatch.h"
#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace karvolin::pellumo::test {

// Runs the UI side (the test kit's dispatch queue and Qt events) until pred
// holds; false after the time-out.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

// Runs fn on a thread of its own while this (UI) thread keeps answering its
// calls; for ending a delivery client whose threads may still call the UI.
void runOffUi(const std::function<void()>& fn);

struct FakeRow {
    RowKey key = 0;
    QString email, name, company, status, memo, carrier;
    bool checked = true;
    int image = 0;
};

class FakeHost : public ISendingRunHost {
public:
    FakeHost();

    // Test side.
    void addRow(const QString& email, bool checked = true, const QString& name = {});
    FakeRow* row(const QString& email);
    void removeRow(const QString& email);
    ClassSettings settings;
    // The editor's fields; a run sees them as last published (Start
    // publishes, as the view model does on every change).
    MessageDraft draft;
    void publishDraft();
    bool checkDuplicate = false;
    // Empty: the profile is untitled and a save asks for a file first.
    QString profilePath = QStringLiteral("/profiles/campaign.pml");
    SendingRun* run = nullptr;

    std::vector<FakeRow> rows;
    QStringList log;
    // Row states and log lines in the order the window got them:
    // "row <email> <status>" and "log <text>", with the batch of each.
    QStringList journal;
    std::vector<int> journalBatch;
    int batches = 0;
    std::vector<bool> sendingStates;
    int saves = 0;
    int reloads = 0;
    int counterUpdates = 0;
    QString statusMessage, statusState;
    PlayState sendState = PlayState::Stop;
    int retryStarts = 0;
    // The view model's two timers, made by the UI timer factory.
    std::unique_ptr<karvolin::framework::ITimer> retryTimer;
    std::unique_ptr<karvolin::framework::ITimer> autoSaveTimer;
    bool retryTimerRunning() const { return retryTimer->Enabled(); }
    int retryPeriodMs() const { return retryTimer->Interval(); }
    std::atomic<int> offThreadTouches{0};

    bool sending() const { return !sendingStates.empty() && sendingStates.back(); }
    int logCount(const QString& text) const { return int(log.count(text)); }
    int logCountStartingWith(const QString& prefix) const;

    // ISendingRunHost
    bool IsUiThread() const override;
    bool InvokeOnUi(const std::function<void()>& fn) override;
    void PostToUi(std::function<void()> fn) override;
    std::shared_ptr<const MessageDraft> CurrentDraft() const override;
    void ReloadSettings() override;
    ClassSettings CurrentSettings() const override;
    bool SaveProfile() override;
    std::vector<RunRecipient> RunRecipients() const override;
    std::vector<CheckedRow> CheckedRows() const override;
    bool UpdateRow(RowKey key, const RowUpdate& update) override;
    bool AnyRecipientSelected() const override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch() override;
    void SetSendingState(bool sending) override;
    void UpdateCounters() override;
    void UncheckDuplicateRecipients() override;
    void AppendLog(const QString& text) override;
    void ShowErrorMessage(const QString& text) override;
    void SetStatusMessage(const QString& text) override;
    void SetStatusState(const QString& text) override;
    void SetSendState(PlayState state) override;
    void StartRetryTimer(int periodMs) override;
    void StopRetryTimer() override;

private:
    void touch() const;
    void record(const QString& entry);
    QThread* ui_;
    mutable std::mutex draftMutex_;
    std::shared_ptr<const MessageDraft> published_;
    int batchDepth_ = 0;
    std::vector<RunRecipient> stored_;
    RowKey nextKey_ = 1;
};

struct Handover {
    DeliverySettings settings;
    std::vector<std::string> recipients;
    std::string sender;
    std::string message;
    std::string tag;
};

// Answers every hand-over from its own thread, as the real client does with
// the run's event port: started, progress of each block, then finished or
// an error (by the recipient's script), then job completed once it has
// nothing left. In hold mode a hand-over waits until release() lets the next
// one go.
class FakeClient : public IDeliveryClient {
public:
    static constexpr int kBlocks = 6;  // progress events per message
    explicit FakeClient(FakeHost& host);
    ~FakeClient() override;

    void setRun(SendingRun* run) { run_ = run; }
    void setHold(bool hold) { hold_ = hold; }
    void release(int count = 1);
    // Recipient address -> error text; others succeed.
    std::map<std::string, std::string> failures;

    bool IsBusy() const override { return pending_.load() > 0; }
    void SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                   const std::string& sender, ostrelan::net::core::MemoryStream message,
                   const std::string& tag) override;

    std::vector<Handover> handovers() const;
    int handoverCount() const;
    int maxOutstanding() const { return maxPending_.load(); }
    int answered() const { return answered_.load(); }
    // No hand-over left and the player no longer inside one (its
    // JobCompleted comes after IsBusy has turned false).
    bool quiet() const { return pending_.load() == 0 && playing_.load() == 0; }

private:
    void play();
    FakeHost& host_;
    SendingRun* run_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Handover> queue_;
    std::vector<Handover> all_;
    std::atomic<int> pending_{0};
    std::atomic<int> maxPending_{0};
    std::atomic<int> answered_{0};
    std::atomic<int> playing_{0};
    std::atomic<bool> hold_{false};
    int releases_ = 0;
    bool quit_ = false;
    std::thread player_;
};

// A run with its fakes; the composer stand-in records what it was given.
struct RunFixture {
    karvolin::testkit::ScopedManualTimers timers;
    karvolin::testkit::ScopedManualDispatch ui;
    karvolin::testkit::ScopedScriptedMessages messages;
    karvolin::testkit::ScopedScriptedDialogs dialogs;
    FakeHost host;
    FakeClient client{host};
    std::vector<OutgoingMessage> composed;
    std::unique_ptr<SendingRun> run;

    RunFixture();
    ~RunFixture();
    QStringList errors()
    {
        QStringList out;
        for (const auto& m : messages.Service().OfKind(karvolin::testkit::MessageKind::Error)) out << m.Text;
        return out;
    }
    karvolin::testkit::ManualTimer* retryTimer() { return timers.Factory().At(0); }
    karvolin::testkit::ManualTimer* autoSaveTimer() { return timers.Factory().At(1); }
    // Starts a run whose hand-overs wait until released; true once the
    // first `handovers` of them were made.
    bool startHeld(int handovers = 1);
    // Lets every hand-over, present and future, be answered.
    void releaseAll();
    // Waits for the worker to end and the run to be idle or waiting for retry.
    bool settle(int timeoutMs = 10000);
};

}  // namespace karvolin::pellumo::test
