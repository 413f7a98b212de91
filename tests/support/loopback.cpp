#include "tests/support/loopback.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <mutex>
#include <random>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pellumo::testing {
namespace {

bool bindable(int type, uint16_t port) {
    int fd = socket(AF_INET, type, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

uint16_t kernelChosenPort(int type) {
    int fd = socket(AF_INET, type, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

int ephemeralLow() {
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 32768;
    range >> low;
    return low;
}

// Ports below the kernel's ephemeral range: between our check and the peer's
// bind, no outgoing connection and no bind to port 0 of a test running
// alongside takes them, and a connect to one that nobody listens on yet
// cannot end up connected to itself.
uint16_t freePort(int type) {
    static std::mutex mutex;
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    const int high = ephemeralLow() - 1;
    const int low = std::max(10000, high - 15000);
    if (high > low) {
        std::lock_guard lock(mutex);
        std::uniform_int_distribution<int> pick(low, high);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const auto port = static_cast<uint16_t>(pick(random));
            // A UDP peer (dnsmasq) may listen on the same TCP port as well.
            if (bindable(type, port) && (type == SOCK_STREAM || bindable(SOCK_STREAM, port))) return port;
        }
    }
    return kernelChosenPort(type);
}

}  // namespace

uint16_t freeTcpPort() { return freePort(SOCK_STREAM); }
uint16_t freeUdpPort() { return freePort(SOCK_DGRAM); }

bool waitForTcpPort(const std::string& host, uint16_t port, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace pellumo::testing
