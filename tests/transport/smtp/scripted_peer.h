#pragma once
// An SMTP peer that answers from a script, for exact bytes and for what real
// servers will not do on demand (multi-line replies, stalls, early close).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellumo::testing {

struct PeerScript {
    std::string greeting = "220 peer ready\r\n";
    std::string ehlo = "250-peer\r\n250 SIZE 100000\r\n";
    std::string helo = "250 peer\r\n";
    // Replies by command prefix ("RCPT TO:<bad@b.test>"); the longest
    // matching prefix wins over the defaults below.
    std::map<std::string, std::string> replies;
    std::string authUser = "334 UGFzc3dvcmQ6\r\n";
    std::string authPassword = "235 welcome\r\n";
    std::string dataEnd = "250 queued\r\n";
    // The peer stops answering (but keeps the connection) at this command.
    std::string stallAt;
    // The peer closes the connection right after the reply to the message.
    bool closeAfterMessage = false;
    // Before greeting each connection the peer waits this long.
    int greetDelayMs = 0;
    std::string bindAddress = "127.0.0.1";
};

class ScriptedPeer {
public:
    explicit ScriptedPeer(PeerScript script);
    ~ScriptedPeer();
    uint16_t port() const { return port_; }
    // Every byte received, over all connections in order of their end.
    std::string received();
    int connections();
    // Waits until `n` connections have ended.
    bool waitForConnections(int n, std::chrono::milliseconds timeout);

private:
    void acceptLoop();
    void serve(int fd);

    PeerScript script_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> sessions_;
    std::string received_;
    int ended_ = 0;
};

}  // namespace pellumo::testing
