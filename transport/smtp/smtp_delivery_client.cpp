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
        if (handlers->empty()) return {};
        return [handlers](SessionLogWriter& writer, const LogTextEventArgs& e) {
            for (const auto& h : *handlers) h(writer, e);
        };
    }

private:
    SmtpDeliveryClient& client_;
    std::string tag_;
    std::string relayHost_;
};

// One group's dialogue and what it needs while it runs.
struct SmtpDeliveryClient::Session {
    Session(SmtpDeliveryClient& client, Assignment a)
        : assignment(std::move(a)),
          events(client, assignment.job->tag, assignment.job->settings.RelayHost),
          message(assignment.lastOfJob ? std::move(assignment.job->message) : assignment.job->message) {}
    Assignment assignment;
    Events events;
    core::MemoryStream message;  // the dialogue's own bytes and position
    MxLookup lookup;
};

SmtpDeliveryClient::SmtpDeliveryClient(core::ISynchronousInvoker* control)
    : control_(control), mxLookup_(ResolveMailExchangers),
      reactor_(std::make_unique<Reactor>(&closing_, &pool_)) {
    settings_.LocalHostName = machineHostName();
}

SmtpDeliveryClient::~SmtpDeliveryClient() {
    {
        std::lock_guard lock(workMutex_);
        stopping_ = true;
        jobs_.clear();
    }
    closing_.Cancel();
    // Registered groups still start (and end at once, cut); then the loop
    // ends with the last dialogue.
    if (loopThread_.joinable()) {
        reactor_->Post([this] { loopStopping_ = true; });
        loopThread_.join();
    }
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

int32_t SmtpDeliveryClient::MaxConcurrentGroups() const { return maxConcurrentGroups_.load(); }
void SmtpDeliveryClient::SetMaxConcurrentGroups(int32_t v) {
    const int32_t limit = v < 1 ? 1 : v;
    // A run sets the same limit before every hand-over: only a change can
    // give queued groups room, so only a change wakes the loop.
    if (maxConcurrentGroups_.exchange(limit) == limit) return;
    std::lock_guard lock(workMutex_);
    if (loopThread_.joinable() && !stopping_) reactor_->Post([this] { startAdmitted(); });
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
    if (handlers->empty()) return;
    if (!control_) {
        for (const auto& h : *handlers) h(*this, args);
        return;
    }
    // The control is told and the worker goes on: waiting for the control's
    // thread on every event would put that thread's latency into each
    // dialogue. What was told from this worker arrives in the same order.
    control_->Post([this, handlers = std::move(handlers), args] {
        for (const auto& h : *handlers) h(*this, args);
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
    const auto handlers = JobCompleted.Snapshot();
    for (const auto& h : *handlers) {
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
                                   core::MemoryStream message, std::string tag) {
    auto job = std::make_shared<Job>(
        Job{std::move(recipients), std::move(sender), message.TakeRemaining(), std::move(tag), snapshot()});
    {
        std::lock_guard lock(errorsMutex_);
        errors_.clear();
    }
    std::vector<Assignment> starts;
    {
        std::lock_guard lock(workMutex_);
        if (stopping_) return;
        if (!loopThread_.joinable()) loopThread_ = std::thread([this] { loopMain(); });
        jobs_.push_back(QueuedJob{job, groupsOf(job->recipients)});
        // Registered now, so the client is busy as soon as this returns.
        starts = admit();
    }
    reactor_->Post([this, starts = std::move(starts)]() mutable {
        for (Assignment& a : starts) startSession(std::move(a));
        completeIfIdle();
    });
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

std::vector<SmtpDeliveryClient::Assignment> SmtpDeliveryClient::admit() {
    // A group starts only while at most the limit are running, so there are
    // never more than limit + 1.
    std::vector<Assignment> starts;
    const auto limit = static_cast<std::size_t>(MaxConcurrentGroups());
    while (!jobs_.empty()) {
        QueuedJob& q = jobs_.front();
        if (q.next == q.groups.size()) {
            jobs_.pop_front();
            ++pendingCompletions_;
            continue;
        }
        if (workers_.size() > limit) break;
        const uint64_t id = nextWorkerId_++;
        workers_[id] = q.job->tag;
        std::vector<std::string> group = std::move(q.groups[q.next++]);
        starts.push_back(Assignment{id, std::move(group), q.job, q.next == q.groups.size()});
    }
    return starts;
}

// ---- the loop thread -----------------------------------------------------------

void SmtpDeliveryClient::loopMain() {
    pthread_setname_np(pthread_self(), "smtp-loop");
    while (!(loopStopping_ && sessions_.empty())) reactor_->RunOnce();
}

void SmtpDeliveryClient::startSession(Assignment a) {
    const uint64_t id = a.id;
    auto session = std::make_unique<Session>(*this, std::move(a));
    {
        std::lock_guard lock(settingsMutex_);
        session->lookup = mxLookup_;
    }
    Session& s = *session;
    sessions_.emplace(id, std::move(session));
    core::Spawn(runSession(s), [this, id](std::exception_ptr) { sessionEnded(id); });
}

core::Task<void> SmtpDeliveryClient::runSession(Session& s) {
    const Job& job = *s.assignment.job;
    std::optional<std::string> failure;
    try {
        raise(GroupStarted, SendGroupEventArgs{job.tag, s.assignment.group, std::nullopt, job.settings.RelayHost});
        co_await RunDialogue(*reactor_, job.settings, s.events, s.assignment.group, job.sender, s.message, s.lookup);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        std::printf("SMTP delivery: a dialogue failed\n");
    }
    if (!failure) co_return;
    // A callback that failed ends its group, reported as the group's error.
    try {
        s.events.Error(SMTP_ErrorType::UnKnown, s.assignment.group, *failure);
    } catch (const std::exception& e) {
        std::printf("SMTP delivery: an event could not be delivered: %s\n", e.what());
    } catch (...) {
        std::printf("SMTP delivery: an event could not be delivered\n");
    }
}

void SmtpDeliveryClient::sessionEnded(uint64_t id) {
    sessions_.erase(id);
    {
        std::lock_guard lock(workMutex_);
        workers_.erase(id);
    }
    startAdmitted();
}

void SmtpDeliveryClient::startAdmitted() {
    std::vector<Assignment> starts;
    {
        std::lock_guard lock(workMutex_);
        if (!stopping_) starts = admit();
    }
    for (Assignment& a : starts) startSession(std::move(a));
    completeIfIdle();
}

void SmtpDeliveryClient::completeIfIdle() {
    int completions = 0;
    {
        std::lock_guard lock(workMutex_);
        // Every job completes once no worker of the client is left.
        if (workers_.empty()) completions = std::exchange(pendingCompletions_, 0);
    }
    for (int i = 0; i < completions; ++i) raiseJobCompleted();
}

}  // namespace ostrelan::net::smtp
