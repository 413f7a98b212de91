#pragma once
// Loopback helpers: every test's traffic stays on 127.0.0.0/8.
#include <chrono>
#include <cstdint>
#include <string>

namespace pellumo::testing {

// A TCP port on 127.0.0.1 that was free a moment ago, below the ephemeral
// range so that other connections do not take it meanwhile.
uint16_t freeTcpPort();
// A UDP port on 127.0.0.1 that was free a moment ago (its TCP port too).
uint16_t freeUdpPort();
// Waits until something accepts TCP connections on host:port.
bool waitForTcpPort(const std::string& host, uint16_t port, std::chrono::milliseconds timeout);

}  // namespace pellumo::testing
