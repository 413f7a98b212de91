#pragma once
// Internal tuning of the transport: ports, time-outs and the clock. Not a user
// setting; the defaults are what the program runs with, and only tests change
// them (through ScopedTransportTuning).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrelan::net {

struct TransportTuning {
    // DNS
    uint16_t dnsPort = 53;
    std::chrono::milliseconds dnsAttemptTimeout{10000};

    // SMTP
    std::chrono::milliseconds smtpConnectTimeout{30000};
    std::chrono::milliseconds smtpReadTimeout{60000};
    std::chrono::milliseconds smtpSendTimeout{60000};

    // Extra trusted certificate authority (PEM file) for relay verification;
    // empty means the system's trust store only.
    std::string extraCaFile;

    // Wall clock used for expiry decisions (reply cache) and message dates.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
};

// The values in force. Returned by copy: callers take one snapshot per use.
TransportTuning CurrentTransportTuning();

// Replaces the tuning for its lifetime and restores the previous one after.
class ScopedTransportTuning {
public:
    explicit ScopedTransportTuning(TransportTuning tuning);
    ~ScopedTransportTuning();
    ScopedTransportTuning(const ScopedTransportTuning&) = delete;
    ScopedTransportTuning& operator=(const ScopedTransportTuning&) = delete;

private:
    TransportTuning previous_;
};

}  // namespace ostrelan::net
