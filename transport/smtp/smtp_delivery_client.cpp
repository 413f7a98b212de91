#include "transport/smtp/smtp_delivery_client.h"

#include <cstdio>
#include <pthread.h>
#include <unistd.h>

namespace ostrelan::net::smtp {
namespace {

std::string machineHostName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "unknown";
    return buf;
}

std::string currentThreadName() {
    char buf[64] = {};
    if (pthread_getname_np(pthread_self(), buf, sizeof buf) != 0) return {};
    return buf;
}

// The group key of a recipient: from its first at-sign on, exactly as written.
std::string groupKey(const std::string& recipient) {
    std::size_t at = recipient.find('@');
    return at == std::string::npos ? std::string() : recipient.substr(at);
}

using Groups = std::vector<std::vector<std::string>>;

// Groups by domain key, in order of first appearance.
Groups groupsOf(const std::vector<std::string>& recipients) {
    Groups groups;
    std::map<std::string, std::size_t> index;
    for (const std::string& r : recipients) {
        auto [it, added] = index.emplace(groupKey(r), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(r);
    }
    return groups;
}

}  // namespace

// The events of one dialogue, tagged with its job's tag.
class SmtpDeliveryClient::Events : public IDialogueEvents {
public:
    Events(SmtpDeliveryClient& client, std::string tag, std::string relayHost)
        : client_(client), tag_(std::move(tag)), relayHost_(std::move(relayHost)) {}

    void Progress(int64_t chunk, int64_t sent, int64_t total) override {
        if (client_.SendProgress.Empty()) return;
        client_.raise(client_.SendProgress, SendProgressEventArgs{tag_, chunk, sent, total});
    }
    void Error(SMTP_ErrorType type, std::vector<std::string> recipients, std::string text) override {
        client_.recordAndRaiseError(SendErrorEventArgs{type, std::move(recipients), std::move(text), tag_});
    }
    void Finished(std::vector<std::string> to, std::vector<std::string> failed) override {
        client_.raise(client_.GroupFinished,
                      SendGroupEventArgs{tag_, std::move(to), std::move(failed), relayHost_});
    }
    LogEventHandler SessionLogHandler() override {
        auto handlers = client_.SessionLog.Snapshot();
        if (handlers.empty()) return {};
        return [handlers](SessionLogWriter& writer, const LogTextEventArgs& e) {
            for (const auto& h : handlers) h(writer, e);
        };
    }

private:
    SmtpDeliveryClient& client_;
    std::string tag_;
    std::string relayHost_;
};

SmtpDeliveryClient::SmtpDeliveryClient(core::ISynchronousInvoker* control)
    : control_(control), mxLookup_(ResolveMailExchangers) {
    settings_.LocalHostName = machineHostName();
}

SmtpDeliveryClient::~SmtpDeliveryClient() {
    {
        std::lock_guard lock(workMutex_);
        stopping_ = true;
        jobs_.clear();
    }
    closing_.Cancel();
    workChanged_.notify_all();
    if (dispatcher_.joinable()) dispatcher_.join();
    std::vector<std::thread> rest;
    {
        std::unique_lock lock(workMutex_);
        for (auto& t : threads_) t->assigned.notify_all();
        workChanged_.wait(lock, [&] { return threads_.empty(); });
        rest.swap(finished_);
    }
    for (auto& t : rest)
        if (t.joinable()) t.join();
}

// ---- settings ----------------------------------------------------------------

#define PELLUMO_SETTING(Type, Name, field)                       \
    Type SmtpDeliveryClient::Name() const {                      \
        std::lock_guard lock(settingsMutex_);                    \
        return settings_.field;                                  \
    }                                                            \
    void SmtpDeliveryClient::Set##Name(Type v) {                 \
        std::lock_guard lock(settingsMutex_);                    \
        settings_.field = std::move(v);                          \
    }

