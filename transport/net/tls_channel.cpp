#include "transport/net/tls_channel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ostrelan::net {
namespace {

struct BioState {
    int fd = -1;
    // The caller waits for the socket itself: a call that would wait says
    // so (a retry) instead.
    bool nonBlocking = false;
    int lastErrno = 0;
    // Set by the channel before each call into OpenSSL: every wait of the
    // socket under it ends at this deadline or at the cancel signal.
    Deadline deadline{};
    const core::CancelSignal* cancel = nullptr;
    bool timedOut = false;
    bool cut = false;
};

// Waits as the TCP channel does; false (with the reason noted) when the
// wait ended without the socket being ready.
bool bioWait(BioState* st, short events) {
    switch (core::WaitForDescriptor(st->fd, events, st->deadline, st->cancel)) {
        case core::WaitResult::Ready: return true;
        case core::WaitResult::TimedOut: st->timedOut = true; st->lastErrno = ETIMEDOUT; return false;
        case core::WaitResult::Cancelled: st->cut = true; st->lastErrno = ECANCELED; return false;
        case core::WaitResult::Failed: st->lastErrno = errno; return false;
    }
    return false;
}

// OpenSSL's own socket BIO writes without MSG_NOSIGNAL; this one does not,
// so a peer that closed gives an error instead of SIGPIPE.
int bioWrite(BIO* bio, const char* data, int len) {
    auto* st = static_cast<BioState*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    for (;;) {
        if (!st->nonBlocking && !bioWait(st, POLLOUT)) return -1;
        ssize_t n = ::send(st->fd, data, static_cast<size_t>(len), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) return static_cast<int>(n);
        if (st->nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            BIO_set_retry_write(bio);
            return -1;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        st->lastErrno = errno;
        return -1;
    }
}

int bioRead(BIO* bio, char* data, int len) {
    auto* st = static_cast<BioState*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    for (;;) {
        if (!st->nonBlocking && !bioWait(st, POLLIN)) return -1;
        ssize_t n = ::recv(st->fd, data, static_cast<size_t>(len), MSG_DONTWAIT);
        if (n >= 0) return static_cast<int>(n);
        if (st->nonBlocking && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            BIO_set_retry_read(bio);
            return -1;
        }
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        st->lastErrno = errno;
        return -1;
    }
}

long bioCtrl(BIO*, int cmd, long, void*) { return cmd == BIO_CTRL_FLUSH ? 1 : 0; }

int bioCreate(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

int bioDestroy(BIO* bio) {
    delete static_cast<BioState*>(BIO_get_data(bio));
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO_METHOD* socketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "pellumo socket");
        BIO_meth_set_write(m, bioWrite);
        BIO_meth_set_read(m, bioRead);
        BIO_meth_set_ctrl(m, bioCtrl);
        BIO_meth_set_create(m, bioCreate);
        BIO_meth_set_destroy(m, bioDestroy);
        return m;
    }();
    return method;
}

std::string opensslErrors() {
    std::string out;
    unsigned long e;
    while ((e = ERR_get_error()) != 0) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!out.empty()) out += "; ";
        out += buf;
    }
    return out;
}

// Contexts are costly to make (the trust store is read from disk): one per
// kind, shared by every connection.
SSL_CTX* context(bool verify, const std::string& extraCaFile) {
    struct Free {
        void operator()(SSL_CTX* ctx) const { SSL_CTX_free(ctx); }
    };
    static std::mutex mutex;
    static std::map<std::pair<bool, std::string>, std::unique_ptr<SSL_CTX, Free>> contexts;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(verify, verify ? extraCaFile : std::string());
    auto it = contexts.find(key);
    if (it != contexts.end()) return it->second.get();
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) throw SocketError("TLS: cannot create a context: " + opensslErrors(), 0);
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (verify) {
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_default_verify_paths(ctx);
        if (!extraCaFile.empty() &&
            SSL_CTX_load_verify_locations(ctx, extraCaFile.c_str(), nullptr) != 1) {
            std::string err = opensslErrors();
            SSL_CTX_free(ctx);
            throw SocketError("TLS: cannot load the authority file " + extraCaFile + ": " + err, 0);
        }
    } else {
        SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
    }
    contexts.emplace(key, std::unique_ptr<SSL_CTX, Free>(ctx));
    return ctx;
}

