/*
 * Carries bytes over an IPv4 TCP socket with each wait bounded by a deadline and an optional
 * cancel signal, and turns failures into SocketError. Connect, Send and Receive wait through
 * core::WaitForDescriptor and pass the outcome to ThrowUnlessReady, which returns only for Ready.
 * The descriptor has one owner: fd_ is -1 once it was closed, moved or released. ResolveIPv4
 * belongs before Connect, which takes dotted addresses and looks up no names.
 */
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
// A time-out reported by the kernel itself (ETIMEDOUT) sets TimedOut() just like a passed
// deadline, so callers need only one test.
void ThrowSocketErrno(const char* what, int err) {
    bool timedOut = err == ETIMEDOUT;
    throw SocketError(std::string(what) + ": " + std::strerror(err), err, timedOut);
}

// Failed takes its text from errno as the wait left it, so a call that changes errno must not come
// between the wait and this function.
void ThrowUnlessReady(core::WaitResult result, const char* what) {
    switch (result) {
        case core::WaitResult::Ready: return;
        case core::WaitResult::TimedOut:
            throw SocketError(std::string(what) + ": timed out", ETIMEDOUT, true);
        case core::WaitResult::Cancelled:
            throw SocketError(std::string(what) + ": the connection was cut (the client is closing)", ECANCELED,
                              false, true);
        case core::WaitResult::Failed: ThrowSocketErrno(what, errno);
    }
}

TcpChannel::TcpChannel(const core::CancelSignal* cancel) : cancel_(cancel) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) ThrowSocketErrno("socket", errno);
}

TcpChannel::~TcpChannel() { Close(); }

TcpChannel::TcpChannel(TcpChannel&& other) noexcept
    : fd_(other.fd_), connected_(other.connected_), cancel_(other.cancel_) {
    // Without this the source's destructor would close the descriptor that the new object now
    // owns.
    other.fd_ = -1;
    other.connected_ = false;
}

TcpChannel TcpChannel::Adopt(int fd) {
    // The constructor has already opened a socket of its own, which must be closed before fd takes
    // its place or it would leak. No cancel signal is set, so waits on an adopted socket end by
    // readiness, failure or deadline.
    TcpChannel c;
    ::close(c.fd_);
    c.fd_ = fd;
    c.connected_ = true;
    return c;
}

void TcpChannel::Connect(const std::string& ipv4, uint16_t port,
                         std::chrono::milliseconds connectTimeout) {
    if (fd_ < 0) throw SocketError("connect: socket is closed", EBADF);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1)
        throw SocketError("connect: not an IPv4 address: " + ipv4, EINVAL);
    const Deadline deadline = std::chrono::steady_clock::now() + connectTimeout;

    // Non-blocking connect so that a silent address cannot hold us for the
    // kernel's own (minutes long) SYN retry time.
    int flags = ::fcntl(fd_, F_GETFL, 0);
    ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc != 0) {
        if (errno != EINPROGRESS) {
            int err = errno;
            ::fcntl(fd_, F_SETFL, flags);
            ThrowSocketErrno("connect", err);
        }
        core::WaitResult waited = core::WaitForDescriptor(fd_, POLLOUT, deadline, cancel_);
        if (waited != core::WaitResult::Ready) {
            ::fcntl(fd_, F_SETFL, flags);
            ThrowUnlessReady(waited, "connect");
        }
        // Writable means the attempt has ended, not that it succeeded: a refused connection also
        // becomes Ready here, and SO_ERROR then holds ECONNREFUSED.
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            ::fcntl(fd_, F_SETFL, flags);
            ThrowSocketErrno("connect", err);
        }
    }
    ::fcntl(fd_, F_SETFL, flags);
    // Commands and replies alternate; Nagle would hold back a command line
    // behind the previous segment's delayed acknowledgement.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connected_ = true;
}

// The socket stays blocking (TLS shares it); each call waits with poll
// up to its deadline and then neither sends nor receives with a wait.
// A send is tried first: the socket's buffer nearly always has room, and
// the poll is needed only when it has not.
std::size_t TcpChannel::Send(const char* data, std::size_t count, bool more, Deadline deadline) {
    if (fd_ < 0) throw SocketError("send: socket is closed", EBADF);
    // No wait comes before the first try, so the signal is tested here; otherwise sends would go
    // on after a cancel as long as the buffer has room.
    if (cancel_ && cancel_->Cancelled()) ThrowUnlessReady(core::WaitResult::Cancelled, "send");
    for (;;) {
        ssize_t n = ::send(fd_, data, count, MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) ThrowSocketErrno("send", errno);
        ThrowUnlessReady(core::WaitForDescriptor(fd_, POLLOUT, deadline, cancel_), "send");
    }
}

std::size_t TcpChannel::Receive(char* data, std::size_t count, Deadline deadline) {
    if (fd_ < 0) throw SocketError("receive: socket is closed", EBADF);
    for (;;) {
        ThrowUnlessReady(core::WaitForDescriptor(fd_, POLLIN, deadline, cancel_), "receive");
        ssize_t n = ::recv(fd_, data, count, MSG_DONTWAIT);
        if (n >= 0) return static_cast<std::size_t>(n);
        // Readiness can vanish before recv runs; EAGAIN then leads back to the wait instead of an
        // error.
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) ThrowSocketErrno("receive", errno);
    }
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
    // Marks the descriptor as gone, so a second Close, or the destructor after it, cannot close a
    // number the system has since given to another file.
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
    // Restricting the lookup to AF_INET is what makes the cast to sockaddr_in below valid.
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
