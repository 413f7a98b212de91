#pragma once
// The transport's public face: hands composed messages to SMTP servers, one
// dialogue per recipient domain, and reports through six events. Every
// dialogue of a client runs on the client's one event-loop thread, as a
// coroutine that waits on its socket without holding a thread (TLS too);
// name and mail exchanger look-ups go to a few helper threads.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "transport/core/blocking_pool.h"
#include "transport/core/memory_stream.h"
#include "transport/core/synchronous_invoker.h"
#include "transport/core/task.h"
#include "transport/net/reactor.h"
#include "transport/smtp/smtp_dialogue.h"
#include "transport/smtp/smtp_events.h"

namespace ostrelan::net::smtp {

class SmtpDeliveryClient {
public:
    // `control`: where GroupStarted, SendProgress, SendError and
    // GroupFinished callbacks run; without one they run on the client's loop
    // thread (and hold every dialogue while they run). The control is told
    // of each event (Post) and the loop does not wait; a control that keeps
    // told events for later runs or drops them before the client goes.
    explicit SmtpDeliveryClient(core::ISynchronousInvoker* control = nullptr);
    // Cuts the connections and look-ups still open, then waits for the
    // dialogues, which end at once. With a control that only offers the
    // synchronous invoke, must not be called on the control's thread while
    // dialogues may still raise events, unless its invoke returns at once by then.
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

    // Queues one job (its recipients grouped by domain, one dialogue per
    // group, each registered as a worker) and returns at once. The job keeps
    // the message's bytes from its position to its end: a stream moved in is
    // taken over without a copy.
    void SendAsync(std::vector<std::string> recipients, std::string sender, core::MemoryStream message,
                   std::string tag);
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
        // Mutable: the job's last group to start takes the bytes over
        // instead of copying them (all sessions start on the loop thread).
        mutable std::string message;
        std::string tag;
        DeliverySettings settings;
    };
    // One group, registered in the worker table, for one dialogue.
    struct Assignment {
        uint64_t id;
        std::vector<std::string> group;
        std::shared_ptr<const Job> job;
        bool lastOfJob = false;  // no later group needs the job's message
    };
    // A job whose groups are registered one by one as the limit allows.
    struct QueuedJob {
        std::shared_ptr<const Job> job;
        std::vector<std::vector<std::string>> groups;
        std::size_t next = 0;
    };
    class Events;
    friend class Events;
    struct Session;

    DeliverySettings snapshot() const;
    // Registers the queued groups that the limit has room for, and counts
    // jobs whose groups are all registered; the work lock is held.
    std::vector<Assignment> admit();
    // ---- on the loop thread ----
    void loopMain();
    void startSession(Assignment a);
    core::Task<void> runSession(Session& s);
    void sessionEnded(uint64_t id);
    void startAdmitted();
    void completeIfIdle();

    void recordAndRaiseError(const SendErrorEventArgs& e);
    template <class Args, class Handler>
    void raise(const Event<Handler>& event, const Args& args);
    void raiseJobCompleted();

    core::ISynchronousInvoker* control_;
    // Given when the client closes: every socket wait of its dialogues ends.
    core::CancelSignal closing_;

    mutable std::mutex settingsMutex_;
    DeliverySettings settings_;
    std::atomic<int32_t> maxConcurrentGroups_{10};
    MxLookup mxLookup_;

    mutable std::mutex errorsMutex_;
    std::vector<SendErrorEventArgs> errors_;

    // Job queue and worker table.
    mutable std::mutex workMutex_;
    std::deque<QueuedJob> jobs_;
    std::map<uint64_t, std::string> workers_;  // registered workers: id to tag
    uint64_t nextWorkerId_ = 1;
    int pendingCompletions_ = 0;
    bool stopping_ = false;

    // The loop (its thread starts with the first job). The pool outlives the
    // loop's thread, the reactor the pool: a helper thread's last act is to
    // post to the loop.
    std::unique_ptr<Reactor> reactor_;
    core::BlockingPool pool_;
    std::thread loopThread_;
    // Loop thread only.
    std::map<uint64_t, std::unique_ptr<Session>> sessions_;
    bool loopStopping_ = false;
};

}  // namespace ostrelan::net::smtp
