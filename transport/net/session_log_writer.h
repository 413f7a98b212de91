#pragma once
// Transcript of one SMTP connection: a header, every line read and sent, the
// dialogue's notes and an end line, handed over once at the end.
#include <functional>
#include <string>
#include <string_view>

namespace ostrelan::net {

struct LogTextEventArgs {
    std::string Text;
};

class SessionLogWriter;
using LogEventHandler = std::function<void(SessionLogWriter& sender, const LogTextEventArgs&)>;

class SessionLogWriter {
public:
    // `remoteAddress` tells the connection's peer address, empty while there
    // is none; `callback` receives the transcript at Flush (may be empty).
    SessionLogWriter(std::function<std::string()> remoteAddress, LogEventHandler callback);

    // Stores the identifier and restarts the text with the header line.
    void SetSessionID(std::string id);
    const std::string& SessionID() const { return sessionId_; }

    void AddReceived(std::string_view text) { addLines(text, "<<<"); }
    void AddSent(std::string_view text) { addLines(text, ">>>"); }
    void AddText(std::string_view text) { addLines(text, "***"); }

    // Appends the end line, hands the whole text to the callback, empties it.
    // Without a callback nothing happens.
    void Flush();

    const std::string& Text() const { return text_; }

private:
    void addLines(std::string_view text, std::string_view mark);

    std::function<std::string()> remoteAddress_;
    LogEventHandler callback_;
    std::string sessionId_;
    std::string text_;
};

// Local date and time as "YYYY-MM-DD HH:MM:SS".
std::string LocalDateTimeText();

}  // namespace ostrelan::net