std::string SmtpDeliveryClient::AuthUserName() const {
    std::lock_guard lock(settingsMutex_);
    return settings_.AuthUserName;
}
void SmtpDeliveryClient::SetAuthUserName(const std::string& v) {
    std::lock_guard lock(settingsMutex_);
    settings_.AuthUserName = v;
}
std::string SmtpDeliveryClient::Password() const {
    std::lock_guard lock(settingsMutex_);
    return settings_.Password;
}
void SmtpDeliveryClient::SetPassword(const std::string& v) {
    std::lock_guard lock(settingsMutex_);
    settings_.Password = v;
}
std::string SmtpDeliveryClient::LocalHostName() const {
    std::lock_guard lock(settingsMutex_);
    return settings_.LocalHostName;
}
void SmtpDeliveryClient::SetLocalHostName(const std::string& v) {
    if (v.empty()) return;
    std::lock_guard lock(settingsMutex_);
    settings_.LocalHostName = v;
}
std::string SmtpDeliveryClient::RelayHost() const {
    std::lock_guard lock(settingsMutex_);
    return settings_.RelayHost;
}
void SmtpDeliveryClient::SetRelayHost(const std::string& v) {
    std::lock_guard lock(settingsMutex_);
    settings_.RelayHost = v;
}
PELLUMO_SETTING(bool, UseRelay, UseRelay)
PELLUMO_SETTING(int32_t, Port, Port)
PELLUMO_SETTING(std::optional<std::vector<std::string>>, DnsServers, DnsServers)
PELLUMO_SETTING(bool, LoggingEnabled, LoggingEnabled)
#undef PELLUMO_SETTING

int32_t SmtpDeliveryClient::MaxConcurrentGroups() const {
    std::lock_guard lock(settingsMutex_);
    return maxConcurrentGroups_;
}
void SmtpDeliveryClient::SetMaxConcurrentGroups(int32_t v) {
    {
        std::lock_guard lock(settingsMutex_);
        const int32_t limit = v < 1 ? 1 : v;
        // A run sets the same limit before every hand-over: only a change
        // can give a waiting dispatcher room, so only a change wakes it.
        if (limit == maxConcurrentGroups_) return;
        maxConcurrentGroups_ = limit;
    }
    workChanged_.notify_all();
}

void SmtpDeliveryClient::SetMxLookup(MxLookup lookup) {
    std::lock_guard lock(settingsMutex_);
    mxLookup_ = std::move(lookup);
}

DeliverySettings SmtpDeliveryClient::snapshot() const {
    std::lock_guard lock(settingsMutex_);
    return settings_;
}

std::vector<SendErrorEventArgs> SmtpDeliveryClient::Errors() const {
    std::lock_guard lock(errorsMutex_);
    return errors_;
}

bool SmtpDeliveryClient::IsBusy() const {
    std::lock_guard lock(workMutex_);
    return !workers_.empty();
}

int32_t SmtpDeliveryClient::ActiveWorkerCount() const {
    std::lock_guard lock(workMutex_);
    return static_cast<int32_t>(workers_.size());
}

// ---- events ----------------------------------------------------------------

template <class Args, class Handler>
void SmtpDeliveryClient::raise(const Event<Handler>& event, const Args& args) {
    auto handlers = event.Snapshot();
    if (handlers.empty()) return;
    if (!control_) {
        for (const auto& h : handlers) h(*this, args);
        return;
    }
    // The control is told and the worker goes on: waiting for the control's
    // thread on every event would put that thread's latency into each
    // dialogue. What was told from this worker arrives in the same order.
    control_->Post([this, handlers = std::move(handlers), args] {
        for (const auto& h : handlers) h(*this, args);
    });
}

void SmtpDeliveryClient::recordAndRaiseError(const SendErrorEventArgs& e) {
    {
        std::lock_guard lock(errorsMutex_);
        errors_.push_back(e);
    }
    raise(SendError, e);
}

void SmtpDeliveryClient::raiseJobCompleted() {
    for (const auto& h : JobCompleted.Snapshot()) {
        try {
            h(*this);
        } catch (const std::exception& e) {
            std::printf("JobCompleted callback failed: %s\n", e.what());
        } catch (...) {
            std::printf("JobCompleted callback failed\n");
        }
    }
}

// ---- sending -----------------------------------------------------------------