bool isIPv4Literal(const std::string& host) {
    in_addr a{};
    return ::inet_pton(AF_INET, host.c_str(), &a) == 1;
}

BioState* bioState(SSL* ssl) { return static_cast<BioState*>(BIO_get_data(SSL_get_rbio(ssl))); }

void startCall(SSL* ssl, Deadline deadline) {
    BioState* st = bioState(ssl);
    st->lastErrno = 0;
    st->timedOut = st->cut = false;
    st->deadline = deadline;
    ERR_clear_error();
}

// A client session over `st`'s socket, checked against the options' host.
SSL* newSession(const TlsOptions& options, BioState* st) {
    SSL* ssl = SSL_new(context(options.verify, options.extraCaFile));
    if (!ssl) {
        delete st;
        throw SocketError("TLS: cannot create a session: " + opensslErrors(), 0);
    }
    BIO* bio = BIO_new(socketMethod());
    BIO_set_data(bio, st);
    SSL_set_bio(ssl, bio, bio);
    if (!options.hostName.empty()) {
        if (isIPv4Literal(options.hostName)) {
            if (options.verify)
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), options.hostName.c_str());
        } else {
            SSL_set_tlsext_host_name(ssl, options.hostName.c_str());
            if (options.verify) SSL_set1_host(ssl, options.hostName.c_str());
        }
    }
    return ssl;
}

SocketError handshakeFailure(SSL* ssl, const TlsOptions& options) {
    const BioState* st = bioState(ssl);
    std::string text = "TLS handshake failed";
    long verifyResult = SSL_get_verify_result(ssl);
    if (options.verify && verifyResult != X509_V_OK) {
        text = std::string("the server's certificate was not accepted: ") +
               X509_verify_cert_error_string(verifyResult);
    } else {
        std::string err = opensslErrors();
        if (!err.empty()) text += ": " + err;
        else if (st->lastErrno) text += std::string(": ") + std::strerror(st->lastErrno);
    }
    if (st->timedOut) text = "TLS handshake: timed out";
    if (st->cut) text = "TLS handshake: the connection was cut (the client is closing)";
    return SocketError(text, st->lastErrno, st->timedOut, st->cut);
}

SocketError callFailure(SSL* ssl, const char* what, int ret) {
    int err = SSL_get_error(ssl, ret);
    const BioState* st = bioState(ssl);
    int sysErr = st->lastErrno;
    std::string text = std::string(what) + ": ";
    if (st->timedOut) text += "timed out";
    else if (st->cut) text += "the connection was cut (the client is closing)";
    else if (sysErr) text += std::strerror(sysErr);
    else text += opensslErrors();
    if (err == SSL_ERROR_ZERO_RETURN) text = std::string(what) + ": connection closed";
    return SocketError(text, sysErr, st->timedOut, st->cut);
}

// True when a failed read only means that the peer closed the connection.
bool peerClosed(SSL* ssl, int ret) {
    const int err = SSL_get_error(ssl, ret);
    // A peer that just drops the connection without close_notify.
    return err == SSL_ERROR_ZERO_RETURN || (err == SSL_ERROR_SYSCALL && bioState(ssl)->lastErrno == 0);
}

}  // namespace

std::unique_ptr<TlsChannel> TlsChannel::Handshake(std::unique_ptr<IByteChannel> tcp,
                                                  const TlsOptions& options, Deadline deadline) {
    auto* plain = dynamic_cast<TcpChannel*>(tcp.get());
    if (!plain || !plain->Connected()) throw SocketError("TLS: no connected TCP socket", 0);
    std::unique_ptr<TlsChannel> channel(new TlsChannel());
    channel->remote_ = plain->RemoteAddress();
    const core::CancelSignal* cancel = plain->Cancel();
    channel->fd_ = plain->Release();

    auto* st = new BioState;
    st->fd = channel->fd_;
    st->cancel = cancel;
    try {
        channel->ssl_ = newSession(options, st);  // from here the destructor cleans up
    } catch (...) {
        ::close(channel->fd_);
        channel->fd_ = -1;
        throw;
    }
    SSL* ssl = channel->ssl_;
    startCall(ssl, deadline);
    if (SSL_connect(ssl) != 1) throw handshakeFailure(ssl, options);
    return channel;
}

