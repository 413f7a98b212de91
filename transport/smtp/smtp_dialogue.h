#pragma once
// One SMTP dialogue: one message to one group of recipients over one
// connection, through the relay or to the group's mail exchanger.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "transport/core/cancel_signal.h"
#include "transport/core/memory_stream.h"
#include "transport/core/task.h"
#include "transport/net/reactor.h"
#include "transport/smtp/smtp_events.h"

namespace ostrelan::net::smtp {

// What one call of the client hands to its dialogues (taken once per call).
struct DeliverySettings {
    std::string AuthUserName;
    std::string Password;
    std::string LocalHostName;
    std::string RelayHost;
    bool UseRelay = false;
    int32_t Port = 25;
    std::optional<std::vector<std::string>> DnsServers;
    bool LoggingEnabled = false;
};

// The answer of a mail exchanger look-up, in the terms the dialogue needs.
struct MxLookupResult {
    // InvalidName: the domain is not a valid DNS name (nothing was asked).
    enum class Code { NoError, NameError, ServerFailure, InvalidName, Other };
    Code code = Code::ServerFailure;
    std::vector<std::string> exchangers;  // in the order to try them
    // Why, for InvalidName; for ServerFailure what went wrong when it was
    // more than no server answering (empty otherwise).
    std::string text;
};
// `cancel` (may be null) cuts the look-up's waits.
using MxLookup = std::function<MxLookupResult(const std::string& domain,
                                              const std::optional<std::vector<std::string>>& servers,
                                              const core::CancelSignal* cancel)>;

// Where a dialogue's events go; the client fills in tags and marshalling.
class IDialogueEvents {
public:
    virtual ~IDialogueEvents() = default;
    virtual void Progress(int64_t chunk, int64_t sent, int64_t total) = 0;
    virtual void Error(SMTP_ErrorType type, std::vector<std::string> recipients, std::string text) = 0;
    virtual void Finished(std::vector<std::string> to, std::vector<std::string> failed) = 0;
    // The transcript callback, or empty when no transcript is wanted.
    virtual LogEventHandler SessionLogHandler() = 0;
};

// True when the reply begins with the 3-digit code.
bool ReplyHasCode(std::string_view code, std::string_view reply);

// The dialogue as a coroutine on `reactor`, whose cancel signal cuts it and
// whose blocking threads take its look-ups; true only when the
// server accepted the message. Every failure is reported through `events`;
// only an exception of an event's callback escapes.
core::Task<bool> RunDialogue(Reactor& reactor, const DeliverySettings& settings, IDialogueEvents& events,
                             std::vector<std::string> recipients, const std::string& sender,
                             core::MemoryStream& message, const MxLookup& lookup);

// The same dialogue on the calling thread. `cancel` (may be null) cuts the
// dialogue's connection and look-up at once.
bool DeliverGroup(const DeliverySettings& settings, IDialogueEvents& events,
                  std::vector<std::string> recipients, const std::string& sender,
                  core::MemoryStream& message, const MxLookup& lookup,
                  const core::CancelSignal* cancel = nullptr);

// The look-up of the transport's own DNS resolver.
MxLookupResult ResolveMailExchangers(const std::string& domain,
                                     const std::optional<std::vector<std::string>>& servers,
                                     const core::CancelSignal* cancel = nullptr);

}  // namespace ostrelan::net::smtp