void SmtpDeliveryClient::SendAsync(std::vector<std::string> recipients, std::string sender,
                                   const core::MemoryStream& message, std::string tag) {
    auto job = std::make_shared<Job>(Job{std::move(recipients), std::move(sender),
                                         std::string(message.Remaining()), std::move(tag), snapshot()});
    const int32_t limit = MaxConcurrentGroups();
    {
        std::lock_guard lock(errorsMutex_);
        errors_.clear();
    }
    std::unique_lock lock(workMutex_);
    if (stopping_) return;
    // One dispatcher thread per client starts the workers of every job in
    // turn and raises JobCompleted; no thread sleeps per job.
    if (!dispatcher_.joinable()) dispatcher_ = std::thread([this] { dispatcherLoop(); });
    Groups groups = groupsOf(job->recipients);
    if (jobs_.empty() && !dispatching_ &&
        static_cast<int64_t>(workers_.size() + groups.size()) <= int64_t{limit} + 1) {
        // Room for every group: start them here, as the dispatcher would
        // without waiting, and spare the hand-over to it.
        for (auto& group : groups) startWorker(std::move(group), job);
        ++pendingCompletions_;
        // Workers that have ended are joined here as well as by the
        // dispatcher, which this path does not wake.
        std::vector<std::thread> done;
        done.swap(finished_);
        lock.unlock();
        for (auto& t : done)
            if (t.joinable()) t.join();
        if (groups.empty()) workChanged_.notify_all();
        return;
    }
    jobs_.push_back(std::move(job));
    workChanged_.notify_all();
}

bool SmtpDeliveryClient::Send(std::vector<std::string> recipients, std::string sender,
                              core::MemoryStream& message) {
    DeliverySettings settings = snapshot();
    MxLookup lookup;
    {
        std::lock_guard lock(settingsMutex_);
        lookup = mxLookup_;
    }
    {
        std::lock_guard lock(errorsMutex_);
        errors_.clear();
    }
    Events events(*this, currentThreadName(), settings.RelayHost);
    try {
        return DeliverGroup(settings, events, std::move(recipients), sender, message, lookup, &closing_);
    } catch (const std::exception& e) {
        std::printf("SMTP delivery: an event could not be delivered: %s\n", e.what());
        return false;
    }
}

void SmtpDeliveryClient::joinFinished(std::unique_lock<std::mutex>& lock) {
    if (finished_.empty()) return;
    std::vector<std::thread> done;
    done.swap(finished_);
    lock.unlock();
    for (auto& t : done)
        if (t.joinable()) t.join();
    lock.lock();
}

void SmtpDeliveryClient::dispatcherLoop() {
    std::unique_lock lock(workMutex_);
    while (true) {
        joinFinished(lock);
        if (pendingCompletions_ > 0 && workers_.empty()) {
            int n = pendingCompletions_;
            pendingCompletions_ = 0;
            lock.unlock();
            for (int i = 0; i < n; ++i) raiseJobCompleted();
            lock.lock();
            continue;
        }
        if (!jobs_.empty()) {
            std::shared_ptr<const Job> job = std::move(jobs_.front());
            jobs_.pop_front();
            dispatching_ = true;
            startJob(std::move(job), lock);
            dispatching_ = false;
            ++pendingCompletions_;
            continue;
        }
        if (stopping_ && workers_.empty()) break;
        workChanged_.wait(lock);
    }
}

bool SmtpDeliveryClient::startWorker(std::vector<std::string> group, std::shared_ptr<const Job> job) {
    uint64_t id = nextWorkerId_++;
    workers_[id] = job->tag;
    Assignment a{id, std::move(group), std::move(job)};
    if (!idle_.empty()) {
        WorkerThread* t = idle_.back();
        idle_.pop_back();
        t->next = std::move(a);
        t->assigned.notify_one();
        return true;
    }
    try {
        auto t = std::make_unique<WorkerThread>();
        WorkerThread* self = t.get();
        threads_.push_back(std::move(t));
        // The thread takes the work lock (held by our caller) before it
        // runs, so its entries are complete by then.
        self->thread = std::thread(&SmtpDeliveryClient::workerLoop, this, self, a);
        return true;
    } catch (const std::exception& e) {
        workers_.erase(id);
        if (!threads_.empty() && !threads_.back()->thread.joinable()) threads_.pop_back();
        // Recorded only: the caller holds the work lock, no event can be raised here.
        SendErrorEventArgs error{SMTP_ErrorType::UnKnown, std::move(a.group),
                                 std::string("Cannot start a worker: ") + e.what(), a.job->tag};
        {
            std::lock_guard l(errorsMutex_);
            errors_.push_back(error);
        }
        std::printf("SMTP delivery: %s\n", error.Text.c_str());
        return false;
    }
}