TlsChannel::~TlsChannel() { Close(); }

void TlsChannel::fail(const char* what, int ret) { throw callFailure(ssl_, what, ret); }

std::size_t TlsChannel::Send(const char* data, std::size_t count, bool, Deadline deadline) {
    if (!ssl_) throw SocketError("send: connection is closed", EBADF);
    if (count == 0) return 0;
    startCall(ssl_, deadline);
    std::size_t written = 0;
    int rc = SSL_write_ex(ssl_, data, count, &written);
    if (rc != 1) fail("send", rc);
    return written;
}

std::size_t TlsChannel::Receive(char* data, std::size_t count, Deadline deadline) {
    if (!ssl_) throw SocketError("receive: connection is closed", EBADF);
    startCall(ssl_, deadline);
    std::size_t got = 0;
    int rc = SSL_read_ex(ssl_, data, count, &got);
    if (rc == 1) return got;
    if (peerClosed(ssl_, rc)) return 0;
    fail("receive", rc);
}

void TlsChannel::Close() {
    if (ssl_) {
        // One close_notify, no wait for the peer's: a peer that stopped
        // reading must not hold the close.
        startCall(ssl_, std::chrono::steady_clock::now());
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace ostrelan::net

namespace ostrelan::net {

TlsStream::TlsStream(int fd, const TlsOptions& options) : options_(options) {
    auto* st = new BioState;
    st->fd = fd;
    st->nonBlocking = true;
    ssl_ = newSession(options, st);
}

TlsStream::~TlsStream() { Close(); }

namespace {
TlsStream::Want wantOf(SSL* ssl, int ret) {
    switch (SSL_get_error(ssl, ret)) {
        case SSL_ERROR_WANT_READ: return TlsStream::Want::Read;
        case SSL_ERROR_WANT_WRITE: return TlsStream::Want::Write;
        default: return TlsStream::Want::Nothing;
    }
}
}  // namespace

TlsStream::Want TlsStream::Handshake() {
    if (!ssl_) throw SocketError("TLS: the connection is closed", EBADF);
    startCall(ssl_, Deadline{});
    const int rc = SSL_connect(ssl_);
    if (rc == 1) return Want::Nothing;
    const Want want = wantOf(ssl_, rc);
    if (want != Want::Nothing) return want;
    throw handshakeFailure(ssl_, options_);
}

TlsStream::Want TlsStream::Write(const char* data, std::size_t count, std::size_t* done) {
    if (!ssl_) throw SocketError("send: connection is closed", EBADF);
    *done = 0;
    if (count == 0) return Want::Nothing;
    startCall(ssl_, Deadline{});
    const int rc = SSL_write_ex(ssl_, data, count, done);
    if (rc == 1) return Want::Nothing;
    const Want want = wantOf(ssl_, rc);
    if (want != Want::Nothing) return want;
    throw callFailure(ssl_, "send", rc);
}

TlsStream::Want TlsStream::Read(char* data, std::size_t count, std::size_t* done) {
    if (!ssl_) throw SocketError("receive: connection is closed", EBADF);
    *done = 0;
    startCall(ssl_, Deadline{});
    const int rc = SSL_read_ex(ssl_, data, count, done);
    if (rc == 1) return Want::Nothing;
    const Want want = wantOf(ssl_, rc);
    if (want != Want::Nothing) return want;
    if (peerClosed(ssl_, rc)) return Want::Nothing;
    throw callFailure(ssl_, "receive", rc);
}

void TlsStream::Close() {
    if (!ssl_) return;
    // Non-blocking: what the socket does not take at once is dropped.
    startCall(ssl_, Deadline{});
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
    ssl_ = nullptr;
}

}  // namespace ostrelan::net
