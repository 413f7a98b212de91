#pragma once
// A line-oriented connection for a coroutine on a Reactor: a non-blocking
// IPv4 TCP socket whose waits suspend the coroutine instead of a thread.
// Reads and sends keep LineSocket's rules (the cap, deadlines counted from
// the call's start, the transcript), with TLS over the same socket after
// STARTTLS.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transport/core/task.h"
#include "transport/net/byte_channel.h"
#include "transport/net/line_socket.h"
#include "transport/net/reactor.h"
#include "transport/net/session_log_writer.h"
#include "transport/net/tls_channel.h"

namespace ostrelan::net {

class AsyncLineSocket {
public:
    // Time-outs from the transport's tuning at creation.
    explicit AsyncLineSocket(Reactor& reactor);
    ~AsyncLineSocket();
    AsyncLineSocket(const AsyncLineSocket&) = delete;
    AsyncLineSocket& operator=(const AsyncLineSocket&) = delete;

    // Connects to a dotted IPv4 address within the connect time-out; throws
    // SocketError.
    core::Task<void> Connect(std::string ipv4, uint16_t port);
    bool Connected() const;
    // The peer's dotted address; empty while not connected.
    std::string RemoteAddress() const { return Connected() ? remote_ : std::string(); }

    Deadline SendDeadline() const;
    Deadline ReadDeadline() const;

    // One send; as IByteChannel::Send.
    core::Task<std::size_t> Send(const char* data, std::size_t count, bool more, Deadline deadline);
    // One line (CRLF added unless present) within one send time-out; a CR or
    // LF before its end is refused with std::invalid_argument. `logAs` as in
    // LineSocket::SendLine.
    core::Task<void> SendLine(std::string text, std::optional<std::string> logAs = std::nullopt);
    // One CRLF-terminated line, trimmed; throws ReadException. A line that
    // passes the cap fails at once and closes the connection.
    core::Task<std::string> ReadLine(std::size_t maxLength, Deadline deadline);

    // Runs the TLS handshake over the connection; throws SocketError (the
    // connection is closed then). Refused while received bytes are buffered.
    core::Task<void> StartTls(TlsOptions options, Deadline deadline);

    void SetLogger(SessionLogWriter* logger) { logger_ = logger; }
    void Close();

private:
    core::Task<std::size_t> receive(char* data, std::size_t count, Deadline deadline);
    core::Task<ReadReplyCode> readLine(std::string* out, std::size_t maxLength, Deadline deadline);
    // Waits until the socket can give what TLS wants; throws as `what`.
    core::Task<void> waitFor(TlsStream::Want want, Deadline deadline, const char* what);

    Reactor& reactor_;
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds sendTimeout_;
    std::chrono::milliseconds readTimeout_;
    int fd_ = -1;
    bool connected_ = false;
    Reactor::Registration registration_;
    std::unique_ptr<TlsStream> tls_;
    std::string remote_;
    // Read into, never zero-filled: only the received part is looked at.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    SessionLogWriter* logger_ = nullptr;
};

}  // namespace ostrelan::net
