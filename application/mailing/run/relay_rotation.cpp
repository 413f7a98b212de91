#include "application/mailing/run/relay_rotation.h"

namespace karvolin::pellumo {

namespace {

int serverLimit(const SmtpServer& server, const ClassSettings& settings)
{
    if (server.IfLimit) return server.NrPerSession;
    return settings.IfLimitPerConn ? settings.LimitPerConn : 65520;
}

bool usable(const SmtpServer& server)
{
    return server.Enabled && (!server.IfLimit || server.NrPerSession > 0);
}

}  // namespace

std::optional<std::size_t> RelayRotation::Choose(const ClassSettings& settings)
{
    const auto& servers = settings.SMTPServerList;
    if (current_ < std::size_t(servers.size())) {
        const SmtpServer& server = servers[qsizetype(current_)];
        if (server.Enabled && sentThroughCurrent_ < serverLimit(server, settings)) return current_;
    }
    sentThroughCurrent_ = 0;
    const std::size_t n = std::size_t(servers.size());
    if (n == 0) return std::nullopt;
    // After the current position to the end, then from the start up to and
    // including the current position.
    const std::size_t start = current_ < n ? current_ + 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t pos = (start + i) % n;
        if (usable(servers[qsizetype(pos)])) {
            current_ = pos;
            return current_;
        }
    }
    return std::nullopt;
}

}  // namespace karvolin::pellumo
