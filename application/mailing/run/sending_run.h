#pragma once
// One sending run at a time: Start (new run or resume), Pause, Stop, the
// worker thread that walks the recipients, the three dispatch paths, the
// delivery client's answers, the finish and the retry.
//
// The worker composes and hands over each message itself, from the draft the
// host last published. It and the client's threads tell the UI thread what
// happened through one ordered queue (row states, log lines, progress,
// counters) and never wait for it; the worker waits on the UI thread only in
// the default-mail-client mode, whose send runs there. Every wait of the
// worker (throttle delay, pause, thread limit) ends at once on Stop, and once
// Stop or Pause has returned no new hand-over begins.
#include "application/mailing/run/delivery_client.h"
#include "application/mailing/run/play_state.h"
#include "application/mailing/run/relay_rotation.h"
#include "application/mailing/run/run_ui_queue.h"
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/run/sender_addresses.h"
#include "application/mailing/run/sending_run_host.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace karvolin::pellumo {

// One personalised message ready for the composer.
// Subject and bodies are UTF-8, as the composer takes them.
struct OutgoingMessage {
    QString To;
    SenderAddresses Sender;
    std::string Subject;
    std::string Body;
    std::string AlternateBody;  // empty: no HTML part
    QStringList Attachments;  // existing files, in list order
};

using ComposeFunction = std::function<ostrelan::net::core::MemoryStream(OutgoingMessage)>;

//   SendingRun run(host, clientAdapter, nullptr);   // nullptr: the MIME composer
//   clientAdapter.Subscribe(run);                     // the client's six events
//   run.CommandStart();                               // from the Start command
class SendingRun {
public:
    SendingRun(ISendingRunHost& host, IDeliveryClient& client, ComposeFunction compose);
    // Asks a live worker to stop and waits for it; a worker inside a call to
    // the UI thread only returns once that call ran or was abandoned, so do
    // not destroy a run with a live worker from the UI thread unless the
    // dispatch abandons calls (as it does once the application quits).
    ~SendingRun();
    // What the destructor does, for an owner that must end the worker before
    // the client whose threads still call the run's handlers.
    void Shutdown();
    SendingRun(const SendingRun&) = delete;
    SendingRun& operator=(const SendingRun&) = delete;

    // Commands (UI thread).
    void CommandStart();
    void CommandPause();
    // The window is closing: nothing is held paused any more.
    void ClearPause();
    void CommandStop();
    void RetryTick();

    // Answers of the delivery client, on any thread: each tells the UI queue
    // and returns at once.
    void OnJobCompleted();
    void OnGroupStarted(const QString& tag, const QString& relayHost);
    void OnSendProgress(const QString& tag, qint64 sentBytes, qint64 totalBytes);
    void OnGroupFinished(const QString& tag);
    void OnSendError(const QString& tag, const QString& text);
    void OnSessionLog(const QString& text);

    // Counters and state (the counters are changed on the UI thread only).
    int totalCount() const { return totalCount_; }
    int sentCount() const { return sentCount_; }
    int failedCount() const { return failedCount_; }
    int remainingCount() const { return remainingCount_.load(); }
    int inProgressCount() const { return inProgressCount_.load(); }
    bool isPaused() const { return isPaused_.load(); }
    bool stopRequested() const { return stopRequested_.load(); }
    bool workerAlive() const { return workerAlive_.load(); }
    // A run is under way: started and neither finished nor reset by a stop.
    bool runActive() const { return runActive_; }
    bool waitingForRetry() const { return waitingForRetry_; }
    // Start's profile save is being written; the run begins after it.
    bool starting() const { return starting_; }
    PlayState SendState() const { return sendState_; }

    // Length of the run's "second" (throttle delay, retry period), in ms.
    void setSecondMs(int ms) { secondMs_ = ms; }

    // UI thread: applies what the worker and the client told so far.
    void DrainUiQueue() { queue_->Drain(); }

    // The steps of one hand-over on the worker, for tests that make a
    // command land at each: before and after composing and before the
    // thread-limit wait (nothing held); with the row's sending state told
    // and after SendAsync (the hand-over lock held: Stop and Pause wait for
    // it). The next message is composed while earlier ones are still out.
    enum class HandOverStep { Composing, Composed, Waiting, Marked, HandedOver };
    void setHandOverProbe(std::function<void(HandOverStep)> probe) { probe_ = std::move(probe); }

private:
    struct Snapshot {
        ClassSettings settings;
        std::vector<RunRecipient> recipients;
    };

