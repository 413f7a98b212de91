#include "transport/net/byte_channel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ostrelan::net {
namespace {

[[noreturn]] void throwErrno(const char* what, int err) {
    bool timedOut = err == EAGAIN || err == EWOULDBLOCK || err == ETIMEDOUT;
    throw SocketError(std::string(what) + ": " + std::strerror(err), err, timedOut);
}

timeval toTimeval(std::chrono::milliseconds ms) {
    if (ms.count() <= 0) ms = std::chrono::milliseconds(1);
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

}  // namespace

TcpChannel::TcpChannel() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throwErrno("socket", errno);
}

TcpChannel::~TcpChannel() { Close(); }

TcpChannel::TcpChannel(TcpChannel&& other) noexcept
    : fd_(other.fd_), connected_(other.connected_) {
    other.fd_ = -1;
    other.connected_ = false;
}

TcpChannel TcpChannel::Adopt(int fd) {
    TcpChannel c;
    ::close(c.fd_);
    c.fd_ = fd;
    c.connected_ = true;
    return c;
}

void TcpChannel::SetTimeouts(std::chrono::milliseconds sendTimeout,
                             std::chrono::milliseconds readTimeout) {
    timeval snd = toTimeval(sendTimeout), rcv = toTimeval(readTimeout);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &snd, sizeof snd);
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &rcv, sizeof rcv);
}

void TcpChannel::Connect(const std::string& ipv4, uint16_t port,
                         std::chrono::milliseconds connectTimeout,
                         std::chrono::milliseconds sendTimeout,
                         std::chrono::milliseconds readTimeout) {
    if (fd_ < 0) throw SocketError("connect: socket is closed", EBADF);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1)
        throw SocketError("connect: not an IPv4 address: " + ipv4, EINVAL);

    // Non-blocking connect so that a silent address cannot hold us for the
    // kernel's own (minutes long) SYN retry time.
    int flags = ::fcntl(fd_, F_GETFL, 0);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc != 0) {
        if (errno != EINPROGRESS) {
            int err = errno;
            ::fcntl(fd_, F_SETFL, flags);
            throwErrno("connect", err);
        }
        pollfd p{fd_, POLLOUT, 0};
        int n;
        do {
            n = ::poll(&p, 1, static_cast<int>(connectTimeout.count()));
        } while (n < 0 && errno == EINTR);
        if (n == 0) {
            ::fcntl(fd_, F_SETFL, flags);
            throw SocketError("connect: timed out", ETIMEDOUT, true);
        }
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (n < 0) err = errno;
        if (err != 0) {
            ::fcntl(fd_, F_SETFL, flags);
            throwErrno("connect", err);
        }
    }
    ::fcntl(fd_, F_SETFL, flags);
    // Commands and replies alternate; Nagle would hold back a command line
    // behind the previous segment's delayed acknowledgement.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    SetTimeouts(sendTimeout, readTimeout);
    connected_ = true;
}

std::size_t TcpChannel::Send(const char* data, std::size_t count, bool more) {
    if (fd_ < 0) throw SocketError("send: socket is closed", EBADF);
    ssize_t n;
    do {
        n = ::send(fd_, data, count, MSG_NOSIGNAL | (more ? MSG_MORE : 0));
    } while (n < 0 && errno == EINTR);
    if (n < 0) throwErrno("send", errno);
    return static_cast<std::size_t>(n);
}

std::size_t TcpChannel::Receive(char* data, std::size_t count) {
    if (fd_ < 0) throw SocketError("receive: socket is closed", EBADF);
    ssize_t n;
    do {
        n = ::recv(fd_, data, count, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throwErrno("receive", errno);
    return static_cast<std::size_t>(n);
}

std::string TcpChannel::RemoteAddress() const {
    if (fd_ < 0 || !connected_) return {};
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    return text;
}

void TcpChannel::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connected_ = false;
}

int TcpChannel::Release() {
    int fd = fd_;
    fd_ = -1;
    connected_ = false;
    return fd;
}

std::string ResolveIPv4(const std::string& host) {
    in_addr literal{};
    if (::inet_pton(AF_INET, host.c_str(), &literal) == 1) return host;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &res);
    if (rc != 0 || !res) {
        if (res) ::freeaddrinfo(res);
        throw SocketError("cannot resolve host " + host + ": " + ::gai_strerror(rc), rc);
    }
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, text,
                sizeof text);
    ::freeaddrinfo(res);
    return text;
}

bool IsLoopbackAddress(const std::string& ipv4) {
    in_addr a{};
    if (::inet_pton(AF_INET, ipv4.c_str(), &a) != 1) return false;
    return (ntohl(a.s_addr) >> 24) == 127;
}

}  // namespace ostrelan::net
