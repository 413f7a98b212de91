#pragma once
// The transport's public face: hands composed messages to SMTP servers, one
// worker thread per recipient domain, and reports through six events.
#include <condition_variable>
#include <list>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "transport/core/memory_stream.h"
#include "transport/core/synchronous_invoker.h"
#include "transport/smtp/smtp_dialogue.h"
#include "transport/smtp/smtp_events.h"

namespace ostrelan::net::smtp {

class SmtpDeliveryClient {
public:
    // `control`: where GroupStarted, SendProgress, SendError and
    // GroupFinished callbacks run; without one they run on the worker. The
    // control is told of each event (Post) and the worker does not wait; a
    // control that keeps told events for later runs or drops them before
    // the client goes.
    explicit SmtpDeliveryClient(core::ISynchronousInvoker* control = nullptr);
    // Cuts the connections and look-ups still open, then waits for the
    // workers, which end at once. With a control that only offers the
    // synchronous invoke, must not be called on the control's thread while
    // workers may still raise events, unless its invoke returns at once by then.
    ~SmtpDeliveryClient();
    SmtpDeliveryClient(const SmtpDeliveryClient&) = delete;
    SmtpDeliveryClient& operator=(const SmtpDeliveryClient&) = delete;

    // ---- settings (each read and written as a whole value) ----
    std::string AuthUserName() const;
    void SetAuthUserName(const std::string& v);
    std::string Password() const;
    void SetPassword(const std::string& v);
    std::string LocalHostName() const;
    void SetLocalHostName(const std::string& v);  // empty leaves the old value
    std::string RelayHost() const;
    void SetRelayHost(const std::string& v);
    bool UseRelay() const;
    void SetUseRelay(bool v);
    int32_t Port() const;
    void SetPort(int32_t v);
    std::optional<std::vector<std::string>> DnsServers() const;
    void SetDnsServers(std::optional<std::vector<std::string>> v);
    int32_t MaxConcurrentGroups() const;
    void SetMaxConcurrentGroups(int32_t v);  // below 1 stores 1
    bool LoggingEnabled() const;
    void SetLoggingEnabled(bool v);

    // Errors recorded since the last SendAsync or Send began.
    std::vector<SendErrorEventArgs> Errors() const;
    bool IsBusy() const;
    int32_t ActiveWorkerCount() const;

    // Queues one job (its recipients grouped by domain, one worker per
    // group) and returns at once. The message's bytes from its position to
    // its end are copied now; its position is left as it was.
    void SendAsync(std::vector<std::string> recipients, std::string sender,
                   const core::MemoryStream& message, std::string tag);
    // One dialogue with all recipients as one group, on the calling thread.
    bool Send(std::vector<std::string> recipients, std::string sender, core::MemoryStream& message);

    // ---- events ----
    Event<SendGroupEventHandler> GroupStarted;
    Event<SendProgressEventHandler> SendProgress;
    Event<SendErrorEventHandler> SendError;
    Event<SendGroupEventHandler> GroupFinished;
    Event<EventHandler> JobCompleted;
    Event<LogEventHandler> SessionLog;

    // The look-up of mail exchangers used in direct mode (tests replace it).
    void SetMxLookup(MxLookup lookup);

private:
    struct Job {
        std::vector<std::string> recipients;
        std::string sender;
        std::string message;
        std::string tag;
        DeliverySettings settings;
    };
    // One group for a worker thread.
    struct Assignment {
        uint64_t id;
        std::vector<std::string> group;
        std::shared_ptr<const Job> job;
    };
    // A worker thread. After its group it waits a short while for the next
    // one before it ends: starting a thread per recipient costs more than
    // handing the next group to one that is already there.
    struct WorkerThread {
        std::thread thread;
        std::condition_variable assigned;
        std::optional<Assignment> next;
    };
    class Events;
    friend class Events;

    DeliverySettings snapshot() const;
    void dispatcherLoop();
    void startJob(std::shared_ptr<const Job> job, std::unique_lock<std::mutex>& lock);
    // Registers and starts one worker; the work lock is held.
    bool startWorker(std::vector<std::string> group, std::shared_ptr<const Job> job);
    void workerLoop(WorkerThread* self, Assignment first);
    void runGroup(const Assignment& a);
    void recordAndRaiseError(const SendErrorEventArgs& e);
    template <class Args, class Handler>
    void raise(const Event<Handler>& event, const Args& args);
    void raiseJobCompleted();
    void joinFinished(std::unique_lock<std::mutex>& lock);

    core::ISynchronousInvoker* control_;
    // Given when the client closes: every socket wait of its dialogues ends.
    core::CancelSignal closing_;

    mutable std::mutex settingsMutex_;
    DeliverySettings settings_;
    int32_t maxConcurrentGroups_ = 10;
    MxLookup mxLookup_;

    mutable std::mutex errorsMutex_;
    std::vector<SendErrorEventArgs> errors_;

    // Job queue, worker table and the dispatcher's state share one lock so
    // that the dispatcher can wait for any of them changing.
    mutable std::mutex workMutex_;
    std::condition_variable workChanged_;
    std::deque<std::shared_ptr<const Job>> jobs_;
    std::map<uint64_t, std::string> workers_;  // registered workers: id to tag
    std::list<std::unique_ptr<WorkerThread>> threads_;
    std::vector<WorkerThread*> idle_;
    std::vector<std::thread> finished_;  // threads that ended, to be joined
    uint64_t nextWorkerId_ = 1;
    int pendingCompletions_ = 0;
    bool stopping_ = false;
    bool dispatching_ = false;  // the dispatcher is starting a queued job
    std::thread dispatcher_;
};

}  // namespace ostrelan::net::smtp
