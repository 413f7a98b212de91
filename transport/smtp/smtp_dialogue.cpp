#include "transport/smtp/smtp_dialogue.h"

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "transport/core/stuff_dots.h"
#include "transport/core/transport_tuning.h"
#include "transport/net/async_line_socket.h"
#include "transport/net/tls_channel.h"
#include "transport/smtp/mail_address.h"

namespace ostrelan::net::smtp {
namespace {

using core::MemoryStream;

constexpr std::size_t kBlockSize = 4000;
constexpr std::size_t kMaxReplyLines = 100;
constexpr std::string_view kMailboxRefused = "550";

// A failure that ends the group: the error event, and whether QUIT is sent.
struct GroupFailure {
    SMTP_ErrorType type;
    std::string text;
    bool quit;
};

std::atomic<uint64_t> nextConnectionId{1};

std::string base64(std::string_view in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool hasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string domainNotFound(const std::string& domain) {
    return "The domain " + domain + " cannot be found";
}

// What a server's EHLO reply offers: the first word of each line after the
// greeting line.
struct Capabilities {
    bool size = false;
    bool chunking = false;
    bool startTls = false;
    bool authLogin = false;
};

Capabilities parseCapabilities(const std::vector<std::string>& lines) {
    Capabilities caps;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string rest = lines[i].size() > 4 ? upper(lines[i].substr(4)) : std::string();
        std::vector<std::string> words;
        std::size_t p = 0;
        while (p < rest.size()) {
            std::size_t b = rest.find_first_not_of(" \t", p);
            if (b == std::string::npos) break;
            std::size_t e = rest.find_first_of(" \t", b);
            words.push_back(rest.substr(b, e == std::string::npos ? std::string::npos : e - b));
            p = e == std::string::npos ? rest.size() : e;
        }
        if (words.empty()) continue;
        const std::string& key = words[0];
        if (key == "SIZE") caps.size = true;
        else if (key == "CHUNKING") caps.chunking = true;
        else if (key == "STARTTLS") caps.startTls = true;
        else if (key == "AUTH" || key.rfind("AUTH=", 0) == 0) {
            if (key.size() > 5) words.push_back(key.substr(5));
            for (std::size_t w = 1; w < words.size(); ++w)
                if (words[w] == "LOGIN") caps.authLogin = true;
        }
    }
    return caps;
}

struct Reply {
    std::vector<std::string> lines;
    std::string text;  // the lines joined by CRLF
    bool Has(std::string_view code) const { return ReplyHasCode(code, text); }
};

// One dialogue, a coroutine on a reactor: the step it waits in is its state.
class Dialogue {
public:
    Dialogue(Reactor& reactor, const DeliverySettings& settings, IDialogueEvents& events, const MxLookup& lookup)
        : reactor_(reactor), settings_(settings), events_(events), lookup_(lookup), tuning_(CurrentTransportTuning()) {}

