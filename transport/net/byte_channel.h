#pragma once
// The byte channel a LineSocket reads and writes: a plain TCP socket, or TLS
// over one. The line logic above it does not care which.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "transport/core/cancel_signal.h"

namespace ostrelan::net {

using Deadline = std::chrono::steady_clock::time_point;

// A failure of the operating system's socket layer (or of TLS over it).
class SocketError : public std::runtime_error {
public:
    SocketError(const std::string& message, int code, bool timedOut = false, bool cut = false)
        : std::runtime_error(message), code_(code), timedOut_(timedOut), cut_(cut) {}
    int Code() const { return code_; }
    // True when a send or receive waited longer than its time-out.
    bool TimedOut() const { return timedOut_; }
    // True when the wait was cut by the connection's cancel signal.
    bool Cut() const { return cut_; }

private:
    int code_;
    bool timedOut_;
    bool cut_;
};

// Throws the SocketError that a wait other than Ready stands for.
void ThrowUnlessReady(core::WaitResult result, const char* what);
// Throws the SocketError of a failed system call: `what`, then the error's text.
[[noreturn]] void ThrowSocketErrno(const char* what, int err);

class IByteChannel {
public:
    virtual ~IByteChannel() = default;
    // One send; waits until some bytes are accepted or the deadline passes,
    // and returns how many were accepted (possibly fewer than given). Never
    // raises SIGPIPE; throws SocketError on failure (TimedOut() set once the
    // deadline passed). `more` tells that further data follows at once (the
    // channel may hold it back to fill a segment).
    virtual std::size_t Send(const char* data, std::size_t count, bool more, Deadline deadline) = 0;
    // One receive of up to `count` bytes; 0 when the peer closed the
    // connection. Throws SocketError (TimedOut() set once the deadline passed).
    virtual std::size_t Receive(char* data, std::size_t count, Deadline deadline) = 0;
    virtual bool Connected() const = 0;
    // Dotted text of the peer's address; empty while not connected.
    virtual std::string RemoteAddress() const = 0;
    virtual void Close() = 0;
};

// An IPv4 TCP socket; every wait on it ends at its deadline or when its
// cancel signal is given.
class TcpChannel : public IByteChannel {
public:
    explicit TcpChannel(const core::CancelSignal* cancel = nullptr);
    ~TcpChannel() override;
    TcpChannel(const TcpChannel&) = delete;
    TcpChannel& operator=(const TcpChannel&) = delete;

    // Connects to a dotted IPv4 address; throws SocketError (also when the
    // connect time-out passes).
    void Connect(const std::string& ipv4, uint16_t port, std::chrono::milliseconds connectTimeout);
    // Wraps an already connected descriptor (tests, accepted sockets).
    static TcpChannel Adopt(int fd);

    std::size_t Send(const char* data, std::size_t count, bool more, Deadline deadline) override;
    std::size_t Receive(char* data, std::size_t count, Deadline deadline) override;
    bool Connected() const override { return fd_ >= 0 && connected_; }
    std::string RemoteAddress() const override;
    void Close() override;

    int Fd() const { return fd_; }
    const core::CancelSignal* Cancel() const { return cancel_; }
    // Gives up the descriptor without closing it (TLS takes it over).
    int Release();

    TcpChannel(TcpChannel&& other) noexcept;

private:
    int fd_ = -1;
    bool connected_ = false;
    const core::CancelSignal* cancel_ = nullptr;
};

// The first IPv4 address (dotted) of a host name or literal; throws
// SocketError when it cannot be resolved.
std::string ResolveIPv4(const std::string& host);

// True for an address in 127.0.0.0/8.
bool IsLoopbackAddress(const std::string& ipv4);

}  // namespace ostrelan::net
