#pragma once
// What the run needs of the SMTP delivery client: one asynchronous send per
// recipient with the settings chosen for it, and the client's busy state.
// Its answers come back through the run's On... handlers.
#include "transport/core/memory_stream.h"

#include <string>
#include <vector>

namespace karvolin::pellumo {

struct DeliverySettings {
    bool UseRelay = false;
    std::string RelayHost;
    int Port = 25;
    std::string AuthUserName;
    std::string Password;
    std::vector<std::string> DnsServers;
    int MaxConcurrentGroups = 1;
};

class IDeliveryClient {
public:
    virtual ~IDeliveryClient() = default;
    // True while the client still has work of earlier hand-overs.
    virtual bool IsBusy() const = 0;
    // Hands one message over; returns at once. The settings are applied just
    // before the send, so each hand-over keeps its own server and credentials.
    virtual void SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                           const std::string& sender, ostrelan::net::core::MemoryStream message,
                           const std::string& tag) = 0;
};

}  // namespace karvolin::pellumo
