/*
 * Plays the server side of SMTP from a script, on real TCP sockets. One thread accepts connections
 * and starts a further thread for each, which reads commands, picks a reply by command prefix and
 * keeps its own copy of the bytes that came in. That copy joins the shared record under the mutex
 * only when the connection ends, so a test waits for the end count before it reads the record.
 * Waits for input are polls of 20 ms, which lets the stop flag end the threads soon after it is
 * set.
 */
#include "tests/transport/smtp/scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pellumo::testing {

ScriptedPeer::ScriptedPeer(PeerScript script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // sin_port stays 0, so the system picks a free port; getsockname below reads back which one it
    // was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, script_.bindAddress.c_str(), &addr.sin_addr);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 64) != 0)
        throw std::runtime_error("peer: listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses listener_ at once. A client may connect even before the
    // thread runs, as listen already queues it.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The acceptor is joined first: it alone adds to sessions_, so afterwards the vector can be walked
// without the lock. Holding mutex_ during the joins would deadlock, since each session takes it to
// finish.
ScriptedPeer::~ScriptedPeer() {
    stop_ = true;
    acceptor_.join();
    for (auto& t : sessions_) t.join();
    ::close(listener_);
}

std::string ScriptedPeer::received() {
    std::lock_guard lock(mutex_);
    return received_;
}
// Counts ended connections, so a client still talking to the peer is not in the number.
int ScriptedPeer::connections() {
    std::lock_guard lock(mutex_);
    return ended_;
}
// The condition is tested before sleeping too, so connections that ended before the call count.
// False means the timeout ran out with fewer than n.
bool ScriptedPeer::waitForConnections(int n, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return ended_ >= n; });
}

void ScriptedPeer::acceptLoop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        sessions_.emplace_back([this, fd] { serve(fd); });
    }
}

namespace {

// Reads one CRLF line (without it); false when the client closed or the
// peer is told to stop.
bool readLine(int fd, std::string& pending, std::string& line, std::string& all,
              const std::atomic<bool>& stop) {
    while (true) {
        // The buffer is searched before the socket is read, since one recv may bring several
        // commands: with "A\r\nB\r\n" received, the second call returns B without a poll.
        std::size_t end = pending.find("\r\n");
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 2);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        int n = ::poll(&p, 1, 20);
        if (stop) return false;
        if (n <= 0) continue;
        char buf[8192];
        ssize_t got = ::recv(fd, buf, sizeof buf, 0);
        if (got <= 0) return false;
        // pending is used up line by line, while all keeps every byte for the record.
        pending.append(buf, static_cast<std::size_t>(got));
        all.append(buf, static_cast<std::size_t>(got));
    }
}

// Drops count bytes from the front of pending, reading until there are enough. Bytes beyond count
// stay for the next readLine, such as a QUIT that came in the same read as the message.
bool readBytes(int fd, std::string& pending, std::size_t count, std::string& all,
               const std::atomic<bool>& stop) {
    while (pending.size() < count) {
        pollfd p{fd, POLLIN, 0};
        int n = ::poll(&p, 1, 20);
        if (stop) return false;
        if (n <= 0) continue;
        char buf[8192];
        ssize_t got = ::recv(fd, buf, sizeof buf, 0);
        if (got <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(got));
        all.append(buf, static_cast<std::size_t>(got));
    }
    pending.erase(0, count);
    return true;
}

// With MSG_NOSIGNAL, sending to a client that has already closed gives an error instead of a
// SIGPIPE, which would end the test process.
void write(int fd, const std::string& s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

}  // namespace

void ScriptedPeer::serve(int fd) {
    std::string all, pending, line;
    auto reply = [&](const std::string& command, const std::string& fallback) {
        std::string best;
        std::size_t bestLen = 0;
        bool found = false;
        for (const auto& [prefix, answer] : script_.replies) {
            if (command.rfind(prefix, 0) == 0 && (!found || prefix.size() > bestLen)) {
                best = answer;
                bestLen = prefix.size();
                found = true;
            }
        }
        return found ? best : fallback;
    };
    // Holds the connection open without a reply until the client closes or the peer stops; what
    // still arrives is only recorded. The empty check is needed because every command starts with
    // an empty prefix.
    auto stalled = [&](const std::string& command) {
        if (script_.stallAt.empty() || command.rfind(script_.stallAt, 0) != 0) return false;
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[512];
                ssize_t got = ::recv(fd, buf, sizeof buf, 0);
                if (got <= 0) break;
                all.append(buf, static_cast<std::size_t>(got));
            }
        }
        return true;
    };
    if (script_.greetDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(script_.greetDelayMs));
    write(fd, script_.greeting);
    // 0 while commands are read, 1 while the user name is awaited, 2 while the password is. Those
    // two lines are not commands, so they are answered before the dispatch, under the keys #user
    // and #password.
    int authStep = 0;
    while (readLine(fd, pending, line, all, stop_)) {
        if (stalled(line)) break;
        if (authStep == 1) {
            write(fd, reply("#user", script_.authUser));
            authStep = script_.authUser.rfind("334", 0) == 0 ? 2 : 0;
            continue;
        }
        if (authStep == 2) {
            write(fd, reply("#password", script_.authPassword));
            authStep = 0;
            continue;
        }
        if (line.rfind("EHLO", 0) == 0) {
            write(fd, reply(line, script_.ehlo));
        } else if (line.rfind("HELO", 0) == 0) {
            write(fd, reply(line, script_.helo));
        } else if (line == "AUTH LOGIN") {
            std::string r = reply(line, "334 VXNlcm5hbWU6\r\n");
            write(fd, r);
            if (r.rfind("334", 0) == 0) authStep = 1;
        } else if (line.rfind("MAIL", 0) == 0 || line.rfind("RCPT", 0) == 0) {
            write(fd, reply(line, "250 ok\r\n"));
        } else if (line == "DATA") {
            std::string r = reply(line, "354 go ahead\r\n");
            write(fd, r);
            // After a scripted refusal no message follows, so the next line is read as a command
            // again.
            if (r.rfind("354", 0) != 0) continue;
            std::string data;
            bool ok = true;
            while ((ok = readLine(fd, pending, data, all, stop_)) && data != ".") {
            }
            if (!ok) break;
            // A stallAt of "." takes effect here, after the whole message has been read and in
            // place of the final reply.
            if (stalled(".")) break;
            write(fd, script_.dataEnd);
            if (script_.closeAfterMessage) break;
        } else if (line.rfind("BDAT ", 0) == 0) {
            // stoul stops at the first character that is not a digit, so "BDAT 7 LAST" gives 7.
            std::size_t count = std::stoul(line.substr(5));
            if (!readBytes(fd, pending, count, all, stop_)) break;
            write(fd, reply(line, script_.dataEnd));
            if (script_.closeAfterMessage) break;
        } else if (line == "QUIT") {
            write(fd, "221 bye\r\n");
            // Wait for the client to close (its bytes are all in).
            std::string rest;
            readLine(fd, pending, rest, all, stop_);
            break;
        } else {
            write(fd, reply(line, "502 unknown command\r\n"));
        }
    }
    ::close(fd);
    // Bytes and count change under one lock, so whoever sees the new count also finds the bytes of
    // that connection.
    std::lock_guard lock(mutex_);
    received_ += all;
    ++ended_;
    changed_.notify_all();
}

}  // namespace pellumo::testing
