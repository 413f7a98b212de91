#pragma once
// Collects a delivery client's events as short texts, and waits for them.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "transport/smtp/smtp_delivery_client.h"

namespace pellumo::testing {

inline std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ",") + s;
    return out;
}

inline const char* typeName(ostrelan::net::smtp::SMTP_ErrorType t) {
    using ostrelan::net::smtp::SMTP_ErrorType;
    switch (t) {
        case SMTP_ErrorType::InvalidEmailAddress: return "InvalidEmailAddress";
        case SMTP_ErrorType::NotAuthenticated: return "NotAuthenticated";
        case SMTP_ErrorType::UnKnown: return "UnKnown";
        default: return "other";
    }
}

class EventLog {
public:
    explicit EventLog(ostrelan::net::smtp::SmtpDeliveryClient& client, bool withProgress = false)
        : client_(client) {
        using namespace ostrelan::net::smtp;
        tokens_[0] = client.GroupStarted.Add([this](SmtpDeliveryClient&, const SendGroupEventArgs& e) {
            add("started " + e.Tag + " " + joined(e.To) + " via " + e.RelayHost);
        });
        tokens_[1] = client.SendError.Add([this](SmtpDeliveryClient&, const SendErrorEventArgs& e) {
            add(std::string("error ") + typeName(e.ErrorType) + " " + joined(e.Recipients) + ": " + e.Text);
        });
        tokens_[2] = client.GroupFinished.Add([this](SmtpDeliveryClient&, const SendGroupEventArgs& e) {
            add("finished " + joined(e.To) + " failed [" + joined(e.FailedRecipients.value_or(std::vector<std::string>{})) + "]");
        });
        tokens_[3] = client.JobCompleted.Add([this](SmtpDeliveryClient& c) {
            add("completed busy=" + std::to_string(c.IsBusy()));
        });
        if (withProgress)
            tokens_[4] = client.SendProgress.Add([this](SmtpDeliveryClient&, const SendProgressEventArgs& e) {
                add("progress " + std::to_string(e.ChunkBytes) + "/" + std::to_string(e.SentBytes) + "/" +
                    std::to_string(e.TotalBytes));
            });
    }
    ~EventLog() {
        client_.GroupStarted.Remove(tokens_[0]);
        client_.SendError.Remove(tokens_[1]);
        client_.GroupFinished.Remove(tokens_[2]);
        client_.JobCompleted.Remove(tokens_[3]);
        client_.SendProgress.Remove(tokens_[4]);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void add(const std::string& s) {
        std::lock_guard lock(mutex_);
        events_.push_back(s);
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    // Waits until `count` events starting with `prefix` have arrived.
    bool waitFor(const std::string& prefix, int count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            int n = 0;
            for (const auto& e : events_) n += e.rfind(prefix, 0) == 0;
            return n >= count;
        });
    }

private:
    ostrelan::net::smtp::SmtpDeliveryClient& client_;
    uint64_t tokens_[5] = {0, 0, 0, 0, 0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

}  // namespace pellumo::testing
