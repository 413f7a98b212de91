#pragma once
// One sending run at a time: Start (new run or resume), Pause, Stop, the
// worker thread that walks the recipients, the three dispatch paths, the
// delivery client's answers, the finish and the retry.
//
// The worker works on the recipients and settings stored at Start and reaches
// the UI thread only through the host's synchronous invoke. Every wait of the
// worker (throttle delay, pause, thread limit) ends at once on Stop.
#include "application/mailing/run/delivery_client.h"
#include "application/mailing/run/play_state.h"
#include "application/mailing/run/relay_rotation.h"
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/run/sender_addresses.h"
#include "application/mailing/run/sending_run_host.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace karvolin::pellumo {

// One personalised message ready for the composer.
struct OutgoingMessage {
    QString To;
    SenderAddresses Sender;
    QString Subject;
    QString Body;
    QString AlternateBody;    // empty: no HTML part
    QStringList Attachments;  // existing files, in list order
};

using ComposeFunction = std::function<ostrelan::net::core::MemoryStream(const OutgoingMessage&)>;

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

    // Answers of the delivery client. OnJobCompleted and OnSessionLog may be
    // called on any thread; the others on the UI thread.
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
    PlayState SendState() const { return sendState_; }

    // Length of the run's "second" (throttle delay, retry period), in ms.
    void setSecondMs(int ms) { secondMs_ = ms; }

private:
    struct Snapshot {
        ClassSettings settings;
        std::vector<RunRecipient> recipients;
    };

    void startNewRun();
    void resume();
    void joinEndedWorker();
    void runWorker(std::shared_ptr<const Snapshot> snapshot);
    bool passesFilters(const RunRecipient& recipient, const ClassSettings& settings);
    bool isStopRequestedOnWorker();
    // Waits until pred holds or a stop is asked for; false on stop.
    bool waitFor(const std::function<bool()>& pred, qint64 timeoutMs = -1);
    // Seconds of the settings in milliseconds of this run.
    qint64 runMs(int seconds) const;
    void wake();

    void markRecipientFailed(RowKey key, const QString& text);
    void markRecipientSent(RowKey key);
    void relabelCheckedRows(const QString* onlyStatus, const QString& to);
    void resetAfterStop();
    void finishCheck();
    void workerEnded();
    const RunRecipient* recipientByTag(const QString& tag) const;
    // Takes the tag's hand-over off the outstanding set; false when it was
    // not outstanding (a second or stray answer).
    bool answer(const QString& tag);

    void handOver(const RunRecipient& recipient, std::size_t tagIndex, const DeliverySettings& settings,
                  const SenderAddresses& sender, const OutgoingMessage& message);
    void sendViaRelay(const RunRecipient& recipient, std::size_t tagIndex, const SmtpServer& server);
    void sendDirect(const RunRecipient& recipient, std::size_t tagIndex);
    void sendViaMapi(const RunRecipient& recipient);
    OutgoingMessage compose(const MessageDraft& draft, const RunRecipient& recipient, const SmtpServer* server,
                            const SenderAddresses& sender) const;
    void logOnUi(const QString& text);
    // The worker's way to the UI thread; false once a call was abandoned.
    bool onUi(const std::function<void()>& fn);

    ISendingRunHost& host_;
    IDeliveryClient& client_;
    ComposeFunction compose_;

    // UI-thread state.
    int totalCount_ = 0;
    int sentCount_ = 0;
    int failedCount_ = 0;
    // What the last completion line said: a burst of send calls ending
    // together writes one line, not one each with the same figures.
    int loggedCompletionAnswers_ = -1;
    int loggedCompletionRemaining_ = -1;
    bool runActive_ = false;
    bool finished_ = false;
    bool stopResetDone_ = false;
    bool waitingForRetry_ = false;
    bool mapiRun_ = false;
    PlayState sendState_ = PlayState::Stop;
    std::shared_ptr<const Snapshot> snapshot_;
    std::set<QString> outstanding_;

    // Shared with the worker.
    std::atomic<int> remainingCount_{0};
    std::atomic<int> inProgressCount_{0};
    std::atomic<bool> isPaused_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> workerAlive_{false};
    std::atomic<bool> abandoned_{false};
    std::atomic<int> secondMs_{1000};
    std::mutex waitMutex_;
    std::condition_variable waitCondition_;
    std::thread worker_;
};

}  // namespace karvolin::pellumo