    core::Task<bool> Run(std::vector<std::string> recipients, const std::string& sender, MemoryStream& message);

private:
    void note(const std::string& text) {
        if (log_) log_->AddText(text);
    }
    void newConnection() {
        conn_ = std::make_unique<AsyncLineSocket>(reactor_);
        if (log_) conn_->SetLogger(log_.get());
    }
    core::Task<void> connectTo(std::string ip) {
        newConnection();
        co_await conn_->Connect(ip, static_cast<uint16_t>(settings_.Port));
        connectedIp_ = std::move(ip);
    }
    // A literal at once; a name through the platform's resolver, off the loop.
    core::Task<std::string> resolve(const std::string& host) {
        in_addr literal{};
        if (::inet_pton(AF_INET, host.c_str(), &literal) == 1) co_return host;
        co_return co_await reactor_.Blocking([&] { return ResolveIPv4(host); });
    }
    core::Task<bool> tryConnect(const std::string& host, const std::string& failNote) {
        std::string failure;
        try {
            co_await connectTo(co_await resolve(host));
            co_return true;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        note(failNote + host + " (" + failure + ")");
        newConnection();
        co_return false;
    }
    core::Task<void> connectDirect(const std::string& firstRecipient);
    core::Task<Reply> readReply();
    core::Task<void> send(std::string line, std::optional<std::string> logAs = std::nullopt) {
        co_await conn_->SendLine(std::move(line), std::move(logAs));
    }
    core::Task<void> hello();
    // Greeting and hello, with STARTTLS and a second hello when offered.
    core::Task<void> greet(bool mustVerify);
    core::Task<void> authenticate();
    core::Task<void> quitQuietly();
    // `flushAtEnd`: the last block ends what is sent now (nothing follows
    // before the next reply).
    core::Task<void> sendBlocks(MemoryStream& data, int64_t total, bool flushAtEnd);
    void finish() {
        if (log_) log_->Flush();
        if (conn_) conn_->Close();
    }

    Reactor& reactor_;
    const DeliverySettings& settings_;
    IDialogueEvents& events_;
    const MxLookup& lookup_;
    TransportTuning tuning_;
    std::unique_ptr<AsyncLineSocket> conn_;
    std::unique_ptr<SessionLogWriter> log_;
    std::string connectedIp_;
    Capabilities caps_;
    bool tls_ = false;
};

core::Task<Reply> Dialogue::readReply() {
    Reply r;
    // The whole reply, however many lines, within one read time-out.
    const Deadline deadline = conn_->ReadDeadline();
    while (true) {
        std::string line = co_await conn_->ReadLine(1024, deadline);
        if (!r.text.empty()) r.text += "\r\n";
        r.text += line;
        r.lines.push_back(std::move(line));
        const std::string& last = r.lines.back();
        if (last.size() < 4 || last[3] != '-') co_return r;
        if (r.lines.size() >= kMaxReplyLines)
            throw GroupFailure{SMTP_ErrorType::UnKnown, "The server's reply has too many lines", false};
    }
}

core::Task<void> Dialogue::quitQuietly() {
    // The outcome is decided before QUIT; its errors change nothing.
    try {
        if (conn_ && conn_->Connected()) co_await send("QUIT");
    } catch (...) {
    }
}

core::Task<void> Dialogue::connectDirect(const std::string& firstRecipient) {
    std::string domain = firstRecipient;
    std::size_t open = domain.find('<'), close = domain.find('>');
    if (open != std::string::npos && close != std::string::npos && close > open)
        domain = domain.substr(open + 1, close - open - 1);
    std::size_t at = domain.rfind('@');
    if (at != std::string::npos) domain = domain.substr(at + 1);
    if (TrimSpace(domain).empty()) {
        note("No domain in address " + firstRecipient + ", nothing to send to");
        throw GroupFailure{SMTP_ErrorType::InvalidEmailAddress, domainNotFound(domain), false};
    }
    newConnection();
    MxLookupResult mx = co_await reactor_.Blocking([&] { return lookup_(domain, settings_.DnsServers, reactor_.Cancel()); });
    switch (mx.code) {
        case MxLookupResult::Code::NoError:
            for (const std::string& host : mx.exchangers) {
                note("Trying mail exchanger " + host);
                if (co_await tryConnect(host, "Connect failed: ")) break;
            }
            if (mx.exchangers.empty()) {
                note("No MX record, trying the address of " + domain);
                std::optional<std::string> ip;
                try {
                    ip = co_await reactor_.Blocking([&] { return ResolveIPv4(domain); });
                } catch (const std::exception&) {
                }
                if (!ip) {
                    note("Cannot find the domain " + domain);
                    throw GroupFailure{SMTP_ErrorType::InvalidEmailAddress, domainNotFound(domain), false};
                }
                note("Trying the host of domain " + domain);
                std::string failure;
                try {
                    co_await connectTo(*ip);
                } catch (const std::exception& e) {
                    failure = e.what();
                }
                if (!failure.empty()) {
                    note("Connect failed: " + domain + " (" + failure + ")");
                    newConnection();
                }
            }
            break;
        case MxLookupResult::Code::NameError:
            note("Cannot find the domain " + domain);
            throw GroupFailure{SMTP_ErrorType::InvalidEmailAddress, domainNotFound(domain), false};
        case MxLookupResult::Code::InvalidName:
            note("Not a valid domain name: " + domain + " (" + mx.text + ")");
            throw GroupFailure{SMTP_ErrorType::InvalidEmailAddress, domainNotFound(domain) + ": " + mx.text, false};
        case MxLookupResult::Code::ServerFailure: {
            const std::string text = mx.text.empty() ? std::string("No DNS server answered") : mx.text;
            note(text);
            throw GroupFailure{SMTP_ErrorType::UnKnown, text, false};
        }
        case MxLookupResult::Code::Other:
            break;
    }
}

core::Task<void> Dialogue::hello() {
    co_await send("EHLO " + settings_.LocalHostName);
    Reply r = co_await readReply();
    if (r.Has("250")) {
        caps_ = parseCapabilities(r.lines);
        co_return;
    }
    co_await send("HELO " + settings_.LocalHostName);
    r = co_await readReply();
    if (!r.Has("250")) throw GroupFailure{SMTP_ErrorType::UnKnown, r.text, true};
    caps_ = Capabilities{};
}

core::Task<void> Dialogue::greet(bool mustVerify) {
    bool tlsFailed = false;
    while (true) {
        Reply greeting = co_await readReply();
        if (!greeting.Has("220")) throw GroupFailure{SMTP_ErrorType::UnKnown, greeting.text, true};
        co_await hello();
        if (!caps_.startTls || tls_ || tlsFailed) co_return;
        co_await send("STARTTLS");
        Reply r = co_await readReply();
        if (!r.Has("220")) co_return;  // refused: go on in plain text
        TlsOptions options;
        options.verify = mustVerify;
        options.hostName = settings_.UseRelay ? settings_.RelayHost : std::string();
        options.extraCaFile = tuning_.extraCaFile;
        std::optional<std::string> failure;
        try {
            co_await conn_->StartTls(options, conn_->ReadDeadline());
        } catch (const SocketError& e) {
            failure = e.what();
        }
        if (failure) {
            if (mustVerify)
                throw GroupFailure{SMTP_ErrorType::NotAuthenticated,
                                   "The relay's encryption could not be set up: " + *failure, false};
            // Among mail servers encryption is opportunistic: start again
            // in plain text on a new connection.
            note("Encryption failed, reconnecting without it: " + *failure);
            tlsFailed = true;
            co_await connectTo(connectedIp_);
            continue;
        }
        tls_ = true;
        co_await hello();
        co_return;
    }
}

core::Task<void> Dialogue::authenticate() {
    if (!tls_ && !IsLoopbackAddress(connectedIp_))
        throw GroupFailure{SMTP_ErrorType::NotAuthenticated,
                           "The server offers no encryption; the password is not sent in clear", true};
    const GroupFailure refused{SMTP_ErrorType::NotAuthenticated, "Authentication refused", true};
    co_await send("AUTH LOGIN");
    if (!(co_await readReply()).Has("334")) throw refused;
    co_await send(base64(settings_.AuthUserName));
    if (!(co_await readReply()).Has("334")) throw refused;
    co_await send(base64(settings_.Password), std::string("********"));
    if (!(co_await readReply()).Has("235")) throw refused;
}

core::Task<void> Dialogue::sendBlocks(MemoryStream& data, int64_t total, bool flushAtEnd) {
    // Progress goes by blocks, but a send hands the socket all that is left,
    // so a message takes a system call or two, not one per block.
    const std::string_view all = data.Remaining();
    const bool more = !flushAtEnd;
    std::size_t done = 0;
    std::size_t blockEnd = std::min(all.size(), kBlockSize);
    // Each block within one send time-out from its first byte: a peer that
    // takes a few bytes now and then cannot stretch it.
    Deadline deadline = conn_->SendDeadline();
    int64_t sent = 0;
    while (done < all.size()) {
        std::size_t accepted = co_await conn_->Send(all.data() + done, all.size() - done, more, deadline);
        if (accepted == 0) throw SocketError("send: the socket took no bytes", 0);
        done += accepted;
        data.SetPosition(data.Position() + accepted);
        if (done < blockEnd) continue;
        while (done >= blockEnd && sent < static_cast<int64_t>(all.size())) {
            const int64_t n = static_cast<int64_t>(blockEnd) - sent;
            sent = static_cast<int64_t>(blockEnd);
            events_.Progress(n, sent, total);
            blockEnd = std::min(all.size(), blockEnd + kBlockSize);
        }
        deadline = conn_->SendDeadline();
    }
}

core::Task<bool> Dialogue::Run(std::vector<std::string> recipients, const std::string& sender,
                               MemoryStream& message) {
    for (std::string& r : recipients) r = MailAddress(r).Email();
    std::vector<std::string> failed;
    std::vector<std::string> valid;
    bool ok = false;

    if (settings_.LoggingEnabled) {
        LogEventHandler handler = events_.SessionLogHandler();
        if (handler) {
            log_ = std::make_unique<SessionLogWriter>(
                [this] { return conn_ ? conn_->RemoteAddress() : std::string(); }, std::move(handler));
            log_->SetSessionID(std::to_string(nextConnectionId.fetch_add(1)));
        }
    }
    std::optional<GroupFailure> failure;
    try {
        // A line break in an address would let it carry a command of its own.
        if (hasControlCharacter(sender))
            throw GroupFailure{SMTP_ErrorType::InvalidEmailAddress,
                               "The sender address contains control characters", false};
        for (const std::string& r : recipients) {
            if (hasControlCharacter(r)) {
                events_.Error(SMTP_ErrorType::InvalidEmailAddress, {r},
                              "The recipient address contains control characters");
                failed.push_back(r);
            } else {
                valid.push_back(r);
            }
        }
        if (valid.empty()) {
            finish();
            co_return false;
        }
        if (settings_.Port < 1 || settings_.Port > 65535)
            throw GroupFailure{SMTP_ErrorType::UnKnown,
                               "The port " + std::to_string(settings_.Port) +
                                   " is not a valid TCP port (1 to 65535)", false};
        if (settings_.UseRelay) co_await connectTo(co_await resolve(settings_.RelayHost));
        else co_await connectDirect(recipients.front());
        if (!conn_ || !conn_->Connected())
            throw GroupFailure{SMTP_ErrorType::UnKnown, "Could not connect to the mail server", false};

        const bool hasCredentials = !settings_.AuthUserName.empty() && !settings_.Password.empty();
        co_await greet(settings_.UseRelay && hasCredentials);

        // Authentication: the relay's credentials are for the relay alone.
        if (hasCredentials && settings_.UseRelay && caps_.authLogin) co_await authenticate();

        const int64_t messageBytes = static_cast<int64_t>(message.Remaining().size());
        std::string mail = "MAIL FROM:<" + sender + ">";
        if (caps_.size) mail += " SIZE=" + std::to_string(messageBytes);
        co_await send(std::move(mail));
        Reply r = co_await readReply();
        if (!r.Has("250")) throw GroupFailure{SMTP_ErrorType::UnKnown, r.text, true};

        bool anyAccepted = false;
        for (const std::string& rcpt : valid) {
            co_await send("RCPT TO:<" + rcpt + ">");
            Reply rr = co_await readReply();
            if (rr.Has("250")) {
                anyAccepted = true;
                continue;
            }
            events_.Error(rr.Has(kMailboxRefused) ? SMTP_ErrorType::InvalidEmailAddress
                                                  : SMTP_ErrorType::UnKnown,
                          {rcpt}, rr.text);
            failed.push_back(rcpt);
        }
        if (!anyAccepted) {
            co_await quitQuietly();
            finish();
            co_return false;
        }

        if (!caps_.chunking) {
            co_await send("DATA");
            r = co_await readReply();
            if (!r.Has("354")) throw GroupFailure{SMTP_ErrorType::UnKnown, r.text, true};
            // Composed messages seldom have a line to stuff: sent as they
            // are, without a copy.
            if (core::NeedsDotStuffing(message.Remaining())) {
                MemoryStream stuffed = core::StuffDots(message, true, false);
                co_await sendBlocks(stuffed, static_cast<int64_t>(stuffed.Length()), false);
            } else {
                co_await sendBlocks(message, messageBytes, false);
            }
            co_await send(".");
        } else {
            co_await send("BDAT " + std::to_string(messageBytes) + " LAST");
            co_await sendBlocks(message, messageBytes, true);
        }
        r = co_await readReply();
        if (!r.Has("250")) throw GroupFailure{SMTP_ErrorType::UnKnown, r.text, true};
        ok = true;
    } catch (const GroupFailure& f) {
        failure = f;
    } catch (const std::exception& e) {
        failure = GroupFailure{SMTP_ErrorType::UnKnown, e.what(), false};
    }
    if (failure) {
        events_.Error(failure->type, recipients, failure->text);
        if (failure->quit) co_await quitQuietly();
    }
    if (!ok) {
        finish();
        co_return false;
    }
    // Accepted: whatever happens from here on, the message was delivered.
    co_await quitQuietly();
    events_.Finished(recipients, failed);
    finish();
    co_return true;
}

}  // namespace

bool ReplyHasCode(std::string_view code, std::string_view reply) {
    return reply.substr(0, code.size()) == code;
}

core::Task<bool> RunDialogue(Reactor& reactor, const DeliverySettings& settings, IDialogueEvents& events,
                             std::vector<std::string> recipients, const std::string& sender,
                             core::MemoryStream& message, const MxLookup& lookup) {
    Dialogue d(reactor, settings, events, lookup);
    co_return co_await d.Run(std::move(recipients), sender, message);
}

namespace {
core::Task<void> runInto(Reactor& reactor, const DeliverySettings& settings, IDialogueEvents& events,
                         std::vector<std::string> recipients, const std::string& sender, core::MemoryStream& message,
                         const MxLookup& lookup, bool& result) {
    result = co_await RunDialogue(reactor, settings, events, std::move(recipients), sender, message, lookup);
}
}  // namespace

bool DeliverGroup(const DeliverySettings& settings, IDialogueEvents& events,
                  std::vector<std::string> recipients, const std::string& sender,
                  core::MemoryStream& message, const MxLookup& lookup,
                  const core::CancelSignal* cancel) {
    // A loop of its own on this thread; look-ups and TLS hold it, as there
    // is nothing else for it to serve.
    Reactor reactor(cancel);
    bool result = false, done = false;
    std::exception_ptr error;
    core::Spawn(runInto(reactor, settings, events, std::move(recipients), sender, message, lookup, result),
                [&](std::exception_ptr e) {
                    error = e;
                    done = true;
                });
    while (!done) reactor.RunOnce();
    if (error) std::rethrow_exception(error);
    return result;
}

}  // namespace ostrelan::net::smtp
