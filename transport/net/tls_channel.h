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

}  // namespace ostrelan::net