    void startNewRun();
    void continueStart(SavedRecipients recipients);
    void notStarted();
    void resume();
    void joinEndedWorker();
    void runWorker(std::shared_ptr<const Snapshot> snapshot);
    bool passesFilters(const RunRecipient& recipient, const ClassSettings& settings);
    // Waits until pred holds or a stop is asked for; false on stop.
    bool waitFor(const std::function<bool()>& pred, qint64 timeoutMs = -1);
    bool waitWhilePaused();
    // Seconds of the settings in milliseconds of this run.
    qint64 runMs(int seconds) const;
    void wakeAll();
    void probe(HandOverStep step) const
    {
        if (probe_) probe_(step);
    }

    // Composes from the current draft and hands over; false when a stop came
    // first (nothing was handed over).
    bool handOver(const RunRecipient& recipient, std::size_t tagIndex, const SmtpServer* server,
                  const ClassSettings& settings, int threadLimit);
    bool sendViaMapiOnUi(const RunRecipient& recipient);
    void sendViaMapi(const RunRecipient& recipient);
    void noUsableServer();
    // Worker thread.
    OutgoingMessage compose(const std::shared_ptr<const MessageDraft>& draft, const RunRecipient& recipient,
                            const SmtpServer* server, const SenderAddresses& sender);
    // The worker's way to the UI thread when it needs an answer; false once
    // a call was abandoned.
    bool onUi(const std::function<void()>& fn);

    // Client threads: the row of a hand-over in flight; taking it answers
    // the hand-over (a second or stray answer finds nothing).
    std::optional<RowKey> inFlightRow(const QString& tag);
    std::optional<RowKey> takeAnswer(const QString& tag);
    void answered();

    // UI thread.
    void apply(std::vector<RunUiEntry>& batch);
    void markRecipientFailed(RowKey key, const QString& text);
    void markRecipientSent(RowKey key);
    void flushCounters();
    void relabelCheckedRows(const QString* onlyStatus, const QString& to);
    void resetAfterStop();
    void finishCheck();
    void workerEnded();

    ISendingRunHost& host_;
    IDeliveryClient& client_;
    ComposeFunction compose_;

    // Worker thread: the draft's texts in UTF-8, converted again only when
    // another draft is published.
    struct DraftUtf8 {
        std::shared_ptr<const MessageDraft> draft;
        std::string subject, body;
    };
    DraftUtf8 draftUtf8_;

    // UI-thread state.
    int totalCount_ = 0;
    int sentCount_ = 0;
    int failedCount_ = 0;
    bool countersDirty_ = false;
    bool applying_ = false;
    // What the last completion line said: a burst of send calls ending
    // together writes one line, not one each with the same figures.
    int loggedCompletionAnswers_ = -1;
    int loggedCompletionRemaining_ = -1;
    bool runActive_ = false;
    bool finished_ = false;
    bool stopResetDone_ = false;
    bool waitingForRetry_ = false;
    bool mapiRun_ = false;
    bool starting_ = false;
    bool startCancelled_ = false;
    PlayState sendState_ = PlayState::Stop;
    std::shared_ptr<const Snapshot> snapshot_;
    std::set<QString> outstanding_;  // hand-overs whose answer was not applied yet

    std::shared_ptr<RunUiQueue> queue_;
    std::function<void(HandOverStep)> probe_;

    // Shared with the worker and the client's threads.
    std::atomic<int> remainingCount_{0};
    std::atomic<int> inProgressCount_{0};
    std::atomic<bool> isPaused_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> workerAlive_{false};
    std::atomic<bool> abandoned_{false};
    std::atomic<int> secondMs_{1000};
    // Stop and Pause take it to change their flag; the worker holds it from
    // its last look at them until its SendAsync has returned.
    std::mutex handoverMutex_;
    std::condition_variable handoverCondition_;
    // The thread-limit and throttle waits.
    std::mutex waitMutex_;
    std::condition_variable waitCondition_;
    std::mutex answerMutex_;
    std::map<QString, RowKey> inFlight_;
    std::thread worker_;
};

}  // namespace karvolin::pellumo