void SmtpDeliveryClient::startJob(std::shared_ptr<const Job> job, std::unique_lock<std::mutex>& lock) {
    // A worker starts only while at most the limit are running, so there
    // are never more than limit + 1 (workers started in SendAsync count).
    for (auto& group : groupsOf(job->recipients)) {
        workChanged_.wait(lock, [&] {
            return stopping_ || static_cast<int64_t>(workers_.size()) <= MaxConcurrentGroups();
        });
        if (stopping_) return;
        startWorker(std::move(group), job);
        joinFinished(lock);
    }
}

void SmtpDeliveryClient::runGroup(const Assignment& a) {
    MxLookup lookup;
    {
        std::lock_guard lock(settingsMutex_);
        lookup = mxLookup_;
    }
    const Job& job = *a.job;
    std::string name = job.tag.substr(0, 15);
    if (!name.empty()) pthread_setname_np(pthread_self(), name.c_str());

    Events events(*this, job.tag, job.settings.RelayHost);
    try {
        raise(GroupStarted, SendGroupEventArgs{job.tag, a.group, std::nullopt, job.settings.RelayHost});
        core::MemoryStream message(job.message);
        DeliverGroup(job.settings, events, a.group, job.sender, message, lookup, &closing_);
    } catch (const std::exception& e) {
        try {
            events.Error(SMTP_ErrorType::UnKnown, a.group, e.what());
        } catch (const std::exception& e2) {
            std::printf("SMTP delivery: an event could not be delivered: %s\n", e2.what());
        } catch (...) {
            std::printf("SMTP delivery: an event could not be delivered\n");
        }
    } catch (...) {
        std::printf("SMTP delivery: a worker failed\n");
    }
}

void SmtpDeliveryClient::workerLoop(WorkerThread* self, Assignment first) {
    constexpr auto kLinger = std::chrono::seconds(2);
    {
        std::lock_guard lock(workMutex_);  // our entries are complete
    }
    Assignment a = std::move(first);
    while (true) {
        runGroup(a);
        a.job.reset();
        bool wake;
        int completions = 0;
        {
            std::lock_guard lock(workMutex_);
            workers_.erase(a.id);
            // The last worker out completes the jobs itself while the
            // dispatcher has nothing else to do: waking it for that would
            // cost two switches per message of a one-at-a-time run.
            if (workers_.empty() && pendingCompletions_ > 0 && !dispatching_ && jobs_.empty() && !stopping_) {
                completions = pendingCompletions_;
                pendingCompletions_ = 0;
            }
            // The dispatcher only needs us when it waits for room or for the
            // table to empty; other wake-ups would cost a switch per message.
            wake = dispatching_ || stopping_ || (workers_.empty() && pendingCompletions_ > 0);
            if (!stopping_) idle_.push_back(self);
        }
        if (wake) workChanged_.notify_all();
        for (int i = 0; i < completions; ++i) raiseJobCompleted();
        // A run hands over the next recipient right after the last one
        // finished; a thread that gets none for a while ends.
        std::unique_lock lock(workMutex_);
        self->assigned.wait_for(lock, kLinger, [&] { return self->next.has_value() || stopping_; });
        if (self->next) {
            a = std::move(*self->next);
            self->next.reset();
            continue;
        }
        // Nothing came (or the client is going away): end this thread.
        std::erase(idle_, self);
        for (auto it = threads_.begin(); it != threads_.end(); ++it) {
            if (it->get() == self) {
                finished_.push_back(std::move(self->thread));
                threads_.erase(it);
                break;
            }
        }
        lock.unlock();
        workChanged_.notify_all();
        return;
    }
}

}  // namespace ostrelan::net::smtp
