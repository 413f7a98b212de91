#pragma once
// TLS (OpenSSL) over a connected TCP channel, for STARTTLS.
#include <memory>
#include <string>

#include "transport/net/byte_channel.h"

typedef struct ssl_st SSL;

namespace ostrelan::net {

struct TlsOptions {
    // Check the certificate chain and the host name.
    bool verify = false;
    // Name (or IPv4 literal) the certificate must be for; also sent as SNI.
    std::string hostName;
    // Extra trusted authority (PEM), besides the system's trust store.
    std::string extraCaFile;
};

class TlsChannel : public IByteChannel {
public:
    // Takes over a connected TcpChannel and runs the client handshake.
    // Throws SocketError with a readable text when the handshake or the
    // certificate check fails, or when the deadline passes first; the TCP
    // connection is closed then. The TCP channel's cancel signal carries over.
    static std::unique_ptr<TlsChannel> Handshake(std::unique_ptr<IByteChannel> tcp,
                                                 const TlsOptions& options, Deadline deadline);
    ~TlsChannel() override;

    std::size_t Send(const char* data, std::size_t count, bool more, Deadline deadline) override;
    std::size_t Receive(char* data, std::size_t count, Deadline deadline) override;
    bool Connected() const override { return ssl_ != nullptr; }
    std::string RemoteAddress() const override { return remote_; }
    void Close() override;


private:
    TlsChannel() = default;
    [[noreturn]] void fail(const char* what, int ret);

    SSL* ssl_ = nullptr;
    int fd_ = -1;
    std::string remote_;
};

// TLS over a connected non-blocking socket, for a caller that waits on the
// socket itself (a coroutine on a Reactor): a call that cannot go on without
// the socket says what it waits for, and is made again, with the same
// arguments, once the socket is ready. The descriptor stays the caller's.
class TlsStream {
public:
    enum class Want { Nothing, Read, Write };
    // Throws SocketError when no session can be made.
    TlsStream(int fd, const TlsOptions& options);
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // Nothing once the handshake is done; throws SocketError with a readable
    // text when it or the certificate check fails.
    Want Handshake();
    // Nothing with `*done` set once bytes went out (or came in: 0 when the
    // peer closed); throws SocketError on failure.
    Want Write(const char* data, std::size_t count, std::size_t* done);
    Want Read(char* data, std::size_t count, std::size_t* done);
    // One close_notify, no wait for the peer's; the descriptor stays open.
    void Close();

private:
    SSL* ssl_ = nullptr;
    TlsOptions options_;
};

}  // namespace ostrelan::net
