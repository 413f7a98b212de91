#include "application/mailing/run/relay_rotation.h"

namespace karvolin::pellumo {

namespace {

int serverLimit(const RunServer& server, const RunSettings& settings)
{
    if (server.IfLimit) return server.NrPerSession;
    return settings.IfLimitPerConn ? settings.LimitPerConn : 65520;
}

bool usable(const RunServer& server)
{
    return server.Enabled && (!server.IfLimit || server.NrPerSession > 0);
}

}  // namespace

std::optional<std::size_t> RelayRotation::Choose(const RunSettings& settings)
{
    const auto& servers = settings.SMTPServers;
    if (current_ < servers.size()) {
        const RunServer& server = servers[current_];
        if (server.Enabled && sentThroughCurrent_ < serverLimit(server, settings)) return current_;
    }
    sentThroughCurrent_ = 0;
    const std::size_t n = servers.size();
    if (n == 0) return std::nullopt;
    // After the current position to the end, then from the start up to and
    // including the current position.
    const std::size_t start = current_ < n ? current_ + 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t pos = (start + i) % n;
        if (usable(servers[pos])) {
            current_ = pos;
            return current_;
        }
    }
    return std::nullopt;
}

}  // namespace karvolin::pellumo
