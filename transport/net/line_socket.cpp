/*
 * Sends and reads CRLF-terminated lines over an IByteChannel, each within one deadline, and copies
 * complete ones to an optional transcript. ReadLine calls ReadUntil, which asks TerminatorMatcher
 * how many bytes it may take next and gets them from take; take hands out buffer_ between
 * position_ and end_ and calls the channel only when that range is empty. Bytes past a line's end
 * stay buffered for the next read, so WrapChannel insists on an empty buffer before it swaps
 * channels.
 */
#include "transport/net/line_socket.h"

#include <algorithm>

#include "transport/core/transport_tuning.h"

namespace ostrelan::net {
namespace {
constexpr std::size_t kReceiveBlock = 10000;
}  // namespace

std::string_view TrimLine(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

const char* ReadReplyCodeName(ReadReplyCode code) {
    switch (code) {
        case ReadReplyCode::Ok: return "Ok";
        case ReadReplyCode::TimeOut: return "TimeOut";
        case ReadReplyCode::LengthExceeded: return "LengthExceeded";
        case ReadReplyCode::SocketClosed: return "SocketClosed";
        case ReadReplyCode::UnKnownError: return "UnKnownError";
    }
    return "UnKnownError";
}

// ---- TerminatorMatcher -----------------------------------------------------

TerminatorMatcher::TerminatorMatcher(std::string_view terminator)
    : terminator_(terminator), window_(terminator.size(), '\0') {}

// window_ holds the last L bytes fed. If the terminator's first character is not among them, no
// match has begun and L more bytes can be taken without passing its end; otherwise bytes come one
// at a time. For CRLF, the text "ok\r\n" fed as "o", "k\r", "\n" gives 2, 1 and 0.
std::size_t TerminatorMatcher::Feed(const char* bytes, std::size_t arrayLength, std::size_t count) {
    const std::size_t L = terminator_.size();
    if (arrayLength > L) throw std::invalid_argument("the byte block is longer than the terminator it is matched against");
    if (count > L) throw std::invalid_argument("the byte count is larger than the terminator's length");
    if (count == L) {
        window_.assign(bytes, count);
    } else {
        window_.erase(0, count);
        window_.append(bytes, count);
    }
    std::size_t first = window_.find(terminator_.empty() ? '\0' : terminator_[0]);
    if (first == std::string::npos) return L;
    if (first == 0 && window_ == terminator_) return 0;
    return 1;
}

// ---- LineSocket -----------------------------------------------------------

LineSocket::LineSocket(const core::CancelSignal* cancel)
    : channel_(std::make_unique<TcpChannel>(cancel)) {
    TransportTuning tuning = CurrentTransportTuning();
    sendTimeout_ = tuning.smtpSendTimeout;
    readTimeout_ = tuning.smtpReadTimeout;
}
LineSocket::LineSocket(std::unique_ptr<IByteChannel> channel) : channel_(std::move(channel)) {
    TransportTuning tuning = CurrentTransportTuning();
    sendTimeout_ = tuning.smtpSendTimeout;
    readTimeout_ = tuning.smtpReadTimeout;
}
LineSocket::~LineSocket() = default;

void LineSocket::Connect(const std::string& ipv4, uint16_t port) {
    auto* tcp = dynamic_cast<TcpChannel*>(channel_.get());
    if (!tcp) throw SocketError("connect: the channel is not a TCP socket", 0);
    // Read afresh, so a tuning changed since construction applies to this connection.
    TransportTuning tuning = CurrentTransportTuning();
    sendTimeout_ = tuning.smtpSendTimeout;
    readTimeout_ = tuning.smtpReadTimeout;
    tcp->Connect(ipv4, port, tuning.smtpConnectTimeout);
}

Deadline LineSocket::SendDeadline() const { return std::chrono::steady_clock::now() + sendTimeout_; }
Deadline LineSocket::ReadDeadline() const { return std::chrono::steady_clock::now() + readTimeout_; }

bool LineSocket::Connected() const { return channel_ && channel_->Connected(); }
std::string LineSocket::RemoteAddress() const { return channel_ ? channel_->RemoteAddress() : std::string(); }

std::size_t LineSocket::Send(const char* data, std::size_t count, bool more) {
    return Send(data, count, more, SendDeadline());
}

std::size_t LineSocket::Send(const char* data, std::size_t count, bool more, Deadline deadline) {
    if (!channel_ || !channel_->Connected()) throw SocketError("send: connection is closed", 0);
    return channel_->Send(data, count, more, deadline);
}

void LineSocket::SendLine(std::string_view text, std::optional<std::string_view> logAs) {
    std::string line(text);
    // Only a full CRLF counts as an end: "QUIT\r\n" passes as it is, while "QUIT\n" keeps its LF
    // in body and is refused.
    bool hasEnd = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    std::string_view body(line.data(), hasEnd ? line.size() - 2 : line.size());
    // A CR or LF inside would let the text smuggle in a second command.
    if (body.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("a command line must not contain CR or LF");
    if (!hasEnd) line += "\r\n";
    // The whole line within one send time-out, however the socket takes it.
    const Deadline deadline = SendDeadline();
    for (std::size_t sent = 0; sent < line.size();) {
        std::size_t n = Send(line.data() + sent, line.size() - sent, false, deadline);
        // Without this, a channel that accepts nothing would keep the loop running for ever.
        if (n == 0) throw SocketError("the socket did not take the whole line", 0);
        sent += n;
    }
    if (logger_) logger_->AddSent(logAs ? std::string(*logAs) : line);
}

// Hands out at most what is buffered, perhaps fewer than n: with one byte left and n = 2 it
// returns 1, and the next call receives. It waits only when the buffer is empty; 0 means the peer
// closed.
std::size_t LineSocket::take(char* out, std::size_t n, Deadline deadline) {
    if (position_ >= end_) {
        if (!buffer_) buffer_ = std::make_unique<char[]>(kReceiveBlock);
        position_ = end_ = 0;
        std::size_t got = channel_->Receive(buffer_.get(), kReceiveBlock, deadline);
        if (got == 0) return 0;
        end_ = got;
    }
    std::size_t k = std::min(n, end_ - position_);
    std::copy_n(buffer_.get() + position_, k, out);
    position_ += k;
    return k;
}

ReadReplyCode LineSocket::ReadUntil(std::string* out, std::size_t maxLength,
                                    std::string_view terminator, std::string_view strip) {
    return ReadUntil(out, maxLength, terminator, strip, ReadDeadline());
}

// Failures come back as a code; only a null out throws. Text is appended to out, and after a
// failure the bytes appended so far remain there.
ReadReplyCode LineSocket::ReadUntil(std::string* out, std::size_t maxLength,
                                    std::string_view terminator, std::string_view strip,
                                    Deadline deadline) {
    if (!out) throw std::invalid_argument("ReadUntil needs a stream to write to");
    if (!channel_ || !channel_->Connected()) return ReadReplyCode::UnKnownError;
    try {
        TerminatorMatcher matcher(terminator);
        std::size_t total = 0;
        // Begins with a single byte; afterwards the matcher sets the size, never more than could
        // complete the terminator, so the start of the next line is not consumed.
        std::size_t wanted = 1;
        char chunk[16];
        while (wanted > 0) {
            std::size_t got = take(chunk, wanted, deadline);
            if (got == 0) return ReadReplyCode::SocketClosed;
            total += got;
            // The terminator counts towards the cap: with maxLength 10, eight characters and CRLF
            // pass, while a ninth character makes the total 11.
            if (total > maxLength) {
                // A peer that streams without a line end would be read for
                // ever: give up on the connection at the first byte too many.
                Close();
                return ReadReplyCode::LengthExceeded;
            }
            out->append(chunk, got);
            wanted = matcher.Feed(chunk, got, got);
        }
        // Cuts by length alone without comparing, so strip must be an ending of the terminator to
        // remove the right bytes.
        if (!strip.empty() && out->size() >= strip.size()) out->resize(out->size() - strip.size());
        if (logger_) {
            if (out->size() < kLogTextLimit) {
                logger_->AddReceived(*out);
            } else {
                logger_->AddReceived("(long line received: " + std::to_string(total) + " bytes)");
            }
        }
        return ReadReplyCode::Ok;
    } catch (const SocketError& e) {
        // A cancelled wait also lands in UnKnownError; only a time-out is told apart.
        return e.TimedOut() ? ReadReplyCode::TimeOut : ReadReplyCode::UnKnownError;
    } catch (...) {
        return ReadReplyCode::UnKnownError;
    }
}

std::string LineSocket::ReadLine(std::size_t maxLength) { return ReadLine(maxLength, ReadDeadline()); }

std::string LineSocket::ReadLine(std::size_t maxLength, Deadline deadline) {
    std::string line;
    ReadReplyCode code = ReadUntil(&line, maxLength, "\r\n", "\r\n", deadline);
    if (code != ReadReplyCode::Ok) throw ReadException(code);
    return std::string(TrimLine(line));
}

void LineSocket::WrapChannel(
    const std::function<std::unique_ptr<IByteChannel>(std::unique_ptr<IByteChannel>)>& wrap) {
    // Bytes that came in before the handshake were not encrypted; kept in the buffer, they would
    // later be read as if they had come through the new channel.
    if (Buffered() != 0)
        throw SocketError("the server sent data ahead of the encryption handshake", 0);
    // Ownership passes to wrap. If it throws, channel_ stays null, which Connected, Send,
    // ReadUntil and Close allow for.
    channel_ = wrap(std::move(channel_));
}

void LineSocket::Close() {
    if (channel_) channel_->Close();
    // Unread bytes are dropped with the connection, so nothing stale is handed out later.
    position_ = end_ = 0;
}

}  // namespace ostrelan::net
