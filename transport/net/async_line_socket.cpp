#include "transport/net/async_line_socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "transport/core/transport_tuning.h"

namespace ostrelan::net {
namespace {
constexpr std::size_t kReceiveBlock = 16384;
}  // namespace

AsyncLineSocket::AsyncLineSocket(Reactor& reactor) : reactor_(reactor) {
    const TransportTuning tuning = CurrentTransportTuning();
    connectTimeout_ = tuning.smtpConnectTimeout;
    sendTimeout_ = tuning.smtpSendTimeout;
    readTimeout_ = tuning.smtpReadTimeout;
}

AsyncLineSocket::~AsyncLineSocket() { Close(); }

Deadline AsyncLineSocket::SendDeadline() const { return std::chrono::steady_clock::now() + sendTimeout_; }
Deadline AsyncLineSocket::ReadDeadline() const { return std::chrono::steady_clock::now() + readTimeout_; }

bool AsyncLineSocket::Connected() const { return fd_ >= 0 && connected_; }

core::Task<void> AsyncLineSocket::waitFor(TlsStream::Want want, Deadline deadline, const char* what) {
    ThrowUnlessReady(co_await reactor_.Wait(registration_, want == TlsStream::Want::Read ? EPOLLIN : EPOLLOUT, deadline),
                     what);
}

core::Task<void> AsyncLineSocket::Connect(std::string ipv4, uint16_t port) {
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1)
        throw SocketError("connect: not an IPv4 address: " + ipv4, EINVAL);
    const Deadline deadline = std::chrono::steady_clock::now() + connectTimeout_;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) ThrowSocketErrno("socket", errno);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS) ThrowSocketErrno("connect", errno);
        // Registered once connecting: an unconnected socket reports a hang-up.
        registration_ = reactor_.Add(fd_);
        ThrowUnlessReady(co_await reactor_.Wait(registration_, EPOLLOUT, deadline), "connect");
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) ThrowSocketErrno("connect", err);
    } else {
        registration_ = reactor_.Add(fd_);
    }
    // Commands and replies alternate; Nagle would hold back a command line
    // behind the previous segment's delayed acknowledgement.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connected_ = true;
    remote_ = std::move(ipv4);
}

core::Task<std::size_t> AsyncLineSocket::Send(const char* data, std::size_t count, bool more, Deadline deadline) {
    if (!Connected()) throw SocketError("send: connection is closed", 0);
    if (reactor_.Cancelled()) ThrowUnlessReady(core::WaitResult::Cancelled, "send");
    if (tls_) {
        for (std::size_t done;;) {
            const TlsStream::Want want = tls_->Write(data, count, &done);
            if (want == TlsStream::Want::Nothing) co_return done;
            co_await waitFor(want, deadline, "send");
        }
    }
    for (;;) {
        ssize_t n = ::send(fd_, data, count, MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0));
        if (n >= 0) co_return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) ThrowSocketErrno("send", errno);
        ThrowUnlessReady(co_await reactor_.Wait(registration_, EPOLLOUT, deadline), "send");
    }
}

