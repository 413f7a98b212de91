#pragma once
// A connected byte channel for a line-oriented protocol: terminator-delimited
// reads with a length cap through its own receive buffer, line and block
// sends, and a copy of both directions in an optional transcript.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "transport/core/memory_stream.h"
#include "transport/net/byte_channel.h"
#include "transport/net/session_log_writer.h"

namespace ostrelan::net {

enum class ReadReplyCode {
    Ok = 0,
    TimeOut = 1,
    LengthExceeded = 2,
    SocketClosed = 3,
    UnKnownError = 4,
};

const char* ReadReplyCodeName(ReadReplyCode code);

// A received line as it is handed out: white space trimmed at both ends.
std::string_view TrimLine(std::string_view s);
// Received lines at least this long show in a transcript by their length only.
constexpr std::size_t kLogTextLimit = 200;

class ReadException : public std::runtime_error {
public:
    explicit ReadException(ReadReplyCode code)
        : std::runtime_error(ReadReplyCodeName(code)), code_(code) {}
    ReadReplyCode GetReadReplyCode() const { return code_; }

private:
    ReadReplyCode code_;
};

// Tells, byte block by byte block, how many more bytes to take before the
// terminator is complete.
class TerminatorMatcher {
public:
    explicit TerminatorMatcher(std::string_view terminator);
    // Feeds `count` bytes (at most the terminator's length); returns how many
    // further bytes to take, 0 once the terminator has been seen.
    std::size_t Feed(const char* bytes, std::size_t arrayLength, std::size_t count);

private:
    std::string terminator_;
    std::string window_;
};

// Every read and send has a deadline: a line (or, with an explicit deadline,
// a whole reply) must arrive within the read time-out, a line or block must
// be taken within the send time-out, both counted from the call's start, so
// a peer that trickles bytes cannot stretch a wait.
class LineSocket {
public:
    // A fresh, unconnected TCP channel; `cancel` (may be null) cuts its waits.
    explicit LineSocket(const core::CancelSignal* cancel = nullptr);
    // Any channel (already connected); tests use socket pairs.
    explicit LineSocket(std::unique_ptr<IByteChannel> channel);
    ~LineSocket();
    LineSocket(const LineSocket&) = delete;
    LineSocket& operator=(const LineSocket&) = delete;

    // Connects the TCP channel with the time-outs of the transport's tuning.
    void Connect(const std::string& ipv4, uint16_t port);
    bool Connected() const;
    std::string RemoteAddress() const;

    // One send of raw bytes, not copied to the transcript; `more` and the
    // deadline as in IByteChannel::Send (by default the send time-out from now).
    std::size_t Send(const char* data, std::size_t count, bool more = false);
    std::size_t Send(const char* data, std::size_t count, bool more, Deadline deadline);
    // The deadline of a send or read that starts now.
    Deadline SendDeadline() const;
    Deadline ReadDeadline() const;
    // Sends one line (CRLF added unless present). A text with CR or LF before
    // its end is refused with std::invalid_argument. `logAs`, when given, is
    // what the transcript shows instead of the line.
    void SendLine(std::string_view text, std::optional<std::string_view> logAs = std::nullopt);

    // One CRLF-terminated line, trimmed; throws ReadException. A line that
    // passes the cap fails at once and closes the connection: nothing more
    // of it is read.
    std::string ReadLine(std::size_t maxLength = 1024);
    std::string ReadLine(std::size_t maxLength, Deadline deadline);
    ReadReplyCode ReadUntil(std::string* out, std::size_t maxLength, std::string_view terminator,
                            std::string_view strip);
    ReadReplyCode ReadUntil(std::string* out, std::size_t maxLength, std::string_view terminator,
                            std::string_view strip, Deadline deadline);

    void SetLogger(SessionLogWriter* logger) { logger_ = logger; }
    SessionLogWriter* Logger() const { return logger_; }

    // Bytes received but not handed out yet.
    std::size_t Buffered() const { return end_ - position_; }
    // Puts a new channel (TLS) over the current one. Refused while received
    // bytes are still buffered: they arrived before the upgrade.
    void WrapChannel(const std::function<std::unique_ptr<IByteChannel>(std::unique_ptr<IByteChannel>)>& wrap);
    IByteChannel& Channel() { return *channel_; }

    void Close();

private:
    std::size_t take(char* out, std::size_t n, Deadline deadline);

    std::unique_ptr<IByteChannel> channel_;
    std::chrono::milliseconds sendTimeout_;
    std::chrono::milliseconds readTimeout_;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    SessionLogWriter* logger_ = nullptr;
};

}  // namespace ostrelan::net
