#pragma once
// Event records and callback types of the SMTP delivery client.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "transport/net/session_log_writer.h"

namespace ostrelan::net::smtp {

enum class SMTP_ErrorType {
    ConnectionError = 1,
    InvalidEmailAddress = 2,
    NotSupported = 4,
    NotAuthenticated = 5,
    UnKnown = 256,
};

struct SendProgressEventArgs {
    std::string Tag;
    int64_t ChunkBytes = 0;   // accepted by the socket in the last block
    int64_t SentBytes = 0;    // sent so far in this dialogue
    int64_t TotalBytes = 0;   // to send in all
};

struct SendGroupEventArgs {
    std::string Tag;
    std::vector<std::string> To;
    // Recipients refused at RCPT; absent in GroupStarted.
    std::optional<std::vector<std::string>> FailedRecipients;
    std::string RelayHost;
};

struct SendErrorEventArgs {
    SMTP_ErrorType ErrorType = SMTP_ErrorType::UnKnown;
    std::vector<std::string> Recipients;
    std::string Text;
    std::string Tag;
};

using net::LogEventHandler;
using net::LogTextEventArgs;

class SmtpDeliveryClient;
using SendGroupEventHandler = std::function<void(SmtpDeliveryClient& sender, const SendGroupEventArgs&)>;
using SendProgressEventHandler = std::function<void(SmtpDeliveryClient& sender, const SendProgressEventArgs&)>;
using SendErrorEventHandler = std::function<void(SmtpDeliveryClient& sender, const SendErrorEventArgs&)>;
using EventHandler = std::function<void(SmtpDeliveryClient& sender)>;

// A list of callbacks that may be changed while another thread raises it.
// Raising takes the current list without copying it: a change makes a new
// list, and a raise under way keeps the one it took.
template <class Handler>
class Event {
public:
    using Token = uint64_t;
    using List = std::vector<Handler>;
    Token Add(Handler h) {
        std::lock_guard lock(mutex_);
        entries_.push_back({++next_, std::move(h)});
        republish();
        return next_;
    }
    void Remove(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const auto& e) { return e.first == token; });
        republish();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return entries_.empty();
    }
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

private:
    void republish() {
        auto list = std::make_shared<List>();
        list->reserve(entries_.size());
        for (const auto& e : entries_) list->push_back(e.second);
        current_ = std::move(list);
    }

    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> entries_;
    std::shared_ptr<const List> current_ = std::make_shared<const List>();
    Token next_ = 0;
};

}  // namespace ostrelan::net::smtp