core::Task<void> AsyncLineSocket::SendLine(std::string line, std::optional<std::string> logAs) {
    const bool hasEnd = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    const std::string_view body(line.data(), hasEnd ? line.size() - 2 : line.size());
    // A CR or LF inside would let the text smuggle in a second command.
    if (body.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("a command line must not contain CR or LF");
    if (!hasEnd) line += "\r\n";
    const Deadline deadline = SendDeadline();
    for (std::size_t sent = 0; sent < line.size();) {
        std::size_t n = co_await Send(line.data() + sent, line.size() - sent, false, deadline);
        if (n == 0) throw SocketError("the socket did not take the whole line", 0);
        sent += n;
    }
    if (logger_) logger_->AddSent(logAs ? *logAs : line);
}

core::Task<std::size_t> AsyncLineSocket::receive(char* data, std::size_t count, Deadline deadline) {
    if (tls_) {
        for (std::size_t done;;) {
            const TlsStream::Want want = tls_->Read(data, count, &done);
            if (want == TlsStream::Want::Nothing) co_return done;
            co_await waitFor(want, deadline, "receive");
        }
    }
    for (;;) {
        if (reactor_.MayRead(registration_)) {
            ssize_t n = ::recv(fd_, data, count, MSG_DONTWAIT);
            if (n >= 0) {
                if (static_cast<std::size_t>(n) < count) reactor_.MarkDrained(registration_);
                co_return static_cast<std::size_t>(n);
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) ThrowSocketErrno("receive", errno);
            reactor_.MarkDrained(registration_);
        }
        ThrowUnlessReady(co_await reactor_.Wait(registration_, EPOLLIN, deadline), "receive");
    }
}

core::Task<ReadReplyCode> AsyncLineSocket::readLine(std::string* out, std::size_t maxLength, Deadline deadline) {
    if (!Connected()) co_return ReadReplyCode::UnKnownError;
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(kReceiveBlock);
        capacity_ = kReceiveBlock;
    }
    try {
        std::size_t scanned = position_;
        for (;;) {
            // The terminator may straddle what was scanned and what came.
            const char* begin = buffer_.get() + position_;
            const char* from = buffer_.get() + (scanned > position_ ? scanned - 1 : position_);
            const char* stop = buffer_.get() + end_;
            const char* cr = from;
            while ((cr = static_cast<const char*>(std::memchr(cr, '\r', stop - cr))) && cr + 1 < stop && cr[1] != '\n')
                ++cr;
            if (cr && cr + 1 < stop) {
                const std::size_t total = static_cast<std::size_t>(cr + 2 - begin);
                if (total > maxLength) break;
                out->assign(begin, cr);
                position_ += total;
                if (logger_) {
                    if (out->size() < kLogTextLimit) logger_->AddReceived(*out);
                    else logger_->AddReceived("(long line received: " + std::to_string(total) + " bytes)");
                }
                co_return ReadReplyCode::Ok;
            }
            scanned = end_;
            // A peer that streams without a line end would be read for ever:
            // give up at the first byte too many.
            if (end_ - position_ > maxLength) break;
            if (position_ > 0 && end_ == capacity_) {
                std::memmove(buffer_.get(), buffer_.get() + position_, end_ - position_);
                scanned -= position_;
                end_ -= position_;
                position_ = 0;
            }
            if (end_ == capacity_) {
                auto grown = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
                std::memcpy(grown.get(), buffer_.get(), end_);
                buffer_ = std::move(grown);
                capacity_ *= 2;
            }
            const std::size_t got = co_await receive(buffer_.get() + end_, capacity_ - end_, deadline);
            if (got == 0) co_return ReadReplyCode::SocketClosed;
            end_ += got;
        }
    } catch (const SocketError& e) {
        co_return e.TimedOut() ? ReadReplyCode::TimeOut : ReadReplyCode::UnKnownError;
    } catch (...) {
        co_return ReadReplyCode::UnKnownError;
    }
    Close();
    co_return ReadReplyCode::LengthExceeded;
}

core::Task<std::string> AsyncLineSocket::ReadLine(std::size_t maxLength, Deadline deadline) {
    std::string line;
    const ReadReplyCode code = co_await readLine(&line, maxLength, deadline);
    if (code != ReadReplyCode::Ok) throw ReadException(code);
    co_return std::string(TrimLine(line));
}

core::Task<void> AsyncLineSocket::StartTls(TlsOptions options, Deadline deadline) {
    if (!Connected()) throw SocketError("TLS: no connected TCP socket", 0);
    if (end_ != position_) throw SocketError("the server sent data ahead of the encryption handshake", 0);
    try {
        tls_ = std::make_unique<TlsStream>(fd_, options);
        for (;;) {
            const TlsStream::Want want = tls_->Handshake();
            if (want == TlsStream::Want::Nothing) break;
            co_await waitFor(want, deadline, "TLS handshake");
        }
    } catch (...) {
        // A connection whose handshake failed is of no further use.
        Close();
        throw;
    }
}

void AsyncLineSocket::Close() {
    if (fd_ >= 0) registration_.ResetForClose();
    else registration_.Reset();
    tls_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connected_ = false;
    position_ = end_ = 0;
}

}  // namespace ostrelan::net
