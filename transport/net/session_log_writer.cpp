#include "transport/net/session_log_writer.h"

#include <ctime>

namespace ostrelan::net {
namespace {
constexpr std::string_view kSessionMark = "--- SMTP session #";
constexpr std::string_view kNoAddress = "(not connected)";
}  // namespace

std::string LocalDateTimeText() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

SessionLogWriter::SessionLogWriter(std::function<std::string()> remoteAddress,
                                   LogEventHandler callback)
    : remoteAddress_(std::move(remoteAddress)), callback_(std::move(callback)) {}

void SessionLogWriter::SetSessionID(std::string id) {
    sessionId_ = std::move(id);
    text_.clear();
    text_.append(kSessionMark).append(sessionId_).append(" begins ").append(LocalDateTimeText());
    text_.append("\r\n");
}

void SessionLogWriter::addLines(std::string_view text, std::string_view mark) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.remove_suffix(2);
    std::string address = remoteAddress_ ? remoteAddress_() : std::string();
    if (address.empty()) address = kNoAddress;
    std::size_t start = 0;
    while (true) {
        std::size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? text.npos : lf - start);
        if (!line.empty() && line.back() == '\r' && lf != std::string_view::npos)
            line.remove_suffix(1);
        text_.append("[session #").append(sessionId_).append("] peer ").append(address);
        text_.append(" ").append(mark).append(" ").append(line).append("\r\n");
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
}

void SessionLogWriter::Flush() {
    if (!callback_) return;
    text_.append(kSessionMark).append(sessionId_).append(" ends ").append(LocalDateTimeText());
    text_.append("\r\n");
    LogTextEventArgs args{text_};
    callback_(*this, args);
    text_.clear();
}

}  // namespace ostrelan::net
