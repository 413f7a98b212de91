#pragma once
// A LineSocket connected over 127.0.0.1 to a descriptor the test scripts.
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "transport/net/line_socket.h"

namespace pellumo::testing {

class LoopbackPair {
public:
    LoopbackPair() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 4) != 0)
            throw std::runtime_error("listen failed");
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        client = std::make_unique<ostrelan::net::LineSocket>();
        client->Connect("127.0.0.1", ntohs(addr.sin_port));
        peer_ = ::accept(listener_, nullptr, nullptr);
    }
    ~LoopbackPair() {
        closePeer();
        ::close(listener_);
    }
    void write(const std::string& bytes) {
        if (::send(peer_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("peer write failed");
    }
    std::string read(std::size_t count) {
        std::string out;
        while (out.size() < count) {
            char buf[4096];
            ssize_t n = ::recv(peer_, buf, std::min(sizeof buf, count - out.size()), 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    void closePeer() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }

    std::unique_ptr<ostrelan::net::LineSocket> client;

private:
    int listener_ = -1;
    int peer_ = -1;
};

}  // namespace pellumo::testing
